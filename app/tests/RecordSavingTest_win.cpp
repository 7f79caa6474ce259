// Saving a record under Wine: the system's Save As dialog driven by a helper
// thread, the installation's key file, the atomic write of the Windows build
// beside a window that keeps answering, and a folder that cannot be written.
#include "app/record/RecordSavingDialog_win.h"

#include "Win32Kit/tests/DialogDriver.h"
#include "Win32Kit/tests/LoopWindow.h"
#include "app/record/AnnotationEditing.h"
#include "app/record/SelectedMarks.h"
#include "app/record/TextMarkEditing.h"
#include "app/record/WriteFailureText.h"
#include "app/tests/ChosenSavePath.h"
#include "app/tests/RecordViewSamples.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "common/tests/AtomicFileTestSupport.h"
#include "core/files/CSVExporter.h"
#include "core/files/DatasetFile.h"
#include "core/files/EmbeddedKeys.h"
#include "core/files/KeySettings.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;

// Each test points ZVR8_CONFIG_DIR at a fresh config folder holding a generated key file and
// builds one record with two marks through the editing functions; TearDown restores the variable
// and removes the folder.
class RecordSavingWine : public testing::Test {
protected:
    void SetUp() override {
        // Kept so TearDown can put the variable back for the tests that follow.
        savedConfig = Environment::variable("ZVR8_CONFIG_DIR");
        // The folder name carries bytes outside ASCII, so every path here goes through Utf's
        // conversions.
        folder = freshTestFolder("zvr8-record-saving-\xE8\xA8\x98");
        fs::create_directories(folder / "config");
        Environment::setVariable("ZVR8_CONFIG_DIR", Utf::fromPath(folder / "config"));
        // Written in binary, so encode's bytes reach the file unchanged.
        std::ofstream(folder / "config" / Utf::toPath(KeySettings::fileName), std::ios::binary)
            << KeySettings::generated("wine-test").encode();

        // Here csv.time is "Time", the name the CSV tests pass to the exporter.
        LanguageBundle english{"en-US",
                               "English",
                               "Segoe UI",
                               1,
                               {{"record.saved", "Saved to {0}"},
                                {"record.exported", "Exported to {0}"},
                                {"message.saveFailed.title", "Could not save"},
                                {"message.saveFailed.body", "{0} | {1}"},
                                {"file.filter.rvq", "Records"},
                                {"file.filter.csv", "Tables"},
                                {"csv.time", "Time"},
                                {"csv.level", "Level"},
                                {"csv.flag", "Flag"}}};
        L10n::shared().boot("en-US", LanguageCatalog({english}, "lang"));

        // Marks drawn, moved and typed as the window's input would run them.
        state.content = RecordViewSamples::memoryContent({30});
        // The fixed geometry every press and drag below is measured against.
        const ChartGeometry geometry(ChartPlot{100, 100, 300, 200}, 29, TimeWindow::full, ValueRange{40, 80},
                                     std::nullopt);
        state.content.tool = RecordView::Tool::line;
        // A line dragged from (130, 150) to (250, 220) with the line tool.
        AnnotationEditing::chartPress(state, 130, 150, geometry);
        AnnotationEditing::dragUpdate(state, 250, 220, geometry, {}, 1000);
        AnnotationEditing::dragRelease(state, geometry);
        state.content.tool = RecordView::Tool::select;
        // With the select tool, a press at (190, 185) dragged 10 to the right.
        AnnotationEditing::chartPress(state, 190, 185, geometry);
        AnnotationEditing::dragUpdate(state, 200, 185, geometry, {}, 1000);
        AnnotationEditing::dragRelease(state, geometry);
        state.content.tool = RecordView::Tool::text;
        // With the text tool, a press at (300, 120) and five inputs ending in "\r"; the assert
        // expects the line and the text mark.
        AnnotationEditing::chartPress(state, 300, 120, geometry);
        for (const char* c : {"L", "\xC3\xA4", "r", "m", "\r"}) TextMarkEditing::charInput(state, c);
        ASSERT_EQ(SelectedMarks::marks(state).size(), 2u);
    }
    // Errors from remove_all are ignored, so a file left open cannot fail the teardown.
    void TearDown() override {
        Environment::setVariable("ZVR8_CONFIG_DIR", savedConfig);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs a command while the helper thread types the path into the dialog and presses Save.
    template <typename Command>
    RecordSaving::Outcome throughDialog(const std::wstring& typed, Command command) {
        // Runs on the helper thread once the dialog is found: fills its first edit with the path,
        // then presses Save.
        DialogDriver driver([typed](HWND dialog) {
            if (HWND edit = DialogDriver::firstEdit(dialog))
                SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
            DialogDriver::press(dialog, IDOK);
        });
        // A null owner window: the dialog has no parent.
        const auto access = RecordSavingDialog::access(nullptr);
        const RecordSaving::Outcome outcome = command(*access);
        // found() confirms a dialog really came up, so the outcome did not come from some other
        // path.
        EXPECT_TRUE(driver.found());
        return outcome;
    }

    std::optional<std::string> savedConfig;
    fs::path folder;
    RecordWindowState state;
};

TEST_F(RecordSavingWine, SavedThroughTheDialogItLoadsWithItsMarksAndVerifies) {
    const auto outcome = throughDialog((folder / L"day one").wstring(), [&](RecordSaving::Access& access) {
        return RecordSaving::save(state.content, true, access);
    });
    ASSERT_EQ(outcome, RecordSaving::Outcome::written);
    const fs::path file = folder / L"day one.rvq";
    // The path was typed without .rvq; the saved path has it.
    EXPECT_EQ(state.content.items[0].savedPath, Utf::fromPath(file)) << "the dialog added the extension";
    EXPECT_FALSE(state.content.items[0].marksDirty);
    const DatasetFile::Loaded loaded = DatasetFile::load(readWholeFile(file), EmbeddedKeys::verifier());
    EXPECT_EQ(loaded.verification, SignedJSON::Verification::valid);
    EXPECT_EQ(loaded.dataset.annotations, SelectedMarks::marks(state));
    // The text typed in SetUp comes back byte for byte.
    EXPECT_EQ(loaded.dataset.annotations.at(1).text, "L\xC3\xA4rm");
}

TEST_F(RecordSavingWine, TheCSVExportWritesTheExportersBytes) {
    const auto outcome = throughDialog((folder / L"levels.csv").wstring(), [&](RecordSaving::Access& access) {
        return RecordSaving::exportCSV(state.content, access);
    });
    ASSERT_EQ(outcome, RecordSaving::Outcome::written);
    const std::string bytes = readWholeFile(folder / L"levels.csv");
    EXPECT_EQ(bytes, CSVExporter::export_(state.content.items[0].dataset, {"Time", "Level", "Flag"}));
    // The exporter's leading three bytes and its CRLF ending survive the write unchanged.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(RecordSavingWine, ASaveToAFolderThatCannotBeWrittenShowsTheFailureAndKeepsTheOldFile) {
    // A first save gives the item a savedPath and a kept file to compare against.
    ASSERT_EQ(throughDialog((folder / L"kept.rvq").wstring(),
                            [&](RecordSaving::Access& access) {
                                return RecordSaving::save(state.content, true, access);
                            }),
              RecordSaving::Outcome::written);
    const fs::path kept = folder / L"kept.rvq";
    const std::string before = readWholeFile(kept);
    AnnotationEditing::deleteSelectedMark(state);  // the text mark: unsaved again
    // After the text mark is gone the line is the only mark; selecting it by id lets the second
    // delete remove it.
    state.content.selectedMark = SelectedMarks::marks(state).at(0).id;
    AnnotationEditing::deleteSelectedMark(state);
    ASSERT_TRUE(state.content.items[0].marksDirty);

    // The kernel's system tree takes no new files, not even from root, which
    // the test may run as. Wine's dialog does not offer that tree, so the
    // path comes as if the dialog had answered it.
    const std::wstring unwritable = L"Z:\\sys\\kernel\\zvr8-record.rvq";
    // ChosenSavePath answers with this path without a dialog.
    ChosenSavePath access(Utf::fromWide(unwritable));
    ASSERT_EQ(RecordSaving::save(state.content, true, access), RecordSaving::Outcome::failed);
    const auto* message = state.content.overlay.messageCase();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Could not save");
    EXPECT_EQ(message->body.rfind(Utf::fromWide(unwritable) + " | ", 0), 0u) << message->body;
    // The reason holds the system call's failure text.
    EXPECT_NE(message->body.find("(CreateFileW failed"), std::string::npos)
        << "the system's text comes first";
    EXPECT_TRUE(state.content.items[0].marksDirty);
    // savedPath still names the earlier file.
    EXPECT_EQ(state.content.items[0].savedPath, Utf::fromPath(kept));
    EXPECT_EQ(readWholeFile(kept), before);
}

// A window of the UI thread that runs what a test gives it on a sent message.
class ChangingWindow : public LoopWindow {
public:
    // A message number in the WM_APP range, which the system leaves to programs.
    static constexpr UINT change = WM_APP + 3;
    std::function<void()> onChange;
    // Only change runs onChange; every other message goes to LoopWindow.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != change) return LoopWindow::handleMessage(message, wParam, lParam);
        onChange();
        return 0;
    }
};

std::shared_ptr<ChangingWindow> shownWindow() {
    auto window = std::make_shared<ChangingWindow>();
    // Destroying the window must not post a quit message to this thread's loop.
    window->setQuitOnClose(false);
    window->create("saving", 200, 100);
    window->show();
    return window;
}

// Messages left after destroy are dispatched here, so none reach a later test.
void closeWindow(ChangingWindow& window) {
    window.destroy();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Bytes written in two parts with a wait between them, for a watcher on
// another thread to look at the window and the disk meanwhile.
class HeldBytes final : public RecordSaving::FileBytes {
public:
    // Manual-reset events, both starting unsignalled; once set they stay set for any later wait.
    HANDLE between = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~HeldBytes() override {
        CloseHandle(between);
        CloseHandle(released);
    }
    // Signals between after the first part, then waits up to 10 s for released before writing the
    // second part.
    void writeTo(ByteSink& file) override {
        file.write("first part, ");
        SetEvent(between);
        WaitForSingleObject(released, 10'000);
        file.write("second part");
    }
};

// The program's write while the window's thread waits for it: the window
// answers within a second, and the older file stays whole until the new one
// has all its bytes.
TEST_F(RecordSavingWine, TheWindowKeepsAnsweringWhileItsRecordIsWritten) {
    const auto window = shownWindow();
    ASSERT_NE(window->hwnd(), nullptr);
    const fs::path file = folder / L"held.csv";
    std::ofstream(file, std::ios::binary) << "the old file";

    HeldBytes bytes;
    std::atomic<bool> answered{false};
    std::string meanwhile;
    // Waits up to 5 s for the first part, asks the window for an answer within 1 s, reads the
    // file, then lets the write finish.
    std::thread watcher([&, handle = window->hwnd()] {
        if (WaitForSingleObject(bytes.between, 5'000) != WAIT_OBJECT_0) return;
        DWORD_PTR answer = 0;
        answered = SendMessageTimeoutW(handle, WM_NULL, 0, 0, SMTO_NORMAL, 1'000, &answer) != 0;
        meanwhile = readWholeFile(file);
        SetEvent(bytes.released);
    });
    // Called on the window's thread; the WM_NULL can be answered only if this call keeps handling
    // messages while the bytes are written.
    RecordSavingDialog::access(window->hwnd())->write(Utf::fromPath(file), bytes);
    watcher.join();

    EXPECT_TRUE(answered.load()) << "the window kept from answering for a second";
    // Read between the two parts: the old file still has its bytes.
    EXPECT_EQ(meanwhile, "the old file");
    EXPECT_EQ(readWholeFile(file), "first part, second part");
    // Only the file and the config folder are left.
    EXPECT_EQ(countEntries(folder), 2u) << "the file and the config folder: no temporary is left";
    closeWindow(*window);
}

// The window's own record changed by a message answered during the write:
// the file holds the record as it was when the command came.
TEST_F(RecordSavingWine, ARecordChangedWhileItIsWrittenIsWrittenAsItWasAtTheCommand) {
    const auto window = shownWindow();
    ASSERT_NE(window->hwnd(), nullptr);
    // A copy of the dataset as it is when the command comes.
    const SoundDataset atTheCommand = state.content.items[0].dataset;
    // Runs on the window's thread when change arrives and alters title, marks and the first value.
    window->onChange = [&] {
        SoundDataset& dataset = state.content.items[0].dataset;
        dataset.title = "changed meanwhile";
        dataset.annotations.clear();
        dataset.records.edit().front().value = 99.5;
    };

    // The bytes are made after the window has answered the change.
    class ChangingMeanwhile final : public ChosenSavePath {
    public:
        ChangingMeanwhile(std::string path, HWND window) : ChosenSavePath(std::move(path)), window_(window) {}
        void write(const std::string& path, RecordSaving::FileBytes& bytes) override {
            class Changed final : public RecordSaving::FileBytes {
            public:
                Changed(RecordSaving::FileBytes& bytes, HWND window) : bytes_(bytes), window_(window) {}
                // The change is sent before any byte is written, so the file matches atTheCommand
                // only if the bytes were fixed when the command came.
                void writeTo(ByteSink& file) override {
                    SendMessageW(window_, ChangingWindow::change, 0, 0);
                    bytes_.writeTo(file);
                }

            private:
                RecordSaving::FileBytes& bytes_;
                HWND window_;
            } changed(bytes, window_);
            RecordSavingDialog::writeAnswering(path, changed);
        }

    private:
        HWND window_;
    };

    for (const bool csv : {false, true}) {
        // The change from the round before is undone before the next command.
        state.content.items[0].dataset = atTheCommand;
        const fs::path file = folder / (csv ? L"meanwhile.csv" : L"meanwhile.rvq");
        ChangingMeanwhile access(Utf::fromPath(file), window->hwnd());
        ASSERT_EQ(
            csv ? RecordSaving::exportCSV(state.content, access) : RecordSaving::save(state.content, true, access),
            RecordSaving::Outcome::written);
        // Confirms the change did arrive while the bytes were written.
        ASSERT_EQ(state.content.items[0].dataset.title, "changed meanwhile") << "the change came during the write";
        if (csv) {
            EXPECT_EQ(readWholeFile(file), CSVExporter::export_(atTheCommand, {"Time", "Level", "Flag"}));
        } else {
            const DatasetFile::Loaded loaded = DatasetFile::load(readWholeFile(file), EmbeddedKeys::verifier());
            EXPECT_EQ(loaded.verification, SignedJSON::Verification::valid);
            EXPECT_EQ(loaded.dataset.title, atTheCommand.title);
            EXPECT_EQ(loaded.dataset.annotations, atTheCommand.annotations);
            EXPECT_EQ(loaded.dataset.records.front().value, atTheCommand.records.front().value);
        }
    }
    closeWindow(*window);
}

// What the writing thread throws after a first block went to the disk shows
// in the window as the same throw on the window's thread would: the older
// file keeps its bytes, no temporary is left, the record stays unsaved.
TEST_F(RecordSavingWine, AFailureWhileWritingShowsItsReasonAndKeepsTheOldFile) {
    class FailingAfterABlock final : public ChosenSavePath {
    public:
        FailingAfterABlock(std::string path, std::function<void()> fail)
            : ChosenSavePath(std::move(path)), fail_(std::move(fail)) {}
        void write(const std::string& path, RecordSaving::FileBytes& bytes) override {
            // Both the bytes and a sink: it hands itself to the real bytes so every block passes
            // through write below.
            class Failing final : public RecordSaving::FileBytes, ByteSink {
            public:
                Failing(RecordSaving::FileBytes& bytes, const std::function<void()>& fail)
                    : bytes_(bytes), fail_(fail) {}
                void writeTo(ByteSink& file) override {
                    file_ = &file;
                    bytes_.writeTo(*this);
                }
                void write(std::string_view part) override {
                    // fail_ runs only once something is in the file, so each failure comes after a
                    // first block.
                    if (file_->writtenSize() > 0) fail_();
                    file_->write(part);
                }
                std::uint64_t writtenSize() const override { return file_->writtenSize(); }
                std::optional<std::size_t> readWritten(std::uint64_t offset, char* into, std::size_t wanted) override {
                    return file_->readWritten(offset, into, wanted);
                }

            private:
                RecordSaving::FileBytes& bytes_;
                // Refers to the access's fail_, which lives until the save returns.
                const std::function<void()>& fail_;
                ByteSink* file_ = nullptr;
            } failing(bytes, fail_);
            RecordSavingDialog::writeAnswering(path, failing);
        }

    private:
        std::function<void()> fail_;
    };

    const AtomicFile::WriteError diskFull("WriteFile", ERROR_DISK_FULL);
    // Three kinds of throw: a WriteError, a runtime_error, and an int that is no exception class,
    // whose reasons are writeFailureText's text, what() and "unknown error".
    const struct {
        const char* name;
        std::function<void()> fail;
        std::string reason;
    } cases[] = {
        {"a full disk", [&] { throw diskFull; }, writeFailureText(diskFull)},
        {"a writer's own error", [] { throw std::runtime_error("no room in the table"); }, "no room in the table"},
        {"something else", [] { throw 7; }, "unknown error"},
    };
    // 400,000 records, so the writes pass a first block before the failure.
    state.content = RecordViewSamples::memoryContent({400'000});
    state.content.items[0].marksDirty = true;
    for (const auto& failure : cases) {
        for (const bool csv : {false, true}) {
            const fs::path file = folder / (csv ? L"old.csv" : L"old.rvq");
            std::ofstream(file, std::ios::binary) << "the old file";
            // Counted after the old file exists, so the same count afterwards means no temporary
            // is left.
            const std::size_t entries = countEntries(folder);
            FailingAfterABlock access(Utf::fromPath(file), failure.fail);
            EXPECT_EQ(
                csv ? RecordSaving::exportCSV(state.content, access) : RecordSaving::save(state.content, true, access),
                RecordSaving::Outcome::failed)
                << failure.name;
            ASSERT_TRUE(state.content.overlay.messageCase()) << failure.name;
            EXPECT_EQ(state.content.overlay.messageCase()->body, Utf::fromPath(file) + " | " + failure.reason)
                << failure.name;
            EXPECT_EQ(readWholeFile(file), "the old file") << failure.name;
            EXPECT_EQ(countEntries(folder), entries) << failure.name << ": no temporary is left";
            EXPECT_TRUE(state.content.items[0].marksDirty) << failure.name;
            EXPECT_FALSE(state.content.items[0].savedPath) << failure.name;
            // Cleared so the next case's message check sees only its own message.
            state.content.overlay = RecordView::Overlay::none();
        }
    }
}
}}  // namespace ZVR_UNIT_ID
