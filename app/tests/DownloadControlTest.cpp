/*
 * Tests how the main window's download control runs a meter memory download and what it shows at
 * each stage. It refuses to start unless the preconditions hold, and it keeps a card of block
 * progress that cancel marks as cancelling. It turns each outcome into a message card or a record
 * window. It drops reports whose flag is not the running download's flag. The first fixture drives
 * the control by hand on an idle session. The second runs a real session on a fake clock against
 * the simulated meter, through a wire that can corrupt or silence replies.
 */
#include "app/main/DownloadControl.h"

#include "app/main/MainViewControls.h"
#include "app/main/MainViewHitTest.h"
#include "app/main/MainViewLayout.h"
#include "app/main/MainWindowCommands.h"
#include "app/tests/EditableMainState.h"
#include "app/tests/FakeControlHost.h"
#include "core/meter/AFrameCodec.h"
#include "core/text/L10n.h"
#include "serial/SimulatedMeter.h"
#include "serial/tests/FakeTiming.h"
#include "serial/tests/MeterWire.h"

#include <gtest/gtest.h>

#include <thread>

namespace { namespace ZVR_UNIT_ID {

using Outcome = MemoryDownload::Outcome;
using Card = MainView::Overlay::Download;
using Message = MainView::Overlay::Message;

// Texts that show their arguments, so that a card's body can be read.
void bootMessageTexts() {
    // The failed body keeps its {0} placeholder, so a failed card shows the outcome's text; the
    // expected cards below must match these strings word for word.
    const std::map<std::string, std::string> texts{
        {"message.recording.title", "Recording"},
        {"message.recording.body", "The meter records."},
        {"message.downloadEmpty.title", "Empty"},
        {"message.downloadEmpty.body", "No groups."},
        {"message.downloadFailed.title", "Download failed"},
        {"message.downloadFailed.body", "Failed: {0}"},
        {"message.downloadNoResponse.body", "No answer."},
        {"message.downloadCancelled.title", "Cancelled"},
        {"message.downloadCancelled.body", "The download was cancelled."},
        {"record.skipped", "{0} skipped"},
    };
    // Booted again in every SetUp, so each test sees these texts whatever ran before it.
    L10n::shared().boot("en-US", LanguageCatalog({LanguageBundle{"en-US", "English", "Segoe UI", 10, texts}}, "lang"));
}

const Message recordingCard{"Recording", "The meter records."};
const Message emptyCard{"Empty", "No groups."};
const Message cancelledCard{"Cancelled", "The download was cancelled."};
// A missing answer shows the failed title with its own body rather than the failed body with a
// text.
const Message noAnswerCard{"Download failed", "No answer."};

// Mirrors the {0} substitution: failedCard("checksum errors") expects the body "Failed: checksum
// errors".
Message failedCard(const std::string& text) { return {"Download failed", "Failed: " + text}; }

MeterReading readingWithStatus(MeterStatus status) {
    // Encoded and decoded again so the reading carries the status just as the codec produces it;
    // only the status varies between callers.
    return AFrameCodec::decode(AFrameCodec::encode(status, 60, 60, 0, 0, 9, 0, 0));
}

// Three values under a given start; the start is what decides whether openGroups keeps the group.
MemoryGroup groupWithStart(int index, DeviceDateTime start) {
    MemoryGroup group;
    group.index = index;
    group.start = start;
    group.values = {50.0, 51.0, 52.0};
    return group;
}

// The window's download state; the session is given per test.
struct DownloadFixture : ::testing::Test {
    FakeControlHost host;
    EditableMainState state;
    // These references bind at construction, so a test writes straight into the state the control
    // reads.
    MainView::Content& content = state.editContent();
    std::shared_ptr<MeterSession>& session = state.editSession();
    // The fake host fills all three host roles; the control is built after state because members
    // initialise in declaration order.
    DownloadControl download{host, host, host, state};
    // A reference to the control's own flag, so it always shows the running download's flag and
    // becomes empty once an outcome ends it.
    const std::shared_ptr<CancelFlag>& current = download.runningFlag();
    std::vector<std::shared_ptr<RecordWindowController>>& handed = host.handed;  // told to the watcher

    void SetUp() override {
        bootMessageTexts();
        // The default is a connected logger model, so a download is possible; each case breaks
        // exactly one precondition.
        content.connection = MainView::Connection::Connected{};
        content.model = MeterModel::zvr821;
    }

    // A session that never runs: its queued download is completed as
    // cancelled when it goes away.
    void idleSession() {
        session = MeterSession::create({}, [] { return std::shared_ptr<SerialTransport>(); });
    }

    // Null whenever the overlay holds anything other than a message card.
    const Message* message() const { return content.overlay.as<Message>(); }
};

TEST_F(DownloadFixture, NothingStartsWithoutItsPreconditions) {
    idleSession();
    struct Case {
        const char* what;
        std::function<void(DownloadFixture&)> arrange;
    };
    const Case cases[] = {
        {"not connected", [](DownloadFixture& f) { f.content.connection = MainView::Connection::NoResponse{}; }},
        {"a card", [](DownloadFixture& f) { f.content.overlay = MainView::Overlay::Version{}; }},
        {"logging", [](DownloadFixture& f) { f.content.logState = LiveLogger::State::paused; }},
        {"model unknown", [](DownloadFixture& f) { f.content.model.reset(); }},
        {"model without logger", [](DownloadFixture& f) { f.content.model = MeterModel::zvr820K; }},
        {"no session", [](DownloadFixture& f) { f.session.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved and restored around each case, so every case differs from the possible baseline in
        // one way only.
        const MainView::Content saved = content;
        const auto savedSession = session;
        c.arrange(*this);
        // An open menu shows that a refused start changes nothing, not even the menus it would
        // close.
        content.menuOpen = "menu:file";
        download.start();
        EXPECT_FALSE(current);
        EXPECT_FALSE(content.overlay.is<Card>());
        EXPECT_EQ(content.menuOpen, "menu:file") << "nothing happens at all";
        content = saved;
        session = savedSession;
    }
}

// The menu item, the tool button and the command ask one rule: the item is
// enabled, the button answers a click and the command starts exactly when a
// download is possible.
TEST_F(DownloadFixture, TheMenuItemTheToolButtonAndTheCommandAgree) {
    struct Case {
        const char* what;
        std::function<void(MainView::Content&)> arrange;
        bool possible;
    };
    const Case cases[] = {
        {"connected to a logger", [](MainView::Content&) {}, true},
        {"not connected", [](MainView::Content& c) { c.connection = MainView::Connection::NoResponse{}; }, false},
        {"a card", [](MainView::Content& c) { c.overlay = MainView::Overlay::Version{}; }, false},
        {"logging", [](MainView::Content& c) { c.logState = LiveLogger::State::running; }, false},
        {"model unknown", [](MainView::Content& c) { c.model.reset(); }, false},
        {"model without logger", [](MainView::Content& c) { c.model = MeterModel::zvr820K; }, false},
    };
    const double W = 1024, H = 720;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        idleSession();
        const MainView::Content saved = content;
        c.arrange(content);
        // The same six cases go through the shared rule, the menu command, the toolbar hit test
        // and start itself.
        EXPECT_EQ(MainView::isDownloadPossible(content), c.possible);
        EXPECT_EQ(MainWindowCommands::isEnabled("mi:download", content), c.possible);
        const LayoutRegions tools = MainView::toolbarLayout(nullptr, W, content).regions;
        // The toolbar may leave the button out; that is only allowed when no download is possible.
        if (const LayoutRegion* button = regionWithId(tools, "tool:download")) {
            const auto hit = MainView::hitTest(button->midX(), button->midY(), W, H, content, nullptr);
            EXPECT_EQ(hit == "tool:download", c.possible);
        } else {
            EXPECT_FALSE(c.possible) << "a possible download has its button";
        }
        download.start();
        EXPECT_EQ(content.overlay.is<Card>(), c.possible);
        content = saved;
        // A fresh idle session per case, dropped afterwards, so a download queued by a possible
        // case cannot carry into the next one.
        session.reset();
    }
}

TEST_F(DownloadFixture, AMeterShowingRecShowsTheRecordingCardAndReadsNothing) {
    idleSession();
    // A status with the meter recording makes start show its card before anything is queued, while
    // still closing the menu.
    content.reading = readingWithStatus(MeterStatus{0x19, 0x01});
    content.menuOpen = "menu:file";
    download.start();
    EXPECT_EQ(content.overlay, MainView::Overlay(recordingCard));
    EXPECT_FALSE(current);
    EXPECT_FALSE(content.menuOpen);
    session.reset();
    // Dropping the session would complete any queued job and post a report, so a zero total proves
    // nothing was queued.
    EXPECT_EQ(host.queue->total, 0) << "no download was queued";
}

TEST_F(DownloadFixture, StartShowsTheCardAndCancelTurnsItToCancelling) {
    idleSession();
    content.portMenu.emplace();
    content.intervalMenuOpen = true;
    download.start();
    ASSERT_TRUE(current);
    // The card holds blocks read, the total (unknown until the first report) and whether it is
    // cancelling; starting also closes the port and interval menus.
    EXPECT_EQ(content.overlay, MainView::Overlay(Card{0, std::nullopt, false}));
    EXPECT_FALSE(content.portMenu);
    EXPECT_FALSE(content.intervalMenuOpen);

    // Reports carry the flag of the download they belong to; here it is the running one, so (5,
    // 88) reaches the card.
    download.showProgress(5, 88, current);
    EXPECT_EQ(content.overlay, MainView::Overlay(Card{5, 88, false}));
    download.cancel();
    EXPECT_TRUE(current->isCancelled());
    EXPECT_EQ(content.overlay, MainView::Overlay(Card{5, 88, true}));
    download.showProgress(6, 88, current);
    EXPECT_EQ(content.overlay, MainView::Overlay(Card{6, 88, true})) << "cancelling stays";

    // Progress without the card (help replaced it) shows nowhere.
    content.overlay = MainView::Overlay::None{};
    download.showProgress(7, 88, current);
    // Progress only updates a card that is already shown; it never brings one back.
    EXPECT_TRUE(content.overlay.isNone());
}

TEST_F(DownloadFixture, CancelWithoutADownloadDoesNothing) {
    // With no running flag, cancel finds nothing to mark, so even a shown card keeps its state.
    content.overlay = Card{3, 88, false};
    download.cancel();
    EXPECT_EQ(content.overlay, MainView::Overlay(Card{3, 88, false}));
}

TEST_F(DownloadFixture, EachOutcomeEndsTheDownloadWithItsCard) {
    idleSession();
    MemoryImage emptyImage;
    MemoryImage demo;
    demo.groups = SimulatedMeter::demoMemory();
    struct Case {
        const char* what;
        Outcome outcome;
        bool userCancelled;
        std::optional<Message> card;  // none: a record window
    };
    // A Cancelled outcome shows the cancelled card only if the user cancelled; otherwise, as when
    // a session drops its queued job, it reads as no answer.
    const Case cases[] = {
        {"completed", Outcome::Completed{demo, {}}, false, std::nullopt},
        {"empty memory", Outcome::Completed{emptyImage, {}}, false, emptyCard},
        {"cancelled by the user", Outcome::Cancelled{{1, 2}}, true, cancelledCard},
        // A dropped session completes its download as cancelled.
        {"session dropped", Outcome::Cancelled{}, false, noAnswerCard},
        {"checksum errors", Outcome::Failed{"checksum errors", {1}}, false, failedCard("checksum errors")},
        {"no block", Outcome::Failed{"no block after 2", {}}, false, failedCard("no block after 2")},
        {"no response", Outcome::NoResponse{}, false, noAnswerCard},
        {"recording", Outcome::Recording{}, false, recordingCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.opened.clear();
        handed.clear();
        download.start();
        // Copied before handleOutcome clears the running flag, so the outcome is tagged as the
        // current download's.
        const auto flag = current;
        if (c.userCancelled) download.cancel();
        download.handleOutcome(c.outcome, flag);
        EXPECT_FALSE(current);
        // Each outcome hands the watcher exactly one entry: null when a card ends it, or the
        // record window it opened.
        ASSERT_EQ(handed.size(), 1u);
        if (c.card) {
            EXPECT_EQ(content.overlay, MainView::Overlay(*c.card));
            EXPECT_TRUE(host.opened.empty());
            EXPECT_FALSE(handed[0]);
        } else {
            EXPECT_TRUE(content.overlay.isNone());
            ASSERT_EQ(host.opened.size(), 1u);
            EXPECT_EQ(handed[0], host.opened[0].window);
        }
        content.overlay = MainView::Overlay::None{};
    }
}

TEST_F(DownloadFixture, TheGroupsOpenInOneWindowOfTheModelWithTheirIndices) {
    idleSession();
    download.start();
    MemoryImage image;
    image.groups = SimulatedMeter::demoMemory();
    content.model.reset();  // the first model stands in when none is known any more
    download.handleOutcome(Outcome::Completed{image, {}}, current);
    ASSERT_EQ(host.opened.size(), 1u);
    const auto& opened = host.opened[0];
    // The memory source takes the host's clock along with the model.
    EXPECT_EQ(opened.source, RecordView::Source::memory(MeterModel::zvr821, host.clock));
    EXPECT_EQ(opened.skipped, 0);
    ASSERT_EQ(opened.items.size(), image.groups.size());
    for (std::size_t i = 0; i < image.groups.size(); ++i) {
        const auto& item = opened.items[i];
        EXPECT_EQ(item.groupIndex, image.groups[i].index);
        EXPECT_EQ(item.dataset, SoundDataset::fromMemoryGroup(image.groups[i], MeterModel::zvr821));
        EXPECT_EQ(item.chartPoints().count(), image.groups[i].values.size());
        EXPECT_FALSE(item.segmentIndex);
        EXPECT_FALSE(item.savedPath);
        EXPECT_FALSE(item.marksDirty);
    }
}

TEST_F(DownloadFixture, GroupsWithImpossibleStartsAreSkippedAndCounted) {
    const DeviceDateTime good{2026, 11, 19, 8, 30, 0};
    // Month 13, day 40 and hour 25 make no real date, so this group is dropped.
    const DeviceDateTime impossible{2026, 13, 40, 25, 0, 0};
    // Called directly, without a running download, to test only the skipping.
    const auto window = download.openGroups(
        {groupWithStart(1, good), groupWithStart(2, impossible), groupWithStart(3, good)}, MeterModel::zvr821);
    ASSERT_TRUE(window);
    ASSERT_EQ(host.opened.size(), 1u);
    ASSERT_EQ(host.opened[0].items.size(), 2u);
    EXPECT_EQ(host.opened[0].items[0].groupIndex, 1);
    EXPECT_EQ(host.opened[0].items[1].groupIndex, 3);
    EXPECT_EQ(host.opened[0].skipped, 1);
    EXPECT_EQ(window->state().content.skipped, 1);

    // When every group is skipped no window opens, and the failed card shows the skipped count as
    // "2 skipped".
    EXPECT_EQ(download.openGroups({groupWithStart(1, impossible), groupWithStart(2, impossible)}, MeterModel::zvr821),
              nullptr);
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(content.overlay, MainView::Overlay(Message{"Download failed", "2 skipped"}));
}

TEST_F(DownloadFixture, ReportsOfAnEarlierDownloadChangeNothing) {
    idleSession();
    download.start();
    const auto first = current;
    download.handleOutcome(Outcome::NoResponse{}, first);
    content.overlay = MainView::Overlay::None{};
    download.start();
    const auto second = current;
    // The second start makes a new flag, so the first download's flag is stale from here on.
    ASSERT_NE(first, second);

    // Reports tagged with the stale flag, or with no flag at all, must leave the second download's
    // card and flag untouched.
    download.showProgress(40, 88, first);
    EXPECT_EQ(content.overlay, MainView::Overlay(Card{0, std::nullopt, false}));
    download.handleOutcome(Outcome::Recording{}, first);
    EXPECT_EQ(current, second);
    EXPECT_EQ(content.overlay, MainView::Overlay(Card{0, std::nullopt, false}));
    download.handleOutcome(Outcome::Cancelled{}, nullptr);
    EXPECT_EQ(current, second);
    // Only the first outcome reached the watcher; the stale and null-flagged ones were dropped.
    EXPECT_EQ(handed.size(), 1u) << "only the first download's own outcome was handled";
}

// A real session on the fake clock, talking to the simulated meter through a
// wire that can fault the line. The download starts on the session's thread
// at a fake moment, as the sample handler would start it; the test drains the
// posted reports afterwards, as the message loop would.
struct SessionDownloadFixture : DownloadFixture {
    FakeTiming timing;
    std::shared_ptr<SimulatedMeter> meter = std::make_shared<SimulatedMeter>(
        MeterModel::zvr821, SimulatedMeter::demoMemory(), [this] { return timing.wallSeconds(); });
    std::shared_ptr<MeterWire> wire = std::make_shared<MeterWire>(meter);
    // When set, passed to start so the download cancels itself after that many blocks.
    std::optional<std::int64_t> cancelAfter;

    void SetUp() override {
        DownloadFixture::SetUp();
        // The wire shares the fake timing, so the session and the meter see the same moments.
        wire->timing = &timing;
    }

    // Starts the download at 1 s, stops the session at `stopAt` and waits
    // until the worker has let it go; then runs every posted report.
    void run(double stopAt = 5.0, std::function<void()> atStart = {}) {
        std::shared_ptr<SerialTransport> transport = wire;
        session = MeterSession::create({}, [transport] { return transport; }, timing);
        // Runs on the session's thread at fake second 1; atStart lets a test change the wire just
        // before the download begins.
        timing.at(1.0, [this, atStart] {
            if (atStart) atStart();
            download.start(cancelAfter);
        });
        timing.at(stopAt, [this] { session->stop(); });
        session->start();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits until the worker has released its reference and stopped, with a 20 s real-time
        // limit against a hang.
        while (session.use_count() > 1 || session->isRunning()) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the session never ended";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Posted reports run here on the test thread, after the session has ended.
        host.drain();
    }
};

TEST_F(SessionDownloadFixture, TheDemoMemoryOpensItsThreeGroups) {
    run();
    ASSERT_EQ(host.opened.size(), 1u);
    ASSERT_EQ(host.opened[0].items.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(host.opened[0].items[i].groupIndex, i + 1);
    // The demo memory gives 88 progress reports, one per block, plus the outcome: 89.
    EXPECT_EQ(host.queue->total, 88 + 1) << "a progress report per block, then the outcome";
    EXPECT_TRUE(content.overlay.isNone());
    EXPECT_FALSE(current);
}

TEST_F(SessionDownloadFixture, CancelAfterNBlocksEndsWithTheCancelledCard) {
    for (const std::int64_t n : {3, 0}) {
        SCOPED_TRACE(n);
        // Reset because each pass of the loop runs a new session on the same host.
        host.queue->total = 0;
        cancelAfter = n;
        run();
        EXPECT_EQ(content.overlay, MainView::Overlay(cancelledCard));
        EXPECT_TRUE(host.opened.empty());
        // The first report at or past N cancels: block 3, or the very first.
        EXPECT_EQ(host.queue->total, std::max<std::int64_t>(n, 1) + 1);
        content.overlay = MainView::Overlay::None{};
    }
}

TEST_F(SessionDownloadFixture, BadChecksumsEndWithTheFailedCard) {
    wire->tamper = [](Bytes& reply, int) {
        // Flipping every bit of the last byte of each full block reply breaks that block's
        // checksum.
        if (reply.size() == MemoryDownload::blockLength) reply.back() ^= 0xFF;
    };
    run();
    EXPECT_EQ(content.overlay, MainView::Overlay(failedCard("checksum errors")));
}

TEST_F(SessionDownloadFixture, AMissingBlockEndsWithTheFailedCard) {
    int blocks = 0;
    wire->tamper = [&blocks](Bytes& reply, int) {
        // The third and later block replies come back empty, so the download fails after two
        // blocks.
        if (reply.size() == MemoryDownload::blockLength && ++blocks > 2) reply.clear();
    };
    run();
    EXPECT_EQ(content.overlay, MainView::Overlay(failedCard("no block after 2")));
}

TEST_F(SessionDownloadFixture, AMeterThatFallsSilentEndsWithNoResponse) {
    // The wire falls silent right as the download starts at fake second 1.
    run(5.0, [this] { wire->silent = true; });
    EXPECT_EQ(content.overlay, MainView::Overlay(noAnswerCard));
    EXPECT_FALSE(current);
}

TEST_F(SessionDownloadFixture, ADroppedSessionNeverLeavesTheCardHanging) {
    // The meter is off: the download waits for a link that never comes, and
    // the session is dropped (a reconnect, a new search) with the job queued.
    meter->setPowered(false);
    // Stopping at 3 s drops the session while the job still waits for a link.
    run(3.0);
    // The job completes as Cancelled, but the flag was never cancelled, so the card reads as no
    // answer.
    EXPECT_EQ(content.overlay, MainView::Overlay(noAnswerCard)) << "not cancelled: the user did not cancel";
    EXPECT_FALSE(current);
    ASSERT_EQ(handed.size(), 1u);
}

TEST_F(DownloadFixture, ASessionDroppedAfterTheUsersCancelShowsCancelled) {
    idleSession();
    download.start();
    download.cancel();
    session.reset();  // the queued job completes as cancelled as the session goes
    // Drains the report posted when the session completed the queued job.
    host.drain();
    EXPECT_EQ(content.overlay, MainView::Overlay(cancelledCard));
    EXPECT_FALSE(current);
}

TEST_F(SessionDownloadFixture, NothingIsAppliedOnceTheWindowIsGone) {
    // Once the window is gone, every posted report is dropped, so the starting card stays and no
    // window opens.
    host.windowGoes();
    run();
    EXPECT_TRUE(content.overlay.is<Card>()) << "the reports were dropped with the window";
    EXPECT_TRUE(host.opened.empty());
}

}}  // namespace ZVR_UNIT_ID
