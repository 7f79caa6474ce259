/*
 * Tests PrintPage's drawing functions by recording their calls on a RecordedCalls canvas and
 * checking the resulting texts, rectangles, sizes, fonts and clip depths. drawPage builds a whole
 * page from the header, chart page, table blocks and footer according to PrintSettings.
 * drawHeader, drawChartPage, drawStats and drawTableColumn are also called alone, with a given
 * origin and width. Many tests check text fitting: a title, meta cell, column title or statistic
 * shrinks to no less than 0.7 of its size and is then cut with an ellipsis, and each group of
 * texts keeps one shared size. The worked widths rely on the canvas estimate of 0.75 × size per
 * character.
 */
#include "app/print/PrintPage.h"

#include "app/tests/RecordedCalls.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/TestTexts.h"

#include <gtest/gtest.h>

#include "localtime/LocalTime.h"

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using PrintSamples::memoryDocument;
using Text = Picture::Text;
using EnclosedText = RecordedCalls::Enclosed<Text>;

// A fixed print time in seconds, so the header's "Printed" date is the same on every run.
constexpr double now = 1'790'000'000;

// The fixture sets up the print texts that these expected strings are compared against.
class PrintPageTest : public PrintSamples::WithPrintTexts {};

// Keeps the clip depth with each match, so a test can check both how often a text was drawn and
// whether it lies inside a clip.
std::vector<EnclosedText> textCalls(const RecordedCalls& canvas, const std::string& text) {
    std::vector<EnclosedText> found;
    for (const EnclosedText& call : canvas.enclosedCallsOf<Text>())
        if (call.call.text == text) found.push_back(call);
    return found;
}

// Compares with a 1e-9 tolerance, because these rectangles come from fractional page sizes and
// multiplied widths.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.w, expected.w, 1e-9);
    EXPECT_NEAR(actual.h, expected.h, 1e-9);
}

bool drew(const RecordedCalls& canvas, const std::string& text) {
    return !textCalls(canvas, text).empty();
}

// The table blocks of a page: their frames, drawn last in each block.
std::vector<Rect> tableFrames(const RecordedCalls& canvas) {
    // A frame is a stroke in the palette's rule colour, 0.5 wide and outside every clip. Mark
    // outlines inside the plot clip therefore never count as table blocks.
    std::vector<Rect> frames;
    for (const auto& [call, clipDepth] : canvas.enclosedCallsOf<Picture::StrokeRect>())
        if (call.color == PrintPage::Palette{}.rule && call.width == 0.5 && clipDepth == 0) frames.push_back(call.rect);
    return frames;
}

// For each case, four settings and a page index are applied to a 200-sample document. The test
// checks which of the title, the statistics title and the table's column header appear, and the
// footer text. A page with a header holds 90 table rows, so 200 rows need three pages; without a
// header it holds 100 rows, so two pages plus the chart page gives "Page 1 of 3".
TEST_F(PrintPageTest, PageContentsFollowTheSettings) {
    struct Case {
        const char* name;
        bool chart, table, header, pageNumber;
        std::int64_t page;
        bool title, chartTitle, tableHeader;
        std::string footer;
    };
    // 200 samples: one chart page and three table pages of 90 rows at most.
    const Case cases[] = {
        {"chart page first", true, true, true, true, 0, true, true, false, "Page 1 of 4"},
        {"table after the chart page", true, true, true, true, 1, true, false, true, "Page 2 of 4"},
        {"table only starts on page 0", false, true, true, true, 0, true, false, true, "Page 1 of 3"},
        {"chart only", true, false, true, true, 0, true, true, false, "Page 1 of 1"},
        {"neither: header and footer only", false, false, true, true, 0, true, false, false, "Page 1 of 1"},
        {"no header: 100 rows a page", true, true, false, true, 0, false, true, false, "Page 1 of 3"},
        {"no page number", true, true, true, false, 1, true, false, true, ""},
        {"beyond the last page: empty body", true, true, true, true, 7, true, false, false, "Page 8 of 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings settings;
        settings.includeChart = c.chart;
        settings.includeTable = c.table;
        settings.showHeader = c.header;
        settings.showPageNumber = c.pageNumber;
        const PrintDocument document = memoryDocument(200, settings);
        RecordedCalls canvas;
        // drawPage is called with page indices past the last page too; it still draws the header
        // and footer, but no body.
        PrintPage::drawPage(canvas, document, c.page, PrintPaper::a4(), now);
        EXPECT_EQ(drew(canvas, "ZVR-821 Report"), c.title);
        EXPECT_EQ(drew(canvas, "All samples"), c.chartTitle);
        EXPECT_EQ(drew(canvas, "Level (dBA)"), c.tableHeader);
        const auto footers = textCalls(canvas, c.footer);
        // With page numbers off, no text at all may begin with "Page ".
        if (c.footer.empty()) {
            for (const Text& call : canvas.callsOf<Text>())
                EXPECT_EQ(call.text.rfind("Page ", 0), std::string::npos);
        } else {
            ASSERT_EQ(footers.size(), 1u);
            // The footer is a 16-pixel band that ends at the A4 page box's bottom (1009.13) and
            // spans its full width of 680.31.
            EXPECT_EQ(footers[0].call.rect, (Rect{0, 1009.1338582677166 - 16, 680.3149606299213, 16}));
        }
    }
}

TEST_F(PrintPageTest, HeaderLaysOutTitleDateAndMetaGrid) {
    PrintDocument document = memoryDocument(20);
    // Four meta rows fill one line of three cells and wrap the fourth onto a second line.
    document.meta.resize(4);
    RecordedCalls canvas;
    const double bottom = PrintPage::drawHeader(canvas, document, 10, 20, 600, now);
    // 29 for the title line, 35 for two meta lines of 17.5 each, and 12 for the rule and the space
    // below it: 20 + 76 = 96.
    EXPECT_DOUBLE_EQ(bottom, 20 + 29 + 35 + 12);
    const auto title = textCalls(canvas, "ZVR-821 Report");
    ASSERT_EQ(title.size(), 1u);
    // The title gets 0.7 of the 600 width (420), at size 19 and bold.
    EXPECT_EQ(title[0].call.rect, (Rect{10, 20, 420, 25}));
    EXPECT_EQ(title[0].call.size, 19);
    EXPECT_TRUE(title[0].call.bold);
    const auto date = textCalls(canvas, "Printed " + LocalTime::format(now, LocalTime::Style::dateTime));
    ASSERT_EQ(date.size(), 1u);
    // The date's cell spans the right half, 310 to 610, and is right-aligned, so it can share the
    // line with the title.
    EXPECT_EQ(date[0].call.rect, (Rect{310, 20, 300, 25}));
    EXPECT_EQ(date[0].call.hAlign, HAlign::far);
    // Rows 0-2 on the first line, row 3 alone at the left of the second.
    const auto model = textCalls(canvas, "Model: ZVR-821");
    const auto interval = textCalls(canvas, "Interval: 1 s");
    ASSERT_EQ(model.size(), 1u);
    ASSERT_EQ(interval.size(), 1u);
    // Each cell is 600 / 3 - 8 = 192 wide and 15.5 high; the second line starts 17.5 lower, at
    // 66.5.
    EXPECT_EQ(model[0].call.rect, (Rect{10, 49, 192, 15.5}));
    EXPECT_EQ(interval[0].call.rect, (Rect{10, 66.5, 192, 15.5}));
    const auto lines = canvas.callsOf<Picture::Line>();
    ASSERT_EQ(lines.size(), 1u);
    // The one rule sits 6 below the meta grid and spans the full width.
    EXPECT_EQ(lines[0].from, (DrawTarget::Point{10, 20 + 29 + 35 + 6}));
    EXPECT_EQ(lines[0].to, (DrawTarget::Point{610, 20 + 29 + 35 + 6}));
}

// No text of the page is clipped, so a meta text wider than its cell would
// run over the next column's: it shrinks, and is cut with "…" below 0.7 of
// its size, as the title goes; a few pixels short of the cell's end, and
// every meta text with it, so that the grid reads at one size.
TEST_F(PrintPageTest, MetaTextsFitTheirCells) {
    enum class Fit { whole, shrunk, cut };
    struct Case {
        double width;
        Fit source;  // "Source: Memory, Group 1", 23 characters of 0.75 × size
    };
    // The cell is width / 3 - 8, and the text must fit in 3 less; the Source text at size 11
    // measures 23 × 0.75 × 11 = 189.75. At 680 the limit is 215.67, so it fits whole. At 560 the
    // limit is 175.67, so it shrinks to about 10.2. At 400 the limit is 122.33, below the 132.8 it
    // still needs at 7.7, so it is cut.
    const Case cases[] = {{680, Fit::whole}, {560, Fit::shrunk}, {400, Fit::cut}};
    const PrintDocument document = memoryDocument(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        RecordedCalls canvas;
        PrintPage::drawHeader(canvas, document, 10, 20, c.width, now);
        const double cellWidth = c.width / 3 - 8;
        int metaTexts = 0;
        for (const Text& call : canvas.callsOf<Text>()) {
            // The title and the date lie above y 49, so only the meta grid is checked.
            if (call.rect.y < 20 + 29) continue;  // the title and the date line
            ++metaTexts;
            SCOPED_TRACE(call.text);
            EXPECT_EQ(call.rect.w, cellWidth);
            EXPECT_LE(canvas.measureText(call.text, call.size, false, call.fontFamily), cellWidth - 3);
            EXPECT_GE(call.size, 0.7 * 11);
            EXPECT_LE(call.size, 11);
        }
        // Every meta row is drawn exactly once, even when cut.
        EXPECT_EQ(metaTexts, static_cast<int>(document.meta.size()));
        const std::vector<Text> texts = canvas.callsOf<Text>();
        const auto source = std::ranges::find_if(
            texts, [](const Text& call) { return call.text.starts_with("Source: "); });
        ASSERT_TRUE(source != texts.end());
        // Every meta text takes the size of the Source text, the widest here, so the grid reads at
        // one size.
        for (const Text& call : texts) {
            if (call.rect.y < 20 + 29) continue;
            EXPECT_EQ(call.size, source->size) << call.text;
        }
        switch (c.source) {
            case Fit::whole:
                EXPECT_EQ(source->text, "Source: Memory, Group 1");
                EXPECT_EQ(source->size, 11);
                break;
            case Fit::shrunk:
                EXPECT_EQ(source->text, "Source: Memory, Group 1");
                EXPECT_LT(source->size, 11);
                break;
            case Fit::cut:
                EXPECT_TRUE(source->text.ends_with("\u2026"));
                EXPECT_EQ(source->size, 0.7 * 11);
                break;
        }
    }
}

TEST_F(PrintPageTest, LongTitlesShrinkToNoLessThanSevenTenths) {
    RecordedCalls canvas;
    // The estimate measures 0.75 × size per character: 19 × 0.75 × n.
    const std::string title(40, 'x');  // 570 at size 19
    // At 19 the 40-character title measures 570. The expectations imply that it may take 0.68 of
    // the width: 570 / 0.68 keeps 19, and 0.8 of that width scales the size linearly to 15.2.
    EXPECT_EQ(PrintPage::titleSize(canvas, title, 570 / 0.68), 19);
    EXPECT_NEAR(PrintPage::titleSize(canvas, title, 570 / 0.68 * 0.8), 19 * 0.8, 1e-9);
    // At half that width the linear size of 9.5 falls below 19 × 0.7, so the size is clamped
    // there.
    EXPECT_EQ(PrintPage::titleSize(canvas, title, 570 / 0.68 / 2), 19 * 0.7);
    // minimumTitleSize is 19 × 0.7 exactly as floating point computes it, not the rounded 13.3.
    EXPECT_EQ(PrintPage::minimumTitleSize, 13.299999999999999);
}

TEST_F(PrintPageTest, ChartPageGeometryInPagePixels) {
    // The plot is inset 52 on the left, 26 on the top and 18 on the right. Its height is the
    // chart's height less 46: at width 680 the chart takes 1.1 × 680 = 748, which leaves 702.
    expectNear(PrintPage::chartPlotRect(0, 0, 680, 900), Rect{52, 26, 610, 702});
    EXPECT_EQ(PrintPage::chartPlotRect(0, 93.5, 680, 100), (Rect{52, 119.5, 610, 14}));
    // At width 300 the chart takes 1.1 × 300 = 330, so the plot is 230 wide and 284 high.
    EXPECT_EQ(PrintPage::chartPlotRect(0, 0, 300, 900), (Rect{52, 26, 230, 284}));  // 1.1 w is below 200

    const PrintDocument document = memoryDocument(50);
    RecordedCalls canvas;
    PrintPage::drawChartPage(canvas, document, 0, 0, 680, 900);
    // Statistics below the 748-pixel chart: its title at 4 + 748 + 12, the box 18 lower.
    const auto title = textCalls(canvas, "All samples");
    ASSERT_EQ(title.size(), 1u);
    // The statistics title sits 12 below the 748-pixel chart, which starts at 4.
    expectNear(title[0].call.rect, Rect{0, 764, 680, 16});
    const auto boxes = canvas.callsOf<Picture::FillRect>();
    const auto statsBox = std::find_if(boxes.begin(), boxes.end(), [](const Picture::FillRect& call) {
        return call.color == PrintPage::statsFill;
    });
    ASSERT_NE(statsBox, boxes.end());
    // The statistics box is 28 high, 18 below its title, at 782.
    expectNear(statsBox->rect, Rect{0, 782, 680, 28});
    // Eight cells of 85: the Leq value in the fifth, in the numbers' font.
    const auto texts = canvas.callsOf<Text>();
    const auto value = std::find_if(texts.begin(), texts.end(),
                                    [](const Text& call) { return call.text.find("dBA") != std::string::npos; });
    // The first text containing "dBA" is the Leq value, printed bold in the numbers' font.
    ASSERT_NE(value, texts.end());
    EXPECT_EQ(value->fontFamily, "Segoe UI");
    EXPECT_TRUE(value->bold);
}

TEST_F(PrintPageTest, MarksArePrintedOpaqueInsideThePlot) {
    PrintDocument document = memoryDocument(50);
    document.dataset.annotations = {
        ChartAnnotation("box", ChartAnnotation::Kind::box, 10, 51, 20, 54, 0x1E64C8, 0.5),
        ChartAnnotation("plain", ChartAnnotation::Kind::text, 30, 53, 30, 53, 0x1E8C3C, 0,
                        std::string("Noon")),
        ChartAnnotation("wide", ChartAnnotation::Kind::text, 40, 53, 40, 53, 0x1E8C3C, 20,
                        std::string("Wide"), ChartAxis::left, 2),
        ChartAnnotation("empty", ChartAnnotation::Kind::text, 40, 53, 40, 53, 0x1E8C3C, 0, std::string()),
    };
    RecordedCalls canvas;
    PrintPage::drawChartPage(canvas, document, 0, 0, 680, 900);
    const auto clips = canvas.callsOf<Picture::PushClip>();
    ASSERT_FALSE(clips.empty());
    // The last clip pushed is the plot's clip, one pixel larger than the plot rect on every side.
    expectNear(clips.back().rect, Rect{51, 25, 612, 704});

    const auto fills = canvas.enclosedCallsOf<Picture::FillRect>();
    const auto fill = std::find_if(fills.begin(), fills.end(), [](const auto& enclosed) {
        // The box mark's fill keeps a partial alpha and is drawn inside the one plot clip.
        return enclosed.call.color == Color(0x1E1E64C8u);
    });
    ASSERT_NE(fill, fills.end());
    EXPECT_EQ(fill->clipDepth, 1);
    const auto outlines = canvas.callsOf<Picture::StrokeRect>();
    const auto outline = std::find_if(outlines.begin(), outlines.end(), [](const Picture::StrokeRect& call) {
        return call.color == Color(0xFF1E64C8u);
    });
    ASSERT_NE(outline, outlines.end());
    // The outline is fully opaque, and a width below 1 is raised to 1.
    EXPECT_EQ(outline->width, 1);  // widths below 1 print at 1

    // Stretch 1 is drawn directly at 14 by default; stretch 2 goes through the scaled label.
    const auto plain = textCalls(canvas, "Noon");
    ASSERT_EQ(plain.size(), 1u);
    // A text mark with size 0 prints at the default of 14, directly inside the plot clip.
    EXPECT_EQ(plain[0].call.size, 14);
    EXPECT_EQ(plain[0].clipDepth, 1);
    const auto wide = textCalls(canvas, "Wide");
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].call.size, 20);
    // A stretch of 2 adds one scale and one more clip, so that label is drawn at clip depth 2 and
    // keeps its size of 20.
    EXPECT_EQ(wide[0].clipDepth, 2);
    const auto scales = canvas.callsOf<Picture::PushScale>();
    // Only the stretched label pushes a scale; the stretch-1 marks do not.
    ASSERT_EQ(scales.size(), 1u);
    // The mark with an empty string still shows, as "Text".
    EXPECT_TRUE(drew(canvas, "Text"));
}

TEST_F(PrintPageTest, ChineseInAMarkIsPrintedInAFamilyThatHoldsIt) {
    // This registers the family as one that holds these Chinese characters, so the label should
    // resolve to it both with and without the scaled path.
    TestTexts::addChinese("Microsoft JhengHei UI");
    const std::string chinese = "Peak 72 dB \u566a\u97f3\u6e2c\u8a66";
    for (const double stretch : {1.0, 2.0}) {
        SCOPED_TRACE(stretch);
        PrintDocument document = memoryDocument(50);
        document.dataset.annotations = {ChartAnnotation("t", ChartAnnotation::Kind::text, 30, 53, 30, 53, 0x1E8C3C,
                                                        0, chinese, ChartAxis::left, stretch)};
        RecordedCalls canvas;
        PrintPage::drawChartPage(canvas, document, 0, 0, 680, 900);
        const auto label = textCalls(canvas, chinese);
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].call.fontFamily, "Microsoft JhengHei UI");
    }
}

TEST_F(PrintPageTest, TableBlocksAndRows) {
    // 100 rows from relative row 45 on a page of 4 blocks of 20 rows; the
    // fourth block would be empty at 35 rows.
    const PrintDocument document = memoryDocument(100);
    RecordedCalls canvas;
    // The column starts at x 0, y 100, is 200 wide, and draws rows 45 to 47 (the end index 48 is
    // excluded). The header is 23 high and each row 19, so row 45 is at 123, row 46 at 142 and row
    // 47 at 161.
    PrintPage::drawTableColumn(canvas, document, 0, 100, 200, 45, 48);
    const auto fills = canvas.callsOf<Picture::FillRect>();
    ASSERT_EQ(fills.size(), 3u);  // the header row and the two odd rows 45 and 47
    EXPECT_EQ(fills[0].color, PrintPage::tableHeaderFill);
    EXPECT_EQ(fills[1].rect, (Rect{0, 123, 200, 19}));
    EXPECT_EQ(fills[2].rect, (Rect{0, 161, 200, 19}));
    const auto number = textCalls(canvas, "46");
    ASSERT_EQ(number.size(), 1u);
    // Row numbers are one-based, so row 45 prints "46", right-aligned in a 24-wide cell 4 from the
    // left.
    EXPECT_EQ(number[0].call.rect, (Rect{4, 123, 24, 19}));
    EXPECT_EQ(number[0].call.hAlign, HAlign::far);
    EXPECT_EQ(number[0].call.fontFamily, "Segoe UI");
    // The frame encloses the header and three rows: 23 + 3 × 19 = 80.
    EXPECT_EQ(tableFrames(canvas), (std::vector<Rect>{{0, 100, 200, 23 + 57}}));
}

// A column title wider than its column would cross the inner column line
// and the block's frame: it shrinks, and is cut with "…" below 0.7 of its
// size. The row's titles stand at one size, so "#" and "Time" shrink with
// it rather than stand larger beside it.
TEST_F(PrintPageTest, TableHeaderTitlesFitTheirColumns) {
    enum class Fit { whole, shrunk, cut };
    struct Case {
        double width;
        Fit level;  // "Level (dBA)", 11 characters of 0.75 × size, in 0.28 of the width
    };
    const Case cases[] = {{400, Fit::whole}, {330, Fit::shrunk}, {200, Fit::cut}};
    const PrintDocument document = memoryDocument(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        RecordedCalls canvas;
        PrintPage::drawTableColumn(canvas, document, 30, 100, c.width, 0, 3);
        // The column edges lie at 0.16 and 0.72 of the width, and each title is inset 3 on both
        // sides. At 400, Level's 112 - 6 = 106 holds the 90.75 of "Level (dBA)". At 330 the 86.4
        // makes it shrink. At 200 the 50 is less than the 63.5 it needs at 7.7, so it is cut.
        const double edges[] = {30, 30 + 0.16 * c.width, 30 + 0.72 * c.width, 30 + c.width};
        std::vector<Text> titles;
        for (const Text& call : canvas.callsOf<Text>())
            if (call.rect.y == 100) titles.push_back(call);
        ASSERT_EQ(titles.size(), 3u);
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const Text& title = titles[i];
            SCOPED_TRACE(title.text);
            expectNear(title.rect, Rect{edges[i] + 3, 100, edges[i + 1] - edges[i] - 6, 23});
            EXPECT_LE(canvas.measureText(title.text, title.size, true, title.fontFamily), title.rect.w);
            EXPECT_GE(title.size, 0.7 * 11);
        }
        // "#" and "Time" are drawn at Level's fitted size, not their own.
        EXPECT_EQ(titles[0].size, titles[2].size);
        EXPECT_EQ(titles[1].size, titles[2].size);
        switch (c.level) {
            case Fit::whole:
                EXPECT_EQ(titles[2].text, "Level (dBA)");
                EXPECT_EQ(titles[2].size, 11);
                break;
            case Fit::shrunk:
                EXPECT_EQ(titles[2].text, "Level (dBA)");
                EXPECT_LT(titles[2].size, 11);
                break;
            case Fit::cut:
                EXPECT_TRUE(titles[2].text.ends_with("\u2026"));
                break;
        }
    }
}

// Where the page body limits the chart, the statistics box ends inside the
// body: 4 px above the footer's rule as a table does, not on the rule, or
// at the page's bottom without a footer.
TEST_F(PrintPageTest, StatisticsKeepAGapFromTheFooterRule) {
    struct Case {
        const char* name;
        PrintPaper paper;
        bool landscape;
        bool pageNumber;
    };
    const Case cases[] = {
        {"A4 landscape", PrintPaper::a4(), true, true},
        {"Letter portrait", {215.9, 279.4, 0, 0}, false, true},
        {"A4 landscape without footer", PrintPaper::a4(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings settings;
        settings.landscape = c.landscape;
        settings.showPageNumber = c.pageNumber;
        const PrintDocument document = memoryDocument(200, settings);
        // The Letter case gives its size in millimetres; the test only uses the page box that
        // pageBox derives from it.
        const PrintDocument::PageBox box = document.pageBox(c.paper);
        // The case is one where the body, not the width, sets the chart's height.
        const double body = box.height - document.footerHeight() - document.headerHeight();
        ASSERT_LT(body - 62, 1.1 * box.width);
        RecordedCalls canvas;
        PrintPage::drawPage(canvas, document, 0, c.paper, now);
        const auto fills = canvas.callsOf<Picture::FillRect>();
        const auto stats = std::ranges::find_if(
            fills, [](const Picture::FillRect& call) { return call.color == PrintPage::statsFill; });
        ASSERT_TRUE(stats != fills.end());
        // With a footer, the statistics box must end 4 above the footer's rule, the line drawn in
        // the rule colour at alpha 0x78. Without a footer it ends at the page box's full height.
        if (c.pageNumber) {
            const auto lines = canvas.callsOf<Picture::Line>();
            const auto rule = std::ranges::find_if(lines, [](const Picture::Line& line) {
                return line.color == PrintPage::Palette{}.rule.withAlpha(0x78);
            });
            ASSERT_TRUE(rule != lines.end());
            EXPECT_NEAR(stats->rect.maxY(), rule->from.y - 4, 1e-9);
        } else {
            EXPECT_NEAR(stats->rect.maxY(), box.height, 1e-9);
        }
    }
}

// Eight statistics in a narrow block, as at a scale of 150 %: the values
// shrink together, each a few pixels clear of the dividers on both sides,
// and the labels stand at one size too.
TEST_F(PrintPageTest, StatisticsValuesShareOneSizeClearOfTheDividers) {
    const PrintDocument document = memoryDocument(20);
    ASSERT_EQ(document.stats.size(), 8u);
    for (const double width : {900.0, 420.0}) {
        SCOPED_TRACE(width);
        RecordedCalls canvas;
        // The block sits at x 10, y 100 and is 46 high. Eight cells of width / 8: 112.5 at 900 and
        // 52.5 at 420.
        PrintPage::drawStats(canvas, document, 10, 100, width, 46);
        const double cellWidth = width / 8;
        std::vector<Text> labels, values;
        for (const Text& call : canvas.callsOf<Text>()) {
            // The title row is at y 100; below it, bold texts are values and plain texts are
            // labels.
            if (call.rect.y == 100) continue;  // the block's title
            (call.bold ? values : labels).push_back(call);
        }
        ASSERT_EQ(values.size(), 8u);
        ASSERT_EQ(labels.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(values[i].text);
            EXPECT_EQ(values[i].size, values[0].size);
            EXPECT_EQ(labels[i].size, labels[0].size);
            const double left = 10 + cellWidth * static_cast<double>(i);
            const double measured = canvas.measureText(values[i].text, values[i].size, true, values[i].fontFamily);
            // Each value is centred in its own cell and measured to stay 3 pixels clear of the
            // dividers on each side.
            EXPECT_NEAR(values[i].rect.midX(), left + cellWidth / 2, 1e-9);
            EXPECT_LE(measured, cellWidth - 6);
        }
        // At 900 every value fits at 11; at 420 they all shrink together.
        if (width == 900) {
            EXPECT_EQ(values[0].size, 11);
        } else {
            EXPECT_LT(values[0].size, 11);
        }
    }
}

TEST_F(PrintPageTest, TablePageDrawsOnlyBlocksWithRows) {
    PrintSettings settings;
    settings.includeChart = false;
    settings.landscape = true;  // four blocks of 28 rows
    const PrintDocument document = memoryDocument(140, settings);
    // In landscape without a chart there are four blocks of 28, so each page holds 112 rows and
    // the 140 rows need two pages.
    ASSERT_EQ(document.tablePagination(PrintPaper::a4()).blocks, 4);
    RecordedCalls canvas;
    PrintPage::drawPage(canvas, document, 1, PrintPaper::a4(), now);
    // Page 2 holds rows 112 ..< 140: one full block of 28.
    const auto frames = tableFrames(canvas);
    ASSERT_EQ(frames.size(), 1u);
    // Landscape makes the box 1009.13 wide; three gaps of 14 between four blocks leave 241.78 per
    // block.
    const double blockWidth = (1009.1338582677166 - 3 * 14) / 4;
    EXPECT_NEAR(frames[0].w, blockWidth, 1e-9);
    // 93.5 is where the body starts below the header, the same top as the chart plot's origin
    // above.
    EXPECT_EQ(frames[0].y, 93.5);
    // Rows 112 to 139 are numbered one-based, from 113 to 140.
    EXPECT_TRUE(drew(canvas, "113"));
    EXPECT_TRUE(drew(canvas, "140"));

    RecordedCalls first;
    PrintPage::drawPage(first, document, 0, PrintPaper::a4(), now);
    const auto blocks = tableFrames(first);
    ASSERT_EQ(blocks.size(), 4u);
    // The fourth block starts after three blocks and three gaps.
    EXPECT_NEAR(blocks[3].x, 3 * (blockWidth + 14), 1e-9);
}

TEST_F(PrintPageTest, RowCellsNumberTheWholeRecordAndFlagTheLevel) {
    SoundDataset dataset = memoryDataset(4);
    dataset.records.edit()[1].over = true;
    dataset.records.edit()[1].under = true;
    dataset.records.edit()[2].under = true;
    dataset.records.edit()[3].value.reset();
    // The cells are the one-based number, the time without milliseconds for a memory record, and
    // the level with one decimal.
    EXPECT_EQ(PrintPage::printTableRowCells(dataset, 0),
              (std::array<std::string, 3>{"1", "2026-09-21 14:13:20", "50.0"}));
    // A row flagged both over and under prints OVER.
    EXPECT_EQ(PrintPage::printTableRowCells(dataset, 1)[2], "OVER 51.0");
    EXPECT_EQ(PrintPage::printTableRowCells(dataset, 2)[2], "UNDER 52.0");
    // A row with no value prints "--" in place of a level.
    EXPECT_EQ(PrintPage::printTableRowCells(dataset, 3)[2], "--");
    // Live records print their time with milliseconds.
    EXPECT_EQ(PrintPage::printTableRowCells(liveDataset(3), 2)[1], "2026-09-21 14:13:22.008");
}

}}  // namespace ZVR_UNIT_ID
