/*
 * Fakes a record window's content for the render test through renderTestRecordContent, which first
 * picks a source. --live builds two synthetic live segments, --file builds a saved record from the
 * first memory group, and otherwise every memory group becomes an item. View options (selected
 * group, zoom, value range, cursor, scroll, highlights, overlay) are applied next. Marks come
 * last, because they are placed from the selected item's chart as those options leave it. A group
 * that fails to convert is counted as skipped rather than stopping the build.
 */
#include "app/render/RecordViewRenderState.h"

#include "app/main/CommandLine.h"
#include "app/record/RecordViewSelection.h"
#include "app/render/MainViewRenderState.h"
#include "core/meter/DeviceDateTime.h"
#include "core/text/L10n.h"
#include "localtime/LocalTime.h"
#include "serial/SimulatedMeter.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace RenderTest {

// record adds an undoable step and undo turns it into a redoable one. With both flags, two steps
// are recorded and one undone, leaving one of each.
AnnotationHistory historyThatCan(bool undo, bool redo) {
    AnnotationHistory history(ChartEditing::historyLimit);
    if (undo) history.record({});
    if (redo) {
        history.record({});
        history.undo({});
    }
    return history;
}

namespace {

using RecordView::Content;
using RecordView::Item;

using RecordView::Source;

constexpr MeterModel renderModel = MeterModel::zvr821;

std::optional<std::string> value(const Arguments& arguments, std::string_view name) {
    return CommandLine::optionValue(arguments, name);
}

std::optional<std::int64_t> wholeNumber(const Arguments& arguments, std::string_view name) {
    const auto text = value(arguments, name);
    return text ? CommandLine::readInteger(*text) : std::nullopt;
}

// A wall-clock time of 2026-11-19 in the local zone.
double localTime(int hour, int minute, int second) {
    // A date the zone cannot make gives 0.
    const DeviceDateTime wallClock{2026, 11, 19, hour, minute, second};
    return wallClock.date(LocalTime::currentZone()).value_or(0);
}

Item makeItem(SoundDataset dataset) { return Item(std::move(dataset)); }

void buildMemoryRecord(Content& content, const std::vector<MemoryGroup>& groups) {
    for (const MemoryGroup& group : groups) {
        // The demo groups' dates are valid; a group that still fails is left out, as a download leaves it.
        try {
            Item item = makeItem(SoundDataset::fromMemoryGroup(group, renderModel));
            item.groupIndex = group.index;
            content.items.push_back(std::move(item));
        } catch (const std::exception&) {
            ++content.skipped;
        }
    }
    // The memory source carries a fixed download time of 15:42:08 on the same day.
    content.source = Source::memory(renderModel, localTime(15, 42, 8));
}

SoundDataset liveSegment(double start, const std::vector<std::optional<double>>& levels, std::size_t from,
                         std::size_t to, double offset, FrequencyWeighting weighting,
                         std::optional<std::size_t> gapFrom = std::nullopt, std::size_t gapTo = 0) {
    std::vector<SoundRecord> records;
    for (std::size_t k = from; k < to && k < levels.size(); ++k) {
        if (gapFrom && k >= *gapFrom && k < gapTo) continue;
        // Sample k lies k seconds after start, plus 0, 4 or 8 ms by k modulo 3: k = 4 gives start
        // + 4.004.
        const double time = start + static_cast<double>(k) + 0.004 * static_cast<double>(k % 3);
        // A missing level stays missing, and the offset lifts the others.
        const std::optional<double> level = levels[k] ? std::optional(*levels[k] + offset) : std::nullopt;
        records.emplace_back(time, level);
    }
    return SoundDataset(renderModel, DatasetSource::live, LocalTime::currentZone().identifier(), std::nullopt,
                        1.0, weighting, TimeWeighting::fast, LevelRange::med, std::move(records), "", "");
}

void buildLiveRecord(Content& content, const Arguments& arguments) {
    const double start = localTime(14, 0, 0);
    const auto levels = syntheticTrend(900);
    // The first segment holds samples 0 to 599, A-weighted, and loses 300 to 359. The second
    // continues at 600 to 899 with levels 9 higher and C weighting, so both segments share one
    // time base.
    Item first = makeItem(liveSegment(start, levels, 0, 600, 0, FrequencyWeighting::a, 300, 360));
    first.segmentIndex = 1;
    Item second = makeItem(liveSegment(start, levels, 600, 900, 9, FrequencyWeighting::c));
    second.segmentIndex = 2;
    if (hasFlag(arguments, "--saved")) first.savedPath = "D:\\x.rvq";
    content.items.push_back(std::move(first));
    content.items.push_back(std::move(second));
    content.source = Source::live(renderModel, start);
    if (value(arguments, "--overlay") == "close") content.overlay = RecordView::Overlay::confirmClose();
}

SignedJSON::Verification verificationOption(const Arguments& arguments) {
    const auto sig = value(arguments, "--sig");
    if (sig == "failed") return SignedJSON::Verification::failed;
    if (sig == "missing") return SignedJSON::Verification::missing;
    // Any --sig value other than "failed" or "missing", or none at all, gives a valid signature.
    return SignedJSON::Verification::valid;
}

void buildFileRecord(Content& content, const std::vector<MemoryGroup>& groups, const Arguments& arguments) {
    const std::string folder = "C:\\Users\\Public\\Documents\\";
    std::string path = folder;
    // Only the first group is read. With no groups, or a failed conversion, the path is the folder
    // alone and no item is added.
    if (!groups.empty()) {
        try {
            Item item = makeItem(SoundDataset::fromMemoryGroup(groups.front(), renderModel));
            // A name of the user's own, as long as a site's and a date's, shows how the titles cut it.
            const std::string fileName =
                value(arguments, "--file-name").value_or(item.dataset.suggestedFileName() + ".rvq");
            path = folder + fileName;
            item.fileName = fileName;
            item.savedPath = path;
            content.items.push_back(std::move(item));
        } catch (const std::exception&) {
            ++content.skipped;
        }
    }
    content.source = Source::file(path, verificationOption(arguments));
}

// A zoom held to the record and never narrower than the chart's smallest
// window, so no formula divides by a zero span.
TimeWindow heldWindow(double a, double b) {
    double lo = std::clamp(std::min(a, b), 0.0, 1.0);
    double hi = std::clamp(std::max(a, b), 0.0, 1.0);
    // Bounds are clamped to 0..1 and ordered. A span below minSpan is widened upward from lo,
    // moved back so it ends by 1: (0.5, 0.5) gives 0.5 to 0.5 + minSpan, and (1, 1) gives 1 −
    // minSpan to 1.
    if (hi - lo < TimeWindow::minSpan) {
        lo = std::min(lo, 1 - TimeWindow::minSpan);
        hi = lo + TimeWindow::minSpan;
    }
    return {lo, hi};
}

void applyViewOptions(Content& content, const Arguments& arguments) {
    // The group is 1-based and clamped to the items: with three items, --group 5 selects index 2
    // and --group 0 selects index 0.
    if (const auto group = wholeNumber(arguments, "--group"); group && !content.items.empty()) {
        const auto last = static_cast<std::int64_t>(content.items.size()) - 1;
        // Subtracting from the smallest 64-bit number would overflow; clamp first.
        content.selected = std::clamp<std::int64_t>(std::max<std::int64_t>(*group, 0) - 1, 0, last);
    }
    if (const auto zoom = parsePairOption(arguments, "--zoom"))
        content.window = heldWindow(zoom->first, zoom->second);
    if (const auto range = parsePairOption(arguments, "--value-range"))
        content.valueOverride = ValueRange{range->first, range->second};
    // Cursor and hover are stored unclamped, possibly outside the chart.
    if (const auto cursor = wholeNumber(arguments, "--cursor")) content.cursor = *cursor;
    if (const auto hover = wholeNumber(arguments, "--hover-index")) content.hoverIndex = *hover;
    if (const auto band = parsePairOption(arguments, "--band")) content.band = *band;
    if (const auto top = wholeNumber(arguments, "--table-top"))
        content.tableTop = std::max<std::int64_t>(*top, 0);
    if (const auto top = wholeNumber(arguments, "--list-top"))
        content.listTop = std::max<std::int64_t>(*top, 0);
    if (auto hovered = value(arguments, "--hover")) content.hovered = std::move(*hovered);
    if (auto pressed = value(arguments, "--pressed")) content.pressed = std::move(*pressed);
    if (auto note = value(arguments, "--note")) content.note = std::move(*note);
    if (value(arguments, "--overlay") == "save-failed")
        content.overlay = RecordView::Overlay::message(
            L10n::tr(StringKey::messageSaveFailedTitle),
            L10n::tr(StringKey::messageSaveFailedBody, {"D:\\record.rvq", "You don't have permission."}));
}

bool uiLanguageIsChinese() {
    const auto code = L10n::shared().currentCode();
    // Any UI language code starting with "zh" counts.
    return code && code->starts_with("zh");
}

}  // namespace

std::optional<std::uint32_t> readHexColor(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    // An optional leading '+' is dropped; an empty text, or nothing after the '+', gives none.
    if (text.empty()) return std::nullopt;
    std::uint64_t color = 0;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        color = color * 16 + static_cast<std::uint64_t>(digit);
        // Stopping once the value passes 32 bits keeps the 64-bit accumulator from overflowing,
        // however long the text. "FF8000" gives 0xFF8000, nine non-zero digits give none, and
        // leading zeros are allowed.
        if (color > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(color);
}

std::vector<MemoryGroup> renderTestGroups(const Arguments& arguments) {
    std::vector<MemoryGroup> demo = SimulatedMeter::demoMemory();
    const auto wanted = wholeNumber(arguments, "--groups");
    // --groups only adds groups: a count at or below the demo's size, or none, returns the demo
    // whole.
    if (!wanted || demo.empty() || *wanted <= static_cast<std::int64_t>(demo.size())) return demo;
    const std::int64_t count = std::min(*wanted, maxRenderGroups);
    std::vector<MemoryGroup> groups;
    groups.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = 1; k <= count; ++k) {
        // Copies cycle through the demo and are renumbered from 1, up to maxRenderGroups. With
        // three demo groups, --groups 5 gives copies of 1, 2, 3, 1, 2 as groups 1 to 5.
        MemoryGroup group = demo[static_cast<std::size_t>(k - 1) % demo.size()];
        group.index = static_cast<int>(k);
        groups.push_back(std::move(group));
    }
    return groups;
}

void renderTestMarks(Content& content, const Arguments& arguments) {
    if (const auto tool = value(arguments, "--tool"))
        if (const auto parsed = RecordView::toolFromRaw(*tool)) content.tool = *parsed;
    if (const auto width = value(arguments, "--mark-width"))
        if (const auto parsed = CommandLine::readNumber(*width)) content.markWidth = *parsed;
    if (const auto color = value(arguments, "--mark-color"))
        if (const auto parsed = readHexColor(*color)) content.markColor = *parsed;
    // The colour panel's HSV comes from the mark colour already set by --mark-color.
    if (hasFlag(arguments, "--color-panel")) {
        content.colorPanelOpen = true;
        content.hsv = HSVColor::hsv(content.markColor);
    }
    content.history = historyThatCan(hasFlag(arguments, "--can-undo"), hasFlag(arguments, "--can-redo"));

    const std::optional<SoundChartView> chart = RecordView::currentChart(content);
    // Marks are placed within the chart's time span, so no chart, or one of fewer than two
    // samples, gets none.
    if (!chart || chart->count() < 2) return;
    Item& item = content.items[static_cast<std::size_t>(content.selected)];
    const double T = chart->secondsAt(chart->count() - 1);
    const ValueRange range = chart->valueOverride ? *chart->valueOverride : chart->autoValueRange();
    // Marks sit at fractions of the last sample's time T and of the value range, which
    // --value-range overrides. With a range of 40 to 90, the line runs from 0.1 T at 50 to 0.3 T
    // at 80.
    const double lo = range.lo, D = range.hi - range.lo;

    if (hasFlag(arguments, "--marks")) {
        const std::string text =
            value(arguments, "--mark-text").value_or(uiLanguageIsChinese() ? "施工時段" : "Construction");
        using Kind = ChartAnnotation::Kind;
        item.dataset.annotations = {
            ChartAnnotation("line", Kind::line, 0.1 * T, lo + 0.2 * D, 0.3 * T, lo + 0.8 * D, 0xC81E1E, 2),
            ChartAnnotation("box", Kind::box, 0.44 * T, lo + 0.18 * D, 0.6 * T, lo + 0.88 * D, 0x1E64C8, 2),
            ChartAnnotation("text", Kind::text, 0.8 * T, lo + 0.7 * D, 0.8 * T, lo + 0.7 * D, 0x1E8C3C, 14,
                            text),
        };
    }
    if (hasFlag(arguments, "--marks-dirty")) item.marksDirty = true;
    if (auto selected = value(arguments, "--select-mark")) content.selectedMark = std::move(*selected);
    if (const auto edit = value(arguments, "--edit-text")) {
        auto& marks = item.dataset.annotations;
        const auto mark =
            std::find_if(marks.begin(), marks.end(), [](const auto& m) { return m.id == "text"; });
        // Editing needs the mark with id "text", which only --marks creates here; without it,
        // --edit-text does nothing.
        if (mark != marks.end()) {
            mark->text = *edit;
            content.selectedMark = "text";
            content.editing = RecordView::TextEdit{
                "text", *edit, value(arguments, "--composition").value_or(""), std::nullopt};
        }
    }
    const auto draft = value(arguments, "--draft");
    // Drafts take the current mark colour and width, after --mark-color and --mark-width have
    // applied.
    if (draft == "box" || draft == "line")
        content.draft = ChartAnnotation(
            draft == "box" ? ChartAnnotation::Kind::box : ChartAnnotation::Kind::line, 0.66 * T, lo + 0.3 * D,
            0.74 * T, lo + 0.55 * D, content.markColor, content.markWidth);
}

Content renderTestRecordContent(const Arguments& arguments) {
    const std::vector<MemoryGroup> groups = renderTestGroups(arguments);
    Content content;
    // --live wins over --file when both are given.
    if (hasFlag(arguments, "--live")) {
        buildLiveRecord(content, arguments);
    } else if (hasFlag(arguments, "--file")) {
        buildFileRecord(content, groups, arguments);
    } else {
        buildMemoryRecord(content, groups);
    }
    // View options come before marks, since the marks read the selected item and value range that
    // these set.
    applyViewOptions(content, arguments);
    renderTestMarks(content, arguments);
    return content;
}

}  // namespace RenderTest
