/*
 * Windows entry point returning StartUp::run's result for the process arguments.
 */
#include <windows.h>

#include "app/StartUp_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return StartUp::run(StartUp::processArguments()); }
