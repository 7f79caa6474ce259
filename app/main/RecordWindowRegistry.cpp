#include "app/main/RecordWindowRegistry.h"

#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"

#include <algorithm>

std::shared_ptr<RecordWindowController> RecordWindowRegistry::add(
    std::shared_ptr<RecordWindowController> window) {
    window->listBy(weak_from_this());
    windows_.push_back(window);
    // A window the system could not make would hold its records where no
    // one can see, save or close them, and keep the main window asking.
    if (!window->host().openWindow(titleOf(*window), windowWidth, windowHeight)) remove(window.get());
    return window;
}

void RecordWindowRegistry::windowClosed(const RecordWindowController& window) {
    remove(&window);
}

void RecordWindowRegistry::openFileRequested() {
    if (requests) requests->showOpenDialog();
}

void RecordWindowRegistry::helpRequested(HelpTopic topic) {
    if (requests) requests->openHelp(topic);
}

void RecordWindowRegistry::remove(const RecordWindowController* window) {
    std::erase_if(windows_, [window](const auto& listed) { return listed.get() == window; });
}

std::string RecordWindowRegistry::titleOf(const RecordWindowController& window) {
    return window.systemTitle();
}

void RecordWindowRegistry::retitleAll() {
    // A copy: a window's work here must not shift the list under the loop.
    const auto listed = windows_;
    for (const auto& window : listed) {
        window->retitle();
        if (auto* printing = window->printing()) printing->refreshPreview();
        window->host().repaint();
    }
}

bool RecordWindowRegistry::anyUnsavedWork() const {
    return std::any_of(windows_.begin(), windows_.end(), [](const auto& window) {
        return RecordView::hasUnsavedChanges(window->state().content);
    });
}

void RecordWindowRegistry::destroyAll() {
    const auto listed = std::move(windows_);
    windows_.clear();
    for (const auto& window : listed) {
        window->unlist();
        window->host().destroyWindow();
    }
}
