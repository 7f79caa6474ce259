// The system's file dialogs, driven from a helper thread under Wine.
#include "Win32Kit/FileDialog.h"

#include <atomic>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Win32Kit/tests/DialogDriver.h"
#include "common/Utf.h"

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;

class FileDialogTest : public testing::Test {
protected:
    void SetUp() override {
        workingDirectory = fs::current_path();
        folder = fs::temp_directory_path() / L"zvr8-dialog-\u8a18";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The open dialog moves the working directory to the folder it chose
        // from (OFN_NOCHANGEDIR only works for saving), which would keep the
        // folder from being removed.
        fs::current_path(workingDirectory);
        fs::remove_all(folder);
    }

    // Types the name into the dialog's file-name box and presses the button.
    static std::function<void(HWND)> typeAndPress(std::wstring name, int button) {
        return [name, button](HWND dialog) {
            if (HWND edit = DialogDriver::firstEdit(dialog))
                SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
            DialogDriver::press(dialog, button);
        };
    }

    fs::path workingDirectory;
    fs::path folder;
    const std::vector<FileFilter> filters{{"CSV (*.csv)", "*.csv"}, {"All files", "*.*"}};
};

TEST_F(FileDialogTest, SaveAppendsTheExtensionAndKeepsTheWorkingDirectory) {
    const fs::path before = fs::current_path();
    const std::wstring typed = (folder / L"report").wstring();
    std::optional<std::string> chosen;
    {
        DialogDriver driver(typeAndPress(typed, IDOK));
        chosen = FileDialog::save(nullptr, "suggested.csv", filters, "csv");
        EXPECT_TRUE(driver.found());
    }
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(Utf::toPath(*chosen), folder / L"report.csv");
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(FileDialogTest, OpenReturnsAnExistingFile) {
    const fs::path file = folder / L"day 1.rvq";
    std::ofstream(file) << "{}";
    std::optional<std::string> chosen;
    {
        DialogDriver driver(typeAndPress(file.wstring(), IDOK));
        chosen = FileDialog::open(nullptr, {{"Datasets", "*.rvq"}}, "rvq");
        EXPECT_TRUE(driver.found());
    }
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(Utf::toPath(*chosen), file);
}

// The system asks before a file is replaced, and takes only an existing file
// to open: the dialog puts up a message box in both cases.
TEST_F(FileDialogTest, SaveAsksBeforeReplacingAFile) {
    const fs::path file = folder / L"report.csv";
    std::ofstream(file) << "old";
    std::atomic<bool> asked = false;
    std::optional<std::string> chosen;
    {
        DialogDriver driver([&](HWND dialog) {
            typeAndPress(file.wstring(), IDOK)(dialog);
            HWND question = DialogDriver::otherDialog(dialog);
            asked = question != nullptr;
            if (question) DialogDriver::press(question, IDYES);
            else DialogDriver::press(dialog, IDCANCEL);
        });
        chosen = FileDialog::save(nullptr, "suggested.csv", filters, "csv");
    }
    EXPECT_TRUE(asked);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(Utf::toPath(*chosen), file);
}

TEST_F(FileDialogTest, OpenTakesOnlyAnExistingFile) {
    std::atomic<bool> refused = false;
    std::optional<std::string> chosen;
    {
        DialogDriver driver([&](HWND dialog) {
            typeAndPress((folder / L"missing.rvq").wstring(), IDOK)(dialog);
            HWND message = DialogDriver::otherDialog(dialog);
            refused = message != nullptr;
            if (message) DialogDriver::press(message, IDOK);
            // Gone already when the dialog took the name anyway.
            if (IsWindow(dialog)) DialogDriver::press(dialog, IDCANCEL);
        });
        chosen = FileDialog::open(nullptr, {{"Datasets", "*.rvq"}}, "rvq");
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(chosen.has_value());
}

TEST_F(FileDialogTest, CancelGivesNothing) {
    for (bool saving : {true, false}) {
        DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDCANCEL); });
        const auto chosen = saving ? FileDialog::save(nullptr, "x.csv", filters, "csv")
                                   : FileDialog::open(nullptr, filters, "csv");
        EXPECT_FALSE(chosen.has_value());
        EXPECT_TRUE(driver.found());
    }
}

}}  // namespace ZVR_UNIT_ID
