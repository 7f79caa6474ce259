#pragma once

#include "app/paint/DrawTarget.h"
#include "core/ui/Color.h"

#include <set>
#include <string>
#include <vector>

struct Palette;

// One status-bar row of (text, colour) fields; the fixed ones keep their
// width. The main window's status bar and the record window's draw it alike.
struct Field {
    std::string text;
    Color color;
};
void drawFieldRow(DrawTarget& canvas, double x, double y, double w, double h, const std::vector<Field>& fields,
                  const std::set<int>& fixed, const Palette& palette);
