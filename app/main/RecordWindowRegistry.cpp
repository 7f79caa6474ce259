#include "app/main/RecordWindowRegistry.h"

#include "app/main/RecordWindowWiring.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"

#include <algorithm>

std::shared_ptr<RecordWindowController> RecordWindowRegistry::add(
    std::shared_ptr<RecordWindowController> window) {
    wireRecordWindow(*this, window);
    windows_.push_back(window);
    // A window the system could not make would hold its records where no
    // one can see, save or close them, and keep the main window asking.
    if (!window->host().openWindow(titleOf(*window), windowWidth, windowHeight)) remove(window.get());
    return window;
}

void RecordWindowRegistry::connect(const std::shared_ptr<RecordWindowController>& window) {
    const std::weak_ptr<RecordWindowRegistry> owner = weak_from_this();
    const std::weak_ptr<RecordWindowController> self = window;
    window->onClosed = [owner, self] {
        const auto registry = owner.lock();
        const auto closed = self.lock();
        if (registry && closed) registry->remove(closed.get());
    };
    window->onOpenFile = [owner] {
        if (const auto registry = owner.lock(); registry && registry->showOpenDialog)
            registry->showOpenDialog();
    };
    window->onHelp = [owner](HelpTopic topic) {
        if (const auto registry = owner.lock(); registry && registry->showHelp) registry->showHelp(topic);
    };
}

void RecordWindowRegistry::remove(const RecordWindowController* window) {
    std::erase_if(windows_, [window](const auto& listed) { return listed.get() == window; });
}

std::string RecordWindowRegistry::titleOf(const RecordWindowController& window) {
    return RecordView::systemWindowTitle(window.state.content);
}

void RecordWindowRegistry::retitleAll() {
    // A copy: a window's work here must not shift the list under the loop.
    const auto listed = windows_;
    for (const auto& window : listed) {
        window->host().setTitle(titleOf(*window));
        if (window->hooks.refreshPreview) window->hooks.refreshPreview(*window);
        window->host().repaint();
    }
}

bool RecordWindowRegistry::anyUnsavedWork() const {
    return std::any_of(windows_.begin(), windows_.end(), [](const auto& window) {
        return RecordView::hasUnsavedChanges(window->state.content);
    });
}

void RecordWindowRegistry::destroyAll() {
    const auto listed = std::move(windows_);
    windows_.clear();
    for (const auto& window : listed) {
        window->onClosed = nullptr;
        window->host().destroyWindow();
    }
}
