#pragma once

#include <string>
#include <vector>

class MainWindow;

// The program's start-up and its run, from the process entry to the exit code.
namespace StartUp {

// The process's arguments after the program name, in UTF-8.
std::vector<std::string> processArguments();

// Every step of a run: the local time zone, the preferences, the texts, then
// the render roads or the main window with the message loop. Returns the exit
// code: 0 after a normal run, 1 when the main window could not be made or
// a screenshot run could not write a requested image.
int run(const std::vector<std::string>& arguments);

// Starts the window and runs the message loop until the window ends it: 0,
// or 1 when a screenshot run could not write a requested image. 1 at once,
// without a loop that nothing would end, when the system window could not
// be made.
int runMainWindow(MainWindow& window);

}  // namespace StartUp
