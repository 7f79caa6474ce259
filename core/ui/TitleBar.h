#pragma once

// Every frameless window of the program has a title bar this high: its
// layout and drawing place the bar by it, and the frame drags the window by
// the same band.
inline constexpr double titleBarHeight = 46;
