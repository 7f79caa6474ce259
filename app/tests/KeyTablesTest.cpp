// The keys of the three windows: every key of their key tables and a few
// others, each with and without Ctrl and Shift, in each state that changes
// what a key does. The expected answers are the key tables as the user is
// promised them, written here apart from the windows' own tables: the first
// answer that fits a key runs its command, and the window then shows what a
// twin in the same state shows after running that command by name; a key
// that no answer fits changes nothing and repaints nothing.
#include "app/main/MainWindowController.h"
#include "app/print/PrintPreviewController.h"
#include "app/record/RecordWindowController.h"

#include "app/paint/CommandRow.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/SelectedMarks.h"
#include "app/tests/FakePreviewOwner.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/MainWindowTestHost.h"
#include "app/tests/PreviewWindowHost.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordWindowTestHost.h"
#include "app/tests/TestTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace { namespace ZVR_UNIT_ID {

// Checks each window's keys against answers written out here: for every situation, key of
// keysTried and Ctrl and Shift pair, expectTheTable builds two twins, presses the key on one, and
// on the other runs the command of the first answer that fits. The twins must then show the same
// effect text, and the pressed twin must repaint as often as the named one, plus one when the
// answer repaints. Each window type supplies a Situation, a constructor that reaches it, key,
// settle, effect and repaints; RecordKeys, MainKeys and PreviewKeys wrap the record window, the
// main window and the print preview through test hosts and probes.
constexpr std::int32_t enter = 0x0D, escape = 0x1B, pageUp = 0x21, pageDown = 0x22, end = 0x23, home = 0x24,
                       left = 0x25, up = 0x26, right = 0x27, down = 0x28, deleteKey = 0x2E, f1 = 0x70;

// Every key of the three tables, and keys of none of them.
const std::vector<std::int32_t> keysTried{
    'A', 'C', 'D', 'E', 'O', 'P', 'S', 'V', 'X', 'Y', 'Z', enter, escape, 0x20, 0x09, pageUp, pageDown,
    end, home, left, up, right, down, deleteKey, f1, 0x71,
};

// One answer of a window's key table.
template <class Window>
struct Answer {
    const char* name;
    std::vector<std::int32_t> keys;  // empty: every key
    // either fits whether the modifier is held or not; down and up require it held or released.
    Held ctrl = Held::either;
    Held shift = Held::either;
    std::function<bool(Window&)> when;     // empty: in every state
    std::function<void(Window&)> command;  // empty: the key does nothing
    // The window repaints once the command has run.
    bool repaints = false;
    // The command runs on a later turn, not inside the key.
    bool deferred = false;

    // All four conditions must hold; answers are searched in list order, so an earlier, more
    // general answer shadows a later one.
    bool fits(std::int32_t key, bool ctrlDown, bool shiftDown, Window& window) const {
        // Example: asked down with isDown false gives false; asked up with isDown false gives
        // true.
        const auto held = [](Held asked, bool isDown) { return asked == Held::either || (asked == Held::down) == isDown; };
        const bool keyFits = keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end();
        // when is judged on the twin that will get the key, before the key is pressed.
        return keyFits && held(ctrl, ctrlDown) && held(shift, shiftDown) && (!when || when(window));
    }
};

// A window put in a state: Window(situation) reaches it, then key(), settle(),
// effect() (what the user can tell apart, as one text) and repaints().
template <class Window>
void expectTheTable(const std::vector<typename Window::Situation>& situations,
                    const std::vector<Answer<Window>>& answers) {
    for (const auto& situation : situations) {
        // 26 keys times four modifier pairs per situation, each with two fresh windows.
        for (const std::int32_t key : keysTried) {
            for (const bool ctrl : {false, true}) {
                for (const bool shift : {false, true}) {
                    SCOPED_TRACE(std::string(ctrl ? "Ctrl+" : "") + (shift ? "Shift+" : "") + std::to_string(key) +
                                 " in " + situation.name);
                    // Both twins come from the same situation, so their effects start equal.
                    Window byKey(situation), byName(situation);
                    const Answer<Window>* answer = nullptr;
                    // First fit wins, as in the order the answers are listed.
                    for (const auto& candidate : answers)
                        if (candidate.fits(key, ctrl, shift, byKey)) {
                            answer = &candidate;
                            break;
                        }
                    // Taken before the key, so a deferred command can be shown not to have run
                    // yet.
                    const std::string before = byKey.effect();
                    // Counts taken after construction, so only repaints from the key or the
                    // command are compared.
                    const int keyRepaints = byKey.repaints(), nameRepaints = byName.repaints();

                    byKey.key(key, ctrl, shift);
                    // A deferred answer must leave the effect unchanged until settle runs the
                    // queued work.
                    if (answer && answer->deferred) {
                        EXPECT_EQ(byKey.effect(), before) << "ran inside the key";
                    }
                    byKey.settle();
                    // With no command (nothing fits, or an answer that swallows the key) byName
                    // stays as reached, so the key must change nothing the effect shows.
                    if (answer && answer->command) answer->command(byName);
                    byName.settle();

                    const char* name = answer ? answer->name : "no answer";
                    EXPECT_EQ(byKey.effect(), byName.effect()) << name;
                    // Example: if the command run by name repaints nothing, a repainting answer
                    // needs exactly one repaint from the key; an answer without repaints needs the
                    // key to repaint as often as the command did.
                    EXPECT_EQ(byKey.repaints() - keyRepaints,
                              byName.repaints() - nameRepaints + (answer && answer->repaints ? 1 : 0))
                        << name;
                }
            }
        }
    }
}

// ---- The record window ----

using namespace RecordViewSamples;

// A window of two downloaded groups, the first with records, the second
// with none.
struct RecordKeys {
    // reach puts a freshly built window into the situation; the constructor then settles and
    // clears the log.
    struct Situation {
        const char* name;
        std::function<void(RecordKeys&)> reach;
    };

    // Shared by the owner, printing and saving loggers, so effect shows what each of them was
    // asked to do.
    std::vector<std::string> log;
    AnnotationClipboard clipboard;
    std::shared_ptr<LoggingOwner> owner = std::make_shared<LoggingOwner>(log);
    // The first group has records and the second none, as the comment above the struct says.
    FakeRecordWindow made{{groupItem(60, 1), groupItem(0, 2)}, RecordView::Source::memory(MeterModel::zvr821, start)};
    // A reference into made, declared after it so made is built first.
    RecordWindowController& controller = made.controller;

    explicit RecordKeys(const Situation& situation) {
        made.host.open = true;
        controller.listBy(owner);
        controller.usePrinting(std::make_unique<LoggingPrinting>(log));
        controller.useClipboard(clipboard);
        // Each save asks for a new logging saver that writes into the same log.
        made.host.saving = [this] { return std::make_unique<LoggingSaving>(log); };
        situation.reach(*this);
        // Settling and clearing after reach make effect show only what the key or the command
        // does.
        settle();
        log.clear();
    }
    RecordView::Content& content() { return RecordWindowProbe(controller).state().content; }
    void key(std::int32_t code, bool ctrl, bool shift) {
        // Modifiers are held on the host only for this keyDown, so the twin run by name never sees
        // them.
        made.host.ctrl = ctrl;
        made.host.shift = shift;
        controller.keyDown(code);
        made.host.ctrl = made.host.shift = false;
    }
    void settle() {
        // Posted work first, then delayed work; deferred commands finish here.
        made.host.runPosted();
        made.host.runDelayed();
    }
    int repaints() const { return made.host.repaints; }
    std::string effect() {
        const RecordView::Content& c = content();
        std::ostringstream out;
        out << "log";
        for (const std::string& line : log) out << " " << line;
        // selectedMark shows as m for the drawn line and as pasted for any other id, so twins
        // whose pasted marks got different ids still compare equal.
        out << "; window " << c.window.lo << "-" << c.window.hi << "; cursor " << c.cursor.value_or(-1) << "; top "
            << c.tableTop << "; mark " << (c.selectedMark ? (*c.selectedMark == "m" ? "m" : "pasted") : "-") << "; panel " << c.colorPanelOpen << "; undo "
            << c.history.canUndo() << "; redo " << c.history.canRedo() << "; marks "
            << SelectedMarks::marks(RecordWindowProbe(controller).state()).size() << "; clip " << !clipboard.isEmpty()
            << "; card " << c.overlay.value.index() << "; editing " << c.editing.has_value() << "; pressed "
            << c.pressed.value_or("-");
        return out.str();
    }

    // A line "m" on the chart, selected.
    void drawLine() {
        const ChartAnnotation line("m", ChartAnnotation::Kind::line, start + 10, 50, start + 20, 55, 0x1E5AD0, 2);
        // Replaces every annotation of the first item with this one line and selects it.
        content().items[0].dataset.annotations = {line};
        content().selectedMark = line.id;
    }
};

bool hasRecords(RecordKeys& w) {
    // selectedItem may be null, which counts as no records.
    const RecordView::Item* item = RecordView::selectedItem(w.content());
    return item && !item->dataset.records.empty();
}
bool cardShown(RecordKeys& w) { return !w.content().overlay.isNone(); }

class KeyTablesOfTheRecordWindow : public WithTexts {};

TEST_F(KeyTablesOfTheRecordWindow, TheRecordWindowAnswersAsItsKeyTableSays) {
    using W = RecordKeys;
    const std::vector<W::Situation> situations{
        {"records", [](W&) {}},
        {"the group without records", [](W& w) { w.controller.selectItem(1); }},
        {"a table cursor", [](W& w) { w.controller.setTableCursor(30); }},
        {"zoomed in time", [](W& w) { w.controller.zoom(0.5); }},
        {"a line selected", [](W& w) { w.drawLine(); }},
        {"a line copied and deselected",
         [](W& w) {
             w.drawLine();
             // Copied before deselecting, so paste has a mark on the clipboard while nothing is
             // selected.
             w.controller.copySelectedMark();
             w.content().selectedMark.reset();
         }},
        {"a history to undo and redo",
         [](W& w) {
             w.drawLine();
             w.content().history = historyThatCan(true, true);
         }},
        {"the colour panel open", [](W& w) { w.content().colorPanelOpen = true; }},
        {"the pointer on the chart", [](W& w) { w.content().hovered = "chart"; }},
        {"the pointer on the value axis", [](W& w) { w.content().hovered = "axis:y"; }},
        {"a message", [](W& w) { w.content().overlay = RecordView::Overlay::message("t", "b"); }},
        {"the unsaved-changes question",
         [](W& w) {
             w.drawLine();
             w.content().overlay = RecordView::Overlay::confirmClose();
         }},
        {"a text being typed",
         [](W& w) {
             w.drawLine();
             w.content().editing = RecordView::TextEdit{"m", "", "", std::nullopt};
         }},
    };
    // Fits the chart itself or any id starting with axis:, such as axis:y.
    const auto onChart = [](W& w) {
        const auto& hovered = w.content().hovered;
        return hovered && (*hovered == "chart" || hovered->starts_with("axis:"));
    };
    // A repainting answer for one key in any modifier state that fits only with records;
    // moveTableCursorByKey gets the same code.
    const auto tableKey = [](std::int32_t code) {
        return Answer<W>{"a table key", {code}, Held::either, Held::either, hasRecords,
                         [code](W& w) { w.controller.moveTableCursorByKey(code); }, true};
    };
    // Order matters: F1 on the chart precedes plain F1, and the card and typing answers precede
    // every shortcut, so on a card only F1, Esc and Enter act, and while typing only F1 does.
    const std::vector<Answer<W>> answers{
        {"F1 on the chart", {f1}, Held::either, Held::either, onChart,
         [](W& w) { w.controller.requestHelp(HelpTopic::chart); }},
        {"F1", {f1}, Held::either, Held::either, {}, [](W& w) { w.controller.requestHelp(HelpTopic::records); }},
        {"Esc or Enter on a card", {escape, enter}, Held::either, Held::either, cardShown,
         [](W& w) { w.content().overlay = RecordView::Overlay::none(); }, true},
        {"any other key on a card", {}, Held::either, Held::either, cardShown, {}},
        {"any key while typing", {}, Held::either, Held::either, [](W& w) { return w.content().editing.has_value(); },
         {}},
        {"Ctrl+O", {'O'}, Held::down, Held::either, {}, [](W& w) { w.controller.requestOpenFile(); }, false, true},
        {"Esc", {escape}, Held::either, Held::either,
         [](W& w) { return w.content().colorPanelOpen || w.content().selectedMark || hasRecords(w); },
         [](W& w) { w.controller.stepBack(); }, true},
        {"Delete", {deleteKey}, Held::either, Held::either, {}, [](W& w) { w.controller.deleteSelectedMark(); }, true},
        {"Ctrl+C", {'C'}, Held::down, Held::either, [](W& w) { return w.content().selectedMark.has_value(); },
         [](W& w) { w.controller.copySelectedMark(); }, true},
        {"Ctrl+X", {'X'}, Held::down, Held::either, [](W& w) { return w.content().selectedMark.has_value(); },
         [](W& w) { w.controller.cutSelectedMark(); }, true},
        {"Ctrl+V", {'V'}, Held::down, Held::either, {}, [](W& w) { w.controller.pasteMark(); }, true},
        {"Ctrl+Z", {'Z'}, Held::down, Held::up, {}, [](W& w) { w.controller.performHistory(false); }, true},
        {"Ctrl+Shift+Z", {'Z'}, Held::down, Held::down, {}, [](W& w) { w.controller.performHistory(true); }, true},
        {"Ctrl+P", {'P'}, Held::down, Held::up, hasRecords, [](W& w) { w.controller.print(false); }, false, true},
        {"Ctrl+Shift+P", {'P'}, Held::down, Held::down, hasRecords, [](W& w) { w.controller.print(true); }, false,
         true},
        {"Ctrl+S", {'S'}, Held::down, Held::either, hasRecords, [](W& w) { w.controller.save(false); }, false, true},
        {"Ctrl+E", {'E'}, Held::down, Held::either, hasRecords, [](W& w) { w.controller.exportCSV(); }, false, true},
        tableKey(home),
        tableKey(end),
        tableKey(pageUp),
        tableKey(pageDown),
        tableKey(up),
        tableKey(down),
        {"Left", {left}, Held::either, Held::either, hasRecords, [](W& w) { w.controller.panBy(-0.1); }, true},
        {"Right", {right}, Held::either, Held::either, hasRecords, [](W& w) { w.controller.panBy(0.1); }, true},
    };
    // Every situation above is run against these answers.
    expectTheTable(situations, answers);
}

// ---- The main window ----

struct MainKeys {
    struct Situation {
        const char* name;
        std::function<void(MainKeys&)> reach;
    };

    TestWindowHost host;
    std::shared_ptr<MainWindowController> window =
        std::make_shared<MainWindowController>(host, host, host.files, host, AppPreferences{}, std::nullopt);

    explicit MainKeys(const Situation& situation) {
        host.window = window;
        situation.reach(*this);
    }
    MainView::Content& content() { return MainWindowProbe(*window).content(); }
    // Modifiers go in the key event itself, unlike the record window, whose host holds them.
    void key(std::int32_t code, bool ctrl, bool shift) { window->keyDown({code, ctrl, shift}); }
    void settle() {
        // Advances the host by one and drains what is queued, letting later or deferred work
        // finish.
        host.advance(1);
        host.drain();
    }
    int repaints() const { return host.repaints; }
    std::string effect() {
        const MainView::Content& c = content();
        const auto& flag = window->downloadCancel();
        std::ostringstream out;
        out << "card " << c.overlay.kind.index() << "; menu " << c.menuOpen.value_or("-") << "; submenu "
            << c.submenuOpen.value_or("-") << "; ports " << c.portMenu.has_value() << "; intervals "
            << c.intervalMenuOpen << "; dialogs " << host.files.dialogs << "; download "
            << (flag ? (flag->isCancelled() ? "cancelled" : "running") : "-") << "; open " << host.open;
        // The cancelling flag is printed only when the card is a download.
        if (const auto* download = c.overlay.as<MainView::Overlay::Download>()) out << " cancelling " << download->cancelling;
        return out.str();
    }

    // A meter with a logger, connected, whose session never runs.
    void connect() {
        // The transport factory gives an empty pointer, and the connection fields are set by hand.
        MainWindowProbe(*window).session() = MeterSession::create({}, [] { return std::shared_ptr<SerialTransport>(); });
        content().connection = MainView::Connection::Connected{};
        content().portName = "COM3";
        content().model = MeterModel::zvr821;
    }
};

TEST(KeyTables, TheMainWindowAnswersAsItsKeyboardTableSays) {
    // A plain TEST, so English is booted here rather than by a fixture.
    TestTexts::bootEnglish();
    using W = MainKeys;
    using MainView::Overlay;
    // Each card situation connects first, then sets the card.
    const auto withCard = [](Overlay card) {
        return [card](W& w) {
            w.connect();
            w.content().overlay = card;
        };
    };
    const std::vector<W::Situation> situations{
        {"searching", [](W&) {}},
        {"connected", [](W& w) { w.connect(); }},
        {"the file menu",
         [](W& w) {
             w.connect();
             w.content().menuOpen = "menu:file";
         }},
        {"the interval menu",
         [](W& w) {
             w.connect();
             w.content().intervalMenuOpen = true;
         }},
        {"the about card", withCard(Overlay::About{})},
        {"a message", withCard(Overlay::Message{"t", "b"})},
        {"the quit question", withCard(Overlay::ConfirmQuit{})},
        {"a download",
         [](W& w) {
             w.connect();
             w.content().overlay = Overlay::Download{};
             // Only this situation sets a cancel flag; the next one shows the same card without
             // setting one.
             MainWindowProbe(*w.window).downloadCancel() = std::make_shared<CancelFlag>();
         }},
        {"the download card of a download that has ended", withCard(Overlay::Download{})},
    };
    const auto downloadCard = [](W& w) { return w.content().overlay.is<Overlay::Download>(); };
    const auto card = [](W& w) { return !w.content().overlay.isNone(); };
    // Order matters: on the download card only F1 and Esc act, as the swallowing answer precedes
    // Ctrl+D; on other cards Ctrl+D still fits, but Ctrl+O does not.
    const std::vector<Answer<W>> answers{
        {"F1", {f1}, Held::either, Held::either, {}, [](W& w) { w.window->helpKey(); }},
        {"Esc on the download card", {escape}, Held::either, Held::either, downloadCard,
         [](W& w) { w.window->cancelDownload(); }},
        {"any other key on the download card", {}, Held::either, Held::either, downloadCard, {}},
        {"Ctrl+D", {'D'}, Held::down, Held::either, {}, [](W& w) { w.window->startDownload(); }},
        {"Ctrl+O", {'O'}, Held::down, Held::either, [](W& w) { return w.content().overlay.isNone(); },
         [](W& w) { w.window->showOpenDialog(); }},
        {"Enter or Esc on a card", {enter, escape}, Held::either, Held::either, card,
         [](W& w) { w.window->dismissCard(); }},
        {"Esc", {escape}, Held::either, Held::either, {}, [](W& w) { w.window->closeMenusByKey(); }},
    };
    expectTheTable(situations, answers);
}

// ---- The print preview ----

struct PreviewKeys {
    struct Situation {
        const char* name;
        std::function<void(PrintPreviewController&)> reach;
    };

    // A preview of a sample in-memory document on A4 paper.
    PrintPreviewController preview{PrintSamples::memoryDocument(400), PrintPaper::a4()};
    PreviewWindowHost host{preview};
    // Records closing and help requests for effect.
    std::shared_ptr<FakePreviewOwner> owner = FakePreviewOwner::of(preview);

    explicit PreviewKeys(const Situation& situation) { situation.reach(preview); }
    void key(std::int32_t code, bool ctrl, bool shift) { preview.keyDown({code, ctrl, shift}); }
    // There is no queued work here: the preview keys act inside keyDown.
    void settle() {}
    int repaints() const { return host.repaints; }
    std::string effect() const {
        std::ostringstream out;
        out << "page " << preview.page << "; closed " << owner->closed << "; help";
        // Help topics print as raw values, in the order they were asked for.
        for (const HelpTopic topic : owner->help) out << " " << rawValue(topic);
        return out.str();
    }
};

class KeyTablesOfThePreview : public PrintSamples::WithPrintTexts {};

TEST_F(KeyTablesOfThePreview, ThePreviewAnswersAsItsKeyTableSays) {
    using W = PreviewKeys;
    const std::vector<W::Situation> situations{
        {"the first page", [](PrintPreviewController&) {}},
        {"a middle page", [](PrintPreviewController& p) { p.page = 1; }},
        {"the last page", [](PrintPreviewController& p) { p.page = p.pageCount() - 1; }},
    };
    // Only the two paging answers repaint; Esc and F1 act through the owner.
    const std::vector<Answer<W>> answers{
        {"Esc", {escape}, Held::either, Held::either, {}, [](W& w) { w.preview.close(); }},
        {"Page Up or Left", {pageUp, left}, Held::either, Held::either, {}, [](W& w) { w.preview.previousPage(); },
         true},
        {"Page Down or Right", {pageDown, right}, Held::either, Held::either, {}, [](W& w) { w.preview.nextPage(); },
         true},
        {"F1", {f1}, Held::either, Held::either, {}, [](W& w) { w.preview.requestHelp(); }},
    };
    // At least three pages, so the first, middle and last pages are distinct situations.
    ASSERT_GE(PreviewKeys({"", [](PrintPreviewController&) {}}).preview.pageCount(), 3);
    expectTheTable(situations, answers);
}

}}  // namespace ZVR_UNIT_ID
