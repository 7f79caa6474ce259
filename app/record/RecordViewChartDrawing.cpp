/*
 * Paints a record window's chart panel: a framed title with an optional zoom hint, then the plot
 * drawn by the shared chart painter. Over the plot it draws, in order, the hovered axis tint, the
 * user's marks clipped to the plot, the time band, the table cursor, the caption and, when no band
 * shows, the hover readout. Marks are drawn by kind, with handles when selected, except the one
 * being text-edited, which drawTextEdit paints as a live box with its composition underline and
 * caret. The selected item's cache lends the painter its column memo.
 */
#include "app/record/RecordViewDrawing.h"

#include "app/paint/ChartPainter.h"
#include "app/paint/ChartStyle.h"
#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "app/paint/TextMarkLabel.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"
#include "core/chart/ChartAnnotationHit.h"
#include "core/text/L10n.h"
#include "localtime/LocalTime.h"

#include <algorithm>
#include <cmath>

// The chart panel: the shared chart painter's plot, and over it the axis
// hover, the user's marks, the time band, the table cursor and the readout.
namespace RecordView {
namespace {

// Separates the title from the record name, and the time from the value in the readout.
constexpr std::string_view ideographicSpace = "\u3000";
// A text mark's stretch this close to 1 draws unscaled.
constexpr double unscaledStretch = 1e-6;

// Mark colours are kept as RGB; setting the top byte to 0xFF makes them fully opaque, e.g.
// 0x3366CC becomes 0xFF3366CC.
Color opaque(std::uint32_t rgb) {
    return Color(0xFF000000u | rgb);
}

// A stretch below 0.01, or one that is not a number, counts as 0.01, as the
// mark's box is measured.
double usableStretch(double stretch) {
    return stretch >= 0.01 ? stretch : 0.01;
}

std::optional<Point> handle(const ChartAnnotation& mark, int index, const ChartGeometry& geometry) {
    return ChartAnnotationHit::handlePoint(mark, index, geometry);
}

// The box of a text mark's label for its anchor: the anchor at the middle of
// its bottom edge.
Rect textBoxAt(const Point& anchor, double bw, double bh) {
    // For anchor (100, 50) and a 40 by 20 label the box starts at x 80, y 30, so the anchor lies
    // at its bottom centre.
    return {anchor.x - bw / 2, anchor.y - bh, bw, bh};
}

void drawCrosshair(DrawTarget& canvas, const Point& p, Color color) {
    canvas.drawLine(p.x - 4, p.y, p.x + 4, p.y, color, 1);
    canvas.drawLine(p.x, p.y - 4, p.x, p.y + 4, color, 1);
}

void drawHandleSquare(DrawTarget& canvas, const Point& p, double size, double outline,
                      const Palette& palette) {
    // The square is centred on the handle point: size 6 spans 3 pixels each side.
    const Rect square{p.x - size / 2, p.y - size / 2, size, size};
    canvas.fillRect(square, palette.surface);
    canvas.strokeRect(square, palette.accent, outline);
}

// A label in its box: stretched through the scaled label when the stretch
// is not 1, else centred as it is.
void drawLabel(DrawTarget& canvas, const std::string& text, const Rect& box, double stretch, double size,
               Color color) {
    // Only a stretch more than 1e-6 from 1 pays for the scale transform, centred on the box so the
    // label widens about its middle.
    if (std::abs(stretch - 1) > unscaledStretch) {
        canvas.withScale(stretch, 1, box.midX(), box.midY(),
                         [&] { drawTextMarkLabel(canvas, text, box, stretch, size, color); });
    } else {
        canvas.drawText(text, box, size, color, false, HAlign::center, HAlign::center, textMarkFont(text), true);
    }
}

void drawMark(DrawTarget& canvas, const ChartAnnotation& mark, bool selected, const ChartGeometry& geometry,
              const Palette& palette) {
    const Color color = opaque(mark.color);
    // Widths below 1 are drawn at 1 pixel so thin marks stay visible.
    const double width = std::max(mark.width, 1.0);
    switch (mark.kind) {
        case ChartAnnotation::Kind::line: {
            // A line's two handles are its endpoints; if the geometry cannot place either one, the
            // whole mark is skipped.
            const auto a = handle(mark, 0, geometry), b = handle(mark, 1, geometry);
            if (!a || !b) return;
            canvas.drawLine(a->x, a->y, b->x, b->y, color, width);
            if (!selected) return;
            // The selection outline is the endpoints' bounding box grown by 4 pixels each way.
            canvas.strokeDashedRect(Rect::spanning(*a, *b).inset(-4, -4), palette.accent, 1,
                                    DashStyle::dash);
            drawHandleSquare(canvas, *a, 6, 1, palette);
            drawHandleSquare(canvas, *b, 6, 1, palette);
            return;
        }
        case ChartAnnotation::Kind::box: {
            // Handles 0 and 2 are opposite corners; when selected, each of the four handles is
            // drawn only if the geometry places it.
            const auto a = handle(mark, 0, geometry), c = handle(mark, 2, geometry);
            if (!a || !c) return;
            const Rect r = Rect::spanning(*a, *c);
            // Alpha 0x1E gives a faint fill of about 12% so the chart stays visible beneath the
            // box.
            canvas.fillRect(r, color.withAlpha(0x1E));
            canvas.strokeRect(r, color, width);
            if (!selected) return;
            canvas.strokeDashedRect(r.inset(-4, -4), palette.accent, 1, DashStyle::dash);
            for (int i = 0; i < 4; ++i)
                if (const auto p = handle(mark, i, geometry)) drawHandleSquare(canvas, *p, 6, 1, palette);
            return;
        }
        case ChartAnnotation::Kind::text: {
            const auto anchor = handle(mark, 0, geometry);
            if (!anchor) return;
            // The size is measured with this canvas so the box matches the drawn text, and the
            // same size places the grip below.
            const auto size = textMarkSize(mark, &canvas);
            const Rect box = textBoxAt(*anchor, size.width, size.height);
            drawLabel(canvas, textMarkShownText(mark), box, usableStretch(mark.stretch),
                      textMarkFontSize(mark), color);
            if (!selected) return;
            drawCrosshair(canvas, *anchor, palette.accent);
            canvas.strokeDashedRect(box.inset(-2, -2), palette.accent, 1, DashStyle::dash);
            if (const auto grip = ChartAnnotationHit::textGripPoint(mark, geometry, size.width, size.height))
                drawHandleSquare(canvas, *grip, 7, 1.2, palette);
            return;
        }
    }
}

std::string readoutTime(const SoundChartView& chart, std::size_t index) {
    const auto date = chart.dateAt(index);
    if (!date) return "";
    // Milliseconds are shown only when the chart reports offsets; the date is formatted in the
    // model's time zone.
    const auto style = chart.hasOffsets() ? LocalTime::Style::dateTimeMillis : LocalTime::Style::dateTime;
    return LocalTime::format(*date, style, chart.model().timeZone);
}

void drawHoverReadout(DrawTarget& canvas, const Rect& plot, std::size_t index, double x,
                      const SoundChartView& chart, const ChartGeometry& geometry, const Palette& palette) {
    canvas.drawDashedLine(x, plot.y, x, plot.y + plot.h, palette.secondaryText, 1,
                          DashStyle::dash);
    const std::optional<double> value = chart.levelAt(index);
    // The readout is the time, an ideographic space, then the level to one decimal with its unit,
    // or the no-data text; a sample without a date has an empty time part.
    std::string readout = readoutTime(chart, index) + std::string(ideographicSpace);
    readout += value ? oneDecimal(*value) + " " + chart.model().unit : L10n::tr(StringKey::valueNoData);
    // The dot on the curve needs both a value and a y the left axis can place.
    if (value)
        if (const auto y = geometry.yForValue(*value, ChartAxis::left))
            canvas.fillEllipse({x - 3, *y - 3, 6, 6}, palette.accent);
    const std::string font = L10n::font();
    // 16 pixels of padding, 8 each side of the 12-point text.
    const double bw = canvas.measureText(readout, 12, false, font) + 16;
    double bx = x + 8;
    // The box sits 8 pixels right of the hover line and flips left if it would pass the plot's
    // right edge, then is kept off the left edge; e.g. x 590, plot ending at 600, box 100 wide
    // gives bx 482.
    if (bx + bw > plot.x + plot.w) bx = x - 8 - bw;
    bx = std::max(bx, plot.x);
    const Rect box{bx, plot.y + 4, bw, 22};
    canvas.fillRoundedRect(box, 4, palette.surface.withAlpha(0xEB));
    canvas.strokeRoundedRect(box, 4, palette.border, 1);
    canvas.drawText(readout, box, 12, palette.text, false, HAlign::center, HAlign::center, font, true);
}

}  // namespace

void drawChartPanel(DrawTarget& canvas, double x, double y, double w, double h, const Regions& regions,
                    const Content& content, const Palette& palette, ChartCaches* caches) {
    const std::string font = L10n::font();
    std::string title = L10n::tr(StringKey::recordChart);
    if (const Item* item = selectedItem(content)) title += std::string(ideographicSpace) + itemTitle(*item);
    // The zoom hint stands right of the title, in what the title leaves of
    // the row: a record's name long enough to take the whole row is cut
    // shorter while the hint shows, or the hint would be drawn over it.
    const bool zoomed = isZoomed(content);
    const std::string hint = zoomed ? L10n::tr(StringKey::recordZoomedHint) : std::string();
    // With the hint the title may take the row less 40 pixels and the hint's width, without it the
    // row less 28; room is clamped at 0 so a narrow panel gives the title no width rather than a
    // negative one.
    const double room = zoomed ? w - 40 - canvas.measureText(hint, 12, false, font) : w - 28;
    const double titleWidth = std::min(canvas.measureText(title, 14, true, font) + 8, std::max(room, 0.0));
    drawPanelFrame(canvas, {x, y, w, h}, title, titleWidth, palette);
    if (zoomed)
        canvas.drawText(hint, {x + 14 + titleWidth + 12, y, w - titleWidth - 40, 32}, 12, palette.accent, false,
                        HAlign::far, HAlign::center, font, true);

    // Without a chart only the frame is drawn; without a cache the painter gets no column memo.
    ChartCache* cache = selectedCache(content, caches);
    const std::optional<SoundChartView> chart = currentChart(content, caches);
    if (!chart) return;
    const Rect plot = plotRect({x, y, w, h});
    // Plots of 40 by 30 or smaller are skipped; the negated test also skips a size that is not a
    // number.
    if (!(plot.w > 40 && plot.h > 30)) return;
    const ChartGeometry geometry = drawChart(canvas, plot.x, plot.y, plot.w, plot.h, *chart,
                                             ChartStyle::standard(palette), cache ? &cache->columns : nullptr);

    // A hovered value or time axis gets a faint accent tint across its whole region.
    for (const RegionKind axisKind : {RegionKind::valueAxis, RegionKind::timeAxis})
        for (const LayoutRegion& axis : regionsOfKind(regions, axisKind))
            if (content.hovered == axis.id) canvas.fillRect(axis.rect(), palette.accent.withAlpha(0x14));

    // Marks are clipped to the plot grown by one pixel, so strokes on its edge stay whole while
    // parts outside the plot are cut.
    canvas.withClip({plot.x - 1, plot.y - 1, plot.w + 2, plot.h + 2},
                    [&] { drawAnnotations(canvas, geometry, content, palette); });

    if (content.band) {
        // The band's ends may come in either order; they are sorted and clamped to the plot, e.g.
        // ends 700 and 150 on a plot from 100 to 600 give 150 to 600.
        const auto [a, b] = *content.band;
        const double x0 = std::max(plot.x, std::min(a, b));
        const double x1 = std::min(plot.x + plot.w, std::max(a, b));
        // A band wholly outside the plot (or not a number) shows nothing.
        if (x1 >= x0) {
            canvas.fillRect({x0, plot.y, x1 - x0, plot.h}, palette.accent.withAlpha(0x1E));
            canvas.drawLine(x0, plot.y, x0, plot.y + plot.h, palette.accent, 1);
            canvas.drawLine(x1, plot.y, x1, plot.y + plot.h, palette.accent, 1);
        }
    }

    // The cursor line is drawn only for an index inside the chart's samples and an x the geometry
    // can place; its dot also needs a value.
    if (const auto cursor = indexWithin(content.cursor, chart->count())) {
        if (const auto cx = chartSampleX(static_cast<std::ptrdiff_t>(*cursor), *chart, geometry)) {
            canvas.drawLine(*cx, plot.y, *cx, plot.y + plot.h, palette.alert, 1.2);
            if (const auto value = chart->levelAt(*cursor))
                if (const auto cy = geometry.yForValue(*value, ChartAxis::left))
                    canvas.fillEllipse({*cx - 3.5, *cy - 3.5, 7, 7}, palette.alert);
        }
    }

    drawChartCaption(canvas, *chart, geometry, ChartStyle::standard(palette));

    // The hover readout is left out while a band shows, so it does not cover the band.
    if (!content.band) {
        if (const auto hover = indexWithin(content.hoverIndex, chart->count()))
            if (const auto hx = chartSampleX(static_cast<std::ptrdiff_t>(*hover), *chart, geometry))
                drawHoverReadout(canvas, plot, *hover, *hx, *chart, geometry, palette);
    }
}

void drawAnnotations(DrawTarget& canvas, const ChartGeometry& geometry, const Content& content,
                     const Palette& palette) {
    // The mark under text editing is skipped here and drawn by drawTextEdit; the draft goes after
    // the saved marks so it lies on top of them.
    const auto drawOne = [&](const ChartAnnotation& mark) {
        if (content.editing && mark.id == content.editing->id) return;
        drawMark(canvas, mark, content.selectedMark == mark.id, geometry, palette);
    };
    for (const auto& mark : selectedAnnotations(content)) drawOne(mark);
    if (content.draft) drawOne(*content.draft);
    drawTextEdit(canvas, geometry, content, palette);
}

void drawTextEdit(DrawTarget& canvas, const ChartGeometry& geometry, const Content& content,
                  const Palette& palette) {
    if (!content.editing) return;
    const TextEdit& edit = *content.editing;
    const auto& marks = selectedAnnotations(content);
    // The edited mark is found by id among the selected item's marks; if it is gone, no edit box
    // is drawn.
    const auto mark =
        std::find_if(marks.begin(), marks.end(), [&](const auto& m) { return m.id == edit.id; });
    if (mark == marks.end()) return;
    const auto anchor = handle(*mark, 0, geometry);
    if (!anchor) return;

    // The committed text is followed by the input method's uncommitted composition, and both are
    // measured and drawn together.
    const std::string shown = edit.text + edit.composition;
    const std::string font = textMarkFont(shown);
    const double S = textMarkFontSize(*mark);
    const double f = usableStretch(mark->stretch);
    // An empty edit is measured as one space and widths under 8 count as 8, so the box keeps a
    // usable width: that width times the stretch plus 10, and 1.6 font sizes tall.
    const double tw = canvas.measureText(shown.empty() ? " " : shown, S, false, font);
    const double F = f * std::max(tw, 8.0);
    const Rect box = textBoxAt(*anchor, F + 10, 1.6 * S);

    canvas.fillRect(box, palette.accent.withAlpha(0x12));
    canvas.strokeDashedRect(box, palette.accent, 1, DashStyle::dash);
    drawCrosshair(canvas, *anchor, palette.accent);
    drawLabel(canvas, shown, box, f, S, opaque(mark->color));

    // The label is centred, so its drawn box (the drawer's padding included)
    // starts f·tw/2 left of the centre; underline and caret follow the glyphs
    // inside it, which the padding does not widen.
    const double textBox = box.midX() - f * tw / 2;
    if (!edit.composition.empty()) {
        // The composition is the span from the committed text's length to the end, measured
        // unscaled and then multiplied by the stretch.
        const auto composed = canvas.measureSpan(shown, edit.text.size(), shown.size(), S, false, font);
        const double from = textBox + f * composed.x;
        canvas.drawLine(from, box.y + box.h - 3, from + f * composed.width, box.y + box.h - 3, palette.accent, 1.5);
    }
    // An empty edit has no glyphs: its caret keeps to the minimum text width.
    double caret = box.midX() + F / 2;
    if (!shown.empty()) {
        const auto all = canvas.measureSpan(shown, 0, shown.size(), S, false, font);
        // With glyphs the caret goes at the scaled end of the measured span, e.g. stretch 2 and a
        // span ending at 30 put it 60 right of textBox.
        caret = textBox + f * (all.x + all.width);
    }
    canvas.drawLine(caret, box.y + 3, caret, box.y + box.h - 3, palette.accent, 1.5);
}

}  // namespace RecordView
