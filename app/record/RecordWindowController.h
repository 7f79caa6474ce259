#pragma once

#include "app/record/RecordSaving.h"
#include "app/record/RecordViewCaches.h"
#include "app/record/RecordWindowState.h"
#include "core/chart/AnnotationClipboard.h"
#include "core/chart/ChartAnnotationHit.h"
#include "core/chart/ChartGeometry.h"
#include "core/settings/HelpTopic.h"
#include "core/ui/CursorKind.h"
#include "core/ui/Point.h"
#include "core/ui/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DrawTarget;
class TextMeasurer;
namespace RecordWindowCommands {
struct Invocation;
struct Row;
}  // namespace RecordWindowCommands

// The record window's decisions, without Windows: it owns the window's state
// and turns the kit's hooks (presses, keys, wheel, drags, paint) into changes
// of that state, calling the window's editing, text marks and saving by name.
// What needs the system or a room above goes to three named interfaces: the
// host (the system window and its dialogs), the owner (the program's list of
// windows) and printing. The Win32 RecordWindow forwards here; native tests
// drive it with fakes of the three. UI thread only.
class RecordWindowController {
public:
    // What the controller asks of the system window that shows it.
    class Host {
    public:
        virtual ~Host() = default;
        // Creates the frameless system window and shows it; false when none
        // could be made.
        virtual bool openWindow(const std::string& title, int width, int height) = 0;
        // The system window exists (created and not yet destroyed).
        virtual bool hasWindow() const = 0;
        virtual void setTitle(const std::string& title) = 0;
        virtual void repaint() = 0;
        virtual void destroyWindow() = 0;
        // The client width and height in pixels; (0, 0) without a window.
        virtual std::pair<double, double> viewSize() const = 0;
        // A work item for a later turn of the message loop, holding the window
        // weakly: nothing runs once the window object is gone.
        virtual void post(std::function<void()> item) = 0;
        // The same after a delay.
        virtual void after(double seconds, std::function<void()> item) = 0;
        // Gives the mouse capture up before a command that opens a dialog.
        virtual void releaseCapture() = 0;
        virtual bool ctrlHeld() const = 0;
        virtual bool shiftHeld() const = 0;
        // Measures texts outside painting as the paint does, for the hit
        // tests; null means the fixed estimate. Asked once, when the
        // controller is made: the measurer lives as long as the host.
        virtual TextMeasurer* measurer() = 0;
        // What saving and CSV export ask of the system: the Save As dialog
        // over this window, the installation's key, the disk.
        virtual std::unique_ptr<RecordSaving::Access> savingAccess() = 0;
    };

    // What the window tells the one that opened it, and asks of it.
    class Owner {
    public:
        virtual ~Owner() = default;
        // The window has closed and its system window is gone; the owner may
        // release the window object from inside this call.
        virtual void windowClosed(const RecordWindowController& window) = 0;
        // "rec:open" and Ctrl+O: the program's open dialog.
        virtual void openFileRequested() = 0;
        // F1, and the help button of the window's preview.
        virtual void helpRequested(HelpTopic topic) = 0;
    };

    // The window's printing and its print preview, which live in the print room.
    class Printing {
    public:
        virtual ~Printing() = default;
        // "rec:print" and Ctrl+P: the print dialog, then the job on a later turn.
        virtual void print() = 0;
        // "rec:preview" and Ctrl+Shift+P: opens the preview, replacing an open one.
        virtual void openPreview() = 0;
        // The close sequence destroys the open preview, if any.
        virtual void closePreview() = 0;
        // A language switch draws the open preview again.
        virtual void refreshPreview() = 0;
    };

    static constexpr int minWidth = 860;
    static constexpr int minHeight = 560;
    static constexpr double pressFlashSeconds = 0.15;

    // Virtual-key codes of the key table.
    struct Keys {
        static constexpr std::int32_t enter = 0x0D, escape = 0x1B, pageUp = 0x21, pageDown = 0x22, end = 0x23,
                                      home = 0x24, left = 0x25, up = 0x26, right = 0x27, down = 0x28,
                                      deleteKey = 0x2E, f1 = 0x70;
    };

    // A window of these records, without a system window yet. Without any
    // item the window has nothing to show: a programming error that traps.
    RecordWindowController(Host& host, std::vector<RecordView::Item> items, RecordView::Source source,
                           std::int64_t skipped);
    RecordWindowController(const RecordWindowController&) = delete;
    RecordWindowController& operator=(const RecordWindowController&) = delete;

    // ---- The state, read, and what is set where the window is made ----------
    const RecordWindowState& state() const { return state_; }
    // The memos of what is drawn and reported, one per item of the state,
    // kept beside it: readers fill them as they go.
    RecordView::ChartCaches& caches() { return caches_; }
    // The registry that lists the window, held weakly, so a window that
    // outlives its owner closes without telling anyone.
    void listBy(std::weak_ptr<Owner> owner) { owner_ = std::move(owner); }
    void unlist() { owner_.reset(); }
    std::shared_ptr<Owner> owner() const { return owner_.lock(); }
    // Set where the program's record windows are made; none in a build
    // without printing: the print commands then do nothing.
    void usePrinting(std::unique_ptr<Printing> printing) { printing_ = std::move(printing); }
    Printing* printing() const { return printing_.get(); }
    // Where copied marks go: the process's one clipboard, unless a test gives its own.
    void useClipboard(AnnotationClipboard& clipboard) { clipboard_ = &clipboard; }
    // A card over the window (the print's progress and its outcome), or none.
    void showOverlay(RecordView::Overlay overlay);

    Host& host() { return host_; }
    // The window is still open: created and not closed since.
    bool isOpen() const { return host_.hasWindow() && !closed_; }

    // ---- State and lifecycle ----
    void paint(DrawTarget& canvas, double width, double height);
    std::optional<std::string> captionButton(double x, double y) const;
    // The unsaved-changes guard.
    void closeRequested();
    // Destroys the preview and the window, then tells the owner.
    void closeSequence();
    // WM_SIZE with the new client size.
    void sizeChanged(double width, double height);
    // A double click: true when the window took it (on the chart), false
    // when it counts as a second press.
    bool doubleClick(double x, double y);
    void selectItem(std::int64_t index);
    // The statistics of the visible range, as the next paint shows them.
    std::optional<SoundStats> shownStats();
    // Asks the owner to show the help topic.
    void requestHelp(HelpTopic topic);

    // ---- Input dispatch ----
    void mouseDown(double x, double y);
    void keyDown(std::int32_t virtualKey);
    void releasePressedAction(const std::string& id);

    // ---- Text marks and the input method ----
    void charInput(const std::string& text);
    void imeComposition(const std::string& text);
    void imeCommit(const std::string& text);
    // Where the input method puts its windows; none without a text edit.
    std::optional<Point> imeCaretPoint() const;

    // ---- The system window's title ----
    // Computed from the content: the source's name, in the UI language.
    std::string systemTitle() const;
    // Gives the system window the title the content computes now.
    void retitle();

    // ---- Saving ----
    // "rec:save", Ctrl+S (saveAs false) and "rec:saveAs"; the window is then
    // retitled, since an opened file's window is named after the file just written.
    void save(bool saveAs);
    // "rec:csv" and Ctrl+E.
    void exportCSV();

    // ---- Navigation ----
    Rect plotRect() const;
    std::optional<ChartGeometry> chartGeometry() const;
    std::optional<std::int64_t> sampleIndex(double x) const;
    void zoom(double factor);
    void zoomReset();
    void setTableCursor(std::optional<std::int64_t> index);
    // Rows of a table page for the current size.
    std::int64_t tablePage() const;
    void mouseMove(double x, double y, bool leftButtonDown);
    // Only the column counts: a band ends there, and a mark drag where it last moved.
    void mouseUp(double x, double y);
    void rightMouseDown(double x, double y);
    void mouseWheel(double x, double y, double notches);
    void mouseLeave();
    std::optional<CursorKind> cursor(double x, double y);

    // The smallest time span that keeps ten sample intervals visible.
    static double minimumSpan(std::size_t pointCount);

    // ---- What the rows of RecordWindowCommands run ----
    void requestOpenFile();
    // "rec:print" and Ctrl+P, or "rec:preview" and Ctrl+Shift+P; nothing without printing.
    void print(bool preview);
    void performHistory(bool redo);
    void chartPress(double x, double y);
    // A press on the time axis starts a pan of the time window from there.
    void startTimePan(double x);
    void pressThumb(double y);
    void pressTrack(double y);
    void pressValueAxis(double y);
    void moveTableCursorByKey(std::int32_t key);
    void panBy(double fraction);
    void deleteSelectedMark();
    void toggleColorPanel();
    void cycleMarkWidth();
    void selectTool(std::string_view name);
    void copySelectedMark();
    void cutSelectedMark();
    void pasteMark();
    // Esc: closes the colour panel, else deselects the mark, else clears the table cursor.
    void stepBack();

private:
    std::optional<std::string> hitTest(double x, double y) const;
    // Flashes the pressed button and clears it 0.15 s later.
    void flash(const std::string& id);
    // Posts the command for a later turn; it does nothing once the window is closed.
    void defer(std::function<void()> command);
    // A press of a row's id, or one of its keys, which never flashes.
    enum class Through { press, key };
    // The one way a row's command runs: at once, flashed or deferred, as the row says.
    void run(const RecordWindowCommands::Row& row, const RecordWindowCommands::Invocation& invocation,
             Through through);
    // Wheel rows of a scrolled list, with the sub-notch remainder carried.
    std::int64_t wheelSteps(double notches, double stepsPerNotch, int target);

    // ---- Editing, on the chart and its marks ----
    void colorPanelPress(double x, double y);
    void commitTextEdit();
    // A pointer move or release during an annotation drag; true when the
    // editing took it.
    bool editingDragUpdate(double x, double y);
    bool editingDragEnd();
    // The topmost mark under the point, with the pointer shape it asks for:
    // sizeAll on a body or handle, sizeNESW on a text grip.
    std::optional<ChartAnnotationHit::TopHit> markAt(double x, double y) const;
    std::optional<CursorKind> markCursor(double x, double y) const;
    // A double click with the select tool: true when a mark lies under the
    // point (a text mark then starts its edit).
    bool doubleClickMark(double x, double y);

    Host& host_;
    RecordWindowState state_;
    RecordView::ChartCaches caches_;
    std::weak_ptr<Owner> owner_;
    std::unique_ptr<Printing> printing_;
    AnnotationClipboard* clipboard_;
    bool closed_ = false;
    // A high-resolution wheel's deltas below a step, kept per target (table,
    // list) until they add up; reset when the direction turns.
    double wheelRemainder_ = 0;
    int wheelTarget_ = -1;

    friend class RecordWindowProbe;
};
