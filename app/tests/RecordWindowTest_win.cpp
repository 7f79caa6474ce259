// Record windows under Wine: files opened into real windows in this process,
// input posted to them, and the program's opened-file picture.
#include "app/main/MainWindow_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/tests/DialogDriver.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordWindow_win.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/PngHeader.h"
#include "app/tests/ProgramProcess_win.h"
#include "app/tests/RecordWindowWineFixture_win.h"
#include "app/tests/WindowMessages_win.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "core/files/DatasetFile.h"
#include "core/files/EmbeddedKeys.h"
#include "core/files/KeySettings.h"
#include "core/files/SignedJSON.h"
#include "core/records/SoundDataset.h"
#include "core/text/L10n.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;
using Verification = SignedJSON::Verification;
using ProgramProcess::windowsPath;
using WindowMessages::pump;

std::string writeFile(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed before the path is returned as UTF-8.
    std::ofstream(path, std::ios::binary) << bytes;
    return Utf::fromPath(path);
}

SoundDataset sampleDataset() {
    std::vector<SoundRecord> records;
    const double start = 1'790'000'000;
    // 300 records one second apart; each level is 55 + 10·sin(i/15) + (i mod 7), which keeps it
    // between 45 and 71.
    for (int i = 0; i < 300; ++i) records.emplace_back(start + i, 55.0 + 10 * std::sin(i / 15.0) + (i % 7));
    return SoundDataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC", 1.0, std::nullopt,
                        FrequencyWeighting::a, TimeWeighting::fast, std::nullopt, std::move(records),
                        "Street", "");
}

class RecordWindowWine : public RecordWindowWineFixture {
protected:
    // The wide folder name includes a non-ASCII character, so every path here goes through the
    // UTF-8 and wide conversions.
    RecordWindowWine() : RecordWindowWineFixture(L"zvr8-records-\u8a18") {}

    std::string signedWith(const KeySettings& keys) {
        // The same sample dataset serves every case; only the key or the bytes after signing
        // differ.
        return DatasetFile::encode(sampleDataset(), Ed25519Signer(keys.keyId, keys.seed));
    }
};

TEST_F(RecordWindowWine, FilesOpenIntoWindowsWithTheirVerificationOrLeaveTheCard) {
    bootProgramLanguages();
    const auto main = std::make_shared<MainWindow>(AppPreferences{}, "SIM");
    auto& files = main->files();
    const std::string good = signedWith(installation);
    const std::string sig = "\"sig\" : \"";
    // Cutting at the signature and closing the object with a brace gives the same JSON with no
    // signature, which opens as missing.
    const std::string unsignedFile = good.substr(0, *SignedJSON::signatureCut(good)) + "\n}\n";
    std::string tampered = good;
    // Changing one signed field after signing makes the file's signature fail to verify.
    tampered.replace(tampered.find("Street"), 6, "Strasse");
    const struct {
        const char* name;
        std::string bytes;
        Verification verification;
    } openable[] = {
        {"signed.rvq", good, Verification::valid},
        {"stranger.rvq", signedWith(KeySettings::generated("someone-else")), Verification::failed},
        {"tampered.rvq", tampered, Verification::failed},
        {"unsigned.rvq", unsignedFile, Verification::missing},
    };
    for (const auto& file : openable) {
        SCOPED_TRACE(file.name);
        const std::string path = writeFile(folder / file.name, file.bytes);
        files.openFile(path);
        // Each opened file appends its window, so back() is the one just opened.
        ASSERT_FALSE(files.recordWindows->windows().empty());
        auto& controller = *files.recordWindows->windows().back();
        auto& window = RecordWindow::of(controller);
        ASSERT_NE(window.hwnd(), nullptr);
        EXPECT_TRUE(IsWindowVisible(window.hwnd()));
        EXPECT_FALSE(window.quitOnClose());
        EXPECT_EQ(DialogDriver::windowText(window.hwnd()),
                  Utf::toWide(std::string(file.name) + " \u2014 NOVARK ZVR-8"));
        EXPECT_EQ(controller.state().content.source, RecordView::Source::file(path, file.verification));
        // Each window saves a picture named after its file.
        EXPECT_TRUE(
            window.savePicture(Utf::fromPath(images / (std::string("record-window-") + file.name + ".png"))));
    }
    EXPECT_EQ(files.recordWindows->windows().size(), 4u);
    EXPECT_TRUE(main->controller().content().overlay.isNone());
    pump(100);

    const struct {
        std::string path;
        std::string body;
    } failing[] = {
        {Utf::fromPath(folder / "absent.rvq"), "absent.rvq could not be read."},
        {writeFile(folder / "empty.rvq", ""), "empty.rvq is not a ZVR-8 dataset file."},
        {writeFile(folder / "garbage.rvq", "\x01garbage\xff"), "garbage.rvq is not a ZVR-8 dataset file."},
    };
    for (const auto& file : failing) {
        // The probe clears the overlay before each try, so the card checked is the one this file
        // raised.
        MainWindowProbe(main->controller()).content().overlay = MainView::Overlay::None{};
        files.openFile(file.path);
        const auto* card = main->controller().content().overlay.as<MainView::Overlay::Message>();
        ASSERT_NE(card, nullptr) << file.path;
        EXPECT_EQ(card->title, "Cannot open file");
        EXPECT_EQ(card->body, file.body);
    }
    EXPECT_EQ(files.recordWindows->windows().size(), 4u) << "no window for a file that failed";

    // Closing one window through its close button removes it from the list.
    auto& second = RecordWindow::of(*files.recordWindows->windows()[1]);
    const HWND secondHandle = second.hwnd();
    // Posted rather than sent, so the close goes through the window's own message handling during
    // pump().
    PostMessageW(secondHandle, WM_CLOSE, 0, 0);
    pump(100);
    EXPECT_FALSE(IsWindow(secondHandle));
    EXPECT_EQ(files.recordWindows->windows().size(), 3u);
    files.recordWindows->destroyAll();
}

TEST_F(RecordWindowWine, PostedWheelDragAndCtrlOReachTheWindow) {
    const auto main = std::make_shared<MainWindow>(AppPreferences{}, "SIM");
    auto& files = main->files();
    const std::string path = writeFile(folder / "signed.rvq", signedWith(installation));
    files.openFile(path);
    ASSERT_EQ(files.recordWindows->windows().size(), 1u);
    auto& controller = *files.recordWindows->windows()[0];
    HWND hwnd = RecordWindow::of(controller).hwnd();
    pump(100);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 1120);
    // The client area matches the 1120 × 740 size the record window opens with.
    EXPECT_EQ(client.bottom, 740);

    // One notch forward over the middle of the plot.
    const Rect plot = controller.plotRect();
    POINT screen{static_cast<LONG>(plot.x + plot.w / 2), static_cast<LONG>(plot.y + plot.h / 2)};
    // WM_MOUSEWHEEL carries screen coordinates, unlike the button messages below, which take
    // client coordinates.
    ClientToScreen(hwnd, &screen);
    PostMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    pump(100);
    // One notch forward leaves the span at 0.8.
    EXPECT_NEAR(controller.state().content.window.span(), 0.8, 1e-9);

    // A band dragged over the left quarter of the plot.
    const int y = static_cast<int>(plot.y + 40);
    const int x0 = static_cast<int>(plot.x + 10);
    const int x1 = static_cast<int>(plot.x + plot.w / 4);
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
    PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x1, y));
    pump(100);
    // The band covers a quarter of the plot less 10 pixels, so the span falls below 0.3 of the 0.8
    // it had.
    EXPECT_LT(controller.state().content.window.span(), 0.8 * 0.3);
    EXPECT_TRUE(RecordWindowDrag::isIdle(controller.state().drag));
    EXPECT_TRUE(controller.shownStats());
    EXPECT_TRUE(RecordWindow::of(controller).savePicture(Utf::fromPath(images / "record-window-zoomed.png")));

    // Ctrl+O asks the main window's open dialog, which opens the chosen file.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    // Marking the control key down in the thread's keyboard state makes the posted 'O' read as
    // Ctrl+O.
    SetKeyboardState(keys);
    const std::wstring typed = Utf::toPath(path).wstring();
    {
        DialogDriver driver([typed](HWND dialog) {
            // The driver types the file's path into the dialog's first edit box and confirms.
            if (HWND edit = DialogDriver::firstEdit(dialog))
                SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
            DialogDriver::press(dialog, IDOK);
        });
        PostMessageW(hwnd, WM_KEYDOWN, 'O', 0);
        pump(50);
        // Control is released once the key has been handled, so later input carries no modifier.
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        pump(500);
        EXPECT_TRUE(driver.found());
    }
    fs::current_path(fs::temp_directory_path());
    ASSERT_EQ(files.recordWindows->windows().size(), 2u);
    // The expected path is round-tripped through the same conversions the window's stored path
    // went through.
    EXPECT_EQ(files.recordWindows->windows()[1]->state().content.source.file()->path,
              Utf::fromPath(Utf::toPath(path)));
    files.recordWindows->destroyAll();
}

// Starts the program and waits for it to end by itself.
DWORD runProgram(const std::wstring& arguments) {
    return ProgramProcess::runToEnd(arguments, 30000);
}

TEST_F(RecordWindowWine, ShotOpenPicturesTheOpenedFileOrTheMainWindowAndQuits) {
    // The shipped languages beside the program, not the run's empty folder.
    Environment::setVariable("ZVR8_LANG_DIR", std::nullopt);
    const std::string good = writeFile(folder / "signed.rvq", signedWith(installation));
    const fs::path picture = images / "shot-open-record.png";
    fs::remove(picture);
    EXPECT_EQ(
        runProgram(L"--lang en-US --com SIM --shot-open \"" + Utf::toPath(Utf::fromPath(picture)).wstring() +
                   L"\" \"" + Utf::toPath(good).wstring() + L"\""),
        0u);
    // A file that opens is pictured at the record window's 1120 × 740.
    EXPECT_EQ(pngSize(picture), std::make_pair(1120u, 740u));

    const std::string garbage = writeFile(folder / "garbage.rvq", "garbage");
    const fs::path mainPicture = images / "shot-open-garbage.png";
    fs::remove(mainPicture);
    EXPECT_EQ(runProgram(L"--lang en-US --com SIM --shot-open \"" + mainPicture.wstring() + L"\" \"" +
                         Utf::toPath(garbage).wstring() + L"\""),
              0u);
    // A file that fails to open leaves the main window, pictured at 1024 × 720, and the program
    // still exits with 0.
    EXPECT_EQ(pngSize(mainPicture), std::make_pair(1024u, 720u));
}

}}  // namespace ZVR_UNIT_ID
