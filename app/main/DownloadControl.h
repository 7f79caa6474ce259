#pragma once

#include "app/main/CancelFlag.h"
#include "app/main/MainControlHost.h"
#include "app/main/MainWindowState.h"
#include "app/main/RecordWindowOpening.h"
#include "core/meter/MemoryGroup.h"
#include "core/meter/MeterModel.h"
#include "serial/MemoryDownload.h"
#include "serial/MeterSession.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class RecordWindowController;

// The main window's side of a memory download: the preconditions, the
// download card with its progress and cancel, the cancel flag shared with the
// session's thread, each outcome's card, and the downloaded groups opened in
// one record window. It owns the flag of the running download and shows the
// download through the window's state. UI thread only, but for the callbacks
// it hands the session, which only post to the work queue.
//
// An outcome or progress report is applied only while its flag is still the
// window's current one, so a late report of an earlier download changes
// nothing.
class DownloadControl {
public:
    // Told of each outcome once it has been handled, with the record window
    // it opened (or none): the screenshot runs, whose download run takes over
    // from there.
    class Watcher {
    public:
        virtual ~Watcher() = default;
        virtual void downloadHandled(const std::shared_ptr<RecordWindowController>& opened) = 0;
    };

    DownloadControl(MainControlHost& host, RecordWindowOpening& windows, Watcher& watcher, MainWindowState& state);

    // Connected, no card, not logging, a model with a logger and a session:
    // shows the recording card when the last reading shows REC, else queues
    // the download with a new flag and shows the card. With cancelAfter set,
    // the download cancels itself once that many blocks have arrived.
    void start(std::optional<std::int64_t> cancelAfter = std::nullopt);
    // The card's cancel (and Esc): the card shows cancelling until the
    // outcome arrives.
    void cancel();
    // The program ends: a running download is told to stop, and nothing is shown.
    void cancelForQuit() const;
    // The flag of the running download; none between downloads.
    const std::shared_ptr<CancelFlag>& runningFlag() const { return current_; }

    // The UI-thread halves of the session's reports.
    void showProgress(int received, std::optional<int> total, const std::shared_ptr<CancelFlag>& flag);
    void handleOutcome(const MemoryDownload::Outcome& outcome, const std::shared_ptr<CancelFlag>& flag);

    // One item per group that converts, in image order; the skipped card when
    // none does. Returns the window opened.
    std::shared_ptr<RecordWindowController> openGroups(const std::vector<MemoryGroup>& groups, MeterModel model);

private:
    void showMessage(MainView::Overlay::Message message);

    MainControlHost& host_;
    RecordWindowOpening& windows_;
    Watcher& watcher_;
    MainWindowState& state_;
    std::shared_ptr<CancelFlag> current_;

    friend class MainWindowProbe;
};
