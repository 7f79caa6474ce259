#include <windows.h>

#include <gtest/gtest.h>

#include "AtomicFileTestSupport.h"
#include "common/AtomicFile.h"

// A reader that holds the file open without delete sharing makes the final
// move fail; the old content must survive and the temporary must be gone.
namespace { namespace ZVR_UNIT_ID {

TEST(AtomicFile, FailedReplaceKeepsTheOldFileWhole) {
    const auto folder = freshTestFolder("zvr8-atomic-locked");
    const auto target = folder / "record.rvq";
    AtomicFile::write(target, "old content");

    HANDLE reader = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_THROW(AtomicFile::write(target, "new content"), AtomicFile::WriteError);
    CloseHandle(reader);

    EXPECT_EQ(readWholeFile(target), "old content");
    EXPECT_EQ(countEntries(folder), 1u);
}

}}  // namespace ZVR_UNIT_ID
