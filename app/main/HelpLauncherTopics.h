#pragma once

#include "app/help/HelpTopicFor.h"
#include "app/main/MainViewContent.h"

// The help topic of F1 in the main window; the other windows' topics are
// in app/help/HelpTopicFor.h.
namespace HelpTopicFor {

// F1 in the main window: what the user is busy with decides (a download,
// a quit question or logging, then the port and connection); the message,
// about and version cards do not count.
HelpTopic mainWindow(const MainView::Content& content);

}  // namespace HelpTopicFor
