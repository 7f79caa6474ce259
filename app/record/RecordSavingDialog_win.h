#pragma once

#include <windows.h>

#include "app/record/RecordSaving.h"

#include <memory>
#include <string>

// Saving's access for the Windows program: the system's Save As dialog owned
// by the record window, the installation's key file and atomic writes.
namespace RecordSavingDialog {

std::unique_ptr<RecordSaving::Access> access(HWND owner);

// The access's write: the atomic write on a thread of its own while this
// thread keeps its windows answering (AnsweringWait), so that a long record
// never makes the window "not responding". The bytes must be made from
// values no message handler changes. The timing tool writes through it too.
void writeAnswering(const std::string& path, RecordSaving::FileBytes& bytes);

}  // namespace RecordSavingDialog
