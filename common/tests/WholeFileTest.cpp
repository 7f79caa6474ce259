#include "common/WholeFile.h"

#include "common/HeldFile.h"
#include "common/ReadToEnd.h"
#include "common/tests/AtomicFileTestSupport.h"
#include "common/tests/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

// A file as its reads see it: `held` bytes at first, then `grown` more that
// a writer appends while it is read, or a read error after `failAt` bytes.
// Each read gives at most `chunk` bytes.
struct ChangingFile {
    ChangingFile(std::string held, std::string grown = "", std::size_t failAt = SIZE_MAX)
        : held(std::move(held)), grown(std::move(grown)), failAt(failAt) {}

    std::string held;
    std::string grown;
    std::size_t failAt;
    std::size_t chunk = 3;
    std::size_t at = 0;
    int reads = 0;

    std::optional<std::size_t> operator()(char* into, std::size_t wanted) {
        ++reads;
        if (at >= failAt) return std::nullopt;
        const std::string now = held + grown;
        const std::size_t count = std::min({wanted, chunk, now.size() - at});
        std::copy_n(now.data() + at, count, into);
        at += count;
        return count;
    }
};

TEST(ReadToEnd, ReadsTheSizeTheFileHadWhenOpenedOrNothing) {
    const struct {
        const char* name;
        std::size_t size;
        ChangingFile file;
        std::optional<std::string> read;
    } cases[] = {
        {"as opened", 8, {"abcdefgh"}, "abcdefgh"},
        {"empty", 0, {""}, ""},
        // Read to the size it had, however long a writer goes on appending.
        {"grown while read", 8, {"abcdefgh", std::string(1 << 16, 'x')}, "abcdefgh"},
        {"cut short while read", 8, {"abcde"}, std::nullopt},
        {"emptied while read", 8, {""}, std::nullopt},
        {"read error", 8, {"abcdefgh", "", 6}, std::nullopt},
    };
    for (auto item : cases) {
        EXPECT_EQ(readToEnd(item.size, item.file), item.read) << item.name;
        // No read beyond the size it had: a file still being written ends.
        EXPECT_LE(item.file.at, item.size) << item.name;
    }
}

TEST(ReadToEnd, ASizeThatCannotBeHeldIsNotRead) {
    // The sanitizers' allocator ends the run at a size it cannot give rather
    // than fail it, so there only the sizes beyond any string are tried.
    std::vector<std::size_t> sizes{SIZE_MAX, SIZE_MAX / 2};
    if (!SanitizedBuild::active) sizes.push_back(std::size_t{1} << 50);
    for (const std::size_t size : sizes) {
        ChangingFile file{"abc"};
        EXPECT_EQ(readToEnd(size, file), std::nullopt) << size;
        EXPECT_EQ(file.reads, 0) << size;
    }
}

TEST(WholeFile, ReadsEveryByteOrNothing) {
    const std::filesystem::path folder = freshTestFolder("zvr-whole-file");
    const std::string binary("a\0b\r\n\x1a\xff", 7);
    const std::string cases[] = {"", "x", binary, std::string(1 << 20, '\x7b') + binary};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::filesystem::path path = folder / ("case" + std::to_string(i) + ".rvq");
        std::ofstream(path, std::ios::binary) << cases[i];
        EXPECT_EQ(WholeFile::read(path), cases[i]) << "case " << i;
    }
    EXPECT_EQ(WholeFile::read(folder / "missing.rvq"), std::nullopt);
    EXPECT_EQ(WholeFile::read(folder), std::nullopt);
    {
        // One that another program holds open for writing reads all the same.
        const std::filesystem::path held = folder / "held.rvq";
        std::ofstream writer(held, std::ios::binary);
        writer << binary << std::flush;
        EXPECT_EQ(WholeFile::read(held), binary);
    }
    std::filesystem::remove_all(folder);
}

// A sparse file far larger than any machine's memory (made in an instant,
// taking no disk) is refused at once, before anything is allocated or read.
TEST(WholeFile, AFileTooLargeToHoldIsRefusedAtOnce) {
    const std::filesystem::path folder = freshTestFolder("zvr-whole-file-huge");
    const std::filesystem::path huge = folder / "huge.rvq";
    {
        // Written past its end: the C runtime's resize stops at 2 GB on Windows.
        std::ofstream file(huge, std::ios::binary);
        file << "{";
        file.seekp(std::streamoff{1} << 40);
        file << "}";
        ASSERT_TRUE(file.flush());
    }
    EXPECT_FALSE(HeldFile::canHold(std::uint64_t{1} << 40));
    EXPECT_TRUE(HeldFile::canHold(std::uint64_t{1} << 28));
    EXPECT_EQ(WholeFile::read(huge), std::nullopt);
    std::filesystem::remove_all(folder);
}

}}  // namespace ZVR_UNIT_ID
