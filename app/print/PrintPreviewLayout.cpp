/*
 * Computes every rectangle of the preview from the client size alone, so the hit test and the
 * painters get the same geometry. The side panel's controls are placed from P, the panel's left
 * edge, and the bottom buttons are placed from the window's bottom and right edges. regionsOf
 * strips each control's face and keeps only its region, keeping the order. pageRect fits the
 * turned paper into the space left between the title bar, the side panel and the bottom bar.
 */
#include "app/print/PrintPreviewLayout.h"

#include "app/paint/CaptionButtonLayout.h"

#include <algorithm>
#include <utility>

namespace PrintPreview {

Rect closeButtonRect(double W) { return closeCaptionButtonRect(W); }

namespace {

LayoutRegions regionsOf(const Controls& controls) {
    LayoutRegions regions;
    for (const Control& control : controls) regions.push_back(control.region);
    return regions;
}

// Where a row of a minus, a value box and a plus lies: 26 high at `y`.
struct StepRow {
    double minusX, valueX, plusX, y;
    double buttonWidth, valueWidth;
};

// The three controls of a margin or the scale, named by its key.
void addStepRow(Controls& controls, const Adjustable& adjusted, const StepRow& row,
                const StringKey* caption = nullptr) {
    const std::string key(adjusted.key);
    controls.push_back({{"m-:" + key, row.minusX, row.y, row.buttonWidth, 26}, StepFace{&adjusted, -1}, caption});
    controls.push_back({{"mv:" + key, row.valueX, row.y, row.valueWidth, 26}, ValueFace{&adjusted}});
    controls.push_back({{"m+:" + key, row.plusX, row.y, row.buttonWidth, 26}, StepFace{&adjusted, +1}});
}

}  // namespace

Controls sideControls(double W) {
    // For example, with W = 1040, P = 772, so the chart check box starts at x = 788.
    const double P = W - sidePanelWidth;
    Controls controls{
        {{"chk:chart", P + 16, 92, 236, 24},
         CheckboxFace{&PrintSettings::includeChart, &StringKey::previewIncludeChart}},
        {{"chk:table", P + 16, 126, 236, 24},
         CheckboxFace{&PrintSettings::includeTable, &StringKey::previewIncludeTable}},
        {{"dir:portrait", P + 16, 174, 114, 44}, OrientationFace{false}, &StringKey::previewOrientation},
        {{"dir:landscape", P + 138, 174, 114, 44}, OrientationFace{true}},
        {{"paper:printer", P + 16, 242, 114, 30}, PaperFace{false}, &StringKey::previewPaper},
        {{"paper:a4", P + 138, 242, 114, 30}, PaperFace{true}},
    };
    // The margins stand as the edges of a page: top, left and right beside each other, bottom.
    addStepRow(controls, adjustable("top"), {P + 56, P + 86, P + 186, 296, 26, 96}, &StringKey::previewMargins);
    // Left and right share one line with narrower parts: the left row spans P+10 to P+126 and the
    // right row spans P+142 to P+258, both inside the 268-pixel panel.
    addStepRow(controls, adjustable("left"), {P + 10, P + 33, P + 106, 328, 20, 70});
    addStepRow(controls, adjustable("right"), {P + 142, P + 165, P + 238, 328, 20, 70});
    addStepRow(controls, adjustable("bottom"), {P + 56, P + 86, P + 186, 360, 26, 96});
    addStepRow(controls, adjustable("scale"), {P + 56, P + 86, P + 186, 404, 26, 96}, &StringKey::previewScale);
    controls.push_back({{"chk:header", P + 16, 442, 236, 24},
                        CheckboxFace{&PrintSettings::showHeader, &StringKey::previewShowHeader}});
    controls.push_back({{"chk:pageno", P + 16, 476, 236, 24},
                        CheckboxFace{&PrintSettings::showPageNumber, &StringKey::previewShowPageNumber}});
    return controls;
}

Controls bottomControls(double W, double H) {
    return {
        {{"page:prev", 16, H - 42, 34, 32}, PageFace{-1}},
        {{"page:next", 58, H - 42, 34, 32}, PageFace{+1}},
        {{"do:print", W - 478, H - 42, 96, 32}, ActionFace{&StringKey::printButton, true}},
        {{"do:close", W - 374, H - 42, 90, 32}, ActionFace{&StringKey::dialogClose, false}},
    };
}

LayoutRegions controlLayout(double W) { return regionsOf(sideControls(W)); }

LayoutRegions bottomButtons(double W, double H) { return regionsOf(bottomControls(W, H)); }

std::optional<Rect> controlRect(const std::string& id, const LayoutRegions& regions) {
    if (const auto* region = regionWithId(regions, id)) return region->rect();
    return std::nullopt;
}

std::pair<double, double> orientedPaperSize(const PrintPaper& paper, bool landscape) {
    double width = paper.widthMM;
    double height = paper.heightMM;
    // A4 at 210 × 297 with landscape set: (210 > 297) is false, which differs from true, so the
    // sides swap and give 297 × 210.
    if ((width > height) != landscape) std::swap(width, height);
    return {width, height};
}

Rect pageRect(const PrintPaper& paper, bool landscape, double W, double H) {
    const double availableWidth = W - 316;
    // 316 is a 24-pixel margin on each side plus the 268-pixel panel. 138 is 66 pixels at the top
    // plus the 52-pixel bar and 20 more.
    const double availableHeight = H - 138;
    const auto [width, height] = orientedPaperSize(paper, landscape);
    // At 1040 × 720 the space is 724 × 582. For A4 portrait, f = min(3.45, 1.96) = 1.96, which
    // gives a 411.5 × 582 sheet at (180.25, 66).
    const double f = std::min(availableWidth / width, availableHeight / height);
    return {24 + (availableWidth - width * f) / 2, 66 + (availableHeight - height * f) / 2, width * f,
            height * f};
}

}  // namespace PrintPreview
