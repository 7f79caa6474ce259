#pragma once

#include "app/record/RecordViewCaches.h"
#include "app/record/RecordViewContent.h"
#include "app/record/RecordViewHitTest.h"
#include "core/chart/ChartGeometry.h"
#include "core/ui/Color.h"
#include "core/ui/Rect.h"

#include <string>
#include <vector>

class DrawTarget;
struct Palette;

// The record window's painting: pure functions of the content that draw the
// whole client area anew on every call, into the rectangles of the layout
// (RecordViewLayout.h, RecordViewRows.h); every control at its region in the
// window's list (RecordViewHitTest.h), where the hit test finds it. Nothing
// is read from outside the items or their records, whatever the content's
// scroll positions say.
namespace RecordView {

// Paints every pixel of the w × h client area: title bar, toolbar, group
// list, chart, statistics, table, status bar, colour popup, tooltip, dialog.
// The window's caches of its items, when given, spare the chart a pass over
// its points, and keep its series for the next paint; without them every
// paint reads the points.
void draw(DrawTarget& canvas, double w, double h, const Content& content, const Palette& palette,
          ChartCaches* caches = nullptr);

// The parts with controls draw each at the rectangle of its region in the
// window's list (`regions`), where the hit test finds it.
// The toolbar band, its separators, buttons and the tool hint.
void drawToolbar(DrawTarget& canvas, double w, const Regions& regions, const Content& content, const Palette& palette);
// The visible group-list rows; the caller clips them to the list's body.
void drawGroupRows(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette);
// The status bar's fields in the given rectangle.
void drawStatusBar(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                   const Palette& palette);

// The face every panel shares: card, bold title ending inside titleWidth (the
// chart's holds the record's name), rule under the title row.
void drawPanelFrame(DrawTarget& canvas, const Rect& panel, const std::string& title, double titleWidth,
                    const Palette& palette);

// The chart panel with its plot, axis hover, marks, time band, table cursor
// and hover readout; the axes lit under the mouse at their regions. Caches as for draw.
void drawChartPanel(DrawTarget& canvas, double x, double y, double w, double h, const Regions& regions,
                    const Content& content, const Palette& palette, ChartCaches* caches = nullptr);
// The selected item's marks and the draft, each with its selection when
// selected, then the text mark being edited.
void drawAnnotations(DrawTarget& canvas, const ChartGeometry& geometry, const Content& content,
                     const Palette& palette);
// The text mark being typed: its box, text, composition underline and caret.
void drawTextEdit(DrawTarget& canvas, const ChartGeometry& geometry, const Content& content,
                  const Palette& palette);

// The statistics of the visible range; caches as for draw.
void drawStatsPanel(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                    const Palette& palette, ChartCaches* caches = nullptr);
// The samples table, its rows and scroll bar at their regions.
void drawTable(DrawTarget& canvas, double x, double y, double w, double h, const Regions& regions,
               const Content& content, const Palette& palette);
// The colour popup at its region below the colour button, only while it is open.
void drawColorPanel(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette);

// The pixels (0xAARRGGBB, opaque, row by row) of the popup's saturation/value
// square for a hue, and of its hue bar.
std::vector<std::uint32_t> saturationValuePixels(double hue, int width, int height);
std::vector<std::uint32_t> hueBarPixels(int width, int height);

// "R 200  G 30  B 30   #C81E1E" for a mark colour.
std::string colorDescription(std::uint32_t rgb);

}  // namespace RecordView
