#pragma once

#include "app/paint/LayoutRegion.h"
#include "app/record/RecordViewContent.h"

class TextMeasurer;

namespace RenderTest {

// Every region of the record view for the layout dump, in the dump's order:
// toolbar and its buttons, panels, plot and axis strips, group rows, the
// first three table rows, the cursor and hover samples as points, the
// selected record's mark handles and text boxes, the colour popup's parts,
// the status bar, then the dialog and its buttons. All but the points and
// the text boxes are picked by kind from the window's own region list, the
// one its hit test walks; the measurer sizes text marks (null: the fixed
// estimate).
LayoutRegions recordViewHitRegions(TextMeasurer* measurer, double W, double H, const RecordView::Content& content);

}  // namespace RenderTest
