// The record window's press table, press flash, deferred commands and key table.
#include "app/record/RecordWindowController.h"

#include "app/record/AnnotationEditing.h"
#include "app/record/MarkStyleEditing.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewSelection.h"
#include "core/ui/ElementId.h"

namespace {

// Left and Right move the time window by this part of its span.
constexpr double keyPanFraction = 0.1;

}  // namespace

void RecordWindowController::mouseDown(double x, double y) {
    auto& content = state.content;
    std::optional<std::string> id = hitTest(x, y);

    if (!content.overlay.isNone()) {
        if (id == "ov:confirm" && content.overlay.isConfirmClose()) {
            closeSequence();
            return;
        }
        if (id == "ov:ok") content.overlay = RecordView::Overlay::none();
        content.hovered = hitTest(x, y);
        host_.repaint();
        return;
    }

    if (content.colorPanelOpen) {
        if (id == "colorpanel") {
            colorPanelPress(x, y);
            host_.repaint();
            return;
        }
        if (id != "mark:color") content.colorPanelOpen = false;
    }
    if (content.editing && id != "chart") commitTextEdit();
    if (id) runPressRow(*id, x, y);
    host_.repaint();
}

void RecordWindowController::runPressRow(const std::string& id, double x, double y) {
    // The six commands that open a dialog or start printing: shown pressed,
    // then run on a later turn once the capture is given up.
    const auto deferred = [&](std::function<void()> command) {
        flash(id);
        host_.releaseCapture();
        defer(std::move(command));
    };
    if (id == "rec:open") return deferred([this] { requestOpenFile(); });
    if (id == "rec:save") return deferred([this] { save(false); });
    if (id == "rec:saveAs") return deferred([this] { save(true); });
    if (id == "rec:csv") return deferred([this] { exportCSV(); });
    if (id == "rec:print") return deferred([this] { print(false); });
    if (id == "rec:preview") return deferred([this] { print(true); });

    if (id == "rec:zoomIn" || id == "rec:zoomOut" || id == "rec:zoomReset") {
        flash(id);
        if (id == "rec:zoomReset")
            zoomReset();
        else
            zoom(id == "rec:zoomIn" ? 0.7 : 1.4);
        return;
    }
    if (id == "rec:undo" || id == "rec:redo") {
        flash(id);
        performHistory(id == "rec:redo");
        return;
    }
    if (id == "rec:delete") {
        flash(id);
        AnnotationEditing::deleteSelectedMark(state);
        return;
    }
    if (id == "mark:width") {
        flash(id);
        MarkStyleEditing::cycleMarkWidth(state);
        return;
    }
    if (id == "mark:color") {
        MarkStyleEditing::toggleColorPanel(state);
        return;
    }
    if (id.starts_with("tool:")) {
        AnnotationEditing::selectTool(state, std::string_view(id).substr(5));
        return;
    }
    if (id == "chart") {
        chartPress(x, y);
        return;
    }
    if (id == "axis:x") {
        state.drag = RecordWindowDrag::TimePan{x, state.content.window};
        return;
    }
    if (id == "axis:y") return pressValueAxis(y);
    if (id == "scroll:thumb") return pressThumb(y);
    if (id == "scroll:track") return pressTrack(y);
    if (const auto group = ElementId::indexAfter(id, "group:")) return selectItem(*group);
    if (const auto row = ElementId::indexAfter(id, "row:")) return setTableCursor(*row);
}

void RecordWindowController::flash(const std::string& id) {
    state.content.pressed = id;
    host_.after(pressFlashSeconds, [this, id] { releasePressedAction(id); });
}

void RecordWindowController::releasePressedAction(const std::string& id) {
    if (!isOpen() || state.content.pressed != id) return;
    state.content.pressed.reset();
    host_.repaint();
}

void RecordWindowController::defer(std::function<void()> command) {
    host_.post([this, command = std::move(command)] {
        // Closed while the command waited: the window is gone for the user.
        if (isOpen()) command();
    });
}

bool RecordWindowController::selectedHasRecords() const {
    const RecordView::Item* item = RecordView::selectedItem(state.content);
    return item && !item->dataset.records.empty();
}

void RecordWindowController::keyDown(std::int32_t key) {
    if (runKeyTable(key)) host_.repaint();
}

// True when the key changed something to show.
bool RecordWindowController::runKeyTable(std::int32_t key) {
    auto& content = state.content;
    const bool ctrl = host_.ctrlHeld();
    const bool shift = host_.shiftHeld();

    if (key == Keys::f1) {
        const bool onChart =
            content.hovered && (*content.hovered == "chart" || content.hovered->starts_with("axis:"));
        requestHelp(onChart ? HelpTopic::chart : HelpTopic::records);
        return false;
    }
    if (!content.overlay.isNone()) {
        if (key != Keys::escape && key != Keys::enter) return false;
        content.overlay = RecordView::Overlay::none();
        return true;
    }
    if (content.editing) return false;

    if (ctrl && key == 'O') {
        host_.releaseCapture();
        defer([this] { requestOpenFile(); });
        return false;
    }
    if (key == Keys::escape) {
        if (content.colorPanelOpen) {
            content.colorPanelOpen = false;
        } else if (content.selectedMark) {
            content.selectedMark.reset();
        } else {
            if (!selectedHasRecords()) return false;
            content.cursor.reset();
        }
        return true;
    }
    if (key == Keys::deleteKey) {
        AnnotationEditing::deleteSelectedMark(state);
        return true;
    }
    if (ctrl && key == 'C') {
        if (content.selectedMark) AnnotationEditing::copySelectedMark(state, *clipboard);
        return content.selectedMark.has_value();
    }
    if (ctrl && key == 'X') {
        // The cut clears the selection: ask before it, or the cut mark stays on screen.
        if (!content.selectedMark) return false;
        AnnotationEditing::cutSelectedMark(state, *clipboard);
        return true;
    }
    if (ctrl && key == 'V') {
        AnnotationEditing::paste(state, *clipboard, chartGeometry());
        return true;
    }
    if (ctrl && key == 'Z') {
        performHistory(shift);
        return true;
    }
    if (ctrl && key == 'P') {
        if (!RecordView::isEnabled("rec:print", content)) return false;
        host_.releaseCapture();
        defer([this, shift] { print(shift); });
        return false;
    }
    if (ctrl && (key == 'S' || key == 'E')) {
        if (!selectedHasRecords()) return false;
        host_.releaseCapture();
        if (key == 'S')
            defer([this] { save(false); });
        else
            defer([this] { exportCSV(); });
        return false;
    }
    switch (key) {
        case Keys::home:
        case Keys::end:
        case Keys::pageUp:
        case Keys::pageDown:
        case Keys::up:
        case Keys::down:
            if (!selectedHasRecords()) return false;
            moveTableCursorByKey(key);
            return true;
        case Keys::left:
        case Keys::right:
            if (!selectedHasRecords()) return false;
            panBy(key == Keys::left ? -keyPanFraction : keyPanFraction);
            return true;
        default:
            return false;
    }
}
