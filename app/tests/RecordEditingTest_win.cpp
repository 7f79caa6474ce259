// Marking up and saving a record in a real record window under Wine: marks
// drawn, moved and typed by posted mouse and character messages, saved and
// exported through the system dialog, and a save that cannot be written.
#include "app/main/MainWindow_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/tests/DialogDriver.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Picture.h"
#include "app/record/AnnotationEditing.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewToolbar.h"
#include "app/record/RecordWindow_win.h"
#include "app/record/SelectedMarks.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordWindowWineFixture_win.h"
#include "app/tests/WindowMessages_win.h"
#include "common/Utf.h"
#include "common/tests/AtomicFileTestSupport.h"
#include "core/files/CSVExporter.h"
#include "core/files/DatasetFile.h"
#include "core/files/EmbeddedKeys.h"
#include "core/files/KeySettings.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;
using WindowMessages::pump;

class RecordEditingWine : public RecordWindowWineFixture {
protected:
    RecordEditingWine() : RecordWindowWineFixture(L"zvr8-marks-\u8a18") {}
    void SetUp() override {
        RecordWindowWineFixture::SetUp();
        bootProgramLanguages();
    }

    // A downloaded group's worth of samples, saved signed and opened into a window.
    RecordWindowController& openRecord(MainWindow& main, int samples = 120) {
        std::vector<SoundRecord> records;
        for (int i = 0; i < samples; ++i) records.emplace_back(1'790'000'000.0 + i, 60.0 + 8 * std::sin(i / 9.0));
        const SoundDataset dataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC", 1.0, std::nullopt,
                                   FrequencyWeighting::a, TimeWeighting::fast, std::nullopt,
                                   std::move(records), "", "");
        const fs::path file = folder / "street.rvq";
        std::ofstream(file, std::ios::binary) << DatasetFile::encode(dataset, EmbeddedKeys::signer());
        main.files().openFile(Utf::fromPath(file));
        auto& controller = *main.files().recordWindows->windows().at(0);
        hwnd = RecordWindow::of(controller).hwnd();
        pump(100);
        return controller;
    }

    void click(double x, double y) {
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(std::lround(x), std::lround(y)));
        PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(std::lround(x), std::lround(y)));
        pump(60);
    }
    void clickButton(const std::string& id) {
        const Rect rect = RecordView::toolbarButton(id)->rect;
        click(rect.midX(), rect.midY());
    }
    void dragTo(Point from, Point to) {
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(std::lround(from.x), std::lround(from.y)));
        PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON,
                     MAKELPARAM(std::lround((from.x + to.x) / 2), std::lround((from.y + to.y) / 2)));
        PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(std::lround(to.x), std::lround(to.y)));
        PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(std::lround(to.x), std::lround(to.y)));
        pump(60);
    }
    void type(std::initializer_list<wchar_t> units) {
        for (wchar_t unit : units) PostMessageW(hwnd, WM_CHAR, unit, 1);
        pump(60);
    }
    // Presses a toolbar command that opens the Save As dialog, types the path and saves.
    bool throughDialog(const std::string& id, const fs::path& typed) {
        DialogDriver driver([typed = typed.wstring()](HWND dialog) {
            if (HWND edit = DialogDriver::firstEdit(dialog))
                SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
            DialogDriver::press(dialog, IDOK);
        });
        clickButton(id);
        pump(600);
        return driver.found();
    }

    // Where a paint of the window puts the label of a text mark, measured by
    // GDI+ as the window's own paint measures it; at stretch 1 its rectangle
    // is the mark's box.
    static std::optional<Rect> drawnLabel(RecordWindowController& controller, const std::string& text) {
        const auto [width, height] = RecordWindow::of(controller).clientSize();
        OffscreenBitmap bitmap(width, height);
        CanvasDrawTarget measurer(bitmap.canvas());
        Picture::MeasureCache cache;
        Picture picture(width, height, measurer, cache);
        controller.paint(picture, width, height);
        for (const Picture::Entry& entry : picture.entries())
            if (const auto* call = std::get_if<Picture::Text>(&entry.call); call && call->text == text)
                return call->rect;
        return std::nullopt;
    }

    HWND hwnd = nullptr;
};

TEST_F(RecordEditingWine, MarksDrawnMovedAndTypedAreSavedSignedAndExported) {
    const auto main = std::make_shared<MainWindow>(AppPreferences{}, "SIM");
    RecordWindowController& controller = openRecord(*main);
    const Rect plot = controller.plotRect();
    const auto marks = [&] { return SelectedMarks::marks(RecordWindowProbe(controller).state()); };

    clickButton("tool:line");
    dragTo({plot.x + 100, plot.y + 60}, {plot.x + 300, plot.y + 160});
    ASSERT_EQ(marks().size(), 1u);
    const ChartAnnotation drawn = marks()[0];

    clickButton("tool:select");
    dragTo({plot.x + 200, plot.y + 110}, {plot.x + 250, plot.y + 110});
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_NEAR(marks()[0].t0 - drawn.t0, 50 * 119 / plot.w, 1e-6) << "moved 50 pixels right";
    EXPECT_NEAR(marks()[0].v0, drawn.v0, 1e-9);

    clickButton("tool:text");
    click(plot.x + 500, plot.y + 80);
    ASSERT_TRUE(controller.state().content.editing);
    type({L'P', L'e', L'a', L'k', 0xD83D, 0xDD0A, L'\t', L'x', 0x08});
    EXPECT_EQ(controller.state().content.editing->text, "Peak\xF0\x9F\x94\x8A");
    EXPECT_TRUE(RecordView::hasUnsavedChanges(controller.state().content));
    type({L'\r'});
    ASSERT_EQ(marks().size(), 2u);
    EXPECT_EQ(marks()[1].text, "Peak\xF0\x9F\x94\x8A");
    EXPECT_TRUE(RecordWindow::of(controller).savePicture(Utf::fromPath(images / "record-window-marked.png")));

    const fs::path saved = folder / L"marked \u8a18.rvq";
    EXPECT_TRUE(throughDialog("rec:saveAs", saved));
    ASSERT_TRUE(fs::exists(saved));
    const DatasetFile::Loaded loaded = DatasetFile::load(readWholeFile(saved), EmbeddedKeys::verifier());
    EXPECT_EQ(loaded.verification, SignedJSON::Verification::valid);
    EXPECT_EQ(loaded.dataset.annotations, marks());
    EXPECT_FALSE(RecordView::hasUnsavedChanges(controller.state().content));
    EXPECT_EQ(DialogDriver::windowText(hwnd), saved.filename().wstring() + L" \u2014 NOVARK ZVR-8");
    EXPECT_EQ(controller.state().content.source.file()->path, Utf::fromPath(saved));
    EXPECT_EQ(controller.state().content.note, L10n::tr(StringKey::recordSaved, {Utf::fromPath(saved)}));

    const fs::path table = folder / L"marked.csv";
    EXPECT_TRUE(throughDialog("rec:csv", table));
    const CSVExporter::Labels labels{L10n::tr(StringKey::csvTime), L10n::tr(StringKey::csvLevel),
                                     L10n::tr(StringKey::csvFlag)};
    EXPECT_EQ(readWholeFile(table), CSVExporter::export_(loaded.dataset, labels));

    // A save that cannot be written: the message in the window, the old file as it was.
    const std::string before = readWholeFile(saved);
    clickButton("rec:delete");
    ASSERT_EQ(marks().size(), 1u);
    // Chosen in the real dialog: a name of 85 CJK characters, which Windows
    // takes but the Linux disk below Wine cannot hold (255 bytes at most).
    const fs::path unwritablePath = folder / (std::wstring(85, L'\u8A18') + L".rvq");
    const std::string unwritable = Utf::fromPath(unwritablePath);
    EXPECT_TRUE(throughDialog("rec:save", unwritablePath));
    const auto* message = RecordWindowProbe(controller).state().content.overlay.messageCase();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, L10n::tr(StringKey::messageSaveFailedTitle));
    EXPECT_NE(message->body.find(unwritable), std::string::npos) << message->body;
    EXPECT_TRUE(RecordView::hasUnsavedChanges(controller.state().content));
    EXPECT_EQ(readWholeFile(saved), before);
    EXPECT_TRUE(
        RecordWindow::of(controller).savePicture(Utf::fromPath(images / "record-window-save-failed.png")));
    main->files().recordWindows->destroyAll();
}

// Another program's key, sent while a long record is written, runs after the
// write: the file holds the mark the key then deletes, and the record stays
// unsaved, since it no longer is what the file holds.
TEST_F(RecordEditingWine, AKeySentDuringASaveRunsAfterTheWrite) {
    const auto main = std::make_shared<MainWindow>(AppPreferences{}, "SIM");
    RecordWindowController& controller = openRecord(*main, 400'000);
    const Rect plot = controller.plotRect();
    clickButton("tool:line");
    dragTo({plot.x + 100, plot.y + 60}, {plot.x + 300, plot.y + 160});
    ASSERT_EQ(SelectedMarks::marks(RecordWindowProbe(controller).state()).size(), 1u);

    const fs::path saved = folder / L"sent.rvq";
    const auto writing = [&] {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().wstring().rfind(L"sent.rvq.tmp", 0) == 0) return true;
        return false;
    };
    std::atomic<bool> sentDuringTheWrite{false};
    std::thread sender([&, window = hwnd] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!writing() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_KEYDOWN, VK_DELETE, 1, SMTO_NORMAL, 5'000, &answer);
        sentDuringTheWrite = writing();
    });
    EXPECT_TRUE(throughDialog("rec:saveAs", saved));
    sender.join();
    ASSERT_TRUE(sentDuringTheWrite) << "the write ended before the key came: take more samples";
    pump(100);

    const DatasetFile::Loaded loaded = DatasetFile::load(readWholeFile(saved), EmbeddedKeys::verifier());
    EXPECT_EQ(loaded.dataset.annotations.size(), 1u);
    EXPECT_TRUE(controller.state().content.items[0].dataset.annotations.empty()) << "the key ran after the write";
    EXPECT_TRUE(RecordView::hasUnsavedChanges(controller.state().content))
        << "the record is marked saved, though its mark is gone from it and not from the file";
    main->files().recordWindows->destroyAll();
}

// Chinese typed with the UI in English is drawn in the Chinese language
// file's family, which GDI+ measures other than the UI font: a click near the
// label's drawn right end selects the mark, and its grip sits on the drawn
// corner.
TEST_F(RecordEditingWine, AChineseMarkIsGrabbedAndResizedByTheBoxItIsDrawnIn) {
    const auto main = std::make_shared<MainWindow>(AppPreferences{}, "SIM");
    RecordWindowController& controller = openRecord(*main);
    const Rect plot = controller.plotRect();
    const auto marks = [&] { return SelectedMarks::marks(RecordWindowProbe(controller).state()); };

    clickButton("tool:text");
    click(plot.x + 300, plot.y + 150);
    type({L'P', L'e', L'a', L'k', L' ', L'7', L'2', L' ', L'd', L'B', L' ', 0x566A, 0x97F3, 0x6E2C, 0x8A66, L'\r'});
    const std::string text = "Peak 72 dB \u566a\u97f3\u6e2c\u8a66";
    ASSERT_EQ(marks().size(), 1u);
    ASSERT_EQ(marks()[0].text, text);
    const std::optional<Rect> box = drawnLabel(controller, text);
    ASSERT_TRUE(box);

    clickButton("tool:select");
    click(box->maxX() - 3, box->midY());
    EXPECT_EQ(controller.state().content.selectedMark, marks()[0].id) << "a click near the drawn right end";
    EXPECT_TRUE(RecordWindow::of(controller).savePicture(Utf::fromPath(images / "record-window-chinese-mark.png")));

    // Free resizing: the box, centred on its anchor, reaches the pointer.
    const double pointerX = std::round(box->maxX() + 40);
    dragTo({box->maxX(), box->y}, {pointerX, box->y});
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_GT(marks()[0].stretch, 1.4) << "the grip was taken on the drawn corner";
    EXPECT_NEAR(marks()[0].width, 14, 0.5);
    // Stretched, the label is laid out 1 / stretch as wide about the box's
    // centre. The pointer's whole pixels move the size off 14 a little, and
    // GDI+ measures the text at that size a pixel or two off a linear scale.
    const std::optional<Rect> resized = drawnLabel(controller, text);
    ASSERT_TRUE(resized);
    EXPECT_NEAR(resized->midX() + resized->w * marks()[0].stretch / 2, pointerX, 3)
        << "the drawn box's right edge follows the pointer";
    main->files().recordWindows->destroyAll();
}

}}  // namespace ZVR_UNIT_ID
