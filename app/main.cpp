#include <windows.h>

#include "app/main/StartUp_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return StartUp::run(StartUp::processArguments()); }
