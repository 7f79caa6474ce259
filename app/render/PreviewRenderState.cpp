#include "app/render/PreviewRenderState.h"

#include "app/main/CommandLine.h"
#include "app/print/PrintDocumentBuilder.h"
#include "app/record/RecordViewSelection.h"
#include "core/meter/MemoryGroup.h"
#include "localtime/LocalTime.h"
#include "serial/SimulatedMeter.h"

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

double downloadInstant() {
    const DateComponents at{2026, 11, 19, 15, 42, 8, 0};
    return LocalTime::calendar().date(at).value_or(0);
}

// A line, a box and a text mark over the chart's time and value span.
std::vector<ChartAnnotation> sampleMarks(const SoundChartModel& chart) {
    const double T = chart.secondsAt(chart.count() - 1);
    const ValueRange range = chart.valueOverride.value_or(chart.autoValueRange());
    const double lo = range.lo, D = range.hi - range.lo;
    return {
        ChartAnnotation("line", ChartAnnotation::Kind::line, 0.1 * T, lo + 0.2 * D, 0.3 * T, lo + 0.8 * D,
                        0xC81E1E, 2),
        ChartAnnotation("box", ChartAnnotation::Kind::box, 0.44 * T, lo + 0.18 * D, 0.6 * T, lo + 0.88 * D,
                        0x1E64C8, 2),
        ChartAnnotation("text", ChartAnnotation::Kind::text, 0.8 * T, lo + 0.7 * D, 0.8 * T, lo + 0.7 * D,
                        0x1E8C3C, 14, std::string("Construction")),
    };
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

RecordView::Content renderTestPreviewRecord(const Arguments& arguments) {
    RecordView::Content content;
    content.source = RecordView::Source::memory(MeterModel::zvr821, downloadInstant());
    for (const MemoryGroup& group : SimulatedMeter::demoMemory()) {
        SoundDataset dataset = SoundDataset::fromMemoryGroup(group, MeterModel::zvr821);
        SoundChartModel chart = SoundChartModel::fromDataset(dataset);
        content.items.push_back(RecordView::Item{std::move(dataset), std::move(chart), group.index,
                                                 std::nullopt, std::nullopt, std::nullopt, false});
    }
    if (const auto group = integerOption(arguments, "--group"))
        content.selected =
            std::clamp<std::int64_t>(*group - 1, 0, static_cast<std::int64_t>(content.items.size()) - 1);
    if (const auto zoom = parsePairOption(arguments, "--zoom"))
        content.window = TimeWindow(zoom->first, zoom->second);
    if (hasFlag(arguments, "--marks")) {
        const auto chart = RecordView::currentChart(content);
        if (chart && chart->canPlot())
            content.items[static_cast<std::size_t>(content.selected)].dataset.annotations =
                sampleMarks(*chart);
    }
    content.stats = RecordView::visibleStats(content);
    return content;
}

std::unique_ptr<PrintPreviewController> renderTestPreview(const Arguments& arguments) {
    auto document = makePrintDocument(renderTestPreviewRecord(arguments), renderTestPrintSettings(arguments));
    if (!document) return nullptr;
    PrintPaper paper = PrintPaper::a4();
    if (const auto size = parsePairOption(arguments, "--paper")) paper = {size->first, size->second, 0, 0};
    auto preview = std::make_unique<PrintPreviewController>(
        std::move(*document), paper, hasFlag(arguments, "--a4") ? std::optional(true) : std::nullopt);
    if (const auto page = integerOption(arguments, "--page"))
        preview->page = std::clamp<std::int64_t>(*page - 1, 0, preview->pageCount() - 1);
    preview->hovered = CommandLine::optionValue(arguments, "--hover");
    return preview;
}

}  // namespace RenderTest
