#pragma once

#include "core/ui/Color.h"

#include <string_view>

class DrawTarget;
struct MnemonicLabel;

namespace MainView {

// Underlines the access key of a caption whose text (the label without its
// marks) is drawn left-aligned in a box starting at `boxLeft`. The line runs
// under the key's own glyph as it lies inside the whole text at the drawn
// size and font, so neither the drawer's padding nor the characters around
// it move or widen it. Nothing when the label marks no key or the key has
// no width.
void drawMnemonicUnderline(DrawTarget& canvas, const MnemonicLabel& label, double boxLeft, double y, double size,
                           std::string_view font, Color color);

}  // namespace MainView
