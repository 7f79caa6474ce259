#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

// The width and height written in a PNG file's header; (0, 0) when the file
// is none.
inline std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof(header))) return {0, 0};
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    const auto be = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
               header[at + 3];
    };
    return {be(16), be(20)};
}
