#include "common/WholeFile.h"

#include "common/tests/AtomicFileTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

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

}  // namespace
