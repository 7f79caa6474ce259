/*
 * Runs a meter memory download from the main window. start checks the content and session, makes a
 * new CancelFlag the current one, shows the download card and hands the session two callbacks.
 * Those run on the session thread and touch only the flag and the work queue. Their UI-thread
 * halves, showProgress and handleOutcome, act only while their flag is still current_.
 * handleOutcome clears current_, shows the outcome's card or opens the converted groups through
 * openGroups, repaints and tells the watcher.
 */
#include "app/main/DownloadControl.h"

#include "app/main/MainViewControls.h"
#include "app/record/RecordWindowController.h"
#include "core/meter/MemoryImageError.h"
#include "core/records/SoundDataset.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

#include <string>

namespace {

using Message = MainView::Overlay::Message;

// Title and body are both localized; the arguments fill only the body.
Message message(const StringKey& title, const StringKey& body, std::vector<std::string> args = {}) {
    return Message{L10n::tr(title), L10n::tr(body, args)};
}

}  // namespace

DownloadControl::DownloadControl(MainControlHost& host, RecordWindowOpening& windows, Watcher& watcher,
                                 MainWindowState& state)
    : host_(host), windows_(windows), watcher_(watcher), state_(state) {}

void DownloadControl::start(std::optional<std::int64_t> cancelAfter) {
    const MainView::Content& content = state_.content();
    const std::shared_ptr<MeterSession> session = state_.session();
    // With no download possible or no session, nothing happens, not even closing the menus.
    if (!MainView::isDownloadPossible(content) || !session) return;
    state_.closeAllMenus();

    if (content.reading && content.reading->status.recording()) {
        // The meter's memory is not read while it records.
        showMessage(message(StringKey::messageRecordingTitle, StringKey::messageRecordingBody));
        return;
    }

    // A fresh flag for each download: once it replaces current_, any report still in flight from
    // an earlier download fails the identity checks below.
    const auto flag = std::make_shared<CancelFlag>();
    current_ = flag;
    state_.showCard(MainView::Overlay::Download{0, std::nullopt, false});

    // The callbacks run on the session's thread: they read the flag, post,
    // and never touch the window themselves.
    const MainControlHost::WorkQueue post = host_.workQueue();
    session->download(
        [this, post, flag, cancelAfter](int received, std::optional<int> total) {
            // cancelAfter counts blocks. With 5, the report of block 5 sets the flag and the
            // callback returns false, so the session is asked to stop.
            if (cancelAfter && received >= *cancelAfter) flag->cancel();
            // With no work queue, progress is not shown, but the flag still decides whether the
            // download goes on.
            if (post) post([this, received, total, flag] { showProgress(received, total, flag); });
            return !flag->isCancelled();
        },
        [this, post, flag](const MemoryDownload::Outcome& outcome) {
            if (post) post([this, outcome, flag] { handleOutcome(outcome, flag); });
        });
    host_.repaint();
}

void DownloadControl::cancel() {
    // Ignored between downloads, or once another card has replaced the download card.
    if (!current_ || !state_.content().overlay.is<MainView::Overlay::Download>()) return;
    current_->cancel();
    state_.showDownloadCancelling();
    host_.repaint();
}

void DownloadControl::cancelForQuit() const {
    if (current_) current_->cancel();
}

void DownloadControl::showProgress(int received, std::optional<int> total, const std::shared_ptr<CancelFlag>& flag) {
    // Drops reports from a superseded download and reports that arrive after the download card has
    // been replaced.
    if (!flag || flag != current_ || !state_.content().overlay.is<MainView::Overlay::Download>()) return;
    state_.showDownloadProgress(received, total);
    host_.repaint();
}

void DownloadControl::handleOutcome(const MemoryDownload::Outcome& outcome, const std::shared_ptr<CancelFlag>& flag) {
    using Outcome = MemoryDownload::Outcome;
    if (!flag || flag != current_) return;  // an earlier download's
    // Clearing current_ first makes any later report of this download a no-op and leaves
    // runningFlag empty.
    current_.reset();
    state_.showCard(MainView::Overlay::None{});

    std::shared_ptr<RecordWindowController> opened;
    if (const auto* completed = outcome.as<Outcome::Completed>()) {
        // An image with no groups gets the empty card. Otherwise the groups open in a window,
        // converted for the known model, or as zvr821 when no model is known.
        if (completed->image.groups.empty())
            state_.showCard(message(StringKey::messageDownloadEmptyTitle, StringKey::messageDownloadEmptyBody));
        else
            opened = openGroups(completed->image.groups, state_.content().model.value_or(MeterModel::zvr821));
    } else if (outcome.as<Outcome::Cancelled>()) {
        // A session that is dropped (the meter fell silent, a reconnect, a
        // new search) completes its download as cancelled; unless the user
        // cancelled, that is a download that failed for want of an answer.
        if (flag->isCancelled())
            state_.showCard(message(StringKey::messageDownloadCancelledTitle, StringKey::messageDownloadCancelledBody));
        else
            state_.showCard(message(StringKey::messageDownloadFailedTitle, StringKey::messageDownloadNoResponseBody));
    } else if (const auto* failed = outcome.as<Outcome::Failed>()) {
        state_.showCard(message(StringKey::messageDownloadFailedTitle, StringKey::messageDownloadFailedBody, {failed->text}));
    } else if (outcome.as<Outcome::NoResponse>()) {
        state_.showCard(message(StringKey::messageDownloadFailedTitle, StringKey::messageDownloadNoResponseBody));
    } else if (outcome.as<Outcome::Recording>()) {
        state_.showCard(message(StringKey::messageRecordingTitle, StringKey::messageRecordingBody));
    }
    host_.repaint();
    // The watcher hears of each outcome that passed the flag check, with null unless a record
    // window opened.
    watcher_.downloadHandled(opened);
}

std::shared_ptr<RecordWindowController> DownloadControl::openGroups(const std::vector<MemoryGroup>& groups,
                                                                    MeterModel model) {
    // skipped counts groups whose conversion threw MemoryImageError; the groups that convert keep
    // image order.
    std::int64_t skipped = 0;
    std::vector<RecordView::Item> items;
    for (const auto& group : groups) {
        try {
            items.emplace_back(SoundDataset::fromMemoryGroup(group, model), group.index);
        } catch (const MemoryImageError&) {
            ++skipped;  // a start that is no valid date
        }
    }
    // If every group fails, for example 3 of 3, the failure card reports 3 and no window opens;
    // otherwise the window gets the skipped count.
    if (items.empty()) {
        state_.showCard(message(StringKey::messageDownloadFailedTitle, StringKey::recordSkipped,
                                   {std::to_string(skipped)}));
        return nullptr;
    }
    return windows_.openRecordWindow(std::move(items), RecordView::Source::memory(model, host_.now()), skipped);
}

void DownloadControl::showMessage(MainView::Overlay::Message card) {
    state_.showCard(std::move(card));
    host_.repaint();
}
