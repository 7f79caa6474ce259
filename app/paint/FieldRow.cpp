/*
 * Paints a status-bar row: the bar's background and top border, then each field's text at the
 * place FieldRowLayout gives it, then the separator lines it returns. The layout sees only the
 * texts; colours are matched back to the fields by index.
 */
#include "app/paint/FieldRow.h"

#include "app/paint/Palette.h"
#include "core/text/L10n.h"
#include "core/ui/FieldRowLayout.h"

void drawFieldRow(DrawTarget& canvas, double x, double y, double w, double h, const std::vector<Field>& fields,
                  const std::set<int>& fixed, const Palette& palette) {
    canvas.fillRect({x, y, w, h}, palette.statusBar);
    canvas.drawLine(x, y, x + w, y, palette.border, 1);
    // With no fields, only the empty bar and its border are drawn.
    if (fields.empty()) return;
    std::vector<std::string> texts;
    for (const auto& field : fields) texts.push_back(field.text);
    const std::string font = L10n::font();
    const FieldRowLayout row = FieldRowLayout::arrange(texts, x, y, w, h, fixed, font, canvas);
    // Stops at the shorter of the two lists, so a field without a laid-out slot is not drawn.
    for (std::size_t i = 0; i < row.fields.size() && i < fields.size(); ++i) {
        const auto& f = row.fields[i];
        canvas.drawText(f.text, {f.x, f.y, f.w, f.h}, row.fontSize, fields[i].color, false, HAlign::near,
                        HAlign::center, font, true);
    }
    // Separators come last, so they lie over the texts.
    for (const auto& s : row.separators) canvas.drawLine(s.x, s.top, s.x, s.bottom, palette.border, 1);
}
