#pragma once

#include "app/main/MainViewContent.h"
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
// the content. No state, no side effects besides drawing.
void draw(DrawTarget& canvas, double W, double H, const Content& content, const Palette& palette);

// The bands and panels, in the order draw paints them.
void drawMenuBar(DrawTarget& canvas, double W, const Content& content, const Palette& palette);
void drawToolbar(DrawTarget& canvas, double W, const Content& content, const Palette& palette);
void drawStatusPanel(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                     const Palette& palette);
void drawTrendPanel(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                    const Palette& palette);
void drawLogPanel(DrawTarget& canvas, double W, const Content& content, const Palette& palette);
void drawStatusBar(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                   const Palette& palette);

// The info panel's (label, value) rows.
struct StatusRow {
    std::string label;
    std::string value;
    bool operator==(const StatusRow&) const = default;
};
std::vector<StatusRow> statusRows(const Content& content);

// What floats over the window, in the order draw paints it.
void drawPortMenu(DrawTarget& canvas, double W, const Content& content, const Palette& palette);
void drawIntervalMenu(DrawTarget& canvas, double W, double H, const Content& content, const Palette& palette);
void drawMenu(DrawTarget& canvas, const LayoutRegions& regions, const std::vector<MenuItem>& items,
              const Content& content, const Palette& palette);
std::optional<std::string> tooltipText(const std::string& id);
void drawTooltip(DrawTarget& canvas, double W, double H, const Content& content);
void drawOverlay(DrawTarget& canvas, double W, double H, const Content& content, const Palette& palette);

}  // namespace MainView
