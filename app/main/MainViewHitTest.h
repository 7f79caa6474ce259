#pragma once

#include "app/main/MainViewContent.h"

#include <optional>
#include <string>

class TextMeasurer;

namespace MainView {

// The id of the enabled element under the point (px, py) of a W × H client
// area, or none. While a card is up only its buttons answer; otherwise the
// open popups come first, then the caption buttons, the menu bar, the toolbar
// and the logging buttons. The first region that holds the point decides,
// also when its element is disabled (then none). Open menus do not hide what
// lies below them elsewhere: closing a menu on an outside click is the
// window's decision.
std::optional<std::string> hitTest(double px, double py, double W, double H, const Content& content,
                                   TextMeasurer* measurer);

}  // namespace MainView
