#include "app/record/VisibleStatsMemo.h"

#include "app/record/RecordViewSelection.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;

struct ShownCase {
    std::int64_t selected;
    TimeWindow window;
};

// Whatever the window shows, the memo answers what a pass over the visible
// samples gives; a range it remembers is not passed over again.
TEST(VisibleStatsMemo, AnswersTheVisibleRangesStatisticsAndRemembersRecentRanges) {
    RecordView::Content content = memoryContent({100, 50});
    RecordView::VisibleStatsMemo memo;
    const ShownCase cases[] = {
        {0, TimeWindow::full}, {0, {0.5, 1}},   {1, TimeWindow::full},
        {0, {0.2, 0.3}},       {1, {0, 0.5}},   {0, TimeWindow::full},  // shown before
        {0, {0.5, 1}},         {1, {0.9, 1}},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " " << c.window.lo << "…" << c.window.hi);
        content.selected = c.selected;
        content.window = c.window;
        const std::optional<SoundStats>& stats = memo.of(content);
        ASSERT_TRUE(stats);
        EXPECT_EQ(stats, RecordView::visibleStats(content));
        EXPECT_EQ(&memo.of(content), &stats) << "asked again, the same remembered value";
    }
}

TEST(VisibleStatsMemo, AViewWithoutSamplesOrLevelsHasNone) {
    RecordView::VisibleStatsMemo memo;
    EXPECT_FALSE(memo.of(memoryContent({0})));
    RecordView::Content content = memoryContent({10});
    content.selected = 3;  // no such item
    EXPECT_FALSE(memo.of(content));
}

}}  // namespace ZVR_UNIT_ID
