#pragma once

#include "app/record/RecordViewContent.h"

#include <optional>
#include <string>

// Which element of a record window takes a point, and which toolbar buttons
// take clicks. A point lies in a rectangle when it is on or right of its
// left edge and on or below its top edge, and left of its right edge and
// above its bottom edge.
namespace RecordView {

// Whether a toolbar button takes clicks. Nothing does under a dialog.
bool isEnabled(const std::string& id, const Content& content);

// The element id under (x, y) in a window of w × h, or none. A dialog is
// modal; the open colour popup covers what lies below it; a disabled toolbar
// button swallows the point.
std::optional<std::string> hitTest(double x, double y, double w, double h, const Content& content);

}  // namespace RecordView
