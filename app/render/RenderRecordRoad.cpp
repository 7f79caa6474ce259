#include "app/paint/DrawTarget.h"
#include "app/render/RenderRoads.h"

namespace RenderTest {

// Not drawn yet: the record view's render state, RecordView::draw and its
// regions come here. Until then the road fails, so that no run reports a
// picture it did not make.
RoadResult drawRecordRoad(DrawTarget&, double, double, const Arguments&) { return std::nullopt; }

}  // namespace RenderTest
