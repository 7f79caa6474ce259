#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// A folder of this process's own under the temporary folder, made on first
// use and removed when the fuzzer exits, for targets that read a file.
inline const std::string& fuzzScratchFolder(std::string_view purpose) {
    struct Folder {
        std::string path;
        explicit Folder(std::string_view purpose) {
            const auto folder = std::filesystem::temp_directory_path() /
                                ("zvr-fuzz-" + std::string(purpose) + "-" + std::to_string(getpid()));
            std::filesystem::create_directories(folder);
            path = folder.string();
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder(purpose);
    return folder.path;
}

// The file holds exactly the input, whatever it held before.
inline void writeFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
