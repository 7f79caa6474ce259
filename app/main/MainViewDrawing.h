#pragma once

#include "app/main/MainViewCaches.h"
#include "app/main/MainViewContent.h"
#include "app/main/MainViewHitTest.h"
#include "app/main/MainViewMenus.h"
#include "app/paint/FieldRow.h"
#include "app/paint/LayoutRegion.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class DrawTarget;
struct Palette;

namespace MainView {

// Paints the whole main window, every pixel of its W × H client area, from
// the content. No state, no side effects besides drawing and the window's
// caches, when given, which spare the live log chart a pass over its points
// and keep its series for the next paint; without them every paint reads the points.
void draw(DrawTarget& canvas, double W, double H, const Content& content, const Palette& palette,
          Caches* caches = nullptr);

// The bands and panels, in the order draw paints them. Those with controls
// draw each at the rectangle of its region in the window's list (`regions`),
// where the hit test finds it.
void drawMenuBar(DrawTarget& canvas, double W, const Regions& regions, const Content& content, const Palette& palette);
void drawToolbar(DrawTarget& canvas, double W, const Regions& regions, const Content& content, const Palette& palette);
void drawStatusPanel(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                     const Palette& palette);
void drawTrendPanel(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                    const Palette& palette, Caches* caches = nullptr);
void drawLogPanel(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette);
void drawStatusBar(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                   const Palette& palette);

// The info panel's (label, value) rows.
struct StatusRow {
    std::string label;
    std::string value;
    bool operator==(const StatusRow&) const = default;
};
std::vector<StatusRow> statusRows(const Content& content);

// What floats over the window, in the order draw paints it, from the
// window's regions likewise.
void drawPortMenu(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette);
void drawIntervalMenu(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette);
// A dropdown menu's rows at their regions, one item each.
void drawMenu(DrawTarget& canvas, const LayoutRegions& rows, const std::vector<MenuItem>& items, const Content& content,
              const Palette& palette);
std::optional<std::string> tooltipText(const std::string& id);
void drawTooltip(DrawTarget& canvas, double W, double H, const Regions& regions, const Content& content);
void drawOverlay(DrawTarget& canvas, double W, double H, const Regions& regions, const Content& content,
                 const Palette& palette);

}  // namespace MainView
