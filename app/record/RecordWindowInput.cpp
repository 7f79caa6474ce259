// The record window's presses and keys through its command table, with
// what a press meets before it (a dialog, the colour panel, a text edit),
// the one run of a row, the press flash and the deferred commands.
#include "app/record/RecordWindowController.h"

#include "app/record/AnnotationEditing.h"
#include "app/record/MarkStyleEditing.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordWindowCommands.h"

void RecordWindowController::mouseDown(double x, double y) {
    auto& content = state_.content;
    std::optional<std::string> id = hitTest(x, y);
    // The hit test has asked a toolbar button's condition already; a dialog's
    // buttons it answers whenever the dialog is up, and their rows name the
    // dialog each serves. Asked now, before the press changes anything.
    const RecordWindowCommands::Row* row = id ? RecordWindowCommands::rowFor(*id) : nullptr;
    if (row && !pressRunsRow(*row, *id, content)) row = nullptr;

    if (!content.overlay.isNone()) {
        if (row) {
            run(*row, {.id = *id, .x = x, .y = y}, Through::press);
            if (row->then == CommandThen::nothing) return;
        }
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
    if (row) run(*row, {.id = *id, .x = x, .y = y}, Through::press);
    host_.repaint();
}

void RecordWindowController::run(const RecordWindowCommands::Row& row,
                                 const RecordWindowCommands::Invocation& invocation, Through through) {
    if (through == Through::press && row.flash == CommandFlash::pressed) flash(std::string(invocation.id));
    if (row.how == CommandRun::atOnce) {
        row.run(*this, invocation);
        return;
    }
    host_.releaseCapture();
    // The id and the point outlive the press: the command runs on a later turn.
    defer([this, command = row.run, id = std::string(invocation.id),
           later = RecordWindowCommands::Invocation(invocation)]() mutable {
        later.id = id;
        command(*this, later);
    });
}

void RecordWindowController::flash(const std::string& id) {
    state_.content.pressed = id;
    host_.after(pressFlashSeconds, [this, id] { releasePressedAction(id); });
}

void RecordWindowController::releasePressedAction(const std::string& id) {
    if (!isOpen() || state_.content.pressed != id) return;
    state_.content.pressed.reset();
    host_.repaint();
}

void RecordWindowController::defer(std::function<void()> command) {
    host_.post([this, command = std::move(command)] {
        // Closed while the command waited: the window is gone for the user.
        if (isOpen()) command();
    });
}

void RecordWindowController::keyDown(std::int32_t key) {
    const RecordWindowCommands::Row* row =
        RecordWindowCommands::rowForKey({key, host_.ctrlHeld(), host_.shiftHeld()}, state_.content);
    if (!row) return;
    run(*row, {.id = row->id.text, .key = key}, Through::key);
    // A deferred command shows its change on its own turn.
    if (row->how == CommandRun::atOnce && row->then == CommandThen::repaint) host_.repaint();
}
