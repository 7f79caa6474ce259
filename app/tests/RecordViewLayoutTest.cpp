/*
 * Pins the record view's geometry as text: each rectangle prints as "id x y w h" and is compared
 * with values worked by hand. This covers the panels at four window sizes, the plot and its axis
 * strips, the caption and toolbar buttons, the colour popup and the dialog buttons. For whole
 * contents, describe gathers the group rows, the first and last table rows, the scroll thumb, the
 * popup, the dialog buttons and the enabled toolbar commands. One list per case thus covers layout
 * and command state together.
 */
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewToolbar.h"
#include "app/record/RecordWindowCommands.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using RecordView::Content;
using RecordView::Overlay;
using Verification = SignedJSON::Verification;

// "id x y w h" with the numbers as %g writes them (six significant digits),
// so that expectations read like the hand computation.
std::string line(const std::string& id, const Rect& r) {
    // Four %g numbers need only a few dozen characters, well inside 160.
    char text[160];
    std::snprintf(text, sizeof text, " %g %g %g %g", r.x, r.y, r.w, r.h);
    return id + text;
}

std::string line(const LayoutRegion& region) { return line(region.id, region.rect()); }

struct Size {
    double w;
    double h;
};

// At 1120 by 740 the list is 0.24 of the width, 268.8, and stats take 0.3 of the chart's width,
// 244.56, with 12-pixel margins and gaps; panels run from y 104 to 38 above the bottom. The
// clamped cases keep the list width between 236 and 300 and the stats width between 210 and 250.
// At 640 by 480 stats stay 200 high and the chart shrinks to 126.
TEST(RecordViewLayout, PanelsForSeveralWindowSizes) {
    struct Case {
        Size size;
        std::vector<std::string> panels;
    };
    const Case cases[] = {
        // The usual size: no clamp binds.
        {{1120, 740},
         {"list 12 104 268.8 598", "chart 292.8 104 815.2 334.84", "stats 292.8 450.84 244.56 251.16",
          "table 549.36 450.84 558.64 251.16"}},
        // The window's minimum size: every lower clamp binds.
        {{860, 560}, {"list 12 104 236 418", "chart 260 104 588 206", "stats 260 322 210 200", "table 482 322 366 200"}},
        // Large: every upper clamp binds.
        {{1600, 1000},
         {"list 12 104 300 858", "chart 324 104 1264 576", "stats 324 692 250 270", "table 586 692 1002 270"}},
        // Below the minimum, as the render test may ask.
        {{640, 480}, {"list 12 104 236 338", "chart 260 104 368 126", "stats 260 242 210 200", "table 482 242 146 200"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> panels;
        for (const auto& region : RecordView::panelRegions(c.size.w, c.size.h)) panels.push_back(line(region));
        EXPECT_EQ(panels, c.panels) << c.size.w << " x " << c.size.h;
        const RecordView::PanelLayout layout = RecordView::layout(c.size.w, c.size.h);
        // layout() must agree with panelRegions(); the list is the one panel compared.
        EXPECT_EQ(layout.list, RecordView::panelRegions(c.size.w, c.size.h)[0].rect());
    }
}

// At the usual size the plot is inset 56 from the chart's left and top, 22 from its right and 26
// from its bottom. The value strip is the 52 pixels to its left and the time strip the 24 below
// it.
TEST(RecordViewLayout, PlotAndAxisStripsInsideTheChartPanel) {
    const Rect plot = RecordView::plotRect(RecordView::layout(1120, 740).chart);
    EXPECT_EQ(line("plot", plot), "plot 348.8 160 737.2 252.84");
    EXPECT_EQ(line("axis:y", RecordView::valueAxisStrip(plot)), "axis:y 296.8 160 52 252.84");
    EXPECT_EQ(line("axis:x", RecordView::timeAxisStrip(plot)), "axis:x 348.8 412.84 737.2 24");
    // A chart panel smaller than its insets still has a plot of one pixel.
    EXPECT_EQ(line("plot", RecordView::plotRect(RecordView::layout(300, 400).chart)), "plot 316 160 1 1");
}

// Squares of 41.4 on a 43.4 pitch at y 2.3, the last ending at 1118, 2 short of the right edge.
TEST(RecordViewLayout, CaptionButtonsHugTheRightEdge) {
    std::vector<std::string> lines;
    for (const auto& region : RecordView::captionButtons(1120)) lines.push_back(line(region));
    EXPECT_EQ(lines, (std::vector<std::string>{"win:min 989.8 2.3 41.4 41.4", "win:max 1033.2 2.3 41.4 41.4",
                                               "win:close 1076.6 2.3 41.4 41.4"}));
}

// Buttons are 36 by 30 on a 42 pitch from x 12, with the colour button 52 wide. Each separator
// sits in the middle of an 18-pixel gap, such as 267 between preview's end at 258 and select at
// 276. toolbarLayout takes no width, so these hold at any size.
TEST(RecordViewLayout, ToolbarButtonsAndSeparatorsWhateverTheWindowSize) {
    std::vector<std::string> lines;
    for (const auto& button : RecordView::toolbarLayout().buttons) lines.push_back(line(button.item.id, button.rect));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "rec:open 12 54 36 30",      "rec:save 54 54 36 30",       "rec:saveAs 96 54 36 30",
                         "rec:csv 138 54 36 30",      "rec:print 180 54 36 30",     "rec:preview 222 54 36 30",
                         "tool:select 276 54 36 30",  "tool:line 318 54 36 30",     "tool:box 360 54 36 30",
                         "tool:text 402 54 36 30",    "mark:color 456 54 52 30",    "mark:width 514 54 36 30",
                         "rec:undo 568 54 36 30",     "rec:redo 610 54 36 30",      "rec:delete 652 54 36 30",
                         "rec:zoomOut 706 54 36 30",  "rec:zoomIn 748 54 36 30",    "rec:zoomReset 790 54 36 30",
                     }));
    EXPECT_EQ(RecordView::toolbarLayout().separators, (std::vector<double>{267, 447, 559, 697}));
    // The two buttons that draw their own face have no icon; the tools are named after their ids.
    EXPECT_EQ(RecordView::toolItem("mark:color")->icon, "");
    EXPECT_EQ(RecordView::toolItem("mark:width")->icon, "");
    EXPECT_EQ(RecordView::toolItem("tool:box")->icon, "tool:box");
    EXPECT_EQ(RecordView::toolItem("rec:saveAs")->tip, StringKey::tipSaveAs);
    // Caption buttons are not toolbar items, so the lookup finds nothing.
    EXPECT_EQ(RecordView::toolItem("win:close"), nullptr);
}

// The popup starts under the colour button at 456, 90 and is pulled left only when its 236 width
// would come within 8 of the right edge: 600 − 8 − 236 gives 356, and at 700 it just fits.
TEST(RecordViewLayout, ColourPopupHangsBelowItsButton) {
    EXPECT_EQ(line("colorpanel", RecordView::colorPanelRect(1120)), "colorpanel 456 90 236 214");
    EXPECT_EQ(line("colorpanel", RecordView::colorPanelRect(700)), "colorpanel 456 90 236 214");
    // Narrower windows keep it 8 pixels inside the right edge.
    EXPECT_EQ(line("colorpanel", RecordView::colorPanelRect(600)), "colorpanel 356 90 236 214");

    // Inside the popup, a 10-pixel padding surrounds a 160 by 130 field, with the hue strip 10 to
    // its right and the preview 8 below, 216 wide. Ten 18-pixel presets sit on a 22 pitch 8 under
    // that, the last ending at 682.
    const RecordView::ColorPanelLayout parts = RecordView::colorPanelLayout(456, 90);
    EXPECT_EQ(line("sv", parts.saturationValue), "sv 466 100 160 130");
    EXPECT_EQ(line("hue", parts.hue), "hue 636 100 18 130");
    EXPECT_EQ(line("preview", parts.preview), "preview 466 238 216 22");
    ASSERT_EQ(parts.presets.size(), 10u);
    EXPECT_EQ(parts.presets[0].color, 0xC81E1Eu);
    EXPECT_EQ(line("preset0", parts.presets[0].rect), "preset0 466 268 18 18");
    EXPECT_EQ(parts.presets[9].color, 0x8A8F96u);
    EXPECT_EQ(line("preset9", parts.presets[9].rect), "preset9 664 268 18 18");
}

// The dialog is centred, (1120 − 480) / 2 = 320 and (740 − 210) / 2 = 265; ok sits 16 from its
// right and 18 from its bottom, and confirm sits 12 to the left of ok.
TEST(RecordViewLayout, DialogButtonsOfEachOverlay) {
    auto buttons = [](Size size, const Overlay& overlay) {
        std::vector<std::string> lines;
        for (const auto& region : RecordView::overlayButtons(size.w, size.h, overlay).all())
            lines.push_back(line(region));
        return lines;
    };
    EXPECT_EQ(line("dialog", RecordView::dialogRect(1120, 740)), "dialog 320 265 480 210");
    EXPECT_EQ(buttons({1120, 740}, Overlay::none()), std::vector<std::string>{});
    EXPECT_EQ(buttons({1120, 740}, Overlay::message("T", "B")), std::vector<std::string>{"ov:ok 680 423 104 34"});
    EXPECT_EQ(buttons({1120, 740}, Overlay::confirmClose()),
              (std::vector<std::string>{"ov:confirm 564 423 104 34", "ov:ok 680 423 104 34"}));
    // Not rounded: an odd size leaves half pixels.
    EXPECT_EQ(buttons({861, 561}, Overlay::confirmClose()),
              (std::vector<std::string>{"ov:confirm 434.5 333.5 104 34", "ov:ok 550.5 333.5 104 34"}));
}

// What a content puts on screen beyond the fixed panels: its group rows, its
// first and last table row with their count, the scroll thumb, the colour
// popup, the dialog's buttons and the toolbar buttons that take clicks.
std::vector<std::string> describe(Size size, const Content& content) {
    std::vector<std::string> lines;
    for (const auto& row : RecordView::groupRowRects(size.w, size.h, content)) lines.push_back(line(row.region));
    const auto rows = RecordView::tableRowRects(size.w, size.h, content);
    // Only the first and last table rows are kept, with the row count, so a scroll shows as a
    // shift of row indices.
    if (!rows.empty()) {
        lines.push_back(line(rows.front().region));
        lines.push_back(line(rows.back().region) + " (" + std::to_string(rows.size()) + " rows)");
    }
    if (auto thumb = RecordView::tableThumbRect(size.w, size.h, content)) lines.push_back(line("thumb", *thumb));
    if (content.colorPanelOpen) lines.push_back(line("colorpanel", RecordView::colorPanelRect(size.w)));
    for (const auto& button : RecordView::overlayButtons(size.w, size.h, content.overlay).all())
        lines.push_back(line(button));
    std::string enabled = "enabled:";
    for (const auto& button : RecordView::toolbarLayout().buttons)
        if (RecordWindowCommands::isEnabled(button.item.id, content)) enabled += " " + button.item.id;
    lines.push_back(enabled);
    return lines;
}

// Enabled commands shared by the cases without a dialog, in toolbar order; cases append zoom and
// history commands.
const std::string fileAndTools =
    "enabled: rec:open rec:save rec:saveAs rec:csv rec:print rec:preview tool:select tool:line tool:box tool:text "
    "mark:color mark:width";

// Two marks with the line selected and undoable history, which add rec:undo and rec:delete.
Content withMarks(Content content) {
    content.items[0].dataset.annotations = {
        ChartAnnotation("line", ChartAnnotation::Kind::line, 10, 50, 30, 60, 0xC81E1E, 2),
        ChartAnnotation("text", ChartAnnotation::Kind::text, 50, 55, 50, 55, 0x1E8C3C, 14, "Construction"),
    };
    content.selectedMark = "line";
    content.history = RecordViewSamples::historyThatCan(true, false);
    return content;
}

// The thumb is the track's length times visible rows over all rows, at least 24. The track runs
// from y 510.84 to 698, so 8 of 120 rows give 12.48, raised to 24, and 8 of 30 give 49.9093.
// Scrolled to the end, its bottom meets the track's: 698 − 24 = 674. Group rows sit on a 70 pitch
// from y 140, so listTop 5 starts the list at group:5.
TEST(RecordViewLayout, ViewsOfSeveralContents) {
    Content oneRecord = memoryContent({120});

    Content severalGroups = memoryContent(std::vector<std::size_t>(12, 5));
    severalGroups.listTop = 5;
    severalGroups.selected = 11;

    Content liveLog = liveContent({540, 300});
    liveLog.selected = 1;
    liveLog.tableTop = 295;

    Content colourPanel = oneRecord;
    colourPanel.colorPanelOpen = true;

    Content message = oneRecord;
    message.overlay = Overlay::message("Save failed", "No permission");

    Content confirmClose = liveLog;
    confirmClose.overlay = Overlay::confirmClose();

    Content zoomedSmall = liveContent({30});
    zoomedSmall.window = TimeWindow(0.25, 0.75);
    zoomedSmall.valueOverride = ValueRange{40, 80};
    zoomedSmall.tableTop = 24;

    struct Case {
        const char* name;
        Size size;
        Content content;
        std::vector<std::string> regions;
    };
    // At 860 by 560 the table's rows start at y 380 and its track runs from 382 to 518, so 6 of 30
    // rows give a 27.2 thumb, at 490.8 when scrolled to row 24, the last full page. Thirty samples
    // at half the span can zoom both ways. A file's group row is 80 high, and its 3 rows fit with
    // no thumb.
    const Case cases[] = {
        {"one record", {1120, 740}, oneRecord,
         {"group:0 16 140 260.8 62", "row:0 550.36 508.84 536.64 22", "row:7 550.36 662.84 536.64 22 (8 rows)",
          "thumb 1093 510.84 12 24", fileAndTools + " rec:zoomIn"}},
        {"several groups, scrolled to the last", {1120, 740}, severalGroups,
         {"group:5 16 140 260.8 62", "group:6 16 210 260.8 62", "group:7 16 280 260.8 62", "group:8 16 350 260.8 62",
          "group:9 16 420 260.8 62", "group:10 16 490 260.8 62", "group:11 16 560 260.8 62",
          "row:0 550.36 508.84 536.64 22", "row:4 550.36 596.84 536.64 22 (5 rows)", fileAndTools}},
        {"live log, second segment, table past its end", {1120, 740}, liveLog,
         {"group:0 16 140 260.8 62", "group:1 16 210 260.8 62", "row:295 550.36 508.84 536.64 22",
          "row:299 550.36 596.84 536.64 22 (5 rows)", "thumb 1093 674 12 24", fileAndTools + " rec:zoomIn"}},
        {"with marks", {1120, 740}, withMarks(oneRecord),
         {"group:0 16 140 260.8 62", "row:0 550.36 508.84 536.64 22", "row:7 550.36 662.84 536.64 22 (8 rows)",
          "thumb 1093 510.84 12 24", fileAndTools + " rec:undo rec:delete rec:zoomIn"}},
        {"colour panel open", {1120, 740}, colourPanel,
         {"group:0 16 140 260.8 62", "row:0 550.36 508.84 536.64 22", "row:7 550.36 662.84 536.64 22 (8 rows)",
          "thumb 1093 510.84 12 24", "colorpanel 456 90 236 214", fileAndTools + " rec:zoomIn"}},
        {"message", {1120, 740}, message,
         {"group:0 16 140 260.8 62", "row:0 550.36 508.84 536.64 22", "row:7 550.36 662.84 536.64 22 (8 rows)",
          "thumb 1093 510.84 12 24", "ov:ok 680 423 104 34", "enabled:"}},
        {"unsaved-changes question", {1120, 740}, confirmClose,
         {"group:0 16 140 260.8 62", "group:1 16 210 260.8 62", "row:295 550.36 508.84 536.64 22",
          "row:299 550.36 596.84 536.64 22 (5 rows)", "thumb 1093 674 12 24", "ov:confirm 564 423 104 34",
          "ov:ok 680 423 104 34", "enabled:"}},
        {"zoomed at the minimum size, table at its end", {860, 560}, zoomedSmall,
         {"group:0 16 140 228 62", "row:24 483 380 344 22", "row:29 483 490 344 22 (6 rows)",
          "thumb 833 490.8 12 27.2", fileAndTools + " rec:zoomOut rec:zoomIn rec:zoomReset"}},
        {"a short file, large window", {1600, 1000}, fileContent(3, Verification::valid),
         {"group:0 16 140 292 80", "row:0 587 750 980 22", "row:2 587 794 980 22 (3 rows)", fileAndTools}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.size, c.content), c.regions) << c.name;
}

// Every verification state lays out the same as a valid one, with 80-high group rows.
TEST(RecordViewLayout, FileRowsAreTallerWhateverTheSignature) {
    const std::vector<std::string> expected{"group:0 16 140 260.8 80", "row:0 550.36 508.84 536.64 22",
                                            "row:7 550.36 662.84 536.64 22 (8 rows)", "thumb 1093 510.84 12 49.9093",
                                            fileAndTools + " rec:zoomIn"};
    for (Verification verification :
         {Verification::valid, Verification::missing, Verification::badEncoding, Verification::failed}) {
        EXPECT_EQ(describe({1120, 740}, fileContent(30, verification)), expected) << static_cast<int>(verification);
    }
}

}}  // namespace ZVR_UNIT_ID
