#pragma once

#include "app/paint/DrawTarget.h"

#include <span>
#include <string_view>

// The pictures of every toolbar button, menu item and card, drawn as vector
// shapes in one colour so that a caller shows its states by colour alone.
// Sizes follow the box's height (the unit is 0.26 × height); the width only
// centres the icon. Pen widths are in pixels and do not scale.

// Every icon name, in the order of the icon table.
std::span<const std::string_view> iconNames();

// Draws the named icon centred in the box. A name outside the set draws
// nothing.
void drawIcon(DrawTarget& canvas, std::string_view name, const Rect& box, Color color);
