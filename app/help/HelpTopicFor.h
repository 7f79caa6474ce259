#pragma once

#include "core/settings/HelpTopic.h"

#include <optional>
#include <string>

// The help topic each window asks for. Every request ends in the main
// window's launcher; these say only which page it opens. F1 in the main
// window follows what that window shows, and is its own rule
// (app/main/HelpLauncherTopics.h).
namespace HelpTopicFor {

// The Help menu's manual item.
inline constexpr HelpTopic manual = HelpTopic::index;

// F1 in a record window, by the element under the pointer: the chart and its
// axes ask for the chart page, everything else for the records page.
HelpTopic recordWindow(const std::optional<std::string>& hovered);

// F1 in a print preview.
inline constexpr HelpTopic printPreview = HelpTopic::print;

}  // namespace HelpTopicFor
