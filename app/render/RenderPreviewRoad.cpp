#include "app/paint/DrawTarget.h"
#include "app/render/RenderRoads.h"

namespace RenderTest {

// Not drawn yet: the preview's render state and its painting come here, and
// the road answers an empty region list once it draws. Until then it fails,
// so that no run reports a picture it did not make.
RoadResult drawPreviewRoad(DrawTarget&, double, double, const Arguments&) { return std::nullopt; }

}  // namespace RenderTest
