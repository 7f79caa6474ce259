#pragma once

#include "app/record/RecordViewContent.h"
#include "core/ui/CursorKind.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

class RecordWindowController;

// The record window's operations that live beside the window: annotation
// editing, text marks, saving and CSV export, printing and the preview. The
// press and key tables route to these slots; a slot nobody has filled does
// nothing (or answers "not handled"), so the window works without them.
// Each slot gets the window's controller, whose state it works on.
struct RecordWindowHooks {
    using Window = RecordWindowController;

    // Saving and export; run deferred, after the press has returned.
    std::function<void(Window&, bool saveAs)> save;
    std::function<void(Window&)> exportCSV;
    // Printing: the print button, the preview button, and Ctrl+P (Shift: preview).
    std::function<void(Window&)> printAction;
    std::function<void(Window&)> previewAction;
    std::function<void(Window&, bool shift)> printShortcutAction;
    // The open print preview, destroyed by the close sequence and rebuilt by
    // a language switch.
    std::function<void(Window&)> closePreview;
    std::function<void(Window&)> refreshPreview;

    // Annotation editing.
    std::function<void(Window&, bool redo)> performHistory;
    std::function<void(Window&)> deleteSelectedMark;
    std::function<void(Window&)> toggleColorPanel;
    std::function<void(Window&)> stepMarkWidth;
    std::function<void(Window&, RecordView::Tool)> selectTool;
    // A press on "chart": starts a mark drag, a new mark or the time band.
    // Unwired, the press starts the band as the select tool does on an empty spot.
    std::function<void(Window&, double x, double y)> chartPress;
    std::function<void(Window&, double x, double y)> colorPanelPress;
    std::function<void(Window&)> copyMark;
    std::function<void(Window&)> cutMark;
    std::function<void(Window&)> paste;
    // A pointer move or release during an annotation drag; true when the
    // editing took it.
    std::function<bool(Window&, double x, double y)> dragUpdate;
    std::function<bool(Window&, double x, double y)> dragEnd;
    // The mark under a point for the pointer shape: sizeAll on a body or
    // handle, sizeNESW on a text grip; none when no mark is there.
    std::function<std::optional<CursorKind>(Window&, double x, double y)> markCursor;
    // A double click on the chart with the select tool: true when a mark
    // lies under the point (a text mark then starts its edit).
    std::function<bool(Window&, double x, double y)> doubleClickMark;

    // Text marks and the input method.
    std::function<void(Window&)> commitTextEdit;
    std::function<void(Window&, const std::string& text)> charInput;
    std::function<std::optional<std::pair<double, double>>(Window&)> imeCaretPoint;
    std::function<void(Window&, const std::string& text)> imeCommit;
    std::function<void(Window&, const std::string& text)> imeComposition;
};
