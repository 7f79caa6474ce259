#pragma once

#include <memory>

class MainWindowController;

// What a worker thread's report carries instead of the main window: a weak
// reference that never keeps the window alive. Only the UI thread reads it,
// and does nothing once it is empty.
struct WindowBox {
    std::weak_ptr<MainWindowController> window;
};
