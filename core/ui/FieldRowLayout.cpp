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
        // A capped field is fitted into its granted width. A flexible field
        // of a shrunk row can overflow too: its width scales the one measured
        // at the row's size, and hinted text is not narrower in proportion at
        // a smaller size. It may run into the gap up to a pixel before the
        // separator (or the row's margin); beyond that it is shortened. At
        // full size nothing is measured again.
        const bool capped = measured[i] * fit.scale - 0.5 > granted;
        const bool shrunk = fit.scale < 1 && !fixed.contains(static_cast<int>(i));
        std::string text = texts[i];
        if (capped)
            text = EllipsisText::fitted(text, granted, layout.fontSize, false, fontFamily, measurer);
        else if (shrunk)
            text = EllipsisText::fitted(text, granted + fit.gap / 2 - 1, layout.fontSize, false, fontFamily, measurer);
        layout.fields.push_back({std::move(text), cursor, y, granted + fit.gap, h});
        cursor += granted + fit.gap;
        if (i + 1 < texts.size())
            layout.separators.push_back({cursor - fit.gap / 2, y + separatorInset, y + h - separatorInset});
    }
    return layout;
}
