/*
 * Builds the main window's state from the options, draws it with a default palette and answers its
 * hit regions for the layout dump; options that give no content make the road fail before anything
 * is drawn.
 */
#include "app/main/MainViewDrawing.h"
#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "app/render/MainViewHitRegions.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/RenderRoads.h"

namespace RenderTest {

RoadResult drawMainRoad(DrawTarget& canvas, double W, double H, const Arguments& arguments) {
    const auto content = renderTestMainContent(arguments);
    if (!content) return std::nullopt;
    MainView::draw(canvas, W, H, *content, Palette{});
    return mainViewHitRegions(&canvas, W, H, *content);
}

}  // namespace RenderTest
