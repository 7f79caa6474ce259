/*
 * Tests PrintJob against a fake spooler device that records each call and fails on request. run
 * answers true or false and prints at least one page for a zero or negative count; as the tests
 * check, it ends with endDoc whenever startDoc succeeded. perform answers printed, cancelled or
 * failed, following a refused page, drawing or document end with abortDoc. With a progress object,
 * each page is announced and the cancel flag is consulted, so a user's cancel stops the job and
 * turns a failure that follows it into cancelled. PageMetrics unit conversions are checked last.
 */
#include "core/ui/PrintJob.h"
#include "core/ui/PageMetrics.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

// Records the spooler calls; a call answers 0 when it is the listed failure.
class FakeDevice : public PrintJobDevice {
public:
    // 0 is the failure answer; any other answer counts as success.
    int startDoc(const std::string& name) override {
        calls.push_back("startDoc:" + name);
        return docFails ? 0 : 7;
    }
    int startPage() override {
        calls.push_back("startPage");
        // The counter is bumped before the comparison, so pages count from 1 and the default
        // failStartPage of 0 never fails.
        return ++pagesStarted == failStartPage ? 0 : 1;
    }
    int endPage() override {
        calls.push_back("endPage");
        // A failed page end answers -1, so the job counts a negative answer as failure, not only
        // 0.
        return ++pagesEnded == failEndPage ? -1 : 1;
    }
    int endDoc() override {
        calls.push_back("endDoc");
        return endDocResult;
    }
    int abortDoc() override {
        calls.push_back("abortDoc");
        return 1;
    }
    bool startCancelled() const override { return cancelled; }

    bool docFails = false;
    bool cancelled = false;  // with docFails: the user cancelled the start
    int failStartPage = 0;   // 1-based page whose start fails
    int failEndPage = 0;
    int endDocResult = 1;
    int pagesStarted = 0, pagesEnded = 0;
    std::vector<std::string> calls;
};

struct JobCase {
    const char* name;
    int pageCount;
    int failStartPage, failEndPage, endDocResult;
    bool docFails;
    std::vector<int> drawn;
    bool expected;
    int refusedPage = 0;  // 1-based page whose drawing the device refuses
};

class PrintJobTable : public testing::TestWithParam<JobCase> {};

TEST_P(PrintJobTable, PagesAndAnswer) {
    const JobCase& c = GetParam();
    FakeDevice device;
    device.docFails = c.docFails;
    device.failStartPage = c.failStartPage;
    device.failEndPage = c.failEndPage;
    device.endDocResult = c.endDocResult;
    std::vector<int> drawn;
    // Records each page index handed to the drawer and refuses the 0-based page refusedPage − 1;
    // with refusedPage 0, no page is refused.
    const auto draw = [&](int i) {
        drawn.push_back(i);
        return i + 1 != c.refusedPage;
    };
    EXPECT_EQ(PrintJob::run(device, "Report", c.pageCount, draw), c.expected);
    EXPECT_EQ(drawn, c.drawn);
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls.front(), "startDoc:Report");
    // Every started document is ended, whatever happened to its pages.
    EXPECT_EQ(device.calls.back() == "endDoc", !c.docFails);
}

// "zeroPagesPrintsOne" and "negativePagesPrintsOne" show that a count below 1 still draws page 0.
// A failed page start stops before that page is drawn, while a failed page end stops after it.
INSTANTIATE_TEST_SUITE_P(
    Jobs, PrintJobTable,
    testing::Values(JobCase{"twoPages", 2, 0, 0, 1, false, {0, 1}, true},
                    JobCase{"zeroPagesPrintsOne", 0, 0, 0, 1, false, {0}, true},
                    JobCase{"negativePagesPrintsOne", -3, 0, 0, 1, false, {0}, true},
                    JobCase{"docDoesNotStart", 2, 0, 0, 1, true, {}, false},
                    JobCase{"thirdPageDoesNotStart", 5, 3, 0, 1, false, {0, 1}, false},
                    JobCase{"secondPageDoesNotEnd", 5, 0, 2, 1, false, {0, 1}, false},
                    JobCase{"endDocFails", 2, 0, 0, 0, false, {0, 1}, false},
                    JobCase{"secondPageRefused", 5, 0, 0, 1, false, {0, 1}, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// After a failed startDoc there is no page, abortDoc or endDoc call.
TEST(PrintJob, FailedStartDocCallsNothingElse) {
    FakeDevice device;
    device.docFails = true;
    PrintJob::run(device, "x", 3, [](int) { return true; });
    EXPECT_EQ(device.calls, std::vector<std::string>{"startDoc:x"});
}

// perform tells a cancel at the start apart from a failure through startCancelled. Later failures
// end with abortDoc, even after endDoc has been called, and a refused drawing skips endPage.
TEST(PrintJob, ShownJobsAbortWhatFailsAndTellACancelApart) {
    using Outcome = PrintJob::Outcome;
    struct Case {
        const char* name;
        int failStartPage, failEndPage, endDocResult;
        bool docFails, cancelled;
        Outcome outcome;
        std::vector<std::string> calls;
        int refusedPage = 0;  // 1-based page whose drawing the device refuses
    };
    const Case cases[] = {
        {"printed",
         0,
         0,
         1,
         false,
         false,
         Outcome::printed,
         {"startDoc:R", "startPage", "endPage", "startPage", "endPage", "endDoc"}},
        {"print-to-file prompt cancelled", 0, 0, 1, true, true, Outcome::cancelled, {"startDoc:R"}},
        {"document refused", 0, 0, 1, true, false, Outcome::failed, {"startDoc:R"}},
        {"second page refused",
         2,
         0,
         1,
         false,
         false,
         Outcome::failed,
         {"startDoc:R", "startPage", "endPage", "startPage", "abortDoc"}},
        {"first page not ended",
         0,
         1,
         1,
         false,
         false,
         Outcome::failed,
         {"startDoc:R", "startPage", "endPage", "abortDoc"}},
        {"document not ended",
         0,
         0,
         0,
         false,
         false,
         Outcome::failed,
         {"startDoc:R", "startPage", "endPage", "startPage", "endPage", "endDoc", "abortDoc"}},
        {"second page's drawing refused",
         0,
         0,
         1,
         false,
         false,
         Outcome::failed,
         {"startDoc:R", "startPage", "endPage", "startPage", "abortDoc"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice device;
        device.docFails = c.docFails;
        device.cancelled = c.cancelled;
        device.failStartPage = c.failStartPage;
        device.failEndPage = c.failEndPage;
        device.endDocResult = c.endDocResult;
        EXPECT_EQ(PrintJob::perform(device, "R", 2, [&](int i) { return i + 1 != c.refusedPage; }), c.outcome);
        EXPECT_EQ(device.calls, c.calls);
    }
}

// Hears the pages announced and cancels, as the user does, once the
// announced page reaches cancelAtPage; a device whose page end fails stands
// for the spooler refusing a page its abort procedure stopped.
class FakeProgress : public PrintJobProgress {
public:
    // Announces pages 1-based, so index 0 of 3 is "1/3"; once the cancel is set, it stays set.
    void pageStarting(int pageIndex, int pageCount) override {
        announced.push_back(std::to_string(pageIndex + 1) + "/" + std::to_string(pageCount));
        userCancelled = userCancelled || pageIndex == cancelAtPage;
    }
    // Counts every query so that a test can check how often the job asks.
    bool cancelled() override {
        ++asked;
        return userCancelled;
    }

    int cancelAtPage = -1;
    bool userCancelled = false;
    int asked = 0;
    std::vector<std::string> announced;
};

// Each job has three pages. A cancel seen before a page starts ends the job with abortDoc and no
// further startPage, and a failure that comes after the user cancelled is reported as cancelled.
TEST(PrintJob, ALongJobShowsItsPageAndStopsAtTheUsersCancel) {
    using Outcome = PrintJob::Outcome;
    struct Case {
        const char* name;
        int cancelAtPage;       // -1: never
        bool cancelInLastEnd;   // the cancel arrives while the last page ends, which then fails
        Outcome outcome;
        std::vector<int> drawn;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"not cancelled", -1, false, Outcome::printed, {0, 1, 2},
         {"startDoc:R", "startPage", "endPage", "startPage", "endPage", "startPage", "endPage", "endDoc"}},
        {"cancelled before the first page", 0, false, Outcome::cancelled, {}, {"startDoc:R", "abortDoc"}},
        {"cancelled after the second page", 2, false, Outcome::cancelled, {0, 1},
         {"startDoc:R", "startPage", "endPage", "startPage", "endPage", "abortDoc"}},
        {"cancelled while the last page ends", -1, true, Outcome::cancelled, {0, 1, 2},
         {"startDoc:R", "startPage", "endPage", "startPage", "endPage", "startPage", "endPage", "abortDoc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice device;
        FakeProgress progress;
        progress.cancelAtPage = c.cancelAtPage;
        // Fails the third endPage, while the drawer sets the cancel during index 2, the third
        // page, just before that page ends.
        if (c.cancelInLastEnd) device.failEndPage = 3;
        std::vector<int> drawn;
        const auto outcome = PrintJob::perform(device, "R", 3, [&](int i) {
            drawn.push_back(i);
            if (c.cancelInLastEnd && i == 2) progress.userCancelled = true;
            return true;
        }, progress);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(device.calls, c.calls);
        // Every page drawn was announced first, with the job's page count.
        ASSERT_GE(progress.announced.size(), drawn.size());
        // announced may be longer than drawn, since a page that is announced and then cancelled is
        // never drawn.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(progress.announced[i], std::to_string(i + 1) + "/3");
    }
}

TEST(PrintJob, ARefusedPageWithoutACancelStaysAFailure) {
    FakeDevice device;
    device.failStartPage = 2;
    FakeProgress progress;
    // Page 2's start fails with no cancel, so the job aborts and reports failed.
    EXPECT_EQ(PrintJob::perform(device, "R", 3, [](int) { return true; }, progress), PrintJob::Outcome::failed);
    EXPECT_EQ(device.calls.back(), "abortDoc");
    // Asked before each page that started and again after the refusal.
    EXPECT_EQ(progress.asked, 3);
}

TEST(PageMetrics, MillimetresAndPaperSize) {
    PageMetrics a4;
    a4.dpiX = a4.dpiY = 600;
    a4.physicalWidthPx = 4960, a4.physicalHeightPx = 7016;
    a4.widthPx = 4760, a4.heightPx = 6816;
    EXPECT_DOUBLE_EQ(a4.mmToPxX(25.4), 600);
    EXPECT_DOUBLE_EQ(a4.mmToPxY(12.7), 300);
    EXPECT_NEAR(a4.paperSizeMM().first, 209.97, 0.01);
    EXPECT_NEAR(a4.paperSizeMM().second, 297.01, 0.01);
    EXPECT_FALSE(a4.isLandscape());
    std::swap(a4.widthPx, a4.heightPx);
    EXPECT_TRUE(a4.isLandscape());
}

}}  // namespace ZVR_UNIT_ID
