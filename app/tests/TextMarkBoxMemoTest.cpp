/*
 * Checks that TextMarkBoxMemo returns the same box that textMarkSize computes for painting, while
 * measuring only when a mark's text, family, size or stretch is new to it. A CountingMeasurer
 * answers with the estimate's widths and logs each request as "text|family", so one test can
 * compare widths and count measurements together. The fixture boots a two-language catalog whose
 * placeholder and font family differ, so switching the UI language visibly changes what the memo
 * must measure. The last test drags a stretch through thousands of values to show the memo's size
 * stays capped.
 */
#include "app/record/TextMarkBoxMemo.h"

#include "app/paint/TextMarkLabel.h"
#include "core/text/L10n.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

// The estimate's widths, with a log of what was measured.
class CountingMeasurer final : public TextMeasurer {
public:
    // Logging before delegating lets a test compare both the number of measurements and the family
    // used, while widths stay equal to those of a plain estimate.
    double measureText(std::string_view text, double size, bool bold, std::string_view family) override {
        asked.push_back(std::string(text) + "|" + std::string(family));
        return estimate.measureText(text, size, bold, family);
    }
    EstimatedTextMeasurer estimate;
    std::vector<std::string> asked;
};

// The width argument acts as the font size, as the cases show: 20 gives a box height of 32, which
// is 1.6 × 20.
ChartAnnotation textMark(std::optional<std::string> text, double width, double stretch) {
    return ChartAnnotation("t1", ChartAnnotation::Kind::text, 1, 50, 1, 50, 0xC81E1E, width, std::move(text),
                           ChartAxis::left, stretch);
}

class TextMarkBoxMemoTest : public testing::Test {
protected:
    void SetUp() override { boot("en-US"); }
    static void boot(const char* language) {
        // Each language brings its own placeholder and family, so booting the other one changes
        // both the text measured for an empty mark and the family for every mark.
        const LanguageBundle english{"en-US", "English", "Segoe UI", 1, {{"mark.textPlaceholder", "Text"}}};
        const LanguageBundle chinese{"zh-Hant", "Chinese", "Test Han Sans", 2, {{"mark.textPlaceholder", "文字"}}};
        L10n::shared().boot(language, LanguageCatalog({english, chinese}, "lang"));
    }
    CountingMeasurer measurer;
    // Declared after the measurer, so the pointer it is given already refers to a built member.
    TextMarkBoxMemo memo{&measurer};
};

TEST_F(TextMarkBoxMemoTest, ABoxIsTheDrawnBoxOfItsShownTextInItsFamily) {
    struct Case {
        ChartAnnotation mark;
        std::string measured;  // text | family
        double width, height;
    };
    EstimatedTextMeasurer e;
    // Worked cases: "Hello" at 20 px with stretch 2 is estimate × 2 + 10 wide and 32 high; a zero
    // or NaN stretch is held at 0.01; the CJK text is measured in the Chinese family although the
    // UI is English.
    const Case cases[] = {
        {textMark("Hello", 20, 2), "Hello|Segoe UI", e.measureText("Hello", 20, false, "Segoe UI") * 2 + 10, 32},
        // The placeholder at 14 px, the stretch held at 0.01.
        {textMark("", 0, 0), "Text|Segoe UI", e.measureText("Text", 14, false, "Segoe UI") * 0.01 + 10, 1.6 * 14},
        {textMark(std::nullopt, 16, std::numeric_limits<double>::quiet_NaN()), "Text|Segoe UI",
         e.measureText("Text", 16, false, "Segoe UI") * 0.01 + 10, 1.6 * 16},
        {textMark("Peak \u566a\u97f3", 14, 1), "Peak \u566a\u97f3|Test Han Sans",
         e.measureText("Peak \u566a\u97f3", 14, false, "Test Han Sans") + 10, 1.6 * 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        // Cleared per case, so each case must produce exactly one measurement.
        measurer.asked.clear();
        const auto box = memo.box(c.mark);
        EXPECT_DOUBLE_EQ(box.width, c.width);
        EXPECT_DOUBLE_EQ(box.height, c.height);
        EXPECT_EQ(measurer.asked, std::vector<std::string>{c.measured});
        // textMarkSize with the same estimate is the box the paint draws, which ties the memo to
        // what appears on screen.
        const auto drawn = textMarkSize(c.mark, &measurer.estimate);
        EXPECT_DOUBLE_EQ(box.width, drawn.width) << "the box the paint draws";
        EXPECT_DOUBLE_EQ(box.height, drawn.height);
    }
}

// Asked again for the same text, family, size and stretch, the memo measures
// nothing; any of the four changed, and it measures anew.
TEST_F(TextMarkBoxMemoTest, MeasuresOnlyWhatItHasNotMeasured) {
    ChartAnnotation mark = textMark("Peak", 14, 1);
    memo.box(mark);
    // Id, colour and times are changed but are not part of what the memo keys on, so no second
    // measurement may happen.
    mark.id = "another";
    mark.color = 0x00FF00;
    mark.t0 = mark.t1 = 20;
    memo.box(mark);
    EXPECT_EQ(measurer.asked.size(), 1u) << "id, colour and place do not change a box";

    // Each copy differs from the remembered mark in exactly one keyed field: text, size or
    // stretch.
    ChartAnnotation longer = mark, bigger = mark, wider = mark;
    longer.text = "Peak 2";
    bigger.width = 20;
    wider.stretch = 1.5;
    for (const ChartAnnotation& changed : {longer, bigger, wider}) {
        const std::size_t before = measurer.asked.size();
        const auto box = memo.box(changed);
        EXPECT_EQ(measurer.asked.size(), before + 1);
        EXPECT_DOUBLE_EQ(box.width, textMarkSize(changed, &measurer.estimate).width);
    }

    // In the Chinese UI the same mark is drawn in another family, and an
    // empty mark shows another placeholder.
    const ChartAnnotation empty = textMark("", 14, 1);
    // Measured in English first, so the Chinese placeholder and family must count as a new entry.
    memo.box(empty);
    boot("zh-Hant");
    measurer.asked.clear();
    memo.box(mark);
    memo.box(empty);
    EXPECT_EQ(measurer.asked, (std::vector<std::string>{"Peak|Test Han Sans", "文字|Test Han Sans"}));
    // Restores English for later tests, since L10n::shared() is global.
    boot("en-US");
}

TEST_F(TextMarkBoxMemoTest, StaysBoundedWhileAGripIsDragged) {
    ChartAnnotation mark = textMark("Peak", 14, 1);
    // Every step is a new stretch and therefore a new key, yet the memo must keep each box correct
    // and hold no more than 256 entries.
    for (int step = 0; step < 5000; ++step) {
        mark.stretch = 1 + step * 0.001;
        EXPECT_DOUBLE_EQ(memo.box(mark).width, textMarkSize(mark, &measurer.estimate).width);
        ASSERT_LE(memo.remembered(), 256u);
    }
    measurer.asked.clear();
    memo.box(mark);
    EXPECT_TRUE(measurer.asked.empty()) << "the latest box is still remembered";
}

}}  // namespace ZVR_UNIT_ID
