#pragma once

#include "app/paint/ChartColumnMemo.h"

namespace MainView {

// What the main window's paints derive from its content and keep beside it,
// never inside it: the live log chart's series of its last paint, keyed by
// what they answer. A paint is handed the caches and may write them; a new
// log starts them afresh.
struct Caches {
    ChartColumnMemo logColumns;
};

}  // namespace MainView
