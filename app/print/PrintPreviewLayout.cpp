#include "app/print/PrintPreviewLayout.h"

#include "app/paint/CaptionButtonLayout.h"

#include <algorithm>
#include <utility>

namespace PrintPreview {

Rect closeButtonRect(double W) { return closeCaptionButtonRect(W); }

LayoutRegions controlLayout(double W) {
    const double P = W - sidePanelWidth;
    return {
        {"chk:chart", P + 16, 92, 236, 24},      {"chk:table", P + 16, 126, 236, 24},
        {"dir:portrait", P + 16, 174, 114, 44},  {"dir:landscape", P + 138, 174, 114, 44},
        {"paper:printer", P + 16, 242, 114, 30}, {"paper:a4", P + 138, 242, 114, 30},
        {"m-:top", P + 56, 296, 26, 26},         {"mv:top", P + 86, 296, 96, 26},
        {"m+:top", P + 186, 296, 26, 26},        {"m-:left", P + 10, 328, 20, 26},
        {"mv:left", P + 33, 328, 70, 26},        {"m+:left", P + 106, 328, 20, 26},
        {"m-:right", P + 142, 328, 20, 26},      {"mv:right", P + 165, 328, 70, 26},
        {"m+:right", P + 238, 328, 20, 26},      {"m-:bottom", P + 56, 360, 26, 26},
        {"mv:bottom", P + 86, 360, 96, 26},      {"m+:bottom", P + 186, 360, 26, 26},
        {"m-:scale", P + 56, 404, 26, 26},       {"mv:scale", P + 86, 404, 96, 26},
        {"m+:scale", P + 186, 404, 26, 26},      {"chk:header", P + 16, 442, 236, 24},
        {"chk:pageno", P + 16, 476, 236, 24},
    };
}

LayoutRegions bottomButtons(double W, double H) {
    return {
        {"page:prev", 16, H - 42, 34, 32},
        {"page:next", 58, H - 42, 34, 32},
        {"do:print", W - 478, H - 42, 96, 32},
        {"do:close", W - 374, H - 42, 90, 32},
    };
}

std::optional<Rect> controlRect(const std::string& id, const LayoutRegions& regions) {
    if (const auto* region = regionWithId(regions, id)) return region->rect();
    return std::nullopt;
}

std::pair<double, double> orientedPaperSize(const PrintPaper& paper, bool landscape) {
    double width = paper.widthMM;
    double height = paper.heightMM;
    if ((width > height) != landscape) std::swap(width, height);
    return {width, height};
}

Rect pageRect(const PrintPaper& paper, bool landscape, double W, double H) {
    const double availableWidth = W - 316;
    const double availableHeight = H - 138;
    const auto [width, height] = orientedPaperSize(paper, landscape);
    const double f = std::min(availableWidth / width, availableHeight / height);
    return {24 + (availableWidth - width * f) / 2, 66 + (availableHeight - height * f) / 2, width * f,
            height * f};
}

}  // namespace PrintPreview
