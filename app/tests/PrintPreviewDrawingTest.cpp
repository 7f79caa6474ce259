#include "app/print/PrintPreviewDrawing.h"

#include "app/paint/InteractionLook.h"
#include "app/tests/RecordedCalls.h"
#include "app/print/PrintPreviewLayout.h"
#include "app/tests/PrintSamples.h"
#include "core/text/GraphemeClusters.h"
#include "core/ui/EllipsisText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

using PrintSamples::memoryDocument;
using Call = RecordedCalls::Call;
using Text = Picture::Text;
using Line = Picture::Line;

void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.w, expected.w, 1e-9);
    EXPECT_NEAR(actual.h, expected.h, 1e-9);
}

class PrintPreviewDrawing : public PrintSamples::WithPrintTexts {};

// Widths that do not scale with the size alone, as hinted text does not:
// `perSize` × size a character plus `extra` pixels a text.
class HintedWidths final : public TextMeasurer {
public:
    HintedWidths(double perSize, double extra) : perSize_(perSize), extra_(extra) {}
    double measureText(std::string_view text, double size, bool, std::string_view) override {
        return static_cast<double>(GraphemeClusters::count(text)) * perSize_ * size + extra_;
    }

private:
    double perSize_, extra_;
};

TEST_F(PrintPreviewDrawing, SheetFitsThePaperIntoThePageView) {
    expectNear(PrintPreview::pageRect(PrintPaper::a4(), false, 1040, 720),
               {180.24242424242425, 66, 411.5151515151515, 582});
    expectNear(PrintPreview::pageRect(PrintPaper::a4(), true, 1040, 720),
               {24, 101.04040404040404, 724, 511.9191919191919});
    expectNear(PrintPreview::pageRect(PrintPaper::a4(), false, 900, 620),
               {145.5959595959596, 66, 340.8080808080808, 482});
    // Landscape printer paper shown portrait is turned.
    expectNear(PrintPreview::pageRect({297, 210, 0, 0}, false, 1040, 720),
               PrintPreview::pageRect(PrintPaper::a4(), false, 1040, 720));
}

TEST_F(PrintPreviewDrawing, PageContentFillsTheMarginGuides) {
    PrintSettings settings;
    settings.scale = 0.5;
    PrintPreviewController preview(memoryDocument(40, settings), PrintPaper::a4());
    const auto transform = PrintPreview::pageTransform(preview, 1040, 720);
    EXPECT_NEAR(transform.pixelsPerMM, 1.9595959595959596, 1e-12);
    EXPECT_NEAR(transform.originX - 180.24242424242425, 29.393939393939394, 1e-9);
    EXPECT_NEAR(transform.originY - 66, 29.393939393939394, 1e-9);
    // The page box in page pixels times the scale is the guides' box.
    const auto box = preview.doc.pageBox(PrintPaper::a4());
    EXPECT_NEAR(box.width * transform.scale, 411.5151515151515 - 2 * 29.393939393939394, 1e-9);

    RecordedCalls canvas;
    PrintPreview::drawPageView(canvas, 1040, 720, preview, Palette{}, 0);
    const auto transforms = canvas.callsOf<Picture::SetTransform>();
    ASSERT_EQ(transforms.size(), 1u);
    const auto clips = canvas.callsOf<Picture::SetClip>();
    ASSERT_EQ(clips.size(), 2u);
    expectNear(clips[0].rect, {180.24242424242425, 66, 411.5151515151515, 582});
    expectNear(clips[1].rect, {0, 0, 1040, 720});
    std::vector<Line> guides;
    for (const Line& call : canvas.callsOf<Line>())
        if (call.color == Palette{}.accent.withAlpha(0x5A)) guides.push_back(call);
    ASSERT_EQ(guides.size(), 4u);
    EXPECT_NEAR(guides[0].from.x, 180.24242424242425 + 29.393939393939394, 1e-9);
    // The page's title is drawn between setting and resetting the transform.
    const auto calls = canvas.calls();
    const auto set =
        std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.is<Picture::SetTransform>(); });
    const auto reset =
        std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.is<Picture::ResetTransform>(); });
    const auto title = std::find_if(calls.begin(), calls.end(), [](const Call& c) {
        return c.is<Text>() && c.as<Text>().text == "ZVR-821 Report";
    });
    EXPECT_TRUE(set < title && title < reset);
}

TEST_F(PrintPreviewDrawing, APrinterSheetNoPageFitsOnIsShownBlank) {
    PrintPreviewController preview(memoryDocument(40), PrintPaper{1e6, 1e6, 0, 0}, false);
    RecordedCalls canvas;
    PrintPreview::paint(canvas, 1040, 720, preview, Palette{}, 0);
    const auto texts = canvas.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "ZVR-821 Report"), 0);
}

TEST_F(PrintPreviewDrawing, DisabledControlsAreGreyAndPrintFollowsContent) {
    PrintSettings settings;
    settings.includeChart = false;
    settings.includeTable = false;
    settings.marginTop = 50;
    PrintPreviewController preview(memoryDocument(40, settings), PrintPaper::a4());
    preview.hovered = "m+:top";  // a stale hover of a control now disabled draws no highlight
    RecordedCalls canvas;
    HintedWidths narrow(0.3, 0);  // the printer paper's whole label fits its segment
    canvas.measureWith(narrow);
    PrintPreview::paint(canvas, 1040, 720, preview, Palette{}, 0);
    const auto plus = *PrintPreview::controlRect("m+:top", PrintPreview::controlLayout(1040));
    const double cx = plus.x + plus.w / 2, cy = plus.y + plus.h / 2;
    int greyStrokes = 0;
    for (const Line& call : canvas.callsOf<Line>())
        if (std::abs((call.from.x + call.to.x) / 2 - cx) < 6 && std::abs((call.from.y + call.to.y) / 2 - cy) < 6)
            greyStrokes += call.color == InteractionLook::disabledColor ? 1 : 100;
    EXPECT_EQ(greyStrokes, 2);
    for (const auto& call : canvas.callsOf<Picture::FillRoundedRect>()) EXPECT_NE(call.rect, plus);
    const auto print = *PrintPreview::controlRect("do:print", PrintPreview::bottomButtons(1040, 720));
    const auto fills = canvas.callsOf<Picture::FillRoundedRect>();
    const auto printFill = std::find_if(fills.begin(), fills.end(),
                                        [&](const Picture::FillRoundedRect& call) { return call.rect == print; });
    ASSERT_NE(printFill, fills.end());
    EXPECT_EQ(printFill->color, InteractionLook::disabledColor);
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 1 of 1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "50"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "100%"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Printer 210 x 297 mm"), texts.end());
}

TEST_F(PrintPreviewDrawing, SelectedSegmentsAreBoldInTheAccent) {
    PrintPreviewController preview(memoryDocument(40), PrintPaper::a4(), true);
    RecordedCalls canvas;
    HintedWidths narrow(0.3, 0);  // the printer paper's whole label fits its segment
    canvas.measureWith(narrow);
    PrintPreview::drawSidePanel(canvas, 1040, 720, preview, Palette{});
    for (const Text& call : canvas.callsOf<Text>()) {
        if (call.text == "A4") {
            EXPECT_TRUE(call.bold);
            EXPECT_EQ(call.color, Palette{}.accent);
        }
        if (call.text == "Printer 210 x 297 mm") {
            EXPECT_FALSE(call.bold);
            EXPECT_EQ(call.color, Palette{}.text);
        }
    }
}

// A label is measured again at the size it is drawn at: it shrinks in steps
// until it fits (the scaled first guess is too wide for hinted text), never
// below 9.5, and only then loses characters to "…". The two labels of the
// pair stand at one size, selected or not.
TEST_F(PrintPreviewDrawing, OrientationLabelsFitTheirSegmentsAtTheDrawnSize) {
    struct Case {
        const char* landscape;
        bool shortened;
    };
    const Case cases[] = {{"Landscape", false}, {"Landscape orientation", true}, {"Wide", false}};
    HintedWidths hinted(0.5, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landscape);
        L10n::shared().boot("en-US", LanguageCatalog({LanguageBundle{"en-US", "English", "Segoe UI", 1,
                                                                     {{"preview.landscape", c.landscape},
                                                                      {"preview.portrait", "Portrait"}}}},
                                                     "lang"));
        for (const bool landscape : {false, true}) {
            PrintSettings settings;
            settings.landscape = landscape;  // the selected segment's label is bold
            PrintPreviewController preview(memoryDocument(40, settings), PrintPaper::a4());
            RecordedCalls canvas;
            canvas.measureWith(hinted);
            PrintPreview::drawSidePanel(canvas, 1040, 720, preview, Palette{});
            const auto calls = canvas.callsOf<Text>();
            const auto label = std::find_if(calls.begin(), calls.end(), [&](const Text& call) {
                return call.text == c.landscape ||
                       (call.text.ends_with(EllipsisText::ellipsis) && call.text.starts_with("Land"));
            });
            ASSERT_NE(label, calls.end());
            const auto portrait =
                std::find_if(calls.begin(), calls.end(), [](const Text& call) { return call.text == "Portrait"; });
            ASSERT_NE(portrait, calls.end());
            EXPECT_EQ(portrait->size, label->size);
            const double available = label->rect.w;
            const double size = label->size;
            EXPECT_LE(hinted.measureText(label->text, size, label->bold, "") + 2, available);
            EXPECT_GE(size, 9.5);
            EXPECT_EQ(label->text != c.landscape, c.shortened) << label->text;
            if (c.shortened) {
                EXPECT_EQ(size, 9.5);
            } else if (size < 12.5) {  // the largest size of the steps that fits
                EXPECT_GT(hinted.measureText(c.landscape, size + 0.25, label->bold, "") + 2, available);
            }
        }
    }
}

// A label that does not fit its box even at 9.5 runs on past the box at
// 9.5, whole, as far as a few pixels inside its segment's outline; only a
// longer one loses characters to "…".
TEST_F(PrintPreviewDrawing, OrientationLabelsRunPastTheirBoxBeforeTheyAreShortened) {
    struct Case {
        const char* landscape;
        bool shortened;
    };
    // Padded as GDI+ pads, 9.5 px a character: "Lateral" is 7 × 7.125 +
    // 3.17 wide, too wide for its 53.45-px box less 2 but its ink ends
    // inside the segment; "Landscape" passes the segment's outline.
    const Case cases[] = {{"Lateral", false}, {"Landscape", true}};
    const Rect segment = *PrintPreview::controlRect("dir:landscape", PrintPreview::controlLayout(1040));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landscape);
        L10n::shared().boot("en-US", LanguageCatalog({LanguageBundle{"en-US", "English", "Segoe UI", 1,
                                                                     {{"preview.landscape", c.landscape},
                                                                      {"preview.portrait", "Portrait"}}}},
                                                     "lang"));
        PrintPreviewController preview(memoryDocument(40), PrintPaper::a4());
        RecordedCalls canvas;
        canvas.padMeasuredTexts(1.0 / 6);
        PrintPreview::drawSidePanel(canvas, 1040, 720, preview, Palette{});
        const auto calls = canvas.callsOf<Text>();
        const auto label = std::find_if(calls.begin(), calls.end(), [&](const Text& call) {
            return call.rect.x > segment.x && call.rect.x < segment.maxX() && call.rect.y == segment.y;
        });
        ASSERT_NE(label, calls.end());
        EXPECT_EQ(label->size, 9.5);
        EXPECT_TRUE(label->noWrap);
        if (c.shortened) {
            EXPECT_TRUE(label->text.ends_with(EllipsisText::ellipsis)) << label->text;
            EXPECT_LE(canvas.measureText(label->text, 9.5, label->bold, "Segoe UI") + 2, label->rect.w);
            continue;
        }
        EXPECT_EQ(label->text, c.landscape);
        EXPECT_GT(canvas.measureText(label->text, 9.5, label->bold, "Segoe UI") + 2, label->rect.w);
        const auto ink = canvas.measureSpan(label->text, 0, label->text.size(), 9.5, label->bold, "Segoe UI");
        EXPECT_LE(label->rect.x + ink.x + ink.width, segment.maxX() - 0.75 - 3);
    }
}

// The printer paper's label shows the whole size: where one line at 13 is
// too wide for its 30-px segment, it takes two lines at the largest size
// they fit, the size whole on the second, before it would shrink to one line
// or lose characters.
TEST_F(PrintPreviewDrawing, PaperLabelsBreakOntoTwoLinesBeforeTheyShrink) {
    struct Case {
        double perSize;
        std::vector<std::string> lines;
        double size;
    };
    const Case cases[] = {
        {0.3, {"Printer 210 x 297 mm"}, 13},           // fits one line
        {0.5, {"Printer", "210 x 297 mm"}, 11.25},     // two lines of 1.15 × size in 26 px
        {0.75, {"Printer", "210 x 297 mm"}, 10.5},     // two lines as small as the value's line needs
        {1.2, {"Printer\u2026"}, 9.5},                // nothing fits whole: one line with "…"
    };
    const Rect segment = *PrintPreview::controlRect("paper:printer", PrintPreview::controlLayout(1040));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perSize);
        PrintPreviewController preview(memoryDocument(40), PrintPaper::a4());
        RecordedCalls canvas;
        HintedWidths hinted(c.perSize, 6);
        canvas.measureWith(hinted);
        PrintPreview::drawSidePanel(canvas, 1040, 720, preview, Palette{});
        std::vector<Text> drawn;
        for (const Text& call : canvas.callsOf<Text>())
            if (segment.contains(call.rect.midX(), call.rect.midY())) drawn.push_back(call);
        ASSERT_EQ(drawn.size(), c.lines.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, c.lines[i]);
            EXPECT_EQ(drawn[i].size, c.size);
            EXPECT_TRUE(drawn[i].noWrap);
            EXPECT_TRUE(drawn[i].hAlign == HAlign::center);
            EXPECT_LE(hinted.measureText(drawn[i].text, c.size, drawn[i].bold, ""), segment.w - 12);
            EXPECT_GE(drawn[i].rect.y, segment.y);
            EXPECT_LE(drawn[i].rect.maxY(), segment.maxY());
        }
        if (drawn.size() == 1) {
            EXPECT_EQ(drawn[0].rect, segment);
        } else {
            EXPECT_LT(drawn[0].rect.maxY(), drawn[1].rect.midY());
        }
        // A4 stays one line in its own segment.
        const auto texts = canvas.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "A4"), texts.end());
    }
}

}}  // namespace ZVR_UNIT_ID
