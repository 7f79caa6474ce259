#pragma once

#include "app/record/RecordViewContent.h"
#include "common/ByteSink.h"
#include "core/files/Ed25519Verifier.h"
#include "core/files/RVQSigner.h"
#include "core/ui/FileDialogData.h"

#include <memory>
#include <optional>
#include <string>

// Writing a record window's selected record as a signed dataset file or as
// CSV. Both ask for a path through the Save As dialog, write atomically and
// report in the window: a status-bar note on success, the in-window message
// on failure. A failed write leaves the old file and the record's unsaved
// state as they were; nothing is thrown out of these functions.
namespace RecordSaving {

// What a write puts into its file, made as it goes to the disk. The making
// may run on a thread of its own (the Windows program's write), so it reads
// only values that nothing changes meanwhile.
class FileBytes {
public:
    virtual ~FileBytes() = default;
    // Passes on what the making or the file throws.
    virtual void writeTo(ByteSink& file) = 0;
};

// What saving asks of the system; the window supplies the dialog, tests fake all of it.
class Access {
public:
    virtual ~Access() = default;
    // The Save As dialog over the window; none when the user cancels.
    virtual std::optional<std::string> chooseSavePath(const std::string& suggestedName,
                                                      const FileFilter& filter,
                                                      const std::string& defaultExtension) = 0;
    // The installation's signer; throws (KeySettings::Error) without a usable key.
    virtual std::unique_ptr<RVQSigner> signer();
    // The trusted keys that opening a file would check against.
    virtual Ed25519Verifier verifier();
    // Makes the file atomically from the bytes as they are written: the old
    // file stays as it was until they are all on the disk. Throws
    // AtomicFile::WriteError, or what the making threw.
    virtual void write(const std::string& path, FileBytes& bytes);
};

// What Access::write does, on the calling thread.
void writeAtomically(const std::string& path, FileBytes& bytes);

enum class Outcome {
    nothing,  // no selected item, or the dialog was cancelled
    written,
    failed,  // the in-window message says why
};

// The name the dialog proposes: the record's saved file name for a save, else
// its suggested name, with ".rvq".
std::string proposedDatasetName(const RecordView::Content& content, bool saveAs);
// The saved file's name without its extension, else the suggested name, with ".csv".
std::string proposedCSVName(const RecordView::Content& content);

// "rec:save", Ctrl+S (saveAs false) and "rec:saveAs". On success the item is
// saved at the path and no longer dirty; a window showing one opened file
// then shows the new file in its title and status bar.
Outcome save(RecordView::Content& content, bool saveAs, Access& access);
// "rec:csv", Ctrl+E: every sample of the selected record, whatever the zoom.
Outcome exportCSV(RecordView::Content& content, Access& access);

}  // namespace RecordSaving
