// Draws UI texts through the kit's GDI+ canvas in the shipped languages and
// compares how wide they come out on the picture, not only in the measure.
#include "Win32Kit/tests/DrawingTestSupport.h"

#include "app/paint/CanvasDrawTarget_win.h"
#include "common/Utf.h"
#include "core/text/L10n.h"
#include "TestPaths.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

constexpr int W = 560, H = 60;
constexpr double size = 20;

// Ink is a pixel darker than half grey.
struct DrawnText {
    double measured = 0;
    int inkLeft = W, inkRight = -1;
    int inkTop = H, inkBottom = -1;
    std::vector<int> columnBottoms = std::vector<int>(W, -1);  // the lowest ink of each column, -1 for none

    int inkWidth() const { return inkRight - inkLeft + 1; }
    // The lowest ink of the columns [from, to].
    int bottomOf(int from, int to) const {
        int bottom = -1;
        for (int x = std::max(from, 0); x <= std::min(to, W - 1); ++x) bottom = std::max(bottom, columnBottoms[x]);
        return bottom;
    }
    // The first column with ink after a gap of at least `gap` empty columns
    // from column `from` on.
    int nextInkAfterGap(int from, int gap) const {
        int empty = 0;
        for (int x = from; x < W; ++x) {
            if (columnBottoms[x] < 0) {
                ++empty;
            } else {
                if (empty >= gap) return x;
                empty = 0;
            }
        }
        return -1;
    }
};

class UiTextImages : public DrawingTest {
protected:
    // The text drawn and measured in the UI font of the language, as every
    // view draws its texts; the picture is left for a person to look at.
    static DrawnText drawn(const char* language, const std::string& text, const std::string& name) {
        L10n::shared().boot(language);  // the shipped texts, found above the test program
        OffscreenBitmap bitmap(W, H);
        CanvasDrawTarget target(bitmap.canvas());
        target.clear(Color::white);
        target.drawText(text, {10, 0, W - 20, H}, size, Color::black, false, HAlign::near, HAlign::center,
                        L10n::font(), true);
        DrawnText result;
        result.measured = target.measureText(text, size, false, L10n::font());
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                if ((pixel(bitmap, x, y) & 0xFF) < 0x80) {
                    result.inkLeft = std::min(result.inkLeft, x);
                    result.inkRight = std::max(result.inkRight, x);
                    result.inkTop = std::min(result.inkTop, y);
                    result.inkBottom = std::max(result.inkBottom, y);
                    result.columnBottoms[x] = std::max(result.columnBottoms[x], y);
                }
        std::filesystem::create_directories(Utf::toPath(ZVR_PAINT_IMAGES_DIR));
        EXPECT_TRUE(bitmap.savePNG(std::string(ZVR_PAINT_IMAGES_DIR) + "/" + name + "-" + language + ".png"));
        return result;
    }
};

struct ChineseCase {
    const char* name;
    std::string text;
};

// The English UI's Latin family holds no CJK glyphs. Those the system lends
// from a linked font must not come out narrower than in the Chinese UI:
// Wine's GDI+ squeezed them to the Latin font's average character width,
// about 55 % of their own.
TEST_F(UiTextImages, ChineseInTheEnglishUIHasTheWidthItHasInTheChineseUI) {
    const ChineseCase cases[] = {
        {"chinese-file-name", "\u5317\u5074\u5de5\u5730\u7b2c\u4e09\u6a19\u6bb5\u65bd\u5de5\u566a\u97f3"},
        {"ideographic-spaces", "\u8a18\u3000\u3000\u3000\u3000\u9304"},
    };
    for (const ChineseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawnText english = drawn("en-US", c.text, c.name);
        const DrawnText chinese = drawn("zh-Hant", c.text, c.name);
        ASSERT_GT(chinese.inkWidth(), 100);
        EXPECT_NEAR(english.inkWidth(), chinese.inkWidth(), 0.05 * chinese.inkWidth());
        EXPECT_NEAR(english.measured, chinese.measured, 0.05 * chinese.measured);
    }
}

// Latin texts of the English UI stay in its Latin family.
TEST_F(UiTextImages, LatinInTheEnglishUIKeepsTheUIFont) {
    L10n::shared().boot("en-US");
    OffscreenBitmap bitmap(1, 1);
    CanvasDrawTarget target(bitmap.canvas());
    const std::string latin = "REC.rvq \u2014 NOVARK ZVR-8";
    EXPECT_EQ(target.measureText(latin, size, false, L10n::font()),
              bitmap.canvas().measureText(latin, size, false, "Segoe UI"));
    EXPECT_NE(target.measureText(latin, size, false, L10n::font()),
              bitmap.canvas().measureText(latin, size, false, "Microsoft JhengHei UI"));
}

// The ideographic space that separates the parts of an English text is no
// reason to draw the text in the CJK family, whose Latin glyphs are larger
// and stand lower: the text keeps the UI font and its baseline, and each
// ideographic space stands a full em wide, as Windows shows it.
TEST_F(UiTextImages, LatinWithIdeographicSpacesKeepsTheUIFontAndItsBaseline) {
    const DrawnText plain = drawn("en-US", "Weighting dBA FAST", "plain-spaces");
    const DrawnText ideographic = drawn("en-US", "Weighting\u3000dBA\u3000FAST", "ideographic-separators");
    OffscreenBitmap scratch(1, 1);
    const double space = scratch.canvas().measureText("a b", size, false, "Segoe UI") -
                         scratch.canvas().measureText("ab", size, false, "Segoe UI");
    ASSERT_GT(space, 0);
    EXPECT_EQ(ideographic.inkLeft, plain.inkLeft);
    EXPECT_EQ(ideographic.inkTop, plain.inkTop);
    EXPECT_EQ(ideographic.inkBottom, plain.inkBottom);
    // "dBA" follows "Weighting" a full em on, where a space puts it a
    // space's width on (to a pixel: a run starts where the pen stands).
    EXPECT_NEAR(ideographic.nextInkAfterGap(ideographic.inkLeft, 3) - ideographic.inkLeft,
                plain.nextInkAfterGap(plain.inkLeft, 3) - plain.inkLeft + (size - space), 1);
    EXPECT_NEAR(ideographic.inkWidth() - plain.inkWidth(), 2 * (size - space), 1.5);
    EXPECT_NEAR(ideographic.measured - plain.measured, 2 * (size - space), 1.5);
}

// A Chinese name in an English text: the Latin part in the UI font as it
// is drawn alone, the Chinese part as wide as in the Chinese UI, and both
// on one baseline, the Chinese glyphs' bottom as far below the Latin ones'
// as when the CJK family draws the whole text.
TEST_F(UiTextImages, MixedLatinAndChineseRunsKeepTheirFacesOnOneBaseline) {
    const std::string latin = "ZVR-821", chinese = "\u5317\u5074\u5de5\u5730\u7b2c\u4e09\u6a19\u6bb5";
    const std::string mixedText = latin + " " + chinese;
    const DrawnText latinAlone = drawn("en-US", latin, "latin-part");
    const DrawnText chineseAlone = drawn("zh-Hant", chinese, "chinese-part");
    const DrawnText mixed = drawn("en-US", mixedText, "mixed-runs");
    const DrawnText oneFamilyLatin = drawn("zh-Hant", latin, "latin-part");
    const DrawnText oneFamily = drawn("zh-Hant", mixedText, "mixed-runs");

    // The Chinese part begins after the Latin part's last ink and the space.
    const int chineseFrom = mixed.nextInkAfterGap(latinAlone.inkRight, 3);
    ASSERT_GT(chineseFrom, 0);
    EXPECT_EQ(mixed.inkLeft, latinAlone.inkLeft);
    EXPECT_EQ(mixed.bottomOf(mixed.inkLeft, latinAlone.inkRight), latinAlone.inkBottom);
    EXPECT_NEAR(mixed.inkRight - chineseFrom + 1, chineseAlone.inkWidth(), 1);

    const int oneFamilyChineseFrom = oneFamily.nextInkAfterGap(oneFamilyLatin.inkRight, 3);
    ASSERT_GT(oneFamilyChineseFrom, 0);
    const int drop = mixed.bottomOf(chineseFrom, mixed.inkRight) - mixed.bottomOf(mixed.inkLeft, latinAlone.inkRight);
    const int oneFamilyDrop = oneFamily.bottomOf(oneFamilyChineseFrom, oneFamily.inkRight) -
                              oneFamily.bottomOf(oneFamily.inkLeft, oneFamilyLatin.inkRight);
    EXPECT_NEAR(drop, oneFamilyDrop, 1);
    // Measured as drawn: the ink within the measure, but for the padding.
    EXPECT_LE(mixed.inkWidth(), mixed.measured);
    EXPECT_GT(mixed.inkWidth(), mixed.measured - size / 3 - 4);
}

}}  // namespace ZVR_UNIT_ID
