#pragma once

#include <string_view>

// The UI thread is the first thread that uses a window, a dialog or the
// message loop; every later such call must come from it. A call from any
// other thread is a programming error and stops the program.
namespace UiThread {

void require(std::string_view operation);
bool isCurrent();

}  // namespace UiThread
