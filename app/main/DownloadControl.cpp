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

Message message(const StringKey& title, const StringKey& body, std::vector<std::string> args = {}) {
    return Message{L10n::tr(title), L10n::tr(body, args)};
}

}  // namespace

DownloadControl::DownloadControl(MainControlHost& host, RecordWindowOpening& windows, Watcher& watcher,
                                 MainView::Content& content, std::shared_ptr<MeterSession>& session,
                                 std::shared_ptr<CancelFlag>& current)
    : host_(host), windows_(windows), watcher_(watcher), content_(content), session_(session), current_(current) {}

void DownloadControl::start(std::optional<std::int64_t> cancelAfter) {
    if (!MainView::isDownloadPossible(content_) || !session_) return;
    content_.menuOpen.reset();
    content_.submenuOpen.reset();
    content_.portMenu.reset();
    content_.intervalMenuOpen = false;

    if (content_.reading && content_.reading->status.recording()) {
        // The meter's memory is not read while it records.
        showMessage(message(StringKey::messageRecordingTitle, StringKey::messageRecordingBody));
        return;
    }

    const auto flag = std::make_shared<CancelFlag>();
    current_ = flag;
    content_.overlay = MainView::Overlay::Download{0, std::nullopt, false};

    // The callbacks run on the session's thread: they read the flag, post,
    // and never touch the window themselves.
    const MainControlHost::WorkQueue post = host_.workQueue();
    session_->download(
        [this, post, flag, cancelAfter](int received, std::optional<int> total) {
            if (cancelAfter && received >= *cancelAfter) flag->cancel();
            if (post) post([this, received, total, flag] { showProgress(received, total, flag); });
            return !flag->isCancelled();
        },
        [this, post, flag](const MemoryDownload::Outcome& outcome) {
            if (post) post([this, outcome, flag] { handleOutcome(outcome, flag); });
        });
    host_.repaint();
}

void DownloadControl::cancel() {
    auto* card = content_.overlay.as<MainView::Overlay::Download>();
    if (!current_ || !card) return;
    current_->cancel();
    card->cancelling = true;
    host_.repaint();
}

void DownloadControl::showProgress(int received, std::optional<int> total, const std::shared_ptr<CancelFlag>& flag) {
    auto* card = content_.overlay.as<MainView::Overlay::Download>();
    if (!flag || flag != current_ || !card) return;
    card->received = received;
    card->total = total;
    host_.repaint();
}

void DownloadControl::handleOutcome(const MemoryDownload::Outcome& outcome, const std::shared_ptr<CancelFlag>& flag) {
    using Outcome = MemoryDownload::Outcome;
    if (!flag || flag != current_) return;  // an earlier download's
    current_.reset();
    content_.overlay = MainView::Overlay::None{};

    std::shared_ptr<RecordWindowController> opened;
    if (const auto* completed = outcome.as<Outcome::Completed>()) {
        if (completed->image.groups.empty())
            content_.overlay = message(StringKey::messageDownloadEmptyTitle, StringKey::messageDownloadEmptyBody);
        else
            opened = openGroups(completed->image.groups, content_.model.value_or(MeterModel::zvr821));
    } else if (outcome.as<Outcome::Cancelled>()) {
        // A session that is dropped (the meter fell silent, a reconnect, a
        // new search) completes its download as cancelled; unless the user
        // cancelled, that is a download that failed for want of an answer.
        if (flag->isCancelled())
            content_.overlay =
                message(StringKey::messageDownloadCancelledTitle, StringKey::messageDownloadCancelledBody);
        else
            content_.overlay =
                message(StringKey::messageDownloadFailedTitle, StringKey::messageDownloadNoResponseBody);
    } else if (const auto* failed = outcome.as<Outcome::Failed>()) {
        content_.overlay =
            message(StringKey::messageDownloadFailedTitle, StringKey::messageDownloadFailedBody, {failed->text});
    } else if (outcome.as<Outcome::NoResponse>()) {
        content_.overlay = message(StringKey::messageDownloadFailedTitle, StringKey::messageDownloadNoResponseBody);
    } else if (outcome.as<Outcome::Recording>()) {
        content_.overlay = message(StringKey::messageRecordingTitle, StringKey::messageRecordingBody);
    }
    host_.repaint();
    watcher_.downloadHandled(opened);
}

std::shared_ptr<RecordWindowController> DownloadControl::openGroups(const std::vector<MemoryGroup>& groups,
                                                                    MeterModel model) {
    std::int64_t skipped = 0;
    std::vector<RecordView::Item> items;
    for (const auto& group : groups) {
        try {
            items.emplace_back(SoundDataset::fromMemoryGroup(group, model), group.index);
        } catch (const MemoryImageError&) {
            ++skipped;  // a start that is no valid date
        }
    }
    if (items.empty()) {
        content_.overlay = message(StringKey::messageDownloadFailedTitle, StringKey::recordSkipped,
                                   {std::to_string(skipped)});
        return nullptr;
    }
    return windows_.openRecordWindow(std::move(items), RecordView::Source::memory(model, host_.now()), skipped);
}

void DownloadControl::showMessage(MainView::Overlay::Message card) {
    content_.overlay = std::move(card);
    host_.repaint();
}
