#pragma once

#include "core/chart/ChartAnnotation.h"

#include <vector>

// One record's marks in drawing order; also a snapshot in the undo history.
using AnnotationList = std::vector<ChartAnnotation>;

namespace ChartEditing {

// Pixels by which each further paste moves the copies right and down.
inline constexpr double pasteOffset = 12.0;
// Undo steps kept by a record window.
inline constexpr int historyLimit = 50;

}  // namespace ChartEditing
