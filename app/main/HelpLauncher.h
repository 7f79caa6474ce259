#pragma once

#include "core/settings/HelpTopic.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Opens a help topic: the compiled help file in the HTML Help viewer first,
// else the loose page of the same topic through the shell. Which files are
// tried, in which order, and how the viewer's window is placed is decided
// here; the system calls behind those decisions sit behind `System`, which
// the Windows build implements with hhctrl.ocx, user32 and shell32 and the
// native tests fake.
//
// One launcher serves the whole process (the viewer module, its entry and
// the last placed viewer window are kept for the life of the process). UI
// thread only.
class HelpLauncher {
public:
    // A system window handle as a number; 0 is none.
    using WindowHandle = std::uintptr_t;

    // Screen rectangle in pixels, right and bottom edges outside.
    struct Box {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        bool operator==(const Box&) const = default;
    };

    class System {
    public:
        virtual ~System() = default;
        // The running program's folder, when it can be told.
        virtual std::optional<std::string> programFolder() const = 0;
        virtual std::string workingDirectory() const = 0;
        // The environment variables the help lookup reads.
        virtual std::map<std::string, std::string> environment() const = 0;
        // A file (not a folder) exists at the path.
        virtual bool fileExists(const std::string& path) const = 0;
        // Loads "hhctrl.ocx" from the system folder only; false on failure.
        virtual bool loadViewerModule() = 0;
        // Looks up "HtmlHelpW" in the loaded module; false when it is not there.
        virtual bool findViewerEntry() = 0;
        // HtmlHelpW (no owner, url, HH_DISPLAY_TOPIC, 0): the viewer's window, or 0.
        virtual WindowHandle displayTopic(const std::string& url) = 0;
        virtual bool windowExists(WindowHandle window) const = 0;
        virtual std::optional<Box> windowBox(WindowHandle window) const = 0;
        // The work area of the monitor nearest to the window.
        virtual std::optional<Box> workArea(WindowHandle window) const = 0;
        // Moves and sizes the window without changing its z-order or activating it.
        virtual void moveWindow(WindowHandle window, const Box& box) = 0;
        // ShellExecuteW "open" on the file; true when the shell accepted it (> 32).
        virtual bool shellOpen(const std::string& path) = 0;
    };

    enum class Opened { compiledHelp, loosePage, nothing };

    explicit HelpLauncher(System& system) : system_(system) {}
    HelpLauncher(const HelpLauncher&) = delete;
    HelpLauncher& operator=(const HelpLauncher&) = delete;

    // The compiled help first, then the loose page; `nothing` when neither
    // opened (the caller then tells the user that help is missing).
    Opened open(std::string_view languageCode, HelpTopic topic);

    bool openCompiledHelp(std::string_view languageCode, HelpTopic topic);
    // The first candidate of the help file that exists, or none.
    std::optional<std::string> locateHelpFile() const;
    // The viewer's entry is at hand: the module is loaded once (a failed load
    // is tried again next time), the entry looked up until it is found.
    bool htmlHelpFunction();
    // Gives a new viewer window a comfortable size once; a window placed
    // before keeps what the user made of it.
    void placeHelpWindow(WindowHandle window);
    // Opens the first loose page of the topic that exists; a shell failure
    // there is final, later candidates are not tried.
    bool openLooseHelpTopic(std::string_view languageCode, HelpTopic topic);

private:
    System& system_;
    bool moduleLoaded_ = false;
    bool entryFound_ = false;
    WindowHandle lastPlaced_ = 0;
};

// Where a viewer window of `window`'s size goes on a monitor's work area:
// (capW − 60) × (capH − 60) centred, capW and capH the work area capped at
// 1160 × 840, when the window is smaller than the caps less 100 in either
// direction; none when it is large enough already.
std::optional<HelpLauncher::Box> helpWindowPlacement(const HelpLauncher::Box& window,
                                                     const HelpLauncher::Box& workArea);
