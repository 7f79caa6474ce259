#pragma once

#include "app/paint/Palette.h"
#include "app/record/RecordViewLayout.h"
#include "app/render/RenderOptions.h"
#include "app/tests/RenderTestStates.h"
#include "core/ui/Color.h"
#include "TestPaths.h"

#include <string>
#include <vector>

// The render test's record views that both builds check: the native build
// that each layout dump is the one below, the Windows build that the program
// writes the same dump (text-measured sizes aside) beside a PNG of the asked
// size with palette colours where solid areas lie. The kept dumps were
// written by the native build and checked by hand against the layout's
// formulas.
namespace RecordRenderCases {

// A pixel that a solid area of the picture covers.
struct Probe {
    double x;
    double y;
    Color color;
    const char* what;
};

struct RenderCase {
    std::string name;
    RenderTest::Arguments options;  // after "--view record"
    double width = 1120;
    double height = 740;
    bool overlay = false;  // the dialog dims everything below it
    std::vector<Probe> probes;
};

// Where the case's layout dump is kept, line for line as the native build
// writes it.
inline std::string expectedLayoutPath(const RenderCase& c) {
    return RenderTestStates::sourcePath(ZVR_TEST_DATA_DIR "/record-view-layouts/" + c.name + ".layout.txt");
}

// Accent 0x1A over white: the selected group row's tint.
inline constexpr Color selectedRowTint{0xFFE8EEFAu};

std::vector<RenderCase> renderCases();
// Options outside every range: the view comes out clamped, never failing.
const RenderCase& outOfRangeCase();

// The bands and panels every picture without a dialog shows.
inline std::vector<Probe> commonProbes(const RenderCase& c) {
    if (c.overlay) return {};
    const Palette palette;
    const RecordView::PanelLayout panels = RecordView::layout(c.width, c.height);
    return {
        {c.width / 2, 8, palette.chrome, "title bar"},
        {c.width - 4, 50, palette.toolbar, "toolbar"},
        {c.width - 4, c.height - 4, palette.statusBar, "status bar"},
        {4, c.height / 2, palette.background, "window background"},
        {panels.stats.x + 8, panels.stats.y + panels.stats.h - 4, palette.surface, "statistics panel"},
    };
}

}  // namespace RecordRenderCases
