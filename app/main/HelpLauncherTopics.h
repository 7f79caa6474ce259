#pragma once

#include "app/main/MainViewContent.h"
#include "core/settings/HelpTopic.h"

#include <optional>
#include <string>

// The help topic each window asks for. Every request ends in the main
// window's launcher; these say only which page it opens.
namespace HelpTopicFor {

// F1 in the main window: what the user is busy with decides (a download,
// a quit question or logging, then the port and connection); the message,
// about and version cards do not count.
HelpTopic mainWindow(const MainView::Content& content);

// The Help menu's manual item.
inline constexpr HelpTopic manual = HelpTopic::index;

// F1 in a record window, by the element under the pointer: the chart and its
// axes ask for the chart page, everything else for the records page.
HelpTopic recordWindow(const std::optional<std::string>& hovered);

// F1 in a print preview.
inline constexpr HelpTopic printPreview = HelpTopic::print;

}  // namespace HelpTopicFor
