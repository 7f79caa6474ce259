#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "app/record/RecordViewDrawing.h"
#include "app/render/RecordViewHitRegions.h"
#include "app/render/RecordViewRenderState.h"
#include "app/render/RenderRoads.h"

namespace RenderTest {

// Every record option reads or falls back to its default, so a record view
// can always be drawn.
RoadResult drawRecordRoad(DrawTarget& canvas, double W, double H, const Arguments& arguments) {
    const RecordView::Content content = renderTestRecordContent(arguments);
    RecordView::draw(canvas, W, H, content, Palette{});
    return recordViewHitRegions(&canvas, W, H, content);
}

}  // namespace RenderTest
