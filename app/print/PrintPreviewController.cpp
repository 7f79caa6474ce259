#include "app/print/PrintPreviewController.h"

#include "app/print/PrintPreviewHitTest.h"
#include "core/text/L10n.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double smallPaperMM = 120;

bool isScaleKey(const std::string& key) {
    return key != "top" && key != "left" && key != "right" && key != "bottom";
}

}  // namespace

PrintPreviewController::PrintPreviewController(PrintDocument document, PrintPaper printerPaper,
                                               std::optional<bool> useA4)
    : doc(std::move(document)),
      printerPaper(printerPaper),
      useA4(useA4.value_or(std::min(printerPaper.widthMM, printerPaper.heightMM) < smallPaperMM)) {}

bool PrintPreviewController::canStepAdjustable(const std::string& key, int direction) const {
    if (direction < 0) return adjustableValue(key) > (isScaleKey(key) ? 0.500000001 : 3.000000001);
    return adjustableValue(key) < (isScaleKey(key) ? 1.499999999 : 49.999999999);
}

void PrintPreviewController::stepAdjustable(const std::string& key, int direction) {
    const double step = isScaleKey(key) ? PrintSettings::scaleStep : 1;
    setAdjustableValue(key, adjustableValue(key) + direction * step);
}

double PrintPreviewController::adjustableValue(const std::string& key) const {
    const PrintSettings& s = doc.settings;
    if (key == "top") return s.marginTop;
    if (key == "left") return s.marginLeft;
    if (key == "right") return s.marginRight;
    if (key == "bottom") return s.marginBottom;
    return s.scale;
}

void PrintPreviewController::setAdjustableValue(const std::string& key, double value) {
    const PrintSettings::Range range =
        isScaleKey(key) ? PrintSettings::scaleRange : PrintSettings::marginRange;
    double v = value;
    if (std::isnan(v) || v > range.upper) v = range.upper;
    if (v <= range.lower) v = range.lower;
    PrintSettings settings = doc.settings;
    if (key == "top")
        settings.marginTop = v;
    else if (key == "left")
        settings.marginLeft = v;
    else if (key == "right")
        settings.marginRight = v;
    else if (key == "bottom")
        settings.marginBottom = v;
    else
        settings.scale = std::round(v / PrintSettings::scaleStep) * PrintSettings::scaleStep;
    applySettings(settings);
}

void PrintPreviewController::applySettings(const PrintSettings& settings) {
    if (settings == doc.settings) return;
    doc.settings = settings;
    clampPage();
    reportSettings();
}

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

void PrintPreviewController::choosePaper(bool a4) {
    useA4 = a4;
    clampPage();
    reportSettings();
}

void PrintPreviewController::previousPage() {
    page = std::max<std::int64_t>(page - 1, 0);
}

void PrintPreviewController::nextPage() {
    page = std::min(page + 1, pageCount() - 1);
}

void PrintPreviewController::printAndClose() {
    if (const auto told = owner.lock()) told->previewPrintRequested(doc.settings);
    close();
}

void PrintPreviewController::requestHelp() {
    if (const auto told = owner.lock()) told->helpRequested(HelpTopic::print);
}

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

void PrintPreviewController::mouseWheel(double notches) {
    const auto n = static_cast<std::int64_t>(std::round(notches));
    showPage(page - n);
}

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

void PrintPreviewController::close() {
    if (host_ != nullptr)
        host_->destroyWindow();
    else
        windowDestroyed();
}

void PrintPreviewController::repaint() {
    if (host_ != nullptr) host_->repaint();
}
