#include "app/main/MainViewDrawing.h"

#include "app/main/MainViewLayout.h"
#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "core/settings/AppInfo.h"
#include "core/text/L10n.h"

#include <algorithm>

namespace MainView {

// For now the window shows its background and its title bar with the
// application's name and the caption glyphs; the bands and panels below are
// drawn over this later.
void draw(DrawTarget& canvas, double W, double H, const Content&, const Palette& palette) {
    canvas.clear(palette.background);
    const Panels p = panels(W, H);
    canvas.fillRect(p.titleBar, palette.chrome);
    canvas.drawLine(0, titleBarHeight, W, titleBarHeight, palette.border, 1);
    canvas.drawText(AppInfo::name, {16, 0, std::max(0.0, W - 160), titleBarHeight}, 15, palette.text, true,
                    HAlign::near, HAlign::center, L10n::font(), true);
    for (const auto& button : captionButtonLayout(W)) {
        const double cx = button.rect().midX(), cy = button.rect().midY();
        if (button.id == "win:min") {
            canvas.drawLine(cx - 5, cy, cx + 5, cy, palette.glyph, 1.4);
        } else if (button.id == "win:max") {
            canvas.strokeRect({cx - 5, cy - 5, 10, 10}, palette.glyph, 1.4);
        } else {
            canvas.drawLine(cx - 5, cy - 5, cx + 5, cy + 5, palette.alert, 1.4);
            canvas.drawLine(cx + 5, cy - 5, cx - 5, cy + 5, palette.alert, 1.4);
        }
    }
}

}  // namespace MainView
