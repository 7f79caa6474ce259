#pragma once

// What the drivers of the program share: they start ZVR8.exe in a process of
// its own, find its windows and press its controls as another program on the
// same desktop can, and read what it leaves on the disk.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ProgramDriving {

// Writes the reason, after the driver's name, to standard error; returns 1.
int fail(const char* driver, const std::string& reason);

// Asks `found` every 50 ms until it answers true or the seconds have passed.
bool waitFor(double seconds, const std::function<bool()>& found);

std::wstring windowText(HWND window);
std::wstring className(HWND window);

// The first visible top-level window of the process that `wanted` accepts.
HWND processWindow(DWORD process, const std::function<bool(HWND)>& wanted);
// The first visible top-level window of the process whose title starts with `title`.
HWND windowTitled(DWORD process, const std::wstring& title);

// A file dialog's file-name box: its first visible edit control.
HWND firstEdit(HWND dialog);

// A press of the left button at the client point (x, y) of the window,
// posted as the pointer's own messages come.
void postClick(HWND window, double x, double y);

// Presses Save As in a record window of the process, types the path into the
// system's dialog and confirms it. What went wrong, or nothing.
std::optional<std::string> saveAsThroughDialog(DWORD process, HWND record, const std::filesystem::path& typed);

std::string readFile(const std::filesystem::path& path);

// Starts the program with the arguments after its path; false when it could not start.
bool start(const std::filesystem::path& program, const std::wstring& arguments, PROCESS_INFORMATION& info);
// Ends the program at once, as the system ends a process, and waits for its end.
void end(const PROCESS_INFORMATION& info);

}  // namespace ProgramDriving
