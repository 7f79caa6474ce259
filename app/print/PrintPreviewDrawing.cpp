/*
 * Paints the preview window in four passes: title bar, page view, side panel, bottom bar. Each
 * pass takes its control rectangles from the same layout walk the hit test uses, so drawn controls
 * and hit regions coincide. The page view maps page pixels onto the on-screen sheet with
 * pageTransform, lets PrintPage draw the page with the controller's chart memo, then lays margin
 * guides over it. The side panel draws each control by its face variant: checkbox, orientation
 * segment, paper segment, value box or step button. Enabled looks come from the controller's
 * isEnabled and hover from its hovered id.
 */
#include "app/print/PrintPreviewDrawing.h"

#include "app/paint/BrandMark.h"
#include "app/paint/BandRule.h"
#include "app/paint/ButtonFace.h"
#include "app/paint/CaptionButton.h"
#include "app/paint/InteractionLook.h"
#include "app/paint/TitleBarText.h"
#include "app/print/PrintPage.h"
#include "app/print/PrintPreviewHitTest.h"
#include "app/print/PrintPreviewLayout.h"
#include "common/FormattedNumber.h"
#include "core/text/L10n.h"
#include "core/ui/SizedText.h"
#include "core/ui/WrappedText.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

namespace PrintPreview {

namespace {

constexpr std::string_view numberFont = "Segoe UI";
// Keeps a paper label clear of its segment's rounded outline.
constexpr double paperLabelInset = 6;
constexpr double paperLabelClearance = 2;
// Two lines of a paper label lie this many sizes apart: close enough for
// both to fit the segment at a size near the one-line size.
constexpr double paperLineHeight = 1.15;
// A selected segment's outline is 1.5 px wide, centred on its edge: an
// orientation label running past its box ends 3 px inside the outline.
constexpr double orientationLabelClearance = 0.75 + 3;
// How much nearer its glyph than 8 px a label that needs the room starts.
constexpr double orientationLabelShift = 4;

// The part's controls where the hit test finds them.
LayoutRegions regionsOf(RegionKind kind, double W, double H) {
    // Collects the regions of one kind from the same visitRegions walk the hit test uses for this
    // window size.
    return walkedRegionsOfKind([&](const RegionVisitor<RegionKind>& visit) { visitRegions(W, H, visit); }, kind);
}

// The hover is painted first, so the box and label lie on top. The 16-px box is centred
// vertically; when checked it holds a 10-px filled square 3 px in, and the label starts 24 px from
// the left.
void drawCheckbox(DrawTarget& canvas, const Rect& r, bool checked, const StringKey& label, bool hovered,
                  const Palette& palette) {
    if (hovered) InteractionLook::drawHover(canvas, r, 4, palette.accent);
    const Rect box{r.x, r.y + r.h / 2 - 8, 16, 16};
    canvas.strokeRoundedRect(box, 3, checked ? palette.accent : palette.border, 1.3);
    if (checked) canvas.fillRoundedRect(Rect{r.x + 3, box.y + 3, 10, 10}, 2, palette.accent);
    canvas.drawText(L10n::tr(label), Rect{r.x + 24, r.y, r.w - 24, r.h}, 13, palette.text, false,
                    HAlign::near, HAlign::center, L10n::font(), true);
}

// The segment's frame; answers the colour of its content.
Color drawSegmentFrame(DrawTarget& canvas, const Rect& r, bool selected, bool hovered,
                       const Palette& palette) {
    // The selected segment gets the active face; the returned colour is used for its glyph and
    // label.
    return drawToolFace(canvas, r, {.hovered = hovered, .active = selected}, {palette.accent, palette.accent, false},
                        palette);
}

// The page outline of an orientation segment's glyph.
Rect orientationOutline(const Rect& r, bool landscape) {
    // With s = 0.62 h, a portrait page is 0.75 s × s and a landscape one 1.34 s × 0.75 s. For h =
    // 40, s = 24.8: portrait 18.6 × 24.8, landscape 33.2 × 18.6, 12 px in, centred vertically.
    const double s = 0.62 * r.h;
    const double width = landscape ? s * 1.34 : 0.75 * s;
    const double height = landscape ? s * 0.75 : s;
    return {r.x + 12, r.y + r.h / 2 - height / 2, width, height};
}

// The glyph: the page outline with its text lines.
void drawOrientationGlyph(DrawTarget& canvas, const Rect& r, bool landscape, Color c) {
    const Rect outline = orientationOutline(r, landscape);
    canvas.strokeRoundedRect(outline, 2, c, 1.4);
    // Lines sit at (1.2 + k)/divisor of the outline's height: portrait about 0.21, 0.39, 0.57 and
    // 0.75, landscape about 0.26, 0.48 and 0.70. The last line is 30 % of the width shorter.
    const int lines = landscape ? 3 : 4;
    const double divisor = landscape ? 4.6 : 5.6;
    for (int k = 0; k < lines; ++k) {
        const double y = outline.y + outline.h * (1.2 + k) / divisor;
        const double right = outline.x + outline.w - 4 - (k == lines - 1 ? 0.3 * outline.w : 0);
        canvas.drawLine(outline.x + 4, y, right, y, c.withAlpha(0x96), 1);
    }
}

// The label's box: from 8 px right of the glyph to 4 px before the
// segment's right edge, 20 px wide at least; the label fits 2 px less.
Rect orientationLabelBox(const Rect& r, bool landscape) {
    // The 20-px minimum can carry the box past a narrow segment's right edge; the fallback in
    // orientationLabels measures against the segment itself.
    const double left = orientationOutline(r, landscape).maxX() + 8;
    return {left, r.y, std::max(20.0, r.maxX() - left - 4), r.h};
}

// An orientation label as drawn: its text and size, and its box.
struct OrientationLabel {
    SizedText text;
    Rect box;
};

// Both labels at one size, the largest at which each fits its box in the
// weight it is drawn in (the selected one bold).
std::array<OrientationLabel, 2> orientationLabels(TextMeasurer& canvas, const Rect& portrait, const Rect& landscape,
                                                  bool landscapeSelected) {
    // First pass: each label is fitted from 12.5 down toward 9.5, and the smaller answer becomes
    // the shared size, so the longer label decides both.
    const std::string texts[2] = {L10n::tr(StringKey::previewPortrait), L10n::tr(StringKey::previewLandscape)};
    const Rect segments[2] = {portrait, landscape};
    const bool bold[2] = {!landscapeSelected, landscapeSelected};
    std::array<OrientationLabel, 2> labels;
    double size = 12.5;
    for (int i = 0; i < 2; ++i) {
        labels[static_cast<std::size_t>(i)].box = orientationLabelBox(segments[i], i == 1);
        size = std::min(size, SizedText::fit(texts[i], labels[static_cast<std::size_t>(i)].box.w - 2, 12.5, 9.5,
                                             0.25, bold[i], L10n::font(), canvas)
                                  .size);
    }
    // Second pass: each label is refitted at the shared size; a label that still does not fit
    // comes back shortened.
    for (int i = 0; i < 2; ++i) {
        OrientationLabel& label = labels[static_cast<std::size_t>(i)];
        label.text = SizedText::fit(texts[i], label.box.w - 2, size, 9.5, 0.25, bold[i], L10n::font(), canvas);
        // Text equal to the source means the label fits whole, at the shared size.
        if (label.text.text == texts[i]) continue;
        // Too long for its box even at the smallest size: the label moves
        // up to 4 px nearer its glyph and runs on past its box, to a few
        // pixels inside the segment's outline, before it loses characters.
        const Rect& r = segments[i];
        // The ink extent at 9.5 decides whether the whole text fits within the segment. Shift 0 is
        // tried before 4. Box x 50, ink x 1, width 60 in a segment ending at 115 gives 111 ≤
        // 111.25, so it fits unshifted. If neither shift fits, the shortened text stays.
        const TextMeasurer::Span ink = canvas.measureSpan(texts[i], 0, texts[i].size(), 9.5, bold[i], L10n::font());
        for (const double nearer : {0.0, orientationLabelShift}) {
            const Rect moved{label.box.x - nearer, label.box.y, label.box.w + nearer, label.box.h};
            if (moved.x + ink.x + ink.width <= r.maxX() - orientationLabelClearance) {
                label = {{texts[i], 9.5}, moved};
                break;
            }
        }
    }
    return labels;
}

void drawOrientation(DrawTarget& canvas, const Rect& r, bool landscape, bool selected, Color c,
                     const OrientationLabel& label) {
    drawOrientationGlyph(canvas, r, landscape, c);
    canvas.drawText(label.text.text, label.box, label.text.size, c, selected, HAlign::near, HAlign::center,
                    L10n::font(), true);
}

// A paper label keeps its size on two lines before it shrinks, and loses
// characters to "…" only where no size fits it whole.
void drawPaperLabel(DrawTarget& canvas, const Rect& r, const std::string& label, bool selected, Color c) {
    // The inset rectangle is used only for fitting; the lines are centred in the whole segment.
    const Rect inner = r.inset(paperLabelInset, paperLabelClearance);
    const WrappedText fitted = WrappedText::fit(label, inner.w, inner.h, paperLineHeight, 13, 9.5, 0.25, selected,
                                                L10n::font(), canvas);
    if (fitted.lines.size() == 1) {
        canvas.drawText(fitted.lines.front(), r, fitted.size, c, selected, HAlign::center, HAlign::center,
                        L10n::font(), true);
        return;
    }
    // Each line is drawn on its own, so that none wraps or is clipped
    // where GDI+ would break it.
    const double pitch = paperLineHeight * fitted.size;
    // Lines are centred as a block on the segment's middle: two lines at 12 give a pitch of 13.8
    // and start 13.8 above midY.
    double y = r.midY() - pitch * static_cast<double>(fitted.lines.size()) / 2;
    for (const std::string& line : fitted.lines) {
        canvas.drawText(line, Rect{r.x, y, r.w, pitch}, fitted.size, c, selected, HAlign::center, HAlign::center,
                        L10n::font(), true);
        y += pitch;
    }
}

void drawStepButton(DrawTarget& canvas, const Rect& r, bool plus, bool enabled, bool hovered,
                    const Palette& palette) {
    // A disabled button keeps its glyph in the disabled colour and shows no hover.
    const Color colour = enabled ? palette.text : InteractionLook::disabledColor;
    // A glyph without a face: only the hover look shows.
    if (buttonLook({enabled, hovered}) == ButtonLook::hovered) InteractionLook::drawHover(canvas, r, 4, palette.accent);
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    // A 10-px bar makes the minus; the plus adds the matching vertical bar.
    canvas.drawLine(cx - 5, cy, cx + 5, cy, colour, 1.6);
    if (plus) canvas.drawLine(cx, cy - 5, cx, cy + 5, colour, 1.6);
}

void drawValueBox(DrawTarget& canvas, const Rect& r, const std::string& value, const std::string& edge,
                  const Palette& palette) {
    canvas.strokeRoundedRect(r, 4, palette.border, 1);
    // The value is right-aligned 6 px from the edge; its width is measured so the edge label can
    // stop short of it.
    const double valueWidth = canvas.measureText(value, 13, false, numberFont);
    canvas.drawText(value, Rect{r.x + 6, r.y, r.w - 12, r.h}, 13, palette.text, false, HAlign::far,
                    HAlign::center, numberFont, true);
    if (edge.empty()) return;
    // The edge label starts 5 px in, the value ends 6 px from the right, and 2 px separate them:
    // for r.w 100 and a value 20 wide, 67 px are available.
    const double available = r.w - 11 - valueWidth - 2;
    // The size shrinks in 0.25 steps from 11.5. If even 9.25 is too wide, the loop stops at 9 and
    // the label is drawn at 9 into the available width.
    double size = 11.5;
    while (size >= 9.25 && canvas.measureText(edge, size, false, L10n::font()) > available) size -= 0.25;
    if (size < 9.25) size = 9;
    canvas.drawText(edge, Rect{r.x + 5, r.y, available, r.h}, size, palette.secondaryText, false,
                    HAlign::near, HAlign::center, L10n::font(), true);
}

}  // namespace

// The background is cleared first; later passes draw over earlier ones.
void paint(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
           const Palette& palette, std::optional<double> now) {
    canvas.clear(palette.background);
    drawTitleBar(canvas, W, H, preview, palette);
    drawPageView(canvas, W, H, preview, palette, now);
    drawSidePanel(canvas, W, H, preview, palette);
    drawBottomBar(canvas, W, H, preview, palette);
}

void drawTitleBar(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
                  const Palette& palette) {
    canvas.fillRect(Rect{0, 0, W, titleBarHeight}, palette.chrome);
    canvas.drawLine(0, titleBarHeight, W, titleBarHeight, palette.border, 1);
    // The brand mark is drawn only when a path for it exists.
    if (!brandMarkPath().empty()) drawBrandMark(canvas, brandMarkTitleBarRect);
    canvas.drawText(L10n::tr(StringKey::windowPreview), Rect{titleTextX, 0, 300, titleBarHeight},
                    0.3 * titleBarHeight, palette.secondaryText, false, HAlign::near, HAlign::center,
                    L10n::font(), false);
    // Each caption button is drawn at its layout region, hovered when its id is the controller's
    // hovered id.
    for (const LayoutRegion& button : regionsOf(RegionKind::captionButton, W, H))
        drawCaptionButton(canvas, button.id, button.rect(), preview.hovered == button.id, palette);
}

// f is screen pixels per paper millimetre. The origin is the sheet's corner moved by the left and
// top margins, and the scale turns page pixels into screen pixels, times the print scale. For a
// 420-px sheet of 210 mm paper, f = 2, and a 15 mm left margin puts the origin 30 px in.
PageTransform pageTransform(const PrintPreviewController& preview, double W, double H) {
    const PrintSettings& settings = preview.doc.settings;
    const PrintPaper paper = preview.currentPaper();
    const Rect sheet = pageRect(paper, settings.landscape, W, H);
    const double f = sheet.w / orientedPaperSize(paper, settings.landscape).first;
    return {sheet.x + settings.marginLeft * f, sheet.y + settings.marginTop * f,
            f / PrintDocument::pagePixelsPerMM * settings.scale, f};
}

void drawPageView(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
                  const Palette& palette, std::optional<double> now) {
    canvas.fillRect(belowBandRule(Rect{0, titleBarHeight, W - sidePanelWidth, H - 98}), pageViewColor);
    const PrintSettings& settings = preview.doc.settings;
    const Rect sheet = pageRect(preview.currentPaper(), settings.landscape, W, H);
    // The shadow is drawn 3 px right and 4 px down before the white sheet covers most of it.
    canvas.fillRect(Rect{sheet.x + 3, sheet.y + 4, sheet.w, sheet.h}, sheetShadowColor);
    canvas.fillRect(sheet, Color::white);

    // PrintPage sets no clip of its own, so the sheet clip keeps page content from spilling into
    // the view. The transform is reset and the clip widened to the window before the guides, which
    // are drawn in screen pixels.
    canvas.setClip(sheet);
    const PageTransform transform = pageTransform(preview, W, H);
    canvas.setTransform(transform.originX, transform.originY, transform.scale);
    PrintPage::drawPage(canvas, preview.doc, preview.page, preview.currentPaper(), now, &preview.chartColumns());
    canvas.resetTransform();
    canvas.setClip(Rect{0, 0, W, H});

    // The margin guides span the whole sheet, with the same f the transform used.
    const double f = transform.pixelsPerMM;
    const Color guide = palette.accent.withAlpha(0x5A);
    const double left = sheet.x + settings.marginLeft * f,
                 right = sheet.x + sheet.w - settings.marginRight * f;
    const double top = sheet.y + settings.marginTop * f,
                 bottom = sheet.y + sheet.h - settings.marginBottom * f;
    canvas.drawLine(left, sheet.y, left, sheet.y + sheet.h, guide, 0.8);
    canvas.drawLine(right, sheet.y, right, sheet.y + sheet.h, guide, 0.8);
    canvas.drawLine(sheet.x, top, sheet.x + sheet.w, top, guide, 0.8);
    canvas.drawLine(sheet.x, bottom, sheet.x + sheet.w, bottom, guide, 0.8);
}

void drawSidePanel(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
                   const Palette& palette) {
    const double P = W - sidePanelWidth;
    const std::string font = L10n::font();
    const PrintSettings& settings = preview.doc.settings;
    const Controls controls = sideControls(W);

    canvas.fillRect(belowBandRule(Rect{P, titleBarHeight, sidePanelWidth, H - titleBarHeight}), palette.surface);
    canvas.drawLine(P, titleBarHeight, P, H, palette.border, 1);
    canvas.drawText(L10n::tr(StringKey::previewSectionTitle), Rect{P + 16, 56, 236, 26}, 14, palette.text,
                    true, HAlign::near, HAlign::center, font, false);

    // The two orientation labels share one size, so both are fitted before either is drawn.
    Rect segments[2];
    // Collects both segment rectangles first, the landscape one at index 1, because the labels
    // share one size.
    for (const Control& control : controls)
        if (const auto* segment = std::get_if<OrientationFace>(&control.face))
            segments[segment->landscape ? 1 : 0] = control.region.rect();
    const std::array<OrientationLabel, 2> orientation =
        orientationLabels(canvas, segments[0], segments[1], settings.landscape);

    for (const Control& control : controls) {
        const Rect r = control.region.rect();
        const bool hovered = preview.hovered == control.region.id;
        // A control's caption sits 22 px above it, on the panel's left inset.
        if (control.caption)
            canvas.drawText(L10n::tr(*control.caption), Rect{P + 16, r.y - 22, 236, 18}, 12, palette.secondaryText,
                            false, HAlign::near, HAlign::center, font, false);
        if (const auto* box = std::get_if<CheckboxFace>(&control.face)) {
            drawCheckbox(canvas, r, settings.*box->flag, *box->label, hovered, palette);
        } else if (const auto* segment = std::get_if<OrientationFace>(&control.face)) {
            // A segment is selected when it matches the current settings; the paper segments below
            // match on useA4.
            const bool selected = settings.landscape == segment->landscape;
            const Color c = drawSegmentFrame(canvas, r, selected, hovered, palette);
            drawOrientation(canvas, r, segment->landscape, selected, c, orientation[segment->landscape ? 1 : 0]);
        } else if (const auto* paper = std::get_if<PaperFace>(&control.face)) {
            const bool selected = preview.useA4 == paper->a4;
            const Color c = drawSegmentFrame(canvas, r, selected, hovered, palette);
            // The printer label shows the paper size rounded to whole millimetres.
            const std::string label = paper->a4 ? "A4"
                                                : L10n::tr(StringKey::previewPaperPrinter,
                                                           {formattedNumber("%.0f", preview.printerPaper.widthMM),
                                                            formattedNumber("%.0f", preview.printerPaper.heightMM)});
            drawPaperLabel(canvas, r, label, selected, c);
        } else if (const auto* value = std::get_if<ValueFace>(&control.face)) {
            const Adjustable& shown = *value->shown;
            const double v = shown.of(settings);
            // The scale shows as a percentage (0.85 gives "85%"); margins show in whole
            // millimetres.
            const std::string text = shown.percent ? formattedNumber("%.0f%%", v * 100) : formattedNumber("%.0f", v);
            // The scale has no edge label; its empty string makes drawValueBox return after the
            // value.
            drawValueBox(canvas, r, text, shown.edgeLabel ? L10n::tr(*shown.edgeLabel) : "", palette);
        } else if (const auto* step = std::get_if<StepFace>(&control.face)) {
            // Enabled comes from the step's command row, whose condition asks canStepAdjustable,
            // so a button at its range's end is drawn disabled.
            drawStepButton(canvas, r, step->direction > 0, preview.isEnabled(control.region.id), hovered, palette);
        }
    }
}

void drawBottomBar(DrawTarget& canvas, double W, double H, const PrintPreviewController& preview,
                   const Palette& palette) {
    const double barWidth = W - sidePanelWidth;
    canvas.fillRect(Rect{0, H - bottomBarHeight, barWidth, bottomBarHeight}, palette.toolbar);
    canvas.drawLine(0, H - bottomBarHeight, barWidth, H - bottomBarHeight, palette.border, 1);
    const std::string font = L10n::font();

    // The page number is shown one-based, out of the current page count.
    const std::string pageText = L10n::tr(
        StringKey::printFooterPage, {std::to_string(preview.page + 1), std::to_string(preview.pageCount())});
    canvas.drawText(pageText, Rect{104, H - bottomBarHeight, 160, bottomBarHeight}, 13, palette.text, false,
                    HAlign::near, HAlign::center, font, false);

    for (const Control& control : bottomControls(W, H)) {
        const Rect r = control.region.rect();
        const ButtonState state{.enabled = preview.isEnabled(control.region.id),
                                .hovered = preview.hovered == control.region.id};
        if (const auto* page = std::get_if<PageFace>(&control.face)) {
            const Color colour = state.enabled ? palette.text : InteractionLook::disabledColor;
            if (buttonLook(state) == ButtonLook::hovered) InteractionLook::drawHover(canvas, r, 5, palette.accent);
            const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
            // The chevron's tip points right for the next page and left for the previous one, 2.5
            // px from centre.
            const double tip = page->direction > 0 ? 2.5 : -2.5;
            canvas.drawLine(cx - tip, cy - 5, cx + tip, cy, colour, 1.6);
            canvas.drawLine(cx + tip, cy, cx - tip, cy + 5, colour, 1.6);
        } else if (const auto* action = std::get_if<ActionFace>(&control.face)) {
            // Print is filled and lit while the mouse is over it; Close is plain.
            Color text = Color::white;
            // The main action's label stays white on its face; the secondary face answers the
            // label colour to use.
            if (action->main)
                drawPrimaryFace(canvas, r, state, palette);
            else
                text = drawSecondaryFace(canvas, r, state, false, palette);
            canvas.drawText(L10n::tr(*action->label), r, 14, text, action->main, HAlign::center, HAlign::center,
                            font, false);
        }
    }
}

}  // namespace PrintPreview
