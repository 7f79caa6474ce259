#include "app/render/PreviewRenderState.h"

#include "app/main/CommandLine.h"
#include "app/print/PrintDocumentBuilder.h"
#include "app/record/RecordWindowState.h"
#include "app/render/RecordViewRenderState.h"

#include <algorithm>

namespace RenderTest {

namespace {

std::optional<double> numberOption(const Arguments& arguments, std::string_view name) {
    const auto value = CommandLine::optionValue(arguments, name);
    if (!value) return std::nullopt;
    return CommandLine::readNumber(*value);
}

std::optional<std::int64_t> integerOption(const Arguments& arguments, std::string_view name) {
    const auto value = CommandLine::optionValue(arguments, name);
    if (!value) return std::nullopt;
    return CommandLine::readInteger(*value);
}

}  // namespace

PrintSettings renderTestPrintSettings(const Arguments& arguments) {
    PrintSettings settings;
    settings.landscape = hasFlag(arguments, "--landscape");
    if (const auto scale = numberOption(arguments, "--scale")) settings.scale = *scale / 100;
    settings.includeChart = !hasFlag(arguments, "--no-chart");
    settings.includeTable = !hasFlag(arguments, "--no-table");
    settings.showHeader = !hasFlag(arguments, "--no-header");
    settings.showPageNumber = !hasFlag(arguments, "--no-pageno");
    return settings;
}

std::unique_ptr<PrintPreviewController> renderTestPreview(const Arguments& arguments) {
    // The hidden record window holds the whole record content the options
    // describe and prints from that state alone, so the window itself (which
    // would need a system window's host) is not made.
    RecordWindowState hiddenWindow;
    hiddenWindow.content = renderTestRecordContent(arguments);
    auto document = makePrintDocument(hiddenWindow, renderTestPrintSettings(arguments));
    if (!document) return nullptr;
    PrintPaper paper = PrintPaper::a4();
    if (const auto size = parsePairOption(arguments, "--paper")) paper = {size->first, size->second, 0, 0};
    // A bad option like a size that cannot be drawn: the run fails before any drawing.
    if (!document->canLayOut(paper)) return nullptr;
    auto preview = std::make_unique<PrintPreviewController>(
        std::move(*document), paper, hasFlag(arguments, "--a4") ? std::optional(true) : std::nullopt);
    if (const auto page = integerOption(arguments, "--page")) {
        // Subtracting from the smallest 64-bit number would overflow; clamp first.
        const std::int64_t shown = std::max<std::int64_t>(*page, 0) - 1;
        preview->page = std::clamp<std::int64_t>(shown, 0, preview->pageCount() - 1);
    }
    preview->hovered = CommandLine::optionValue(arguments, "--hover");
    return preview;
}

}  // namespace RenderTest
