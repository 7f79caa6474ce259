/*
 * Picks the F1 topic for the main window by testing its content in order: a download card, the
 * quit question, logging or the interval menu, then the port menu or a missing connection, and
 * otherwise the index.
 */
#include "app/main/HelpLauncherTopics.h"

namespace HelpTopicFor {

HelpTopic mainWindow(const MainView::Content& content) {
    using MainView::Overlay;
    if (content.overlay.is<Overlay::Download>()) return HelpTopic::download;
    if (content.overlay.is<Overlay::ConfirmQuit>()) return HelpTopic::live;
    if (content.logState != LiveLogger::State::stopped || content.intervalMenuOpen) return HelpTopic::live;
    if (content.portMenu) return HelpTopic::connect;
    if (!content.connection.is<MainView::Connection::Connected>()) return HelpTopic::connect;
    return HelpTopic::index;
}

}  // namespace HelpTopicFor
