#include "app/render/PreviewRenderState.h"

#include "app/paint/RecordingDrawTarget.h"
#include "app/render/RenderRoads.h"
#include "app/tests/PrintSamples.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace RenderTest;

class PreviewRenderState : public PrintSamples::WithPrintTexts {};

TEST_F(PreviewRenderState, SettingsFromOptions) {
    EXPECT_EQ(renderTestPrintSettings({}), PrintSettings{});
    const PrintSettings settings = renderTestPrintSettings(
        {"--landscape", "--scale", "75", "--no-chart", "--no-table", "--no-header", "--no-pageno"});
    EXPECT_TRUE(settings.landscape);
    EXPECT_EQ(settings.scale, 0.75);
    EXPECT_FALSE(settings.includeChart || settings.includeTable || settings.showHeader ||
                 settings.showPageNumber);
    EXPECT_EQ(renderTestPrintSettings({"--scale", "big"}).scale, 1);
}

TEST_F(PreviewRenderState, PageAndPaperChoices) {
    struct Case {
        Arguments arguments;
        std::int64_t page;
        bool useA4;
        PrintPaper printerPaper;
    };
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
    const auto last = renderTestPreview({"--page", "99"});
    EXPECT_EQ(last->page, last->pageCount() - 1);
    EXPECT_GT(last->pageCount(), 1);
    EXPECT_EQ(renderTestPreview({"--hover", "do:print"})->hovered, "do:print");
}

TEST_F(PreviewRenderState, RecordOptionsReachTheDocument) {
    const auto whole = renderTestPreview({});
    const auto zoomed = renderTestPreview({"--zoom", "0.8,0.2", "--marks"});
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed->doc.chart.window.lo, 0.2);
    EXPECT_LT(zoomed->doc.range.count(), whole->doc.range.count());
    EXPECT_EQ(zoomed->doc.dataset.annotations.size(), 3u);
    EXPECT_TRUE(whole->doc.dataset.annotations.empty());
    const auto content = renderTestPreviewRecord({"--group", "9"});
    EXPECT_EQ(content.selected, static_cast<std::int64_t>(content.items.size()) - 1);
    EXPECT_EQ(renderTestPreviewRecord({"--group", "0"}).selected, 0);
}

TEST_F(PreviewRenderState, TheRoadPaintsThePreviewAndListsNoRegions) {
    RecordingDrawTarget canvas;
    const auto regions = drawPreviewRoad(canvas, 1040, 720, {"--page", "2"});
    ASSERT_TRUE(regions.has_value());
    EXPECT_TRUE(regions->empty());
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ZVR-821 Report"), texts.end());
    EXPECT_EQ(canvas.calls().front().op, "clear");
}

}  // namespace
