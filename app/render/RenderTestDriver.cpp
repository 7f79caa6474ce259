/*
 * Runs the render test with the platform left out: it picks the view and its size, makes a surface
 * through the caller's maker, and lets the view's road draw and answer its regions. It then writes
 * the layout dump when asked and saves the PNG. The brand path reads its own size rule, clears the
 * canvas and draws the wordmark into the whole image. The canvas belongs to the surface, which
 * each run keeps alive until the save.
 */
#include "app/render/RenderTestDriver.h"

#include "app/main/CommandLine.h"
#include "app/paint/BrandMark.h"
#include "app/paint/DrawTarget.h"
#include "app/render/LayoutDump.h"
#include "app/render/RenderRoads.h"

#include <cmath>

namespace RenderTest {
namespace {

// Used when "--size" is absent or does not give exactly two numbers.
constexpr NumberPair brandDefaultSize{472, 100};

// The image keeps whole pixels; the view is laid out at the sizes as given.
std::unique_ptr<RenderSurface> surfaceFor(const NumberPair& size, const SurfaceMaker& makeSurface) {
    // Each side is truncated toward zero for the bitmap, while the caller lays the view out at the
    // unrounded size: 800.7 × 600.2 gives an 800 × 600 image.
    return makeSurface(static_cast<std::int64_t>(std::trunc(size.first)),
                       static_cast<std::int64_t>(std::trunc(size.second)));
}

// Main, and any value the switch does not name, fall through to drawMainRoad after the switch.
RoadResult drawRoad(View view, DrawTarget& canvas, double W, double H, const Arguments& arguments) {
    switch (view) {
    case View::record:
        return drawRecordRoad(canvas, W, H, arguments);
    case View::preview:
        return drawPreviewRoad(canvas, W, H, arguments);
    case View::main:
        break;
    }
    return drawMainRoad(canvas, W, H, arguments);
}

}  // namespace

// The size is checked before a surface is made, and the dump is written only after the road has
// succeeded and before the save.
bool renderView(const Arguments& arguments, const std::string& outputPath, const SurfaceMaker& makeSurface) {
    const View view = viewOption(arguments);
    const auto size = chosenSize(arguments, view);
    if (!size) return false;
    const auto surface = surfaceFor(*size, makeSurface);
    const auto regions = drawRoad(view, surface->canvas(), size->first, size->second, arguments);
    if (!regions) return false;
    // A dump that cannot be written does not change the result.
    if (hasFlag(arguments, "--dump-layout")) writeLayoutDump(outputPath, *regions);
    return surface->savePNG(outputPath);
}

// Differs from chosenSize: only 'X' is folded to lowercase, pieces that do not read are skipped,
// and any count other than two numbers gives 472 × 100 instead of failing. Example: "500xabcx200"
// gives 500 × 200, while "500x0" reads as two numbers that cannot be drawn and fails.
std::optional<NumberPair> brandImageSize(const Arguments& arguments) {
    const auto value = CommandLine::optionValue(arguments, "--size");
    if (!value) return brandDefaultSize;
    std::string text = *value;
    for (auto& c : text)
        if (c == 'X') c = 'x';
    std::vector<double> numbers;
    for (const auto piece : splitPieces(text, 'x'))
        if (const auto number = readFloatingPoint(piece)) numbers.push_back(*number);
    if (numbers.size() != 2) return brandDefaultSize;
    const NumberPair size{numbers[0], numbers[1]};
    if (!isDrawableSize(size)) return std::nullopt;
    return size;
}

bool renderBrand(const Arguments& arguments, const std::string& outputPath, const SurfaceMaker& makeSurface) {
    const auto size = brandImageSize(arguments);
    if (!size) return false;
    const auto surface = surfaceFor(*size, makeSurface);
    DrawTarget& canvas = surface->canvas();
    // Only the exact value "none" clears to transparent; any other "--bg", or none at all, clears
    // to white.
    const bool transparent = CommandLine::optionValue(arguments, "--bg") == "none";
    canvas.clear(transparent ? Color{0x00000000u} : Color{0xFFFFFFFFu});
    // The rectangle spans the whole image at the unrounded size, and brandMarkRectIn places the
    // mark within it.
    drawBrandMark(canvas, brandMarkRectIn({0, 0, size->first, size->second}));
    return surface->savePNG(outputPath);
}

}  // namespace RenderTest
