/*
 * Gives RecordSaving the Windows program's access: the save path comes from the system Save As
 * dialog owned by the given window, while signing and the trusted keys keep Access's own defaults.
 */
#include "app/record/RecordSavingDialog_win.h"

#include "Win32Kit/AnsweringWait.h"
#include "Win32Kit/FileDialog.h"

namespace RecordSavingDialog {

namespace {

class DialogAccess final : public RecordSaving::Access {
public:
    explicit DialogAccess(HWND owner) : owner_(owner) {}

    std::optional<std::string> chooseSavePath(const std::string& suggestedName, const FileFilter& filter,
                                              const std::string& defaultExtension) override {
        return FileDialog::save(owner_, suggestedName, {filter}, defaultExtension);
    }
    // Every write goes through writeAnswering, so a save from the window runs the atomic write
    // while the window keeps answering messages.
    void write(const std::string& path, RecordSaving::FileBytes& bytes) override { writeAnswering(path, bytes); }

private:
    HWND owner_;
};

}  // namespace

std::unique_ptr<RecordSaving::Access> access(HWND owner) {
    return std::make_unique<DialogAccess>(owner);
}

void writeAnswering(const std::string& path, RecordSaving::FileBytes& bytes) {
    AnsweringWait::run([&] { RecordSaving::writeAtomically(path, bytes); });
}

}  // namespace RecordSavingDialog
