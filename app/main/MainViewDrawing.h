#pragma once

#include "app/main/MainViewContent.h"

class DrawTarget;
struct Palette;

namespace MainView {

// Paints the whole main window, every pixel of its W × H client area, from
// the content. No state, no side effects besides drawing.
void draw(DrawTarget& canvas, double W, double H, const Content& content, const Palette& palette);

}  // namespace MainView
