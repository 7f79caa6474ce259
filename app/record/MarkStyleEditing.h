#pragma once

#include "app/record/RecordWindowState.h"
#include "core/ui/Point.h"

#include <cstdint>

// The colour and width of new marks and of the selected mark, set from the
// colour panel and the width button. A change of the selected mark is one
// step of the window's undo history; the caller repaints after each call.
namespace MarkStyleEditing {

// "mark:color": opens or closes the colour panel.
void toggleColorPanel(RecordWindowState& state);
// The colour panel's top-left corner for a client width.
Point colorPanelOrigin(double clientWidth);
// A press (press true) or a drag step in the open colour panel.
void updateColorPanel(RecordWindowState& state, double x, double y, bool press, double clientWidth);
// The colour of new marks, and of the selected mark as one undo step.
void applyColor(RecordWindowState& state, std::uint32_t color);
// "mark:width": 1, 2, 3, 4, then 1 again; also the selected line or box.
void cycleMarkWidth(RecordWindowState& state);

}  // namespace MarkStyleEditing
