#pragma once

#include "core/text/L10n.h"
#include "TestPaths.h"

#include <sstream>
#include <string>
#include <vector>

// The main-view states that the render tests draw, each named for its
// picture and its layout file, at the window's usual size and at its
// minimum track size. The native test checks the layout files under
// tests/data/main-view-layouts against the layout functions; the Wine test
// renders the same states and compares what it wrote with those files.
namespace RenderTestStates {

struct State {
    std::string name;
    std::vector<std::string> options;
};

inline const std::vector<State>& mainViewStates() {
    static const std::vector<State> states{
        {"reading", {}},
        {"no-signal", {"--state", "nosignal"}},
        {"searching", {"--state", "searching"}},
        {"no-port", {"--state", "noport"}},
        {"maxmin-rec", {"--maxmin", "both", "--rec", "--value", "72.4", "--max", "88.1", "--min", "41.3"}},
        {"over-slow-c", {"--over", "--tw", "SLOW", "--weighting", "c", "--range", "hi", "--apo-off"}},
        {"overlay-about", {"--overlay", "about"}},
        {"overlay-version", {"--overlay", "version"}},
        {"overlay-command", {"--overlay", "command"}},
        {"overlay-recording", {"--overlay", "recording"}},
        {"overlay-empty", {"--overlay", "empty"}},
        {"overlay-cancelled", {"--overlay", "cancelled"}},
        {"overlay-failed", {"--overlay", "failed"}},
        {"overlay-open-other", {"--overlay", "open-other"}},
        {"overlay-download", {"--overlay", "download", "--progress", "12/40"}},
        {"overlay-download-cancelling", {"--overlay", "download", "--progress", "30/40", "--cancelling"}},
        {"overlay-quit", {"--overlay", "quit", "--hover", "ov:confirm"}},
        {"menu-file", {"--menu", "file", "--hover", "mi:open"}},
        {"menu-view-language", {"--menu", "view", "--submenu", "language"}},
        {"menu-help", {"--menu", "help"}},
        {"port-menu", {"--port-menu", "--hover", "port:0"}},
        {"hover-key", {"--hover", "key:F"}},
        {"pressed-key", {"--pressed", "key:C"}},
        {"interval-menu", {"--interval-menu", "--log-interval", "5", "--hover", "logiv:3"}},
        {"log-paused", {"--log", "paused", "--log-interval", "2"}},
        {"log-running", {"--log", "running", "--blink-off"}},
    };
    return states;
}

struct Size {
    int width;
    int height;
};

inline const std::vector<Size>& sizes() {
    static const std::vector<Size> all{{1024, 720}, {900, 600}};
    return all;
}

inline std::string layoutFileName(const State& state, const Size& size) {
    return state.name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".layout.txt";
}

// The state's options with the size and the dump asked for.
inline std::vector<std::string> renderArguments(const State& state, const Size& size) {
    std::vector<std::string> arguments = state.options;
    arguments.insert(
        arguments.end(),
        {"--size", std::to_string(size.width) + "x" + std::to_string(size.height), "--dump-layout"});
    return arguments;
}

// A path of the source tree as this build's file functions take it: under
// Wine the Unix root is drive Z:.
inline std::string sourcePath(std::string path) {
#ifdef _WIN32
    if (!path.empty() && path.front() == '/') path = "Z:" + path;
#endif
    return path;
}

// The program's own language files, English current unless another
// language is asked for, so that the pictures show the texts a user reads.
inline void bootProgramTexts(const std::string& language = "en-US") {
    L10n::shared().boot(language,
                        LanguageCatalog::load(sourcePath(ZVR_TEST_DATA_DIR "/../../../Resources/lang")));
}

// Where the expected layout of a state and size is kept.
inline std::string expectedLayoutPath(const State& state, const Size& size) {
    return sourcePath(ZVR_TEST_DATA_DIR "/main-view-layouts/" + layoutFileName(state, size));
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace RenderTestStates
