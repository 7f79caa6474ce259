/*
 * Carries out the controller's commands. Every settings change funnels through applySettings,
 * which ignores an unchanged value and otherwise clamps the page to the new page count and reports
 * to the owner. The paper choice takes the same clamp-and-report path without the comparison.
 * Wheel moves go through showPage, which repaints only when the page really changes; previousPage
 * and nextPage leave their repaint to their command rows. Owner calls lock the weak pointer each
 * time, so an owner that is gone hears nothing, and host calls are skipped while no host is
 * attached.
 */
#include "app/print/PrintPreviewController.h"

#include "app/help/HelpTopicFor.h"
#include "app/print/PrintPreviewAdjustables.h"
#include "app/print/PrintPreviewHitTest.h"
#include "core/text/L10n.h"

#include <algorithm>
#include <cmath>

namespace {

// A printer paper whose shorter side is below this is shown on A4 by default: for 100 × 148 mm,
// min 100 < 120 gives A4.
constexpr double smallPaperMM = 120;

}  // namespace

// An explicit useA4 always wins; only nullopt falls back to the paper-size test.
PrintPreviewController::PrintPreviewController(PrintDocument document, PrintPaper printerPaper,
                                               std::optional<bool> useA4)
    : doc(std::move(document)),
      printerPaper(printerPaper),
      useA4(useA4.value_or(std::min(printerPaper.widthMM, printerPaper.heightMM) < smallPaperMM)) {}

bool PrintPreviewController::canStepAdjustable(const std::string& key, int direction) const {
    return PrintPreview::adjustable(key).canStep(doc.settings, direction);
}

// Adds one step in the given direction, then with() clamps it. For a margin with step 1, 10
// stepped down gives 9. A key that is not a margin's resolves to the scale.
void PrintPreviewController::stepAdjustable(const std::string& key, int direction) {
    const PrintPreview::Adjustable& adjusted = PrintPreview::adjustable(key);
    applySettings(adjusted.with(doc.settings, adjusted.of(doc.settings) + direction * adjusted.step));
}

double PrintPreviewController::adjustableValue(const std::string& key) const {
    return PrintPreview::adjustable(key).of(doc.settings);
}

// with() turns a NaN into the range's upper end and holds every other value inside the range.
void PrintPreviewController::setAdjustableValue(const std::string& key, double value) {
    applySettings(PrintPreview::adjustable(key).with(doc.settings, value));
}

// No repaint here: the command row's `then` repaints. A step that with() clamps back to the same
// value ends at the equality test, so the owner is not told of a non-change.
void PrintPreviewController::applySettings(const PrintSettings& settings) {
    if (settings == doc.settings) return;
    doc.settings = settings;
    // Clamped before reporting, because the page count may shrink, for example when the table is
    // dropped.
    clampPage();
    reportSettings();
}

// The chart memo is cleared because the new document's records may lie at the old one's addresses.
// The title is set and a repaint asked whether or not a document came.
void PrintPreviewController::update(const std::optional<PrintDocument>& document) {
    if (document) {
        doc = *document;
        chartColumns_ = {};
        clampPage();
    }
    if (host_ != nullptr) host_->setTitle(L10n::tr(StringKey::windowPreview));
    repaint();
}

std::optional<std::string> PrintPreviewController::hitTest(double x, double y, double W, double H) const {
    return PrintPreview::hitTest(x, y, W, H, *this);
}

std::optional<std::string> PrintPreviewController::captionButton(double x, double y, double W, double H) const {
    return PrintPreview::captionButtonAt(x, y, W, H, *this);
}

void PrintPreviewController::toggleChart() {
    toggle(&PrintSettings::includeChart);
}
void PrintPreviewController::toggleTable() {
    toggle(&PrintSettings::includeTable);
}
void PrintPreviewController::toggleHeader() {
    toggle(&PrintSettings::showHeader);
}
void PrintPreviewController::togglePageNumber() {
    toggle(&PrintSettings::showPageNumber);
}

// Copies, flips and applies, so that a toggle takes the same compare, clamp and report path as
// every other settings change.
void PrintPreviewController::toggle(bool PrintSettings::*flag) {
    PrintSettings settings = doc.settings;
    settings.*flag = !(settings.*flag);
    applySettings(settings);
}

void PrintPreviewController::setLandscape(bool landscape) {
    PrintSettings settings = doc.settings;
    settings.landscape = landscape;
    applySettings(settings);
}

// useA4 is not part of the settings, so it bypasses applySettings and is reported even when
// unchanged.
void PrintPreviewController::choosePaper(bool a4) {
    useA4 = a4;
    clampPage();
    reportSettings();
}

void PrintPreviewController::previousPage() {
    page = std::max<std::int64_t>(page - 1, 0);
}

// Held at the last page; the page:next row's condition already keeps this from running there.
void PrintPreviewController::nextPage() {
    page = std::min(page + 1, pageCount() - 1);
}

// The owner is told before close(), while the window still exists.
void PrintPreviewController::printAndClose() {
    if (const auto told = owner.lock()) told->previewPrintRequested(doc.settings);
    close();
}

void PrintPreviewController::requestHelp() {
    if (const auto told = owner.lock()) told->helpRequested(HelpTopicFor::printPreview);
}

// Without a host the size is 0 × 0. A repaint happens only when the hovered id changes, so moving
// within one control costs nothing.
void PrintPreviewController::mouseMove(double x, double y) {
    const auto [W, H] = host_ != nullptr ? host_->windowSize() : std::pair<double, double>{0, 0};
    std::optional<std::string> id = hitTest(x, y, W, H);
    if (id == hovered) return;
    hovered = std::move(id);
    repaint();
}

void PrintPreviewController::mouseLeave() {
    if (!hovered) return;
    hovered.reset();
    repaint();
}

// A positive notch count moves back: 1.0 goes from page 3 to page 2, and 0.4 rounds to 0 and
// changes nothing.
void PrintPreviewController::mouseWheel(double notches) {
    const auto n = static_cast<std::int64_t>(std::round(notches));
    showPage(page - n);
}

// closed_ keeps previewClosed to one call, even if close() and the system's destruction both
// arrive here.
void PrintPreviewController::windowDestroyed() {
    if (closed_) return;
    closed_ = true;
    if (const auto told = owner.lock()) told->previewClosed();
}

void PrintPreviewController::reportSettings() {
    if (const auto told = owner.lock()) told->previewSettingsChanged(doc.settings, useA4);
}

void PrintPreviewController::clampPage() {
    page = std::clamp<std::int64_t>(page, 0, pageCount() - 1);
}

void PrintPreviewController::showPage(std::int64_t newPage) {
    newPage = std::clamp<std::int64_t>(newPage, 0, pageCount() - 1);
    if (newPage == page) return;
    page = newPage;
    repaint();
}

// With a host the destruction comes back through windowDestroyed; without one it is called
// directly, so the owner is still told.
void PrintPreviewController::close() {
    if (host_ != nullptr)
        host_->destroyWindow();
    else
        windowDestroyed();
}

void PrintPreviewController::repaint() {
    if (host_ != nullptr) host_->repaint();
}
