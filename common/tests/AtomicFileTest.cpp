/*
 * Checks that AtomicFile::write replaces a file's content without leaving a temporary beside it,
 * and that a failure carries the system's error.
 */
#include "common/AtomicFile.h"

#include <gtest/gtest.h>

#include "AtomicFileTestSupport.h"

namespace { namespace ZVR_UNIT_ID {

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporary) {
    // A non-ASCII UTF-8 folder name checks that paths built through Utf::toPath reach the system
    // intact.
    const auto folder = freshTestFolder("zvr8-atomic-\xE6\xB8\xAC");
    const auto target = folder / "settings.json";
    AtomicFile::write(target, "first");
    AtomicFile::write(target, "second, longer");
    EXPECT_EQ(readWholeFile(target), "second, longer");
    // A single entry means no temporary file was left behind.
    EXPECT_EQ(countEntries(folder), 1u);
}

TEST(AtomicFile, MissingFolderFailsWithTheSystemCall) {
    const auto folder = freshTestFolder("zvr8-atomic-missing");
    try {
        AtomicFile::write(folder / "no-such-folder" / "x.json", "x");
        FAIL() << "write into a missing folder succeeded";
    } catch (const AtomicFile::WriteError& error) {
        EXPECT_FALSE(error.detail.empty());
        // A nonzero osError and a description that contains the detail show that the system's
        // failure is passed on.
        EXPECT_NE(error.osError, 0);
        EXPECT_NE(error.description().find(error.detail), std::string::npos);
    }
}

}}  // namespace ZVR_UNIT_ID
