#pragma once

#include <functional>
#include <string>

// The main window's commands around dataset files, record windows and the
// UI language, which live beside the controller (MainWindowFiles). The
// window fills them at creation; the controller's input and start-up call
// them, each skipped while empty.
struct MainWindowFileHooks {
    std::function<void()> showOpenDialog;
    std::function<void(const std::string& path)> openFile;
    std::function<void(const std::string& code)> setLanguage;
    // The "--shot-open" picture, half a second after the start.
    std::function<void(const std::string& path)> saveOpenShot;
};
