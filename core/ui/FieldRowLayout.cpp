#include "core/ui/FieldRowLayout.h"

#include "core/ui/EllipsisText.h"
#include "core/ui/FieldRowFit.h"

FieldRowLayout FieldRowLayout::arrange(const std::vector<std::string>& texts, double x, double y, double w,
                                       double h, const std::set<int>& fixed, std::string_view fontFamily,
                                       TextMeasurer& measurer) {
    FieldRowLayout layout;
    const double size = 0.5 * h;
    layout.fontSize = size;
    if (texts.empty()) return layout;

    std::vector<double> measured;
    for (const std::string& text : texts) measured.push_back(measurer.measureText(text, size, false, fontFamily));
    const FieldRowFit fit = FieldRowFit::fit(measured, w - 2 * sideMargin, preferredGap, minimumGap,
                                             minimumFontSize / size, fixed);
    layout.fontSize = size * fit.scale;

    double cursor = x + sideMargin;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double granted = fit.widths[i];
        // Only a capped field can overflow; the others are never measured again.
        const bool capped = measured[i] * fit.scale - 0.5 > granted;
        std::string text = capped ? EllipsisText::fitted(texts[i], granted, layout.fontSize, false, fontFamily, measurer)
                                  : texts[i];
        layout.fields.push_back({std::move(text), cursor, y, granted + fit.gap, h});
        cursor += granted + fit.gap;
        if (i + 1 < texts.size())
            layout.separators.push_back({cursor - fit.gap / 2, y + separatorInset, y + h - separatorInset});
    }
    return layout;
}
