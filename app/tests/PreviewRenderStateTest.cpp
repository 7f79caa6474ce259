/*
 * Tests the helpers that turn option lists into print settings and preview states, and the road
 * that paints a preview onto a recording canvas. Each test passes arguments to
 * renderTestPrintSettings, renderTestPreview or drawPreviewRoad and checks the fields of the
 * result. A null preview stands for options no page can be laid out with. The fixture supplies the
 * print texts that the documents and metaValue look up.
 */
#include "app/render/PreviewRenderState.h"

#include "app/render/RecordViewRenderState.h"
#include "app/render/RenderRoads.h"
#include "core/text/L10n.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/RecordedCalls.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

using namespace RenderTest;

// Adds nothing to WithPrintTexts; the alias only names the test suite.
class PreviewRenderState : public PrintSamples::WithPrintTexts {};

TEST_F(PreviewRenderState, SettingsFromOptions) {
    // An empty option list must give exactly the default settings, so every field's default is
    // checked at once.
    EXPECT_EQ(renderTestPrintSettings({}), PrintSettings{});
    const PrintSettings settings = renderTestPrintSettings(
        {"--landscape", "--scale", "75", "--no-chart", "--no-table", "--no-header", "--no-pageno"});
    EXPECT_TRUE(settings.landscape);
    // The scale option is a percentage: "75" becomes 0.75.
    EXPECT_EQ(settings.scale, 0.75);
    EXPECT_FALSE(settings.includeChart || settings.includeTable || settings.showHeader ||
                 settings.showPageNumber);
    // A scale that is not a number leaves the default of 1 rather than failing.
    EXPECT_EQ(renderTestPrintSettings({"--scale", "big"}).scale, 1);
}

TEST_F(PreviewRenderState, PageAndPaperChoices) {
    struct Case {
        Arguments arguments;
        std::int64_t page;
        bool useA4;
        PrintPaper printerPaper;
    };
    // The page option is one-based and clamped below at 0: "2" gives index 1 and "-3" gives 0. The
    // paper option sets printerPaper, while useA4 follows from the paper, the landscape flag and
    // --a4 together, as the rows show.
    const Case cases[] = {
        {{}, 0, false, PrintPaper::a4()},
        {{"--page", "2"}, 1, false, PrintPaper::a4()},
        {{"--page", "-3"}, 0, false, PrintPaper::a4()},
        {{"--paper", "100,150"}, 0, true, {100, 150, 0, 0}},
        {{"--paper", "297,210", "--landscape"}, 0, false, {297, 210, 0, 0}},
        {{"--paper", "300,400", "--a4"}, 0, true, {300, 400, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto preview = renderTestPreview(c.arguments);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->page, c.page);
        EXPECT_EQ(preview->useA4, c.useA4);
        EXPECT_EQ(preview->printerPaper, c.printerPaper);
    }
    // A page past the end is clamped to the last index, and more than one page must exist for that
    // clamp to be visible.
    const auto last = renderTestPreview({"--page", "99"});
    EXPECT_EQ(last->page, last->pageCount() - 1);
    EXPECT_GT(last->pageCount(), 1);
    EXPECT_EQ(renderTestPreview({"--hover", "do:print"})->hovered, "do:print");
}

// A paper size or scale at which no page fits makes renderTestPreview return null rather than a
// preview.
TEST_F(PreviewRenderState, APaperNoPageCanBeLaidOutOnIsABadOption) {
    const struct {
        Arguments arguments;
        bool made;
    } cases[] = {
        {{"--paper", "1e5,1e5"}, true},
        {{"--paper", "1e6,1e6"}, false},
        {{"--paper", "1e6,1e6", "--a4"}, false},  // the printer paper stays one of the preview's choices
        {{"--paper", "1e300,297"}, false},
        {{"--paper", "1e5,1e5", "--scale", "10"}, false},
    };
    for (const auto& c : cases) {
        // On failure the message names the paper value, the second argument.
        EXPECT_EQ(renderTestPreview(c.arguments) != nullptr, c.made) << c.arguments.at(1);
    }
}

TEST_F(PreviewRenderState, RecordOptionsReachTheDocument) {
    const auto whole = renderTestPreview({});
    // "0.8,0.2" must give a window whose lo is 0.2; --marks adds three annotations that the whole
    // document lacks.
    const auto zoomed = renderTestPreview({"--zoom", "0.8,0.2", "--marks"});
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed->doc.chart.window.lo, 0.2);
    EXPECT_LT(zoomed->doc.range.count(), whole->doc.range.count());
    EXPECT_EQ(zoomed->doc.dataset.annotations.size(), 3u);
    EXPECT_TRUE(whole->doc.dataset.annotations.empty());
    // The smallest 64-bit page number must clamp to 0 without overflowing when the one-based page
    // is turned into an index.
    const auto smallest = renderTestPreview({"--page", "-9223372036854775808"});
    ASSERT_NE(smallest, nullptr);
    EXPECT_EQ(smallest->page, 0);
}

// The meta row with this label, or "" when the document has none.
std::string metaValue(const PrintDocument& doc, StringKey label) {
    const std::string wanted = L10n::tr(label);
    const auto row =
        std::find_if(doc.meta.begin(), doc.meta.end(), [&](const auto& r) { return r.label == wanted; });
    return row == doc.meta.end() ? "" : row->value;
}

TEST_F(PreviewRenderState, TheRecordOptionsOfTheRecordViewReachThePreview) {
    // A live record with group 2 yields 300 records weighted with C.
    const auto live = renderTestPreview({"--live", "--group", "2"});
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->doc.dataset.source, DatasetSource::live);
    EXPECT_EQ(live->doc.dataset.records.size(), 300u);
    EXPECT_EQ(live->doc.dataset.weighting, FrequencyWeighting::c);

    const auto file = renderTestPreview({"--file"});
    ASSERT_NE(file, nullptr);
    // The file source's meta value must carry the record file's extension.
    EXPECT_TRUE(metaValue(file->doc, StringKey::printMetaSource).ends_with(".rvq"));

    // A group beyond the demo memory's.
    const auto many = renderTestPreview({"--groups", "40", "--group", "40"});
    ASSERT_NE(many, nullptr);
    EXPECT_NE(metaValue(many->doc, StringKey::printMetaSource).find("40"), std::string::npos);

    const auto ranged = renderTestPreview({"--value-range", "30,110"});
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->doc.chart.valueOverride, (ValueRange{30, 110}));

    // The edit text replaces the text of the last annotation only; the count stays at three.
    const auto edited = renderTestPreview({"--marks", "--mark-text", "Pile driver", "--edit-text", "Crane"});
    ASSERT_NE(edited, nullptr);
    ASSERT_EQ(edited->doc.dataset.annotations.size(), 3u);
    EXPECT_EQ(edited->doc.dataset.annotations.back().text, "Crane");
}

TEST_F(PreviewRenderState, TheRoadPaintsThePreviewAndListsNoRegions) {
    RecordedCalls canvas;
    // The road returns optional regions: present but empty for a preview, which lists no hit
    // regions.
    const auto regions = drawPreviewRoad(canvas, 1040, 720, {"--page", "2"});
    ASSERT_TRUE(regions.has_value());
    EXPECT_TRUE(regions->empty());
    const auto texts = canvas.texts();
    // The report title must be among the drawn texts, and the first recorded call must clear the
    // canvas.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ZVR-821 Report"), texts.end());
    ASSERT_FALSE(canvas.calls().empty());
    EXPECT_TRUE(canvas.calls().front().is<Picture::Clear>());
}

}}  // namespace ZVR_UNIT_ID
