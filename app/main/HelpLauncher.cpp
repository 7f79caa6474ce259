/*
 * Shows a help topic through the compiled help viewer first and, when any step of that fails,
 * through a loose page opened by the shell, reporting which way worked. The compiled path finds
 * the first existing help file, makes sure the viewer entry is at hand, asks the viewer to display
 * the topic and then places the window it returns. Every system call goes through system_. Between
 * calls the launcher keeps only the module and entry flags and the last placed window.
 */
#include "app/main/HelpLauncher.h"

#include "core/settings/HelpLocator.h"

#include <algorithm>

namespace {

// Upper limits on the area a placed viewer window is sized from; a smaller work area takes their
// place.
constexpr int capWidth = 1160;
constexpr int capHeight = 840;
// A window this much smaller than the caps is given a size.
constexpr int smallMargin = 100;
// The size it is given leaves this much of the capped area free.
constexpr int placedMargin = 60;

}  // namespace

HelpLauncher::Opened HelpLauncher::open(std::string_view languageCode, HelpTopic topic) {
    if (openCompiledHelp(languageCode, topic)) return Opened::compiledHelp;
    if (openLooseHelpTopic(languageCode, topic)) return Opened::loosePage;
    return Opened::nothing;
}

bool HelpLauncher::openCompiledHelp(std::string_view languageCode, HelpTopic topic) {
    const auto path = locateHelpFile();
    if (!path) return false;
    if (!htmlHelpFunction()) return false;
    // The topic part from HelpLocator is appended directly to the file path, and the joined string
    // is the URL the viewer displays.
    const WindowHandle window = system_.displayTopic(*path + HelpLocator::chmTopic(languageCode, topic));
    if (window == 0) return false;
    placeHelpWindow(window);
    return true;
}

std::optional<std::string> HelpLauncher::locateHelpFile() const {
    const auto candidates = HelpLocator::chmCandidates(system_.programFolder(), system_.workingDirectory(),
                                                       system_.environment());
    for (const std::string& candidate : candidates)
        if (system_.fileExists(candidate)) return candidate;
    return std::nullopt;
}

bool HelpLauncher::htmlHelpFunction() {
    // A found entry skips both loading and lookup. A loaded module is never loaded again, but a
    // failed lookup is tried again on the next call.
    if (entryFound_) return true;
    if (!moduleLoaded_) {
        if (!system_.loadViewerModule()) return false;
        moduleLoaded_ = true;
    }
    entryFound_ = system_.findViewerEntry();
    return entryFound_;
}

void HelpLauncher::placeHelpWindow(WindowHandle window) {
    // A window already placed and still alive keeps the size the user gave it. A new handle, or
    // the same handle after its window is gone, is placed again.
    if (window == lastPlaced_ && system_.windowExists(window)) return;
    // This is set before the box and work area are read, so a window whose geometry cannot be read
    // is not tried again while it lives.
    lastPlaced_ = window;
    const auto box = system_.windowBox(window);
    if (!box) return;
    const auto work = system_.workArea(window);
    if (!work) return;
    if (const auto placed = helpWindowPlacement(*box, *work)) system_.moveWindow(window, *placed);
}

bool HelpLauncher::openLooseHelpTopic(std::string_view languageCode, HelpTopic topic) {
    std::string relative = HelpLocator::looseTopicPath(languageCode, topic);
    std::replace(relative.begin(), relative.end(), '/', '\\');
    for (const std::string& root :
         HelpLocator::looseRoots(system_.programFolder(), system_.workingDirectory())) {
        // A drive's root ("C:\\") carries its separator already.
        const bool separated = !root.empty() && (root.back() == '\\' || root.back() == '/');
        // Example: root "C:\\" with "topic.htm" gives "C:\\topic.htm", and root "C:\\App" gives
        // "C:\\App\\topic.htm".
        const std::string candidate = root + (separated ? "" : "\\") + relative;
        // The first existing candidate decides: its shell result is returned even when it is
        // false.
        if (system_.fileExists(candidate)) return system_.shellOpen(candidate);
    }
    return false;
}

std::optional<HelpLauncher::Box> helpWindowPlacement(const HelpLauncher::Box& window,
                                                     const HelpLauncher::Box& workArea) {
    const int workW = workArea.width();
    const int workH = workArea.height();
    const int capW = std::min(workW, capWidth);
    const int capH = std::min(workH, capHeight);
    // The window is left alone only when it is near the cap in both directions. Example: a
    // 1920×1080 work area gives caps of 1160×840. A 1100×800 window stays as it is, while an
    // 800×600 window is given 1100×780.
    if (window.width() >= capW - smallMargin && window.height() >= capH - smallMargin) return std::nullopt;
    const int width = capW - placedMargin;
    const int height = capH - placedMargin;
    // Centred with integer halves: in the 1920-wide example x = left + (1920 − 1100) / 2 = left +
    // 410. When the work area is below the cap, the window is the work area less 60, which leaves
    // 30 on each side.
    const int x = workArea.left + (workW - width) / 2;
    const int y = workArea.top + (workH - height) / 2;
    return HelpLauncher::Box{x, y, x + width, y + height};
}
