#pragma once

#include <cstdint>
#include <string_view>

// Receives every byte of a text once, in order, as it is read or made.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void read(std::string_view bytes, std::uint64_t at) = 0;
};
