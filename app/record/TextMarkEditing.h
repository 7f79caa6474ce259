#pragma once

#include "app/record/RecordWindowState.h"
#include "core/chart/ChartGeometry.h"
#include "core/ui/Point.h"

#include <optional>
#include <string>

// Typing a text mark in place, by characters and through an input method.
// The caret stays at the end of the text; Backspace removes the last
// user-perceived character (grapheme cluster), so an accent, an emoji with
// its modifiers or a flag goes as one. One edit, from its start to its commit
// or cancel, is one undo step, or none when the marks end as they began.
namespace TextMarkEditing {

// Adds an empty text mark at t (seconds) and v (dB) and begins typing it.
void addTextMark(RecordWindowState& state, double t, double v);
// Begins typing an existing text mark of the selected item.
void beginTextEdit(RecordWindowState& state, const ChartAnnotation& mark);
// Writes the typed text (never the composition) into the mark.
void updateEditedText(RecordWindowState& state);

// One typed character: Enter commits, Esc cancels, Backspace removes the
// last character, line breaks and other control characters are dropped.
void charInput(RecordWindowState& state, const std::string& character);
// The input method's whole composition; "" when it ends.
void imeComposition(RecordWindowState& state, const std::string& composition);
// The input method's result, appended to the text.
void imeCommit(RecordWindowState& state, const std::string& result);
// Where the input method puts its windows: 4 pixels below the edited mark's
// anchor; none without an edit, its mark or a geometry that places it.
std::optional<Point> imeCaretPoint(const RecordWindowState& state,
                                        const std::optional<ChartGeometry>& geometry);

// Keeps the typed text; an empty text removes the mark.
void commitTextEdit(RecordWindowState& state);
// Puts the text back as it was; a mark made for this edit goes.
void cancelTextEdit(RecordWindowState& state);

}  // namespace TextMarkEditing
