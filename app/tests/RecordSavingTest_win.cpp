// Saving a record under Wine: the system's Save As dialog driven by a helper
// thread, the installation's key file, the atomic write of the Windows build,
// and a folder that cannot be written.
#include "app/record/RecordSavingDialog_win.h"

#include "Win32Kit/tests/DialogDriver.h"
#include "app/record/AnnotationEditing.h"
#include "app/record/SelectedMarks.h"
#include "app/record/TextMarkEditing.h"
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

#include <filesystem>
#include <fstream>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;

class RecordSavingWine : public testing::Test {
protected:
    void SetUp() override {
        savedConfig = Environment::variable("ZVR8_CONFIG_DIR");
        folder = freshTestFolder("zvr8-record-saving-\xE8\xA8\x98");
        fs::create_directories(folder / "config");
        Environment::setVariable("ZVR8_CONFIG_DIR", Utf::fromPath(folder / "config"));
        std::ofstream(folder / "config" / Utf::toPath(KeySettings::fileName), std::ios::binary)
            << KeySettings::generated("wine-test").encode();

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
        const ChartGeometry geometry(ChartPlot{100, 100, 300, 200}, 29, TimeWindow::full, ValueRange{40, 80},
                                     std::nullopt);
        state.content.tool = RecordView::Tool::line;
        AnnotationEditing::chartPress(state, 130, 150, geometry);
        AnnotationEditing::dragUpdate(state, 250, 220, geometry, {}, 1000);
        AnnotationEditing::dragRelease(state, geometry);
        state.content.tool = RecordView::Tool::select;
        AnnotationEditing::chartPress(state, 190, 185, geometry);
        AnnotationEditing::dragUpdate(state, 200, 185, geometry, {}, 1000);
        AnnotationEditing::dragRelease(state, geometry);
        state.content.tool = RecordView::Tool::text;
        AnnotationEditing::chartPress(state, 300, 120, geometry);
        for (const char* c : {"L", "\xC3\xA4", "r", "m", "\r"}) TextMarkEditing::charInput(state, c);
        ASSERT_EQ(SelectedMarks::marks(state).size(), 2u);
    }
    void TearDown() override {
        Environment::setVariable("ZVR8_CONFIG_DIR", savedConfig);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs a command while the helper thread types the path into the dialog and presses Save.
    template <typename Command>
    RecordSaving::Outcome throughDialog(const std::wstring& typed, Command command) {
        DialogDriver driver([typed](HWND dialog) {
            if (HWND edit = DialogDriver::firstEdit(dialog))
                SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
            DialogDriver::press(dialog, IDOK);
        });
        const auto access = RecordSavingDialog::access(nullptr);
        const RecordSaving::Outcome outcome = command(*access);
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
    EXPECT_EQ(state.content.items[0].savedPath, Utf::fromPath(file)) << "the dialog added the extension";
    EXPECT_FALSE(state.content.items[0].marksDirty);
    const DatasetFile::Loaded loaded = DatasetFile::load(readWholeFile(file), EmbeddedKeys::verifier());
    EXPECT_EQ(loaded.verification, SignedJSON::Verification::valid);
    EXPECT_EQ(loaded.dataset.annotations, SelectedMarks::marks(state));
    EXPECT_EQ(loaded.dataset.annotations.at(1).text, "L\xC3\xA4rm");
}

TEST_F(RecordSavingWine, TheCSVExportWritesTheExportersBytes) {
    const auto outcome = throughDialog((folder / L"levels.csv").wstring(), [&](RecordSaving::Access& access) {
        return RecordSaving::exportCSV(state.content, access);
    });
    ASSERT_EQ(outcome, RecordSaving::Outcome::written);
    const std::string bytes = readWholeFile(folder / L"levels.csv");
    EXPECT_EQ(bytes, CSVExporter::export_(state.content.items[0].dataset, {"Time", "Level", "Flag"}));
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(RecordSavingWine, ASaveToAFolderThatCannotBeWrittenShowsTheFailureAndKeepsTheOldFile) {
    ASSERT_EQ(throughDialog((folder / L"kept.rvq").wstring(),
                            [&](RecordSaving::Access& access) {
                                return RecordSaving::save(state.content, true, access);
                            }),
              RecordSaving::Outcome::written);
    const fs::path kept = folder / L"kept.rvq";
    const std::string before = readWholeFile(kept);
    AnnotationEditing::deleteSelectedMark(state);  // the text mark: unsaved again
    state.content.selectedMark = SelectedMarks::marks(state).at(0).id;
    AnnotationEditing::deleteSelectedMark(state);
    ASSERT_TRUE(state.content.items[0].marksDirty);

    // The kernel's system tree takes no new files, not even from root, which
    // the test may run as. Wine's dialog does not offer that tree, so the
    // path comes as if the dialog had answered it.
    const std::wstring unwritable = L"Z:\\sys\\kernel\\zvr8-record.rvq";
    ChosenSavePath access(Utf::fromWide(unwritable));
    ASSERT_EQ(RecordSaving::save(state.content, true, access), RecordSaving::Outcome::failed);
    const auto* message = state.content.overlay.messageCase();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Could not save");
    EXPECT_EQ(message->body.rfind(Utf::fromWide(unwritable) + " | ", 0), 0u) << message->body;
    EXPECT_NE(message->body.find("(CreateFileW failed"), std::string::npos)
        << "the system's text comes first";
    EXPECT_TRUE(state.content.items[0].marksDirty);
    EXPECT_EQ(state.content.items[0].savedPath, Utf::fromPath(kept));
    EXPECT_EQ(readWholeFile(kept), before);
}

}}  // namespace ZVR_UNIT_ID
