#pragma once

#include "app/record/RecordWindowController.h"
#include "core/settings/HelpTopic.h"

#include <memory>
#include <string>
#include <vector>

// The main window's open record windows, in the order registered, and the
// owner they talk back to. The list holds the windows strongly; each window
// holds the registry (whose life is the main window's) weakly, so neither
// side keeps the other alive. UI thread only.
class RecordWindowRegistry final : public RecordWindowController::Owner,
                                   public std::enable_shared_from_this<RecordWindowRegistry> {
public:
    static constexpr int windowWidth = 1120;
    static constexpr int windowHeight = 740;

    // What the record windows ask of the main window.
    class Requests {
    public:
        virtual ~Requests() = default;
        virtual void showOpenDialog() = 0;
        virtual void openHelp(HelpTopic topic) = 0;
    };
    // None in a registry on its own: the windows' requests then go nowhere.
    Requests* requests = nullptr;

    const std::vector<std::shared_ptr<RecordWindowController>>& windows() const { return windows_; }

    // Becomes the window's owner, lists it and opens its system window,
    // titled and 1120 × 740. Returns the window, which is not listed when its
    // system window could not be made.
    std::shared_ptr<RecordWindowController> add(std::shared_ptr<RecordWindowController> window);
    // Drops exactly this window object; the others keep their order.
    void remove(const RecordWindowController* window);

    // A window's close unlists it; its Open and Help go to the requests.
    void windowClosed(const RecordWindowController& window) override;
    void openFileRequested() override;
    void helpRequested(HelpTopic topic) override;

    // A record window's title: its own, then " — " and the program's name.
    static std::string titleOf(const RecordWindowController& window);
    // Sets every title again in the current language, rebuilds open
    // previews and repaints each window.
    void retitleAll();

    bool anyUnsavedWork() const;
    // Destroys every window without asking, in the order opened, and empties
    // the list; no window calls back.
    void destroyAll();

private:
    std::vector<std::shared_ptr<RecordWindowController>> windows_;
};
