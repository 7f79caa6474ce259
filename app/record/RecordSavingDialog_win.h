#pragma once

#include <windows.h>

#include "app/record/RecordSaving.h"

#include <memory>

// Saving's access for the Windows program: the system's Save As dialog owned
// by the record window, the installation's key file and atomic writes.
namespace RecordSavingDialog {

std::unique_ptr<RecordSaving::Access> access(HWND owner);

}  // namespace RecordSavingDialog
