#include "app/StartUp_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/Win32App.h"
#include "app/main/MainWindow_win.h"
#include "app/main/RunningMarkers_win.h"
#include "app/main/StartOptions.h"
#include "app/render/RenderTestRun_win.h"
#include "common/Utf.h"
#include "core/settings/AppPreferences.h"
#include "core/text/L10n.h"
#include "localtime/LocalTime.h"

#include <shellapi.h>

#include <memory>

namespace StartUp {
namespace {

// Windows that outlived the loop (it can also end on a quit message someone
// else posted) are destroyed, so that no window object is left holding GDI+
// resources when GDI+ shuts down.
void destroyRemainingWindows() {
    const auto remaining = Win32App::windows();
    for (const auto& window : remaining)
        if (window->hwnd() != nullptr && IsWindow(window->hwnd())) window->destroy();
}

}  // namespace

std::vector<std::string> processArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    if (list == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf::fromWide(list[i]));
    LocalFree(list);
    return arguments;
}

int runMainWindow(MainWindow& window) {
    if (!window.start()) return 1;
    Win32App::run();
    // A scripted run that could not write a requested image is no success.
    return window.shotRunFailed() ? 1 : 0;
}

int run(const std::vector<std::string>& arguments) {
    // Before anything reads a date.
    LocalTime::install(LocalTime::InstallOptions::all);
    const StartOptions options = StartOptions::read(arguments);
    const AppPreferences prefs = AppPreferences::load();
    L10n::shared().boot(options.preferredLanguage(prefs));

    switch (options.road()) {
    case StartOptions::Road::renderTest:
        return RenderTest::runRenderTest(arguments, *options.renderTest) ? 0 : 1;
    case StartOptions::Road::renderBrand:
        return RenderTest::renderBrandMark(arguments, *options.renderBrand) ? 0 : 1;
    case StartOptions::Road::normal:
        break;
    }

    createRunningMarkers();
    // Made before any session or search thread can post to it, the work
    // queue is torn down only after every such thread has been stopped.
    MainThreadQueue::wakeHandle();
    GDIPlus::startup();
    int exitCode = 0;
    {
        const auto window = std::make_shared<MainWindow>(prefs, options.fixedPort);
        options.applyTo(window->controller());
        exitCode = runMainWindow(*window);
        destroyRemainingWindows();
    }
    GDIPlus::shutdown();
    return exitCode;
}

}  // namespace StartUp
