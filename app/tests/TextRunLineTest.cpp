#include "app/paint/TextRunLine.h"

#include "app/tests/FakeFaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using FakeFaces::cjk;
using FakeFaces::latin;
using FakeFaces::runsOf;
using Faces = FakeFaces::Faces;

const std::string text = "Model \u5317\u5074 A";  // Latin, CJK, Latin
constexpr double size = 12;

TEST(TextRunLine, TheLineIsAsWideAsItsRunsAdvancesAndTheDrawersPadding) {
    Faces faces;
    // "Model " 6 × 6, two ideographs 2 × 12, " A" 2 × 6: 72, and 2 × 2 padding.
    EXPECT_DOUBLE_EQ(TextRunLine::measure(faces, text, runsOf(text), size, false, latin), 76);

    // A span lies where its glyphs are drawn: the padding, then the runs before.
    const std::size_t han = text.find("\u5074"), last = text.size() - 1;
    EXPECT_EQ(TextRunLine::measureSpan(faces, text, runsOf(text), han, han + 3, size, false, latin),
              (TextMeasurer::Span{2 + 36 + 12, 12}));
    EXPECT_EQ(TextRunLine::measureSpan(faces, text, runsOf(text), 0, text.size(), size, false, latin),
              (TextMeasurer::Span{2, 72}));
    EXPECT_EQ(TextRunLine::measureSpan(faces, text, runsOf(text), last, last, size, false, latin),
              (TextMeasurer::Span{2 + 36 + 24 + 6, 0}));
}

// Each run is drawn at the pen, which the runs before moved on; every run
// stands on the baseline that the Latin family has where the drawer aligns
// its line, in each of the alignments.
TEST(TextRunLine, RunsFollowEachOtherOnTheBaselineOfTheFamilyTheTextNames) {
    const Rect box{100, 50, 200, 40};
    const double extent = 72, padding = 2, lineHeight = 1.15 * size, ascent = 0.9 * size;
    struct Case {
        HAlign h, v;
        double glyphsFrom, lineTop;
    };
    const Case cases[] = {
        {HAlign::near, HAlign::near, box.x + padding, box.y},
        {HAlign::center, HAlign::center, box.midX() - extent / 2, box.y + (box.h - lineHeight) / 2},
        {HAlign::far, HAlign::far, box.maxX() - padding - extent, box.maxY() - lineHeight},
        {HAlign::far, HAlign::near, box.maxX() - padding - extent, box.y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.h) << " " << static_cast<int>(c.v));
        Faces faces;
        TextRunLine::draw(faces, text, runsOf(text), box, size, Color::black, false, c.h, c.v, latin);
        ASSERT_EQ(faces.drawn.size(), 3u);
        double pen = c.glyphsFrom;
        for (const Faces::Drawn& run : faces.drawn) {
            SCOPED_TRACE(run.text);
            EXPECT_DOUBLE_EQ(run.rect.x + padding, pen);
            const Faces::Metrics face = faces.lineMetrics(run.text, size, false, run.family);
            EXPECT_DOUBLE_EQ(run.rect.y + face.ascent, c.lineTop + ascent);
            EXPECT_DOUBLE_EQ(run.rect.h, face.height);
            pen += Faces::advance(run.text, size, run.family);
        }
        EXPECT_EQ(faces.drawn[1].family, cjk);
        EXPECT_EQ(faces.drawn[0].rect.y, c.lineTop);  // the named family's own runs where its line is
    }
}

// A line that starts with CJK characters still lies where the named
// family's line would.
TEST(TextRunLine, ALineThatStartsWithCJKKeepsTheNamedFamilysBaseline) {
    const std::string name = "\u5317\u5074_ZVR-821.rvq";
    Faces faces;
    TextRunLine::draw(faces, name, runsOf(name), {0, 0, 300, 30}, size, Color::black, false, HAlign::near,
                      HAlign::center, latin);
    ASSERT_EQ(faces.drawn.size(), 2u);
    const double latinTop = (30 - 1.15 * size) / 2;
    EXPECT_DOUBLE_EQ(faces.drawn[1].rect.y, latinTop);
    EXPECT_DOUBLE_EQ(faces.drawn[0].rect.y + 1.16 * size, latinTop + 0.9 * size);
}

}}  // namespace ZVR_UNIT_ID
