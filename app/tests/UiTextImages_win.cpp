// Draws UI texts through the kit's GDI+ canvas in the shipped languages and
// compares how wide they come out on the picture, not only in the measure.
#include "Win32Kit/tests/DrawingTestSupport.h"

#include "app/paint/CanvasDrawTarget_win.h"
#include "common/Utf.h"
#include "core/text/L10n.h"
#include "TestPaths.h"

#include <filesystem>
#include <string>

namespace {

constexpr int W = 560, H = 60;
constexpr double size = 20;

struct DrawnText {
    double measured = 0;
    int inkLeft = W, inkRight = -1;
    int inkWidth() const { return inkRight - inkLeft + 1; }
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

}  // namespace
