#include "app/print/PrintPreviewController.h"

#include "app/print/PrintPreviewLayout.h"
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

bool PrintPreviewController::isEnabled(const std::string& id) const {
    if (id.starts_with("m-:")) {
        const std::string key = id.substr(3);
        return adjustableValue(key) > (isScaleKey(key) ? 0.500000001 : 3.000000001);
    }
    if (id.starts_with("m+:")) {
        const std::string key = id.substr(3);
        return adjustableValue(key) < (isScaleKey(key) ? 1.499999999 : 49.999999999);
    }
    if (id.starts_with("mv:")) return false;
    if (id == "page:prev") return page > 0;
    if (id == "page:next") return page < pageCount() - 1;
    if (id == "do:print") return doc.settings.hasContent();
    return true;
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
        clampPage();
    }
    if (host_ != nullptr) host_->setTitle(L10n::tr(StringKey::windowPreview));
    repaint();
}

std::optional<std::string> PrintPreviewController::hitTest(double x, double y, double W, double H) const {
    if (PrintPreview::closeButtonRect(W).contains(x, y)) return "win:close";
    for (const auto& regions : {PrintPreview::controlLayout(W), PrintPreview::bottomButtons(W, H)}) {
        if (const auto* region = regionAt(regions, x, y)) {
            if (isEnabled(region->id)) return region->id;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> PrintPreviewController::captionButton(double x, double y, double W) const {
    if (PrintPreview::closeButtonRect(W).contains(x, y)) return "close";
    return std::nullopt;
}

void PrintPreviewController::mouseDown(double x, double y) {
    const auto [W, H] = host_ != nullptr ? host_->windowSize() : std::pair<double, double>{0, 0};
    const std::optional<std::string> id = hitTest(x, y, W, H);
    if (!id) return;
    PrintSettings settings = doc.settings;
    if (*id == "chk:chart" || *id == "chk:table" || *id == "chk:header" || *id == "chk:pageno") {
        bool& flag = *id == "chk:chart"    ? settings.includeChart
                     : *id == "chk:table"  ? settings.includeTable
                     : *id == "chk:header" ? settings.showHeader
                                           : settings.showPageNumber;
        flag = !flag;
        applySettings(settings);
    } else if (*id == "dir:portrait" || *id == "dir:landscape") {
        settings.landscape = *id == "dir:landscape";
        applySettings(settings);
    } else if (*id == "paper:printer" || *id == "paper:a4") {
        useA4 = *id == "paper:a4";
        clampPage();
        reportSettings();
    } else if (*id == "page:prev") {
        page = std::max<std::int64_t>(page - 1, 0);
    } else if (*id == "page:next") {
        page = std::min(page + 1, pageCount() - 1);
    } else if (*id == "do:print") {
        if (const auto told = owner.lock()) told->previewPrintRequested(doc.settings);
        close();
        return;
    } else if (*id == "do:close" || *id == "win:close") {
        close();
        return;
    } else if (id->starts_with("m-:") || id->starts_with("m+:")) {
        const std::string key = id->substr(3);
        const double step = isScaleKey(key) ? PrintSettings::scaleStep : 1;
        setAdjustableValue(key, adjustableValue(key) + (id->starts_with("m+:") ? step : -step));
    }
    repaint();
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

void PrintPreviewController::keyDown(int virtualKey) {
    switch (virtualKey) {
        case keyEscape:
            close();
            break;
        case keyPageUp:
        case keyLeft:
            page = std::max<std::int64_t>(page - 1, 0);
            repaint();
            break;
        case keyPageDown:
        case keyRight:
            page = std::min(page + 1, pageCount() - 1);
            repaint();
            break;
        case keyF1:
            if (const auto told = owner.lock()) told->helpRequested(HelpTopic::print);
            break;
        default:
            break;
    }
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
