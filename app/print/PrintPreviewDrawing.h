#pragma once

#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "app/print/PrintPreviewController.h"

#include <optional>

// Draws the print preview for a client size W × H from its controller's
// state: title bar, page view with the page under the preview's zoom, side
// panel and bottom bar. The painters only read.
namespace PrintPreview {

inline constexpr Color pageViewColor{0xFF5A5E66u};
inline constexpr Color sheetShadowColor{0x3C000000u};

// Clears with the palette's background and draws the four regions in order.
// `now` is the instant of the page header's date line (default: the clock).
void paint(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
           const Palette& palette = {}, std::optional<double> now = std::nullopt);

void drawTitleBar(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
                  const Palette& palette);
void drawPageView(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
                  const Palette& palette, std::optional<double> now = std::nullopt);
void drawSidePanel(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
                   const Palette& palette);
void drawBottomBar(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
                   const Palette& palette);

// The page's transform in the page view: the margin corner of the sheet and
// the page pixels' scale (sheet pixels per millimetre / 3.78 × scale).
struct PageTransform {
    double originX, originY, scale, pixelsPerMM;
};
PageTransform pageTransform(const PrintPreviewController& preview, double W, double H);

}  // namespace PrintPreview
