#pragma once

#include "common/ByteSource.h"

#include <cstdint>
#include <filesystem>
#include <memory>

// A file held open for reading by position. While it is held, no other
// Windows program can open it for writing, so none can leave half of a
// change in what is read; a program that held it open for writing already
// (a log being written), and the programs of other systems, can.
class HeldFile final : public ByteSource {
public:
    // None when the file cannot be opened, is no regular file, or is too
    // large to be held beside what is made of it (`canHold`).
    static std::unique_ptr<HeldFile> open(const std::filesystem::path& path);

    ~HeldFile() override;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // The size when opened.
    std::uint64_t size() const override { return size_; }
    std::optional<std::size_t> readAt(std::uint64_t offset, char* into, std::size_t wanted) override;

    // Whether a file of this many bytes can be held in memory beside what is
    // made of it: at most half the machine's memory. A larger file is
    // refused at once, rather than after the system has paged itself to a
    // halt or an allocation has failed halfway.
    static bool canHold(std::uint64_t size);

private:
    HeldFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}

    std::intptr_t handle_;  // the system's handle or descriptor
    std::uint64_t size_;
};
