/*
 * Helpers for the AtomicFile tests: they read a file back byte for byte, make an empty folder
 * under the system's temporary directory, and count a folder's entries.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/Utf.h"

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

inline std::filesystem::path freshTestFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / Utf::toPath(name);
    /* Removing whatever an earlier run left there makes each entry count start from zero. */
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline size_t countEntries(const std::filesystem::path& folder) {
    size_t count = 0;
    /* Only the folder's own entries are counted, not those of its subfolders. */
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}
