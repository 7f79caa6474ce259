#pragma once

#include <string>

class MainWindow;
class RecordWindowController;

// Pictures of the windows as a paint would draw them, written as PNG files
// for the scripted runs. Each answers false when no file was written: the
// client area has no width or no height, or the encoder could not write it.
namespace WindowPictures {

bool captureMainView(MainWindow& window, const std::string& path);
bool captureRecordWindow(RecordWindowController& window, const std::string& path);

}  // namespace WindowPictures
