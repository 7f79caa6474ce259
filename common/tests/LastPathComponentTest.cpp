/*
 * Checks lastPathComponent on Windows, UNC, POSIX and mixed paths, and checks that its result
 * points into the given text.
 */
#include "common/LastPathComponent.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace { namespace ZVR_UNIT_ID {

TEST(LastPathComponent, TakesTheNameAfterTheLastSeparatorOfEitherKind) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"C:\\data\\run 1.rvq", "run 1.rvq"},
        {"/tmp/a/b.rvq", "b.rvq"},
        {"C:/mixed\\dir/run.rvq", "run.rvq"},
        {"run.rvq", "run.rvq"},
        {"\\\\server\\share\\run.rvq", "run.rvq"},
        {"C:run.rvq", "C:run.rvq"},
        // Trailing separators name no component of their own.
        {"C:\\data\\run.rvq\\", "run.rvq"},
        {"/tmp/dir//", "dir"},
        {"C:\\", "C:"},
        // Nothing but separators, or nothing at all: no name.
        {"/", ""},
        {"\\/\\", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(lastPathComponent(path), name) << path;
}

TEST(LastPathComponent, ViewsTheGivenText) {
    const std::string_view path = "out/dir/shot.png";
    const std::string_view name = lastPathComponent(path);
    // "out/dir/" is 8 characters, so the name starts 8 characters into the path and runs for 8
    // more.
    EXPECT_EQ(name.data(), path.data() + 8);
    EXPECT_EQ(name.size(), 8u);
}

}}  // namespace ZVR_UNIT_ID
