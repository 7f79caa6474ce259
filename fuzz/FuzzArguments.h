#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The input as a program's arguments (those after the program name): the
// pieces between NUL bytes, as a command line cannot hold a NUL. Empty
// pieces stay, since an empty argument is one too.
inline std::vector<std::string> fuzzArguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    if (size == 0) return arguments;
    std::string piece;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(std::move(piece));
            piece.clear();
        } else {
            piece.push_back(static_cast<char>(data[i]));
        }
    }
    arguments.push_back(std::move(piece));
    return arguments;
}
