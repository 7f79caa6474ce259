#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include "AtomicFileTestSupport.h"
#include "common/AtomicFile.h"

// A file-size limit makes the write itself fail part way, as a full disk would.
namespace { namespace ZVR_UNIT_ID {

TEST(AtomicFile, FailedWriteKeepsTheOldFileWhole) {
    const auto folder = freshTestFolder("zvr8-atomic-limit");
    const auto target = folder / "record.rvq";
    AtomicFile::write(target, "old content");

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(AtomicFile::write(target, std::string(100000, 'x')), AtomicFile::WriteError);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_EQ(readWholeFile(target), "old content");
    EXPECT_EQ(countEntries(folder), 1u);
}

}}  // namespace ZVR_UNIT_ID
