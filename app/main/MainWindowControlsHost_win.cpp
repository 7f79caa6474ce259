/*
 * Implements the units' view of the main window on Win32: repaint, title, posted work and delays
 * go to the Window and its work queue, the clock reads system time, and preferences save through
 * their own file.
 */
#include "app/main/MainWindowControlsHost_win.h"

#include "Win32Kit/Window.h"
#include "Win32Kit/WindowWork.h"

#include <chrono>

double MainWindowControlsHost::now() const {
    using namespace std::chrono;
    // Seconds since the system clock's epoch as a double, keeping the fraction, e.g. 1.25 s past a
    // whole second reads as N.25.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void MainWindowControlsHost::repaint() { window_.invalidate(); }

void MainWindowControlsHost::setTitle(const std::string& title) { window_.setTitle(title); }

void MainWindowControlsHost::post(std::function<void()> step) { WindowWork::post(window_, std::move(step)); }

void MainWindowControlsHost::after(double seconds, std::function<void()> step) {
    WindowWork::after(window_, seconds, std::move(step));
}

MainControlHost::WorkQueue MainWindowControlsHost::workQueue() { return WindowWork::queue(window_); }

// The window is not involved; the result of the preferences' own save is passed on.
bool MainWindowControlsHost::savePreferences(const AppPreferences& prefs) { return prefs.save(); }
