// The scripted screenshot runs of the program itself, on the simulated meter
// ("--com SIM") and on the simulated meter behind a COM port. The pictures
// stay in the paint-images folder for a person to look at.
#include "Win32Kit/GDIPlus.h"
#include "app/tests/PngHeader.h"
#include "app/tests/ProgramProcess_win.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "TestPaths.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;

// Runs the program with the arguments and waits up to two minutes for its end;
// its exit code, or 0xDEAD when it did not start or end.
DWORD runProgram(const std::wstring& arguments) {
    return ProgramProcess::runToEnd(arguments, 120000);
}

// The rows above `bottom` of a picture, as 32-bit pixels.
std::vector<std::uint32_t> pixelsAbove(const fs::path& path, int bottom) {
    Gdiplus::Bitmap bitmap(path.wstring().c_str());
    std::vector<std::uint32_t> pixels;
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = std::min(bottom, static_cast<int>(bitmap.GetHeight()));
    Gdiplus::Rect rect(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (height <= 0 || bitmap.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return pixels;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                  y * data.Stride);
        pixels.insert(pixels.end(), row, row + width);
    }
    bitmap.UnlockBits(&data);
    return pixels;
}

class ScreenshotProgram : public testing::Test {
protected:
    void SetUp() override {
        folder = Utf::toPath(ZVR_PAINT_IMAGES_DIR);
        fs::create_directories(folder);
    }

    // The path of a picture, removed first so that a stale one cannot pass.
    fs::path picture(const std::string& name) {
        const fs::path path = folder / name;
        fs::remove(path);
        return path;
    }

    static std::wstring quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

    fs::path folder;
};

TEST_F(ScreenshotProgram, CancelAfterThreeBlocksEndsWithTheCancelledCardOnly) {
    const auto path = picture("shot-cancel.png");
    const auto companion = picture("shot-cancel-main.png");
    EXPECT_EQ(runProgram(L"--com SIM --shot-download " + quoted(path) + L" --shot-cancel-after 3"), 0u);
    EXPECT_FALSE(fs::exists(path)) << "no record window opened";
    EXPECT_EQ(pngSize(companion), std::make_pair(1024u, 720u));
}

TEST_F(ScreenshotProgram, AShortLogWritesTheMainViewAndTheLogsRecordWindow) {
    const auto path = picture("shot-log.png");
    const auto companion = picture("shot-log-main.png");
    EXPECT_EQ(runProgram(L"--com SIM --shot-log " + quoted(path) + L" --shot-log-seconds 2"), 0u);
    EXPECT_EQ(pngSize(companion), std::make_pair(1024u, 720u));
    EXPECT_EQ(pngSize(path), std::make_pair(1120u, 740u));
}

TEST_F(ScreenshotProgram, AnImageThatCannotBeWrittenEndsTheRunWithOne) {
    // A folder that does not exist: the encoder cannot write either picture.
    const auto path = folder / "no-such-folder" / "shot.png";
    for (const wchar_t* option : {L"--shot ", L"--shot-open "})
        EXPECT_EQ(runProgram(L"--com SIM " + std::wstring(option) + quoted(path)), 1u) << Utf::fromWide(option);
}

// The same download from the simulated meter behind a COM port (the peer of
// tools/wine-pty-run) and in the process: the pictures agree but for the
// status bar, which names the moment of the download.
class ScreenshotProgramOnPort : public ScreenshotProgram {
protected:
    void SetUp() override {
        const auto name = Environment::variable("ZVR8_PTY_PORT");
        if (!name || name->empty()) GTEST_SKIP() << "no peer port (run through tools/wine-pty-run)";
        port = Utf::toWide(*name);
        ScreenshotProgram::SetUp();
        GDIPlus::startup();
    }
    void TearDown() override {
        if (!port.empty()) GDIPlus::shutdown();
    }

    std::wstring port;
};

TEST_F(ScreenshotProgramOnPort, TheDownloadGivesTheGroupsTheSimulatorHolds) {
    const auto simulated = picture("shot-download.png");
    const auto simulatedMain = picture("shot-download-main.png");
    ASSERT_EQ(runProgram(L"--com SIM --shot-download " + quoted(simulated)), 0u);
    EXPECT_EQ(pngSize(simulated), std::make_pair(1120u, 740u));
    EXPECT_EQ(pngSize(simulatedMain), std::make_pair(1024u, 720u));

    const auto onPort = picture("shot-download-port.png");
    ASSERT_EQ(runProgram(L"--com " + port + L" --shot-download " + quoted(onPort)), 0u);
    EXPECT_EQ(pngSize(onPort), std::make_pair(1120u, 740u));
    EXPECT_TRUE(fs::exists(folder / "shot-download-port-main.png"));

    const int statusBarTop = 740 - 30;
    const auto expected = pixelsAbove(simulated, statusBarTop);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(pixelsAbove(onPort, statusBarTop) == expected)
        << "the group list, chart, statistics and table of both downloads";
}

}}  // namespace ZVR_UNIT_ID
