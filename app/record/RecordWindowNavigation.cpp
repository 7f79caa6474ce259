// Zoom, pan and scroll of the record window, its drags and the table cursor.
#include "app/record/RecordWindowController.h"

#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"

#include <algorithm>
#include <cmath>

namespace {

// Wheel zoom factors per notch, raised to the power of the notch count. Two notches forward give
// 0.8² = 0.64 of the span, and one notch each way gives 0.8 × 1.25 = 1, the span it started with.
constexpr double wheelZoomIn = 0.8;
constexpr double wheelZoomOut = 1.25;
// With Shift held, each notch pans by a fifth of the visible span.
constexpr double wheelPanPerNotch = 0.2;
constexpr double tableRowsPerNotch = 3;
// Pixels a chart press must travel sideways before it becomes a band.
constexpr double bandThreshold = 4;
// The exponent per pixel of a value-axis drag. Dragging 100 px down multiplies the range by
// exp(0.6), about 1.82.
constexpr double valueAxisRate = 0.006;
constexpr double smallestValueRange = 0.5;

// Keys for the per-target wheel remainder. wheelTarget_ starts at -1, so the first wheel turn
// always starts afresh.
enum WheelTarget { tableTarget = 0, listTarget = 1 };

// The drags that annotation editing owns (move, resize, create, colour).
bool isEditingDrag(const RecordWindowDrag::Drag& drag) {
    using namespace RecordWindowDrag;
    // Any drag kind that is not one of these five navigation kinds counts as an editing drag.
    return !std::holds_alternative<None>(drag) && !std::holds_alternative<Chart>(drag) &&
           !std::holds_alternative<Thumb>(drag) && !std::holds_alternative<TimePan>(drag) &&
           !std::holds_alternative<ValueAxis>(drag);
}

}  // namespace

double RecordWindowController::minimumSpan(std::size_t pointCount) {
    // Ten intervals as a share of the full window: 101 points give 10/100 = 0.1. Below 11 points
    // the minimum is the whole window, so zooming in cannot narrow it.
    if (pointCount >= 11) return 10.0 / static_cast<double>(pointCount - 1);
    return 1;
}

Rect RecordWindowController::plotRect() const {
    const auto [width, height] = host_.viewSize();
    // Depends only on the client size, so without a window it comes from a zero-sized layout.
    return RecordView::plotRect(RecordView::layout(width, height).chart);
}

std::optional<ChartGeometry> RecordWindowController::chartGeometry() const {
    const auto chart = RecordView::currentChart(state_.content, &caches_);
    if (!chart) return std::nullopt;
    const Rect plot = plotRect();
    return chart->geometry(plot.x, plot.y, plot.w, plot.h);
}

std::optional<std::int64_t> RecordWindowController::sampleIndex(double x) const {
    const auto chart = RecordView::currentChart(state_.content, &caches_);
    if (!chart) return std::nullopt;
    const Rect plot = plotRect();
    const ChartGeometry geometry = chart->geometry(plot.x, plot.y, plot.w, plot.h);
    const double total = geometry.totalSeconds;
    // Maps x linearly onto seconds, without clamping to the plot. With 100 s in total, a window
    // starting at 0.2 with span 0.5, and a plot at x 50 that is 400 px wide, x 250 gives 20 + 200
    // × 50 / 400 = 45 s. A zero-width plot gives the window's start.
    const double t = plot.w > 0
                         ? total * geometry.window.lo + (x - plot.x) * total * geometry.window.span() / plot.w
                         : total * geometry.window.lo;
    const auto index = chart->nearestIndex(t);
    if (!index) return std::nullopt;
    return static_cast<std::int64_t>(*index);
}

void RecordWindowController::zoom(double factor) {
    const TimeWindow current = state_.content.window;
    const double minimum = minimumSpan(RecordView::selectedChartCount(state_.content));
    TimeWindow w = current.zoomed(0.5, factor);
    // A zoom that would go below the minimum is redone so that it lands exactly on the minimum
    // span, around the same centre. An empty window is left as zoomed.
    if (w.span() < minimum && current.span() > 0) w = current.zoomed(0.5, minimum / current.span());
    state_.content.window = w;
}

void RecordWindowController::zoomReset() {
    // A full reset also drops the manual value range, not only the time window.
    state_.content.valueOverride.reset();
    state_.content.window = TimeWindow::full;
}

std::int64_t RecordWindowController::tablePage() const {
    const auto [width, height] = host_.viewSize();
    // Subtracts 62 px from the table height, divides by the row height and rounds down. A 302 px
    // table with 24 px rows gives trunc(240/24) = 10, and a page is never smaller than one row.
    const double rows =
        std::trunc((RecordView::layout(width, height).table.h - 62) / RecordView::tableRowHeight);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(rows));
}

void RecordWindowController::setTableCursor(std::optional<std::int64_t> index) {
    auto& content = state_.content;
    content.cursor = index;
    // Clearing the cursor leaves the scroll position where it is.
    if (!index) return;
    const std::int64_t page = tablePage();
    // Scrolls as little as possible to bring the cursor into the page, then keeps the top within
    // the table's scroll range.
    if (*index < content.tableTop) content.tableTop = *index;
    if (*index >= content.tableTop + page) content.tableTop = *index - page + 1;
    const auto [width, height] = host_.viewSize();
    content.tableTop =
        std::clamp<std::int64_t>(content.tableTop, 0, RecordView::maxTableTop(width, height, content));
}

void RecordWindowController::moveTableCursorByKey(std::int32_t key) {
    const RecordView::Item* item = RecordView::selectedItem(state_.content);
    // Expects a selected item; it is dereferenced without a check.
    const auto n = static_cast<std::int64_t>(item->dataset.records.size());
    // Without a cursor, moves start from the top visible row.
    const std::int64_t base = state_.content.cursor.value_or(state_.content.tableTop);
    const std::int64_t page = tablePage();
    std::int64_t target = base;
    switch (key) {
        case Keys::pageUp:
            target = std::max<std::int64_t>(base - page, 0);
            break;
        case Keys::pageDown:
            target = std::min(base + page, n - 1);
            break;
        case Keys::home:
            target = 0;
            break;
        case Keys::end:
            target = n - 1;
            break;
        case Keys::up:
            target = std::max<std::int64_t>(base - 1, 0);
            break;
        case Keys::down:
            target = std::min(base + 1, n - 1);
            break;
        default:
            // Keys the table does not know leave the cursor untouched.
            return;
    }
    setTableCursor(target);
}

void RecordWindowController::panBy(double fraction) {
    const TimeWindow current = state_.content.window;
    // The fraction is of the visible span, not of the whole record.
    state_.content.window = current.panned(fraction * current.span());
}

void RecordWindowController::startTimePan(double x) {
    // Keeps the press x and the window at the press, so each move pans from the start of the drag
    // and errors do not add up.
    state_.drag = RecordWindowDrag::TimePan{x, state_.content.window};
}

void RecordWindowController::pressValueAxis(double y) {
    const auto chart = RecordView::currentChart(state_.content, &caches_);
    if (!chart) return;
    const Rect plot = plotRect();
    const auto anchor = chart->geometry(plot.x, plot.y, plot.w, plot.h).valueForY(y, ChartAxis::left);
    // A y with no value on the left axis starts no drag.
    if (!anchor) return;
    // The drag scales from the range now shown: the manual one if set, otherwise the chart's
    // automatic range.
    const ValueRange start = state_.content.valueOverride.value_or(chart->autoValueRange());
    state_.drag = RecordWindowDrag::ValueAxis{y, *anchor, start};
}

void RecordWindowController::pressThumb(double y) {
    const auto [width, height] = host_.viewSize();
    const auto thumb = RecordView::tableThumbRect(width, height, state_.content);
    if (!thumb) return;
    // Keeps where the thumb was grabbed, so it stays under the pointer at the same offset while
    // dragged.
    state_.drag = RecordWindowDrag::Thumb{y - thumb->y};
}

void RecordWindowController::pressTrack(double y) {
    const auto [width, height] = host_.viewSize();
    const auto thumb = RecordView::tableThumbRect(width, height, state_.content);
    if (!thumb) return;
    auto& top = state_.content.tableTop;
    // A press above the thumb pages up, anything else pages down, and the result is clamped to the
    // scroll range.
    top += y < thumb->y ? -tablePage() : tablePage();
    top = std::clamp<std::int64_t>(top, 0, RecordView::maxTableTop(width, height, state_.content));
}

void RecordWindowController::mouseMove(double x, double y, bool leftButtonDown) {
    using namespace RecordWindowDrag;
    auto& content = state_.content;
    const auto [width, height] = host_.viewSize();

    if (leftButtonDown) {
        // An editing drag that the editor declines falls through past the navigation drags, which
        // it cannot match, to the hover update.
        if (isEditingDrag(state_.drag) && editingDragUpdate(x, y)) {
            host_.repaint();
            return;
        }
        if (auto* band = std::get_if<Chart>(&state_.drag)) {
            // Stays a click until the pointer moves more than 4 px from the press. Once marked as
            // moved, the drag stays a band even if the pointer comes back.
            if (!band->moved && std::abs(x - band->startX) <= bandThreshold) return;
            const Rect plot = plotRect();
            const double startX = band->startX;
            state_.drag = Chart{startX, true};
            // Only the moving end is clamped to the plot; the start stays where the press was.
            content.band = std::pair{startX, std::clamp(x, plot.x, plot.x + plot.w)};
            content.hoverIndex.reset();
            host_.repaint();
            return;
        }
        if (const auto* thumbDrag = std::get_if<Thumb>(&state_.drag)) {
            const auto top = RecordView::tableTopForThumbAt(width, height, content, y - thumbDrag->grabOffset);
            if (!top) return;
            content.tableTop = *top;
            host_.repaint();
            return;
        }
        if (const auto* pan = std::get_if<TimePan>(&state_.drag)) {
            const double span = pan->start.span();
            // Dragging right shows earlier time. On a 400 px plot with span 0.5, a 100 px drag
            // pans by -0.125. The width floor of 1 avoids dividing by zero.
            content.window = pan->start.panned(-(x - pan->startX) / std::max(plotRect().w, 1.0) * span);
            host_.repaint();
            return;
        }
        if (const auto* axis = std::get_if<ValueAxis>(&state_.drag)) {
            // Scales both ends about the value that was grabbed; dragging down widens the range.
            // Starting from 0..10 with the anchor at 5, 100 px down gives about -4.1..14.1. The
            // factor is clamped to 1e-6..1e6.
            const double f = std::clamp(std::exp((y - axis->startY) * valueAxisRate), 1e-6, 1e6);
            double lo = axis->anchor + f * (axis->start.lo - axis->anchor);
            double hi = axis->anchor + f * (axis->start.hi - axis->anchor);
            // Ranges narrower than 0.5 are widened to exactly 0.5 around their centre.
            if (hi - lo < smallestValueRange) {
                const double centre = (lo + hi) / 2;
                lo = centre - smallestValueRange / 2;
                hi = centre + smallestValueRange / 2;
            }
            content.valueOverride = ValueRange{lo, hi};
            host_.repaint();
            return;
        }
    }

    const std::optional<std::string> id = hitTest(x, y);
    // Repaints only when the hovered id or the hovered sample actually changes, so small moves
    // inside a region cost nothing.
    const bool hoveredChanged = id != content.hovered;
    content.hovered = id;
    if (id == "chart") {
        const auto index = sampleIndex(x);
        const bool indexChanged = index != content.hoverIndex;
        content.hoverIndex = index;
        if (indexChanged || hoveredChanged) host_.repaint();
        return;
    }
    const bool hadIndex = content.hoverIndex.has_value();
    content.hoverIndex.reset();
    if (hadIndex || hoveredChanged) host_.repaint();
}

void RecordWindowController::mouseUp(double x, double) {
    using namespace RecordWindowDrag;
    auto& content = state_.content;
    // y is unused. The drag and the band are cleared afterwards on every path, including an
    // editing drag the editor ended itself.
    if (isEditingDrag(state_.drag) && editingDragEnd()) {
        // The editing ended its own drag.
    } else if (const auto* band = std::get_if<Chart>(&state_.drag)) {
        if (!band->moved) {
            // A band that never moved is a click: the table cursor goes to the sample nearest the
            // press, or is cleared when there is none.
            setTableCursor(sampleIndex(band->startX));
        } else if (RecordView::currentChart(content)) {
            const Rect plot = plotRect();
            double from = 0;
            double to = 0;
            if (plot.w > 0) {
                // Both ends become fractions of the plot width. The window then selects that share
                // of itself, so a band over the left half of a window 0.2..0.6 keeps 0.2..0.4.
                from = std::clamp((band->startX - plot.x) / plot.w, 0.0, 1.0);
                to = std::clamp((std::clamp(x, plot.x, plot.x + plot.w) - plot.x) / plot.w, 0.0, 1.0);
            }
            TimeWindow w = content.window.selecting(from, to);
            const double minimum = minimumSpan(RecordView::selectedChartCount(content));
            // A band narrower than the minimum is widened to the minimum around its centre.
            if (w.span() < minimum) {
                const double centre = (w.lo + w.hi) / 2;
                w = TimeWindow{centre - minimum / 2, centre + minimum / 2}.panned(0);
            }
            content.window = w;
        }
    }
    state_.drag = None{};
    content.band.reset();
    host_.repaint();
}

void RecordWindowController::rightMouseDown(double x, double y) {
    auto& content = state_.content;
    // Ignored while a card is shown and when the chart has fewer than two points.
    if (!content.overlay.isNone() || RecordView::selectedChartCount(content) < 2) return;
    const auto [width, height] = host_.viewSize();
    const Rect panel = RecordView::layout(width, height).chart;
    // A right click on the value-axis strip resets only the value range; anywhere else on the
    // chart panel it resets only the time window. Outside the panel nothing happens and nothing is
    // repainted.
    if (RecordView::valueAxisStrip(RecordView::plotRect(panel)).contains(x, y)) {
        content.valueOverride.reset();
    } else if (panel.contains(x, y)) {
        content.window = TimeWindow::full;
        content.band.reset();
    } else {
        return;
    }
    content.hovered = hitTest(x, y);
    host_.repaint();
}

std::int64_t RecordWindowController::wheelSteps(double notches, double stepsPerNotch, int target) {
    // A new target or a turn of direction starts afresh.
    if (target != wheelTarget_ || wheelRemainder_ * notches < 0) wheelRemainder_ = 0;
    wheelTarget_ = target;
    const double total = wheelRemainder_ + notches * stepsPerNotch;
    const double steps = std::trunc(total);
    // Carries the fraction over. With 3 rows per notch, deltas of 0.4 notch give 1.2, which is 1
    // row with 0.2 left, then 1.4, which is 1 row with 0.4 left. trunc rounds toward zero, so both
    // directions behave alike.
    wheelRemainder_ = total - steps;
    return static_cast<std::int64_t>(steps);
}

void RecordWindowController::mouseWheel(double x, double y, double notches) {
    auto& content = state_.content;
    if (!content.overlay.isNone()) return;
    const auto [width, height] = host_.viewSize();
    const RecordView::PanelLayout panels = RecordView::layout(width, height);
    const Rect plot = RecordView::plotRect(panels.chart);

    // The chart takes the wheel only when there are at least two points; otherwise the table and
    // the list are tried.
    if (plot.contains(x, y) && RecordView::selectedChartCount(content) >= 2) {
        const TimeWindow current = content.window;
        if (host_.shiftHeld()) {
            content.window = current.panned(current.span() * notches * -wheelPanPerNotch);
        } else {
            // Forward notches zoom in and backward ones zoom out, anchored at the pointer's
            // fraction across the plot. The same minimum-span rule as zoom applies.
            const double factor = std::pow(notches > 0 ? wheelZoomIn : wheelZoomOut, std::abs(notches));
            const double anchor = plot.w > 0 ? std::clamp((x - plot.x) / plot.w, 0.0, 1.0) : 0;
            const double minimum = minimumSpan(RecordView::selectedChartCount(content));
            TimeWindow w = current.zoomed(anchor, factor);
            if (w.span() < minimum && current.span() > 0)
                w = current.zoomed(anchor, minimum / current.span());
            content.window = w;
        }
        // The sample under a still pointer changes with the window, so the hover index is
        // refreshed.
        content.hoverIndex = sampleIndex(x);
    } else if (panels.table.contains(x, y)) {
        const std::int64_t rows = wheelSteps(notches, tableRowsPerNotch, tableTarget);
        // Forward notches give positive steps, which scroll toward the top.
        content.tableTop = std::clamp<std::int64_t>(content.tableTop - rows, 0,
                                                    RecordView::maxTableTop(width, height, content));
    } else if (panels.list.contains(x, y)) {
        const std::int64_t rows = wheelSteps(notches, 1, listTarget);
        // The list scrolls by one row per notch, up to the point where its last item is on screen.
        // The hover is recomputed because other rows now lie under the pointer.
        const std::int64_t maxTop =
            std::max<std::int64_t>(static_cast<std::int64_t>(content.items.size()) -
                                       RecordView::visibleGroupRowCount(width, height, content),
                                   0);
        content.listTop = std::clamp<std::int64_t>(content.listTop - rows, 0, maxTop);
        content.hovered = hitTest(x, y);
    }
    host_.repaint();
}

void RecordWindowController::mouseLeave() {
    auto& content = state_.content;
    // Repaints only when something was hovered, so repeated leave events cost nothing.
    if (!content.hovered && !content.hoverIndex) return;
    content.hovered.reset();
    content.hoverIndex.reset();
    host_.repaint();
}

// By the kind of the region under the pointer.
std::optional<CursorKind> RecordWindowController::cursor(double x, double y) {
    const auto [width, height] = host_.viewSize();
    const auto found = RecordView::regionHitAt(x, y, width, height, state_.content);
    if (!found) return std::nullopt;
    using RecordView::RegionKind;
    if (found->kind == RegionKind::plot) {
        // The drawing tools choose the pointer regardless of any mark under it; only the select
        // tool shows the mark's resize shapes.
        switch (state_.content.tool) {
            case RecordView::Tool::line:
            case RecordView::Tool::box:
                return CursorKind::cross;
            case RecordView::Tool::text:
                return CursorKind::ibeam;
            case RecordView::Tool::select:
                break;
        }
        if (const auto onMark = markCursor(x, y)) return onMark;
        return CursorKind::cross;
    }
    if (found->kind == RegionKind::colorPanel) return CursorKind::arrow;
    if (found->kind == RegionKind::timeAxis) return CursorKind::sizeWE;
    if (found->kind == RegionKind::valueAxis) return CursorKind::sizeNS;
    // Every other region kind, such as buttons and list rows, shows the hand.
    return CursorKind::hand;
}
