/*
 * Gives each test fixture derived from it a folder of its own, named after the suite and the test
 * so tests running side by side never share files. The folder and everything in it is deleted
 * after the test. Paths go in and out as UTF-8 strings through Utf.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/Utf.h"
#include "common/tests/AtomicFileTestSupport.h"

// A fresh folder per test (tests run side by side), removed afterwards.
class ScratchFolder : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root_ = freshTestFolder(std::string("zvr8-") + info->test_suite_name() + "-" + info->name());
    }
    void TearDown() override {
        // The error_code overload of remove_all does not throw, so a file that cannot be removed
        // never fails the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The UTF-8 path of `relative` below the folder.
    std::string path(const std::string& relative = "") const {
        return Utf::fromPath(relative.empty() ? root_ : root_ / Utf::toPath(relative));
    }

    void write(const std::string& relative, const std::string& bytes) const {
        const auto file = root_ / Utf::toPath(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path root_;
};
