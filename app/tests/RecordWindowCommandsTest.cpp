/*
 * Checks that the record window's command table, its hit regions, its drawing and its key handling
 * agree. A Window fixture builds a controller over two downloaded groups, one with 400 records and
 * one empty, and wires its owner, printing, saving and clipboard to a shared log. It offers press,
 * key, settle and effect helpers, and situations() lists states a user can reach. The tests walk
 * every region in every situation: each pressable region must have a command row and be hit and
 * drawn where it lies, and a row's key must have the same effect as a press of its button. The
 * last test checks that only a press flashes and that deferred commands wait for the posted queue.
 */
#include "app/record/RecordWindowCommands.h"

#include "app/paint/InteractionLook.h"
#include "app/paint/Palette.h"
#include "app/record/RecordViewDrawing.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewToolbar.h"
#include "app/record/RecordWindowController.h"
#include "app/record/SelectedMarks.h"
#include "app/tests/HoverLook.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordWindowTestHost.h"
#include "app/tests/RecordedCalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using RecordView::RegionKind;
using RecordWindowCommands::Row;

// The window size every layout and drawing in this file is computed for.
constexpr double W = 1120, H = 740;

// Regions whose press the window answers before its table, as the press
// routing says: the open colour panel, and the caption buttons, which the
// frame answers before any press reaches the window.
bool answeredBeforeTheTable(RegionKind kind) {
    return kind == RegionKind::colorPanel || kind == RegionKind::captionButton;
}

// ifEnabled regions count as pressable even while disabled; whether they are hit depends on
// isEnabled.
bool takesPresses(HitRule rule) {
    return rule == HitRule::answers || rule == HitRule::ifEnabled;
}

// The plot is a chart framed by lines, not a rectangle: its sides stand at
// the region's edges.
template <class Paint>
void expectChartFramedAt(const RecordView::Content& content, const LayoutRegion& region, const Paint& paint) {
    RecordedCalls calls;
    paint(calls, content);
    // Looks among the recorded calls for a vertical line at x running exactly from the region's
    // top to its bottom; both the left and the right edge need one.
    const auto side = [&](double x) {
        for (const auto& line : calls.callsOf<Picture::Line>())
            if (line.from.x == x && line.to.x == x && line.from.y == region.y && line.to.y == region.maxY())
                return true;
        return false;
    };
    EXPECT_TRUE(side(region.x) && side(region.maxX())) << "the chart is not framed at its region";
}

// A window of two downloaded groups, the first with records, the second with
// none, and each situation it is put in by the routes a user takes.
class RecordWindowCommandsTest : public testing::Test {
protected:
    struct Window {
        std::vector<std::string> log;
        AnnotationClipboard clipboard;
        // The owner, the printing and each saving all append to log, so effect() sees every
        // command that reached them, in order.
        std::shared_ptr<LoggingOwner> owner = std::make_shared<LoggingOwner>(log);
        // The second group has no records, which the situation "the group without records"
        // selects.
        FakeRecordWindow made{{groupItem(400, 1), groupItem(0, 2)},
                              RecordView::Source::memory(MeterModel::zvr821, start)};
        RecordWindowController& controller = made.controller;
        FakeRecordHost& host = made.host;

        Window() {
            host.open = true;
            controller.listBy(owner);
            controller.usePrinting(std::make_unique<LoggingPrinting>(log));
            controller.useClipboard(clipboard);
            host.saving = [this] { return std::make_unique<LoggingSaving>(log); };
        }
        RecordView::Content& content() { return RecordWindowProbe(controller).state().content; }
        // Looks the id up in the current layout and presses and releases at the middle of its
        // region, so a region that moved with the situation is still found; an id missing from the
        // layout fails the test.
        void press(const std::string& id) {
            const auto regions = RecordView::regions(W, H, content());
            for (const auto& r : regions)
                if (r.region.id == id) {
                    controller.mouseDown(r.region.midX(), r.region.midY());
                    controller.mouseUp(r.region.midX(), r.region.midY());
                    return;
                }
            ADD_FAILURE() << "no region " << id;
        }
        // Modifiers are held only for this one key and released afterwards, so a later key or
        // press sees none.
        void key(std::int32_t code, bool ctrl, bool shift) {
            host.ctrl = ctrl;
            host.shift = shift;
            controller.keyDown(code);
            host.ctrl = host.shift = false;
        }
        // Runs the deferred commands and the flash timers.
        void settle() {
            host.runPosted();
            host.runDelayed();
        }
        // What a command may change, as one text.
        std::string effect() {
            // Prints the log plus each piece of state a command may change, so two windows can be
            // compared with one string equality.
            const RecordView::Content& c = content();
            std::ostringstream out;
            out << "log";
            for (const std::string& line : log) out << " " << line;
            out << "; window " << c.window.lo << "-" << c.window.hi << "; override " << c.valueOverride.has_value()
                << "; cursor " << c.cursor.value_or(-1) << "; top " << c.tableTop << "; selected " << c.selected
                << "; mark " << c.selectedMark.has_value() << "; tool " << rawValue(c.tool) << "; panel "
                << c.colorPanelOpen << "; width " << c.markWidth << "; undo " << c.history.canUndo() << "; redo "
                << c.history.canRedo() << "; marks " << SelectedMarks::marks(RecordWindowProbe(controller).state()).size() << "; clip "
                << !clipboard.isEmpty();
            return out.str();
        }
    };

    struct Situation {
        const char* name;
        std::function<void(Window&)> reach;
    };

    static std::vector<Situation> situations() {
        // Chooses the box tool, then drags from 30% to 50% of the plot on both axes.
        const auto drawBox = [](Window& w) {
            w.press("tool:box");
            const Rect plot = w.controller.plotRect();
            w.controller.mouseDown(plot.x + 0.3 * plot.w, plot.y + 0.3 * plot.h);
            w.controller.mouseMove(plot.x + 0.5 * plot.w, plot.y + 0.5 * plot.h, true);
            w.controller.mouseUp(plot.x + 0.5 * plot.w, plot.y + 0.5 * plot.h);
        };
        return {
            {"records", [](Window&) {}},
            {"zoomed in time", [](Window& w) { w.controller.zoom(0.5); }},
            {"a table cursor", [](Window& w) { w.controller.setTableCursor(30); }},
            {"a box drawn and selected", drawBox},
            {"a box drawn, then undone",
             [=](Window& w) {
                 drawBox(w);
                 w.controller.performHistory(false);
             }},
            {"the colour panel open", [](Window& w) { w.press("mark:color"); }},
            {"the group without records", [](Window& w) { w.controller.selectItem(1); }},
            {"a message", [](Window& w) { w.controller.showOverlay(RecordView::Overlay::message("t", "b")); }},
            {"the unsaved-changes question",
             [](Window& w) { w.controller.showOverlay(RecordView::Overlay::confirmClose()); }},
        };
    }

    // Clears the log after settling, so effect() shows only what the tested command does
    // afterwards.
    static void settleSituation(Window& w, const Situation& situation) {
        situation.reach(w);
        w.settle();
        w.log.clear();
    }
};

TEST_F(RecordWindowCommandsTest, EveryRegionThatTakesAPressHasARowAndEveryRowARegion) {
    // Collects the rows reached from any region, so the second loop can find rows that no region
    // in any situation answers.
    std::set<const Row*> reached;
    for (const Situation& situation : situations()) {
        SCOPED_TRACE(situation.name);
        Window w;
        settleSituation(w, situation);
        for (const auto& r : RecordView::regions(W, H, w.content())) {
            // Regions that never take a press, and those answered before the table, need no row.
            if (!takesPresses(r.rule) || answeredBeforeTheTable(r.kind)) continue;
            const Row* row = RecordWindowCommands::rowFor(r.region.id);
            EXPECT_NE(row, nullptr) << r.region.id << " takes presses but has no row";
            reached.insert(row);
        }
    }
    for (const Row& row : RecordWindowCommands::rows()) {
        // Rows with an empty id are not expected to answer a region.
        if (row.id.text.empty()) continue;
        EXPECT_TRUE(reached.contains(&row)) << row.id.text << " answers no region";
    }
}

// Each region that takes presses is hit where it lies, as its row enables
// it, unless a dialog covers it; an enabled one is drawn there, and under
// the mouse shows its look there and nowhere else; a toolbar button is
// drawn at its region, lit under the mouse exactly while enabled.
TEST_F(RecordWindowCommandsTest, EveryRowIsHitAndDrawnWhereItsRegionSays) {
    const Palette palette;
    for (const Situation& situation : situations()) {
        SCOPED_TRACE(situation.name);
        Window w;
        settleSituation(w, situation);
        const auto regions = RecordView::regions(W, H, w.content());
        // Once a region with endsTest is seen, every later region in the list counts as covered by
        // the dialog and is skipped.
        bool underDialog = false;
        for (const auto& r : regions) {
            // A dialog takes every point but its buttons'.
            underDialog = underDialog || r.rule == HitRule::endsTest;
            if (underDialog || !takesPresses(r.rule)) continue;
            // An answers region is always enabled; an ifEnabled region asks the command table
            // about the current content.
            const bool enabled =
                r.rule == HitRule::answers || RecordWindowCommands::isEnabled(r.region.id, w.content());
            const auto hit = RecordView::hitTest(r.region.midX(), r.region.midY(), W, H, w.content());
            // A disabled region must let the press fall through, so its centre hits nothing.
            EXPECT_EQ(hit, enabled ? std::optional(r.region.id) : std::nullopt) << r.region.id;

            // Draws the whole view for a given content; the look checks call it with and without
            // the hover.
            const auto paint = [&](RecordedCalls& canvas, const RecordView::Content& shown) {
                RecordView::draw(canvas, W, H, shown, palette);
            };
            expectHoverLookWithin(w.content(), r.region, enabled, paint);
            // The plot has no rectangle of its own to find, so its frame lines are checked
            // instead.
            if (enabled && r.kind == RegionKind::plot) {
                expectChartFramedAt(w.content(), r.region, paint);
            } else if (enabled) {
                expectDrawnAt(w.content(), r.region, paint);
            }

            const Row* row = RecordWindowCommands::rowFor(r.region.id);
            // Only toolbar buttons whose row has an enabled condition go on to the lit check.
            if (r.kind != RegionKind::toolbarButton || !row || !row->enabled) continue;

            RecordView::Content hovered = w.content();
            hovered.hovered = r.region.id;
            RecordedCalls calls;
            RecordView::drawToolbar(calls, W, RecordView::regions(W, H, hovered), hovered, palette);
            bool drawnThere = false, lit = false;
            // Scans filled and stroked rounded rectangles drawn exactly on the region's rect; a
            // fill in the accent at the hover alpha counts as lit.
            for (const auto& call : calls.calls()) {
                const Rect* at = call.is<Picture::FillRoundedRect>()     ? &call.as<Picture::FillRoundedRect>().rect
                                 : call.is<Picture::StrokeRoundedRect>() ? &call.as<Picture::StrokeRoundedRect>().rect
                                                                         : nullptr;
                if (!at || *at != r.region.rect()) continue;
                drawnThere = true;
                if (call.is<Picture::FillRoundedRect>() &&
                    call.as<Picture::FillRoundedRect>().color ==
                        palette.accent.withAlpha(InteractionLook::hoverFillAlpha))
                    lit = true;
            }
            EXPECT_TRUE(drawnThere) << r.region.id << " is not drawn at its region";
            // The chosen tool's button, and the colour button while the panel is open, are
            // latched, so their look under the mouse is not compared with enabled.
            const bool latched = r.region.id == "tool:" + std::string(rawValue(w.content().tool)) ||
                                 (r.region.id == "mark:color" && w.content().colorPanelOpen);
            if (!latched) {
                EXPECT_EQ(lit, enabled) << r.region.id << " lit under the mouse";
            }
        }
    }
}

// A press of a tool's button chooses the tool its toolbar item names, and
// that button alone is then drawn latched (outlined in the accent); every
// drawing tool has its button.
TEST_F(RecordWindowCommandsTest, AToolButtonChoosesItsToolAndAloneIsLatchedWhileItIsChosen) {
    const Palette palette;
    std::set<RecordView::Tool> offered;
    // Only toolbar items that carry a tool are pressed, each in a fresh window.
    for (const auto& button : RecordView::toolbarLayout().buttons) {
        if (!button.item.tool) continue;
        SCOPED_TRACE(button.item.id);
        offered.insert(*button.item.tool);
        Window w;
        w.press(button.item.id);
        w.settle();
        EXPECT_EQ(w.content().tool, *button.item.tool);
        RecordedCalls calls;
        RecordView::drawToolbar(calls, W, RecordView::regions(W, H, w.content()), w.content(), palette);
        // Every button is checked for an accent outline, which must appear on the pressed tool's
        // button alone.
        for (const auto& other : RecordView::toolbarLayout().buttons) {
            bool latched = false;
            for (const auto& stroke : calls.callsOf<Picture::StrokeRoundedRect>())
                if (stroke.rect == other.rect && stroke.color == palette.accent) latched = true;
            EXPECT_EQ(latched, other.item.id == button.item.id) << other.item.id;
        }
    }
    using RecordView::Tool;
    // The tools offered by buttons must be exactly these four.
    EXPECT_EQ(offered, (std::set<Tool>{Tool::select, Tool::line, Tool::box, Tool::text}));
}

// A key of a toolbar button's row does what a press of the button does,
// without the flash: while the button is enabled and the key's own
// condition, where the row gives one, holds. Otherwise the key changes
// nothing.
TEST_F(RecordWindowCommandsTest, AKeyDoesWhatItsButtonDoesWhereItsRowSays) {
    for (const Row& row : RecordWindowCommands::rows()) {
        // Only rows with a toolbar button take part, since a key of any other row has no press to
        // compare with.
        if (!RecordView::toolbarButton(std::string(row.id.text))) continue;
        for (const CommandKey& key : row.keys) {
            for (const Situation& situation : situations()) {
                SCOPED_TRACE(std::string(row.id.text) + " in " + situation.name);
                if (std::string_view(situation.name) == "the colour panel open") continue;  // a press closes it first
                // Two fresh windows reach the same situation, one taking the key and one the
                // press, so their effect strings can be compared.
                Window byKey, byPress;
                settleSituation(byKey, situation);
                settleSituation(byPress, situation);
                const std::string before = byKey.effect();
                // A key acts only when its command is enabled and, where the row gives a
                // keyEnabled condition, that condition also holds.
                const bool acts = RecordWindowCommands::isEnabled(row.id.text, byKey.content()) &&
                                  (!row.keyEnabled || row.keyEnabled(byKey.content(), row.id.text));

                byKey.key(key.code, key.ctrl == Held::down, key.shift == Held::down);
                byKey.settle();
                if (!acts) {
                    EXPECT_EQ(byKey.effect(), before);
                    continue;
                }
                byPress.press(std::string(row.id.text));
                byPress.settle();
                EXPECT_EQ(byKey.effect(), byPress.effect());
                EXPECT_EQ(byKey.content().pressed, std::nullopt);
            }
        }
    }
}

TEST_F(RecordWindowCommandsTest, OnlyAPressFlashesAndADeferredCommandWaitsForItsTurn) {
    Window w;
    // Pressing save flashes its button and counts one capture release, but logs nothing until
    // settle runs the posted command.
    w.press("rec:save");
    EXPECT_EQ(w.content().pressed, "rec:save");
    EXPECT_EQ(w.host.captureReleases, 1);
    EXPECT_TRUE(w.log.empty());
    w.settle();
    EXPECT_EQ(w.log.size(), 1u);
    EXPECT_EQ(w.content().pressed, std::nullopt);

    w.log.clear();
    // Ctrl+S reaches the same deferred save without the flash, and adds one more capture release.
    w.key('S', true, false);
    EXPECT_EQ(w.content().pressed, std::nullopt);
    EXPECT_EQ(w.host.captureReleases, 2);
    EXPECT_TRUE(w.log.empty());
    w.settle();
    EXPECT_EQ(w.log.size(), 1u);
}

}}  // namespace ZVR_UNIT_ID
