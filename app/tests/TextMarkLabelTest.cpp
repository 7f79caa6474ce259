/*
 * Checks how a text mark is sized, drawn and given a font. textMarkSize asks a measurer for the
 * shown text, the placeholder when the text is empty or absent, at the mark's size, using 14 for a
 * non-positive or NaN size. It returns width = measured × stretch + 10 and height = 1.6 × size,
 * with a zero or NaN stretch held at 0.01. drawTextMarkLabel lays the text out unstretched around
 * the box centre, and textMarkFont picks a family holding CJK glyphs when the text needs one,
 * whatever the UI language.
 */
#include "app/paint/TextMarkLabel.h"
#include "app/tests/RecordedCalls.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace { namespace ZVR_UNIT_ID {

// Answers 100 px for any text and remembers what it was asked.
class FixedMeasurer final : public TextMeasurer {
public:
    // A constant 100 px makes box widths easy to read: stretch 0.5 gives 100 × 0.5 + 10 = 60.
    double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) override {
        asked = std::string(text);
        askedSize = size;
        askedBold = bold;
        askedFamily = std::string(fontFamily);
        return 100;
    }

    std::string asked;
    double askedSize = 0;
    // Starts true so the later EXPECT_FALSE proves the call really passed false.
    bool askedBold = true;
    std::string askedFamily;
};

ChartAnnotation textMark(std::optional<std::string> text, double width, double stretch) {
    return ChartAnnotation("m1", ChartAnnotation::Kind::text, 5, 60, 5, 60, 0x112233, width, std::move(text),
                           ChartAxis::left, stretch);
}

struct SizeCase {
    std::optional<std::string> text;
    double width;
    double stretch;
    bool placeholder;
    double size;
    double boxWidth;
};

TEST(TextMarkLabel, BoxIsTheMeasuredTextStretchedPlusPadding) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Worked rows: 2.5 gives 260; a stretch of 0 or NaN becomes 0.01, so 100 × 0.01 + 10 = 11;
    // size -3 or NaN falls back to 14.
    const SizeCase cases[] = {
        {"Fan on", 20, 1, false, 20, 110},
        {"Fan on", 20, 0.5, false, 20, 60},
        {"Fan on", 20, 2.5, false, 20, 260},
        {"", 0, 1, true, 14, 110},            // empty text: the placeholder at the default size
        {std::nullopt, -3, 0, true, 14, 11},  // no text, a negative size, a stretch of 0 as 0.01
        {"x", nan, nan, false, 14, 11},       // a damaged mark stays finite
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.value_or("<none>") << " " << c.width << " " << c.stretch);
        FixedMeasurer measurer;
        const ChartAnnotationHit::TextSize box = textMarkSize(textMark(c.text, c.width, c.stretch), &measurer);
        EXPECT_EQ(measurer.asked, c.placeholder ? L10n::tr(StringKey::markTextPlaceholder) : *c.text);
        EXPECT_EQ(measurer.askedSize, c.size);
        EXPECT_FALSE(measurer.askedBold);
        EXPECT_EQ(measurer.askedFamily, L10n::font());
        EXPECT_DOUBLE_EQ(box.width, c.boxWidth);
        EXPECT_DOUBLE_EQ(box.height, 1.6 * c.size);
    }
}

TEST(TextMarkLabel, PlaceholderMarkIsSizedLikeItsTextAndMeasuresByTheEstimateWithoutACanvas) {
    const std::string placeholder = L10n::tr(StringKey::markTextPlaceholder);
    ASSERT_FALSE(placeholder.empty());
    EstimatedTextMeasurer estimate;
    for (const auto& text : {std::optional<std::string>(), std::optional<std::string>(""),
                             std::optional<std::string>(placeholder)}) {
        const ChartAnnotationHit::TextSize withEstimate = textMarkSize(textMark(text, 18, 1.5), &estimate);
        // With no measurer given, the result must equal the estimate's, and absent, empty and
        // literal placeholder texts all size alike.
        const ChartAnnotationHit::TextSize without = textMarkSize(textMark(text, 18, 1.5));
        EXPECT_EQ(without.width, withEstimate.width);
        EXPECT_EQ(without.height, withEstimate.height);
        EXPECT_DOUBLE_EQ(without.width, 1.5 * estimate.measureText(placeholder, 18, false, L10n::font()) + 10);
    }
}

struct LabelCase {
    double stretch;
    Rect drawn;
};

TEST(TextMarkLabel, LabelIsLaidOutUnstretchedAroundTheBoxCentre) {
    const Rect box{100, 50, 80, 20};
    // The box centre is x 140; stretch 2 halves the width to 40, placed at 140 − 20 = 120, and
    // stretch 0 becomes 0.01, so 80 / 0.01 = 8000 wide at 140 − 4000.
    const LabelCase cases[] = {
        {2, {120, 50, 40, 20}},
        {0.5, {60, 50, 160, 20}},
        {0, {140 - 4000, 50, 8000, 20}},  // as 0.01: wide, but finite
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.stretch);
        RecordedCalls canvas;
        drawTextMarkLabel(canvas, "Fan on", box, c.stretch, 16, Color(0xFF112233u));
        const std::vector<RecordedCalls::Call> calls = canvas.calls();
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_TRUE(calls[0].is<Picture::Text>());
        const Picture::Text& text = calls[0].as<Picture::Text>();
        EXPECT_EQ(text.text, "Fan on");
        EXPECT_EQ(text.rect, c.drawn);
        EXPECT_EQ(text.size, 16);
        EXPECT_EQ(text.color, Color(0xFF112233u));
        EXPECT_FALSE(text.bold);
        EXPECT_EQ(text.hAlign, HAlign::center);
        EXPECT_EQ(text.vAlign, HAlign::center);
        EXPECT_EQ(text.fontFamily, L10n::font());
    }
}

struct FontCase {
    const char* language;
    std::string text;
    std::string_view family;
};

// Chinese typed with the UI in English must not fall to the Latin UI font,
// which holds no CJK glyphs; in the Chinese UI nothing changes.
TEST(TextMarkLabel, TextHoldingCJKIsMeasuredAndDrawnInAFamilyThatHoldsItWhateverTheUILanguage) {
    // Each UI language gets its own family; English uses the Latin one.
    constexpr std::string_view latin = "Segoe UI", cjk = "Microsoft JhengHei UI";
    const LanguageCatalog catalog({LanguageBundle{"en-US", "English", std::string(latin), 1, {}},
                                   LanguageBundle{"zh-Hant", "Chinese", std::string(cjk), 1, {}}},
                                  "lang");
    // In English, CJK ideographs, the ideographic space, kana, hangul, full-width forms and
    // characters beyond the basic plane switch to the CJK family, while Latin-1 and punctuation do
    // not.
    const FontCase cases[] = {
        {"en-US", "Peak 72 dB", latin},
        {"en-US", "Caf\u00e9 \u00b13 dB \u2014 \u00bd", latin},  // Latin-1 and punctuation stay Latin
        {"en-US", "Peak 72 dB \u566a\u97f3\u6e2c\u8a66", cjk},
        {"en-US", "dBA\u3000FAST", cjk},           // the ideographic space
        {"en-US", "\u3053\u3093\u306b\u3061\u306f", cjk},  // kana
        {"en-US", "\ud55c\uad6d\uc5b4", cjk},          // hangul
        {"en-US", "\uff21\uff22", cjk},                // full-width forms
        {"en-US", "\U00020000", cjk},                   // beyond the basic plane
        {"zh-Hant", "\u566a\u97f3\u6e2c\u8a66", cjk},
        {"zh-Hant", "Peak", cjk},  // the UI font, which is the CJK one
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.text);
        // Booting per case lets the same family be checked in textMarkFont, in the measurement and
        // in the drawn text.
        L10n::shared().boot(c.language, catalog);
        EXPECT_EQ(textMarkFont(c.text), c.family);
        FixedMeasurer measurer;
        textMarkSize(textMark(c.text, 14, 1), &measurer);
        EXPECT_EQ(measurer.askedFamily, c.family);
        RecordedCalls canvas;
        drawTextMarkLabel(canvas, c.text, Rect{0, 0, 100, 20}, 2, 14, Color(0xFF112233u));
        const std::vector<RecordedCalls::Call> calls = canvas.calls();
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_TRUE(calls[0].is<Picture::Text>());
        EXPECT_EQ(calls[0].as<Picture::Text>().fontFamily, c.family);
    }
    // Leaves English booted, since the text service is shared by later tests.
    L10n::shared().boot("en-US", catalog);
}

}}  // namespace ZVR_UNIT_ID
