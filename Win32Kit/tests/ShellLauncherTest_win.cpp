#include "Win32Kit/ShellLauncher.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Win32Kit/tests/DialogDriver.h"
#include "common/Utf.h"

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;

TEST(ShellLauncher, AFileTypeWithoutProgramIsRefused) {
    const fs::path file = fs::temp_directory_path() / L"zvr8-launch.zvr8-no-such-type";
    std::ofstream(file) << "x";
    // The shell reports the missing association in a message box of its own
    // (SEE_MASK_FLAG_NO_UI is not asked for), which the helper dismisses.
    DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDCANCEL); });
    EXPECT_FALSE(ShellLauncher::open(Utf::fromPath(file), std::nullopt, std::nullopt));
    EXPECT_TRUE(driver.found());
    fs::remove(file);
}

TEST(ShellLauncher, StartsAProgramWithParametersInAFolder) {
    const fs::path folder = fs::temp_directory_path() / L"zvr8-launch-\u8a18";
    fs::create_directories(folder);
    const fs::path marker = folder / L"started.txt";
    fs::remove(marker);
    // cmd runs in the given folder, so the relative name lands there.
    EXPECT_TRUE(ShellLauncher::open("cmd.exe", std::string("/c echo ok> started.txt"), Utf::fromPath(folder)));
    for (int i = 0; i < 250 && !fs::exists(marker); ++i) Sleep(20);
    EXPECT_TRUE(fs::exists(marker));
    // The shell does not wait for cmd, which holds the folder until it ends.
    std::error_code ignored;
    for (int i = 0; i < 100 && fs::remove_all(folder, ignored) == static_cast<std::uintmax_t>(-1); ++i) Sleep(20);
}

}}  // namespace ZVR_UNIT_ID
