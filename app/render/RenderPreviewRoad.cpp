#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/render/PreviewRenderState.h"
#include "app/render/RenderRoads.h"

namespace RenderTest {

RoadResult drawPreviewRoad(DrawTarget& canvas, double W, double H, const Arguments& arguments) {
    const auto preview = renderTestPreview(arguments);
    if (!preview) return std::nullopt;
    PrintPreview::paint(canvas, W, H, *preview, Palette{});
    // The preview lists no regions: its layout dump is a single line feed.
    return LayoutRegions{};
}

}  // namespace RenderTest
