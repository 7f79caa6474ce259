#pragma once

#include <string>

class RecordWindowController;
class Window;

namespace MainView {
struct Content;
}

// Pictures of the windows as a paint would draw them, written as PNG files
// for the scripted runs. Each answers false when no file was written: the
// client area has no width or no height, or the encoder could not write it.
namespace WindowPictures {

// The main view of the content at the window's client size.
bool captureMainView(const Window& window, const MainView::Content& content, const std::string& path);
bool captureRecordWindow(RecordWindowController& window, const std::string& path);

}  // namespace WindowPictures
