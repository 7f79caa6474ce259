/*
 * Tests the record view's drawing by painting content onto a recording canvas and checking the
 * recorded calls: toolbar faces, the hint, the status bar, the group list, titles cut to their
 * boxes, the chart panel, the hover readout, band and cursor, marks and their editing, the sample
 * table, the colour popup, the modal dialog and tooltips. The fixture boots localisation with an
 * English bundle, so drawn texts can be matched as plain strings. Every draw resets the canvas
 * first, and the helpers pick calls of one kind, by exact text or by the centre of their
 * rectangle. Positions are checked against the layout, plotRect and toolbarButton functions rather
 * than fixed numbers where they can be.
 */
#include "app/record/RecordViewDrawing.h"

#include "app/paint/InteractionLook.h"
#include "app/paint/Palette.h"
#include "app/paint/TitleBarText.h"
#include "app/tests/FakeFaces.h"
#include "app/tests/RecordedCalls.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewToolbar.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/TestTexts.h"
#include "core/chart/HSVColor.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordView;
using namespace RecordViewSamples;
using Call = RecordedCalls::Call;
using Text = Picture::Text;
using Line = Picture::Line;

// A single default palette, shared by the drawing calls and the expected colours.
const Palette palette;
// The default window size; some tests pass other widths or heights to cross thresholds.
constexpr double W = 1120, H = 740;

class RecordViewDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        // The bundle holds only the keys these tests compare against; any key it lacks is drawn as
        // the bare key.
        LanguageBundle english{"en-US",
                               "English",
                               "Segoe UI",
                               1,
                               {
                                   {"record.title.download", "{0} download of {1}"},
                                   {"record.group", "Group {0}"},
                                   {"record.segment", "Segment {0}"},
                                   {"record.groups", "Records ({0})"},
                                   {"record.chart", "Chart"},
                                   {"record.zoomedHint", "Zoomed"},
                                   {"record.statsAll", "All samples"},
                                   {"record.statsRange", "Visible range"},
                                   {"record.source.memory", "Downloaded {0}"},
                                   {"record.source.live", "Logged from {0}"},
                                   {"record.source.file", "File {0}"},
                                   {"record.signature.valid", "Signature valid"},
                                   {"record.signature.missing", "No signature"},
                                   {"record.signature.failed", "Signature broken"},
                                   {"record.unsaved", "Unsaved"},
                                   {"record.status.count", "{0} samples"},
                                   {"record.status.range", "Showing {0}-{1}"},
                                   {"record.skipped", "{0} skipped"},
                                   {"record.groupDetail", "{0} {1} {2}"},
                                   {"record.groupCount", "{0} / {1}"},
                                   {"table.title", "Samples"},
                                   {"table.time", "Time"},
                                   {"table.level", "Level"},
                                   {"value.noData", "--"},
                                   {"hint.select", "Click a mark"},
                                   {"hint.line", "Drag a line"},
                                   {"hint.editText", "Type the text"},
                                   {"mark.textPlaceholder", "Text"},
                                   {"message.unsaved.title", "Unsaved changes"},
                                   {"message.unsavedClose.body", "Close anyway?"},
                                   {"dialog.ok", "OK"},
                                   {"dialog.cancel", "Cancel"},
                                   {"dialog.close", "Close"},
                                   {"tip.undo", "Undo"},
                                   {"tip.zoomReset", "Reset zoom"},
                               }};
        L10n::shared().boot("en-US", LanguageCatalog({english}, "lang"));
    }

    // Resets the canvas before drawing, so the returned calls belong to this draw alone.
    std::vector<Call> drawn(const Content& content, double w = W, double h = H) {
        canvas.reset();
        draw(canvas, w, h, content, palette);
        return canvas.calls();
    }

    template <typename Kind>
    static std::vector<Kind> of(const std::vector<Call>& calls) {
        return RecordedCalls::callsOf<Kind>(calls);
    }
    static std::optional<Text> text(const std::vector<Call>& calls, std::string_view wanted) {
        const std::vector<Text> texts = of<Text>(calls);
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const Text& c) { return c.text == wanted; });
        if (it == texts.end()) return std::nullopt;
        return *it;
    }
    template <typename Kind>
    static std::vector<Kind> within(const std::vector<Call>& calls, const Rect& r) {
        std::vector<Kind> out;
        for (const auto& c : of<Kind>(calls))
            if (r.contains(c.rect.midX(), c.rect.midY())) out.push_back(c);
        return out;
    }
    // The texts of the status bar, left to right.
    static std::vector<std::pair<std::string, Color>> statusTexts(const std::vector<Call>& calls,
                                                                  double h = H) {
        std::vector<std::pair<std::string, Color>> out;
        // The status bar is taken as the bottom 26 px of the given height, wide enough to hold
        // every field.
        for (const auto& c : within<Text>(calls, {0, h - 26, 1e6, 26})) out.emplace_back(c.text, c.color);
        return out;
    }
    // Assumes the button id exists; an unknown id would dereference an empty result.
    static Rect buttonRect(const std::string& id) { return toolbarButton(id)->rect; }

    RecordedCalls canvas;
};

// Each face state is read from the fills and strokes whose centres fall in that button's
// rectangle.
TEST_F(RecordViewDrawingTest, ToolbarFacesFollowEnabledPressedAndActive) {
    Content content = memoryContent({5});  // too few points to zoom in
    content.pressed = "rec:save";
    content.tool = Tool::line;
    content.hovered = "rec:csv";
    const auto calls = drawn(content);

    const auto faces = [&](const std::string& id, auto kind) {
        return within<decltype(kind)>(calls, buttonRect(id));
    };
    // An empty value that only fixes the call kind asked of faces.
    const Picture::FillRoundedRect face{};
    // Disabled: a dim outline only, no face.
    const auto undo = faces("rec:undo", Picture::StrokeRoundedRect{});
    ASSERT_FALSE(undo.empty());
    EXPECT_EQ(undo.front().color, palette.border.withAlpha(InteractionLook::dimAlpha));
    EXPECT_TRUE(faces("rec:undo", face).empty());
    // Pressed and enabled: filled in the accent.
    EXPECT_EQ(faces("rec:save", face).front().color, palette.accent);
    // The active tool keeps its active face even while disabled.
    EXPECT_EQ(faces("tool:line", face).front().color, palette.accent.withAlpha(0x24));
    // Hovered and enabled.
    EXPECT_EQ(faces("rec:csv", face).front().color,
              palette.accent.withAlpha(InteractionLook::hoverFillAlpha));
    // Idle and enabled.
    EXPECT_EQ(faces("rec:open", face).front().color, palette.surface);
}

// The swatch button ignores its pressed state: it draws the plain surface face and then the mark
// colour, which comes back with 0xFF in its top byte.
TEST_F(RecordViewDrawingTest, ColourButtonIsNeverPressedAndShowsTheMarkColour) {
    Content content = memoryContent({50});
    content.pressed = "mark:color";
    content.markColor = 0x1E64C8;
    const auto fills = within<Picture::FillRoundedRect>(drawn(content), buttonRect("mark:color"));
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, palette.surface);
    EXPECT_EQ(fills[1].color, Color(0xFF1E64C8u));
}

// At a width of 914 there are 60 px for the hint and it is left out; at 915 there are 61.
TEST_F(RecordViewDrawingTest, HintNeedsMoreThanSixtyPixelsAndFollowsTheEdit) {
    Content content = memoryContent({50});
    EXPECT_FALSE(text(drawn(content, 914), "Click a mark"));
    // In 61 pixels the hint is shortened to fit, right-aligned after the last button.
    const auto hints = within<Text>(drawn(content, 915), {842, 46, 61, 46});
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].hAlign, HAlign::far);
    EXPECT_TRUE(hints[0].text.ends_with("\u2026"));
    // While a text is being edited, the hint switches to the editing text instead of the tool's
    // hint.
    content.editing = TextEdit{"t", "", "", std::nullopt};
    EXPECT_TRUE(text(drawn(content), "Type the text"));
}

// For files, the fields read signature state, path and sample count; a bad encoding and a failed
// check both read as broken, in the alert colour.
TEST_F(RecordViewDrawingTest, StatusBarOfEachSource) {
    struct Case {
        SignedJSON::Verification verification;
        std::string state;
        Color color;
    };
    for (const Case& c : {Case{SignedJSON::Verification::valid, "Signature valid", palette.success},
                          Case{SignedJSON::Verification::missing, "No signature", palette.alert},
                          Case{SignedJSON::Verification::badEncoding, "Signature broken", palette.alert},
                          Case{SignedJSON::Verification::failed, "Signature broken", palette.alert}}) {
        const auto fields = statusTexts(drawn(fileContent(12, c.verification)));
        ASSERT_GE(fields.size(), 3u);
        EXPECT_EQ(fields[0], std::pair(c.state, c.color));
        EXPECT_EQ(fields[1].first, "File C:\\Users\\Public\\Documents\\ZVR-821_20260919_080000.rvq");
        EXPECT_EQ(fields[2].first, "12 samples");
    }

    // A live content with a never-saved segment adds the unsaved field, then the skipped count in
    // alert and the note in the success colour, five fields in all.
    Content live = liveContent({30, 20});
    live.skipped = 2;
    live.note = "Saved";
    const auto fields = statusTexts(drawn(live));
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].first.rfind("Logged from 2026-", 0), 0u);
    EXPECT_EQ(fields[1], std::pair(std::string("Unsaved"), palette.alert));
    EXPECT_EQ(fields[2].first, "30 samples");
    EXPECT_EQ(fields[3], std::pair(std::string("2 skipped"), palette.alert));
    EXPECT_EQ(fields[4], std::pair(std::string("Saved"), palette.success));
}

// A value override alone adds no range field; only a time window does. With 101 samples and the
// window 0.5..1, indices 50..100 are shown one-based as 51-101.
TEST_F(RecordViewDrawingTest, StatusBarShowsTheRangeOnlyWhileZoomedInTime) {
    Content content = memoryContent({101});
    content.valueOverride = ValueRange{40, 80};
    EXPECT_EQ(statusTexts(drawn(content)).size(), 2u);
    content.window = {0.5, 1};
    const auto fields = statusTexts(drawn(content));
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[2].first, "Showing 51-101");
}

// The list starts at row index listTop, so Group 7 is scrolled away; the selected index 8 is the
// row titled Group 9.
TEST_F(RecordViewDrawingTest, GroupRowsFromTheListTopWithTheSelectionInAccent) {
    Content content = memoryContent({5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    content.selected = 8;
    content.listTop = 7;
    auto calls = drawn(content);
    EXPECT_FALSE(text(calls, "Group 7"));
    ASSERT_TRUE(text(calls, "Group 8"));
    EXPECT_EQ(text(calls, "Group 8")->color, palette.text);
    EXPECT_EQ(text(calls, "Group 9")->color, palette.accent);
    ASSERT_TRUE(text(calls, "Group 10"));
    EXPECT_TRUE(text(calls, "14 / 0:00:13"));  // the last item's count line

    // Ten items in a list of eight rows: a scroll indicator; a list top below 0 shows the first row.
    const Rect list = layout(W, H).list;
    const auto indicator = [&](const std::vector<Call>& cs) {
        return within<Picture::FillRoundedRect>(cs, {list.x + list.w - 5, list.y, 3, list.h});
    };
    EXPECT_EQ(indicator(calls).size(), 1u);
    // A negative list top is drawn as 0, which puts the thumb at the top of its track, 36 px below
    // the list's top.
    content.listTop = -4;
    calls = drawn(content);
    EXPECT_TRUE(text(calls, "Group 1"));
    EXPECT_EQ(indicator(calls).front().rect.y, list.y + 36);
    // A list top past the last page keeps the indicator at the end of its track.
    content.listTop = 9;
    const Rect thumb = indicator(drawn(content)).front().rect;
    // The track ends at list.y + list.h - 4, and a too-large list top keeps the thumb's bottom
    // there.
    EXPECT_NEAR(thumb.y + thumb.h, list.y + 36 + list.h - 40, 1e-9);
    // Two items fit in the list, so no indicator is drawn.
    EXPECT_TRUE(indicator(drawn(memoryContent({5, 6}))).empty());
}

// The title line of the first file row is looked for in the 30 px below the list's 36 px header.
TEST_F(RecordViewDrawingTest, FileRowTitleIsShortenedToItsRow) {
    Content content = fileContent(10, SignedJSON::Verification::valid);
    content.items[0].fileName = std::string(200, 'x') + ".rvq";
    const auto calls = drawn(content);
    const Rect list = layout(W, H).list;
    const auto titles = within<Text>(calls, {list.x, list.y + 36, list.w, 30});
    ASSERT_FALSE(titles.empty());
    EXPECT_TRUE(titles.front().text.ends_with("\u2026"));
    EXPECT_TRUE(titles.front().bold);
}

// The record's name in the window's title and in the chart panel's: a name
// that fits is drawn whole, a long one is cut with "…" and ends inside its
// box, whether the text is drawn in one face (the estimate, padded as GDI+
// pads) or in runs of a Latin and a CJK face, where the runs as drawn end
// inside the box too.
TEST_F(RecordViewDrawingTest, TitlesHoldingTheRecordsNameEndInsideTheirBoxes) {
    const std::string shortLatin = "ZVR-821_20260919_080000.rvq";
    const std::string longLatin =
        "North Gate construction site - pile driving noise survey - daytime series 7 - Leq and L90 at the "
        "boundary fence - 2025-03-14 - final after recalibration.rvq";
    const std::string shortMixed = "\u5317\u9580\u5de5\u5730 survey 2025-03-14.rvq";
    const std::string longMixed =
        "\u5317\u9580\u5de5\u5730\u65bd\u5de5\u566a\u97f3\u76e3\u6e2c North Gate site \u6253\u6a01\u524d "
        "daytime series 7 \u7b2c\u4e03\u6b21\u91cf\u6e2c\u7cfb\u5217 Leq L90 boundary fence "
        "\u570d\u7c6c\u908a\u754c 2025-03-14 final \u6700\u7d42\u7248\u672c\u5831\u544a\u66f8.rvq";
    struct Case {
        const std::string& name;
        bool runs;
        bool cut;
    };
    const Case cases[] = {
        {shortLatin, false, false}, {longLatin, false, true}, {longMixed, false, true},
        {shortMixed, true, false},  {longLatin, true, true},  {longMixed, true, true},
    };
    const Rect chart = layout(W, H).chart;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.runs ? " in runs" : " in one face"));
        FakeFaces::RunsMeasurer runs;
        RecordedCalls recorded;
        if (c.runs)
            recorded.measureWith(runs);
        else
            recorded.padMeasuredTexts(1.0 / 6);
        Content content = fileContent(10, SignedJSON::Verification::valid);
        content.source = Source::file("C:\\Users\\Public\\Documents\\" + c.name, SignedJSON::Verification::valid);
        content.items[0].fileName = c.name;
        draw(recorded, W, H, content, palette);
        const auto calls = recorded.calls();
        struct Title {
            std::string whole;
            double x, y;
        };
        for (const Title& title : {Title{c.name, titleTextX, 0}, Title{"Chart\u3000" + c.name, chart.x + 14, chart.y}}) {
            const auto texts = of<Text>(calls);
            const auto it = std::find_if(texts.begin(), texts.end(),
                                         [&](const Text& t) { return t.rect.x == title.x && t.rect.y == title.y; });
            ASSERT_NE(it, texts.end()) << title.whole;
            const Text& drawnTitle = *it;
            SCOPED_TRACE(drawnTitle.text);
            if (!c.cut) {
                EXPECT_EQ(drawnTitle.text, title.whole);
                continue;
            }
            ASSERT_TRUE(drawnTitle.text.ends_with("\u2026"));
            // The "…" takes three bytes in UTF-8, so dropping three bytes leaves the kept prefix.
            const std::string kept = drawnTitle.text.substr(0, drawnTitle.text.size() - 3);
            EXPECT_FALSE(kept.empty());
            EXPECT_TRUE(title.whole.starts_with(kept));
            // The cut text is measured again the same way the canvas measured it, and must fit the
            // box width.
            EXPECT_LE(recorded.measureText(drawnTitle.text, drawnTitle.size, drawnTitle.bold, drawnTitle.fontFamily),
                      drawnTitle.rect.w);
            if (c.runs) {
                FakeFaces::Faces faces;
                // The runs are drawn again through fake faces, and the last run's right edge, less
                // its padding, must stay inside the title box.
                TextRunLine::draw(faces, drawnTitle.text, FakeFaces::runsOf(drawnTitle.text, drawnTitle.fontFamily),
                                  drawnTitle.rect, drawnTitle.size, drawnTitle.color, drawnTitle.bold,
                                  drawnTitle.hAlign, drawnTitle.vAlign, drawnTitle.fontFamily);
                ASSERT_FALSE(faces.drawn.empty());
                const FakeFaces::Faces::Drawn& last = faces.drawn.back();
                EXPECT_LE(last.rect.maxX() - faces.padding(drawnTitle.size), drawnTitle.rect.maxX());
            }
        }
    }
}

// While the view is zoomed, a long name in the chart panel's title is cut
// shorter still: the zoom hint keeps the room it needs right of the title.
TEST_F(RecordViewDrawingTest, TheZoomHintKeepsItsRoomBesideALongTitle) {
    Content content = fileContent(10, SignedJSON::Verification::valid);
    content.items[0].fileName = std::string(150, 'x') + ".rvq";
    content.window = {0.2, 0.6};
    canvas.padMeasuredTexts(1.0 / 6);
    const auto calls = drawn(content);
    const Rect chart = layout(W, H).chart;
    const std::vector<Text> texts = of<Text>(calls);
    const auto title = std::find_if(texts.begin(), texts.end(), [&](const Text& t) {
        return t.rect.x == chart.x + 14 && t.rect.y == chart.y;
    });
    const std::optional<Text> hint = text(calls, "Zoomed");
    ASSERT_NE(title, texts.end());
    ASSERT_TRUE(hint);
    EXPECT_TRUE(title->text.ends_with("\u2026"));
    EXPECT_LE(canvas.measureText(title->text, 14, true, title->fontFamily), title->rect.w);
    // The title box ends at least 12 px before the hint, and the hint ends 14 px inside the chart
    // panel's right edge.
    EXPECT_LE(title->rect.maxX() + 12, hint->rect.x);
    EXPECT_LE(canvas.measureText(hint->text, 12, false, hint->fontFamily), hint->rect.w);
    EXPECT_DOUBLE_EQ(hint->rect.maxX(), chart.maxX() - 14);
}

// A file row carries four lines in its 80 pixels; each text's box lies
// inside the row's highlight, the count line's too.
TEST_F(RecordViewDrawingTest, FileRowLinesLieInsideTheRow) {
    Content content = fileContent(10, SignedJSON::Verification::valid);
    content.items.push_back(content.items.front());
    content.selected = 1;
    const auto calls = drawn(content);
    // Two file rows, the second selected, so both the plain and the highlighted row are checked.
    const auto rows = groupRowRects(W, H, content);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.region.id);
        const Rect r = row.region.rect();
        std::vector<Text> lines;
        for (const Text& call : of<Text>(calls))
            if (call.rect.x >= r.x && call.rect.x < r.maxX() && call.rect.y >= r.y &&
                call.rect.y < r.y + groupRowHeight(content.source))
                lines.push_back(call);
        ASSERT_EQ(lines.size(), 4u);  // title, start, detail and count
        // The count line reads count / duration: 10 samples span nine intervals, 0:00:09.
        EXPECT_EQ(lines.back().text, "10 / 0:00:09");
        for (const Text& line : lines) {
            SCOPED_TRACE(line.text);
            EXPECT_TRUE(r.encloses(line.rect));
        }
    }
}

// At a width of 118 the panel draws its frame, a title cut to one letter and the hint, but no
// curve; at 119, even only 113 high, the curve appears.
TEST_F(RecordViewDrawingTest, SmallChartPanelShowsOnlyItsFrame) {
    Content content = memoryContent({50});
    content.valueOverride = ValueRange{40, 80};
    canvas.reset();
    drawChartPanel(canvas, 0, 0, 118, 300, regions(W, H, content), content, palette);
    EXPECT_TRUE(text(canvas.calls(), "C\u2026"));  // cut to the 24 pixels the panel and the hint leave it
    EXPECT_TRUE(text(canvas.calls(), "Zoomed"));
    EXPECT_TRUE(canvas.callsOf<Picture::Polyline>().empty());
    canvas.reset();
    drawChartPanel(canvas, 0, 0, 119, 113, regions(W, H, content), content, palette);
    EXPECT_FALSE(canvas.callsOf<Picture::Polyline>().empty());
}

class RecordViewChartTest : public RecordViewDrawingTest {
protected:
    // The plot area inside the chart panel of the default layout, against which the chart tests
    // place their checks.
    const Rect plot = plotRect(layout(W, H).chart);

    // The hover readout's box, if drawn.
    static std::optional<Rect> readoutBox(const std::vector<Call>& calls) {
        for (const auto& c : of<Picture::FillRoundedRect>(calls))
            if (c.color == palette.surface.withAlpha(0xEB)) return c.rect;
        return std::nullopt;
    }
};

// At the first sample the box sits 8 px right of the plot's left edge; at the last it flips so its
// right edge is 8 px inside the plot's right edge.
TEST_F(RecordViewChartTest, HoverReadoutFlipsAtTheRightEdgeAndHidesDuringABand) {
    Content content = memoryContent({100});
    content.hoverIndex = 0;
    auto box = readoutBox(drawn(content));
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->x, plot.x + 8);
    content.hoverIndex = 99;
    box = readoutBox(drawn(content));
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->x + box->w, plot.x + plot.w - 8, 1e-9);
    const auto texts = of<Text>(drawn(content));
    // The readout text joins the time and the level with an ideographic space and ends in the
    // level's unit.
    const auto readout = std::find_if(texts.begin(), texts.end(), [](const Text& c) {
        return c.text.find("\u3000") != std::string::npos && c.text.ends_with(" dBA");
    });
    ASSERT_NE(readout, texts.end());
    EXPECT_TRUE(readout->text.starts_with("2026-"));

    // Any band hides the readout, and an index one past the last sample shows none either.
    content.band = std::pair{plot.x + 10, plot.x + 40};
    EXPECT_FALSE(readoutBox(drawn(content)));
    content.hoverIndex = 100;  // outside the record
    content.band.reset();
    EXPECT_FALSE(readoutBox(drawn(content)));
}

// A band's ends may come in either order and past the plot; the tint is cut to the plot, here from
// plot.x + 100 to its right edge.
TEST_F(RecordViewChartTest, BandIsHeldToThePlot) {
    Content content = memoryContent({100});
    content.band = std::pair{plot.x + plot.w + 50, plot.x + 100};
    const auto fills = of<Picture::FillRect>(drawn(content));
    const auto tint = std::find_if(fills.begin(), fills.end(), [](const Picture::FillRect& c) {
        return c.color == palette.accent.withAlpha(0x1E);
    });
    ASSERT_NE(tint, fills.end());
    EXPECT_DOUBLE_EQ(tint->rect.x, plot.x + 100);
    EXPECT_NEAR(tint->rect.x + tint->rect.w, plot.x + plot.w, 1e-9);
    // A band wholly left of the plot draws nothing in the tint colour.
    content.band = std::pair{plot.x - 90, plot.x - 10};  // wholly left of the plot
    const auto none = drawn(content);
    EXPECT_TRUE(std::none_of(none.begin(), none.end(), [](const Call& c) {
        return RecordedCalls::colorOf(c.call) == palette.accent.withAlpha(0x1E);
    }));
}

TEST_F(RecordViewChartTest, CursorLineAndDotOnlyForASampleOfTheRecord) {
    Content content = memoryContent({100});
    // Cursor dots are told apart by the alert colour and a 7 px width.
    const auto cursorDots = [&](const std::vector<Call>& calls) {
        std::vector<Picture::FillEllipse> dots;
        for (const auto& c : of<Picture::FillEllipse>(calls))
            if (c.color == palette.alert && c.rect.w == 7) dots.push_back(c);
        return dots;
    };
    // Before the first sample, one past the last and far beyond, no dot is drawn.
    for (std::int64_t outside : {-1, 100, 1'000'000}) {
        content.cursor = outside;
        EXPECT_TRUE(cursorDots(drawn(content)).empty()) << outside;
    }
    content.cursor = 0;
    const auto dots = cursorDots(drawn(content));
    ASSERT_EQ(dots.size(), 1u);
    // Sample 0 lies on the plot's left edge.
    EXPECT_DOUBLE_EQ(dots[0].rect.midX(), plot.x);
}

class RecordViewMarksTest : public RecordViewChartTest {
protected:
    // A fixed value range makes the marks' vertical positions independent of the data; the stretch
    // is applied to the text mark only.
    Content withMarks(double stretch = 1) {
        Content content = memoryContent({100});
        content.valueOverride = ValueRange{40, 80};
        content.items[0].dataset.annotations = {
            ChartAnnotation("line", ChartAnnotation::Kind::line, 10, 50, 30, 70, 0x00AA00, 2),
            ChartAnnotation("box", ChartAnnotation::Kind::box, 40, 45, 60, 75, 0x1E64C8, 3),
            ChartAnnotation("text", ChartAnnotation::Kind::text, 80, 60, 80, 60, 0x1E8C3C, 14, "Works",
                            ChartAxis::left, stretch),
        };
        return content;
    }
    // Handles are surface-coloured squares of the given side: 6 px for end and corner handles, 7
    // px for the text grip.
    static std::vector<Picture::FillRect> handleSquares(const std::vector<Call>& calls, double size) {
        std::vector<Picture::FillRect> out;
        for (const auto& c : of<Picture::FillRect>(calls))
            if (c.color == palette.surface && c.rect.w == size && c.rect.h == size) out.push_back(c);
        return out;
    }
};

// The line mark is drawn inside one clip level, the plot's, and the box fill takes the box colour
// with 0x1E in its top byte.
TEST_F(RecordViewMarksTest, MarksAreDrawnInTheirColoursInsideThePlotClip) {
    const auto calls = drawn(withMarks());
    const auto line = std::find_if(calls.begin(), calls.end(), [](const Call& c) {
        return c.is<Line>() && c.as<Line>().color == Color(0xFF00AA00u);
    });
    ASSERT_NE(line, calls.end());
    EXPECT_EQ(line->clipDepth, 1);
    const auto fills = of<Picture::FillRect>(calls);
    const auto boxFill = std::find_if(fills.begin(), fills.end(), [](const Picture::FillRect& c) {
        return c.color == Color(0x1E1E64C8u);
    });
    ASSERT_NE(boxFill, fills.end());
    const std::optional<Text> label = text(calls, "Works");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->color, Color(0xFF1E8C3Cu));
    // With no selected mark, no handles and no dashed frame are drawn.
    EXPECT_TRUE(handleSquares(calls, 6).empty());
    EXPECT_TRUE(of<Picture::StrokeDashedRect>(calls).empty());
}

// The UI is English, yet a mark's Chinese text is drawn in a family that holds it, both when shown
// and while being edited, at either stretch.
TEST_F(RecordViewMarksTest, ChineseInAMarkIsDrawnInAFamilyThatHoldsItWithTheUIInEnglish) {
    TestTexts::addChinese("Microsoft JhengHei UI");
    const std::string chinese = "\u566a\u97f3\u6e2c\u8a66";
    for (const double stretch : {1.0, 1.5}) {
        SCOPED_TRACE(stretch);
        Content content = withMarks(stretch);
        content.items[0].dataset.annotations[2].text = chinese;
        const std::optional<Text> label = text(drawn(content), chinese);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->fontFamily, "Microsoft JhengHei UI");
        content.editing = TextEdit{"text", "\u566a\u97f3", "\u6e2c\u8a66", std::nullopt};
        const std::optional<Text> edited = text(drawn(content), chinese);
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->fontFamily, "Microsoft JhengHei UI");
    }
    // A Latin mark text stays in the UI font.
    const std::optional<Text> latin = text(drawn(withMarks()), "Works");
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin->fontFamily, L10n::font());
}

// A line gets one handle per end and a box one per corner; a text gets a dashed frame and a single
// larger grip instead.
TEST_F(RecordViewMarksTest, SelectionHandlesFollowTheKind) {
    Content content = withMarks();
    content.selectedMark = "line";
    EXPECT_EQ(handleSquares(drawn(content), 6).size(), 2u);
    content.selectedMark = "box";
    EXPECT_EQ(handleSquares(drawn(content), 6).size(), 4u);
    content.selectedMark = "text";
    const auto calls = drawn(content);
    EXPECT_TRUE(handleSquares(calls, 6).empty());
    EXPECT_EQ(handleSquares(calls, 7).size(), 1u);  // the resize grip
    EXPECT_EQ(of<Picture::StrokeDashedRect>(calls).size(), 1u);
}

// A stretch within a tiny tolerance of 1 pushes no scale; at 1.5 one scale is pushed, whose
// horizontal factor is the stretch.
TEST_F(RecordViewMarksTest, OnlyAStretchedTextIsScaled) {
    EXPECT_TRUE(of<Picture::PushScale>(drawn(withMarks(1.0000005))).empty());
    const auto scaled = of<Picture::PushScale>(drawn(withMarks(1.5)));
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_DOUBLE_EQ(scaled[0].sx, 1.5);  // the horizontal factor
}

// An empty text being edited shows neither the placeholder nor a second copy of the mark.
TEST_F(RecordViewMarksTest, MarkBeingEditedIsDrawnOnceWithoutPlaceholder) {
    Content content = withMarks();
    content.items[0].dataset.annotations[2].text = "";
    content.editing = TextEdit{"text", "", "", std::nullopt};
    auto calls = drawn(content);
    EXPECT_FALSE(text(calls, "Text"));
    // The caret of an empty edit sits at least the minimum text width right of the text's left edge.
    const auto fills = of<Picture::FillRect>(calls);
    const auto edit = std::find_if(fills.begin(), fills.end(), [](const Picture::FillRect& c) {
        return c.color == palette.accent.withAlpha(0x12);
    });
    ASSERT_NE(edit, fills.end());
    std::vector<Line> carets;
    for (const auto& c : of<Line>(calls))
        if (c.color == palette.accent && c.width == 1.5 && c.to.x == c.from.x) carets.push_back(c);
    ASSERT_EQ(carets.size(), 1u);
    // The caret sits 5 px inside the edit box's right edge, and at least 8 px past the text's left
    // inset of 5 px.
    EXPECT_NEAR(carets[0].from.x, edit->rect.x + edit->rect.w - 5, 1e-9);
    EXPECT_GE(carets[0].from.x - (edit->rect.x + 5), 8);

    // With part of the text committed and part still composing, one underline marks the
    // composition and the whole text is drawn once.
    content.editing = TextEdit{"text", "Wo", "rks", std::nullopt};
    calls = drawn(content);
    ASSERT_TRUE(text(calls, "Works"));
    std::vector<Line> underlines;
    for (const auto& c : of<Line>(calls))
        if (c.color == palette.accent && c.width == 1.5 && c.to.y == c.from.y) underlines.push_back(c);
    EXPECT_EQ(underlines.size(), 1u);
    const auto texts = of<Text>(calls);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const Text& c) { return c.text == "Works"; }), 1);
}

// The canvas pads a measured text by a sixth of its size at each end; the
// composition's underline and the caret follow the glyphs, not the padding.
TEST_F(RecordViewMarksTest, CompositionUnderlineAndCaretMeetTheGlyphs) {
    canvas.padMeasuredTexts(1.0 / 6);
    // Each character is taken as 0.75 times the font size, so 14 px gives 10.5 px per glyph.
    const double glyph = 0.75 * 14;  // the estimate's width of one character at the mark's size
    for (const double stretch : {1.0, 1.5, 0.5}) {
        SCOPED_TRACE(stretch);
        Content content = withMarks(stretch);
        content.editing = TextEdit{"text", "Wo", "rks", std::nullopt};
        const auto calls = drawn(content);
        const auto fills = of<Picture::FillRect>(calls);
        const auto edit = std::find_if(fills.begin(), fills.end(), [](const Picture::FillRect& c) {
            return c.color == palette.accent.withAlpha(0x12);
        });
        ASSERT_NE(edit, fills.end());
        // "Works" is centred in the box: its glyphs start half their width left of the centre.
        const double glyphsLeft = edit->rect.midX() - stretch * 5 * glyph / 2;
        std::vector<Line> underlines, carets;
        for (const auto& c : of<Line>(calls)) {
            if (c.color != palette.accent || c.width != 1.5) continue;
            if (c.to.y == c.from.y) underlines.push_back(c);
            if (c.to.x == c.from.x) carets.push_back(c);
        }
        ASSERT_EQ(underlines.size(), 1u);
        // After the two committed glyphs comes the underline: at stretch 1 it starts 21 px after
        // the glyphs' left edge and runs 31.5 px over three glyphs, and the caret ends the text at
        // 52.5 px.
        EXPECT_NEAR(underlines[0].from.x, glyphsLeft + stretch * 2 * glyph, 1e-9);
        EXPECT_NEAR(underlines[0].to.x - underlines[0].from.x, stretch * 3 * glyph, 1e-9);
        ASSERT_EQ(carets.size(), 1u);
        EXPECT_NEAR(carets[0].from.x, glyphsLeft + stretch * 5 * glyph, 1e-9);
    }
}

// Marks belong to their item: selecting another item hides them, and an out-of-range selection
// hides them too.
TEST_F(RecordViewMarksTest, MarksOfAnotherItemOrWithoutChartAreNotDrawn) {
    Content content = withMarks();
    content.items.push_back(groupItem(100, 2));
    content.selected = 1;
    EXPECT_FALSE(text(drawn(content), "Works"));
    content.selected = 7;  // no selection at all
    const auto calls = drawn(content);
    EXPECT_FALSE(text(calls, "Works"));
    EXPECT_FALSE(text(calls, "Time"));  // the table draws only its frame
}

// Rows 0 to 2 lie before the window 0.5..1: their texts are grey and not bold, and a missing level
// shows as "--" after its flag.
TEST_F(RecordViewDrawingTest, TableRowsOutsideTheZoomAreGreyAndFlagsAreShown) {
    Content content = memoryContent({40});
    auto& records = content.items[0].dataset.records;
    records.edit()[1].value.reset();
    records.edit()[1].over = true;
    records.edit()[2].under = true;
    content.window = {0.5, 1};
    content.cursor = 2;
    const auto calls = drawn(content);
    const std::optional<Text> over = text(calls, "OVER --");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->color, palette.secondaryText);
    EXPECT_FALSE(over->bold);
    EXPECT_TRUE(text(calls, "UNDER 52.0"));
    EXPECT_TRUE(text(calls, "Level (dBA)"));
    // The first three data rows are taken to start 58 px below the table's top, 22 px apart; one
    // of their fills is the alert tint.
    const auto rows = within<Picture::FillRect>(calls, {0, layout(W, H).table.y + 58, W, 22 * 3});
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [](const Picture::FillRect& c) { return c.color == palette.alert.withAlpha(0x1E); }));

    // With the full window every row is inside, so the same row is drawn in the plain text colour
    // and bold.
    content.window = TimeWindow::full;
    const std::optional<Text> inside = text(drawn(content), "OVER --");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->color, palette.text);
    EXPECT_TRUE(inside->bold);
}

// A value override alone keeps the all-samples title; only a time window turns it into the
// visible-range title.
TEST_F(RecordViewDrawingTest, StatisticsTitleFollowsTheTimeWindowOnly) {
    Content content = memoryContent({40});
    content.valueOverride = ValueRange{40, 80};
    EXPECT_TRUE(text(drawn(content), "All samples"));
    content.window = {0.2, 0.6};
    EXPECT_TRUE(text(drawn(content), "Visible range"));
}

// The popup adds two bitmaps; with value and saturation at 0, the square's marker sits at its left
// edge and bottom.
TEST_F(RecordViewDrawingTest, ColourPopupMarkersAndPixels) {
    Content content = memoryContent({40});
    EXPECT_TRUE(of<Picture::Bitmap>(drawn(content)).empty());
    content.colorPanelOpen = true;
    content.hsv = {0, 0, 0};
    content.markColor = 0x1E64C8;
    const auto calls = drawn(content);
    ASSERT_EQ(of<Picture::Bitmap>(calls).size(), 2u);
    const ColorPanelLayout parts = colorPanelLayout(456, 90);
    const auto markers =
        within<Picture::StrokeRect>(calls, {parts.saturationValue.x - 6, parts.saturationValue.y + 124, 12, 12});
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_DOUBLE_EQ(markers[0].rect.midX(), parts.saturationValue.x);
    EXPECT_DOUBLE_EQ(markers[0].rect.midY(), parts.saturationValue.y + parts.saturationValue.h);
    // The readout is built from the mark colour, not from the popup's HSV state, which is still at
    // zero here.
    EXPECT_TRUE(text(calls, "R 30  G 100  B 200   #1E64C8"));

    // At hue 120 the square is 160 by 130 pixels: saturation grows to the right and value falls
    // downward.
    const auto sv = saturationValuePixels(120, 160, 130);
    ASSERT_EQ(sv.size(), 160u * 130u);
    EXPECT_EQ(sv.front(), 0xFFFFFFFFu);  // no saturation, full value
    EXPECT_EQ(sv[159], 0xFF00FF00u);     // full saturation: the pure hue
    EXPECT_EQ(sv.back(), 0xFF000000u);   // no value
    // A hue bar 18 wide and 130 high runs from 0 to 360 degrees down its rows, each row one
    // colour.
    const auto hue = hueBarPixels(18, 130);
    EXPECT_EQ(hue.front(), 0xFFFF0000u);
    EXPECT_EQ(hue.back(), 0xFFFF0000u);  // 360 degrees wraps to red
    EXPECT_EQ(hue[17], hue[0]);          // a row is one colour
    // A side below 3 pixels spreads over a divisor of 1.
    EXPECT_EQ(saturationValuePixels(0, 2, 1), (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFFFF0000u}));
}

// The modal dialog hides the tooltip that was shown a moment before and dims the whole window.
TEST_F(RecordViewDrawingTest, DialogIsModalOverEverythingAndHidesTheTooltip) {
    Content content = liveContent({30});
    content.colorPanelOpen = true;
    content.hovered = "rec:zoomReset";
    EXPECT_TRUE(text(drawn(content), "Reset zoom"));
    content.overlay = Overlay::confirmClose();
    const auto calls = drawn(content);
    EXPECT_FALSE(text(calls, "Reset zoom"));
    EXPECT_EQ(of<Picture::Bitmap>(calls).size(), 2u);
    const auto dim = std::find_if(calls.begin(), calls.end(), [](const Call& c) {
        return c.is<Picture::FillRect>() && c.as<Picture::FillRect>().color == Color{0x3C000000u};
    });
    ASSERT_NE(dim, calls.end());
    // The dimming fill comes after the popup's first bitmap in the call order, so it lies over the
    // open popup too.
    EXPECT_GT(dim - calls.begin(), std::find_if(calls.begin(), calls.end(), [](const Call& c) {
                                       return c.is<Picture::Bitmap>();
                                   }) - calls.begin());
    ASSERT_TRUE(text(calls, "Cancel"));
    EXPECT_EQ(text(calls, "Cancel")->color, Color::white);
    ASSERT_TRUE(text(calls, "Close"));
    EXPECT_EQ(text(calls, "Close")->color, palette.text);
    EXPECT_TRUE(text(calls, "Close anyway?"));
}

// The colour popup hangs just below "mark:color" and "mark:width": while it
// is open their tooltips would cover its square and hue bar, so they stay
// away; a tooltip clear of the popup still shows.
TEST_F(RecordViewDrawingTest, NoTooltipCoversTheOpenColourPopup) {
    struct Case {
        const char* hovered;
        bool popupOpen;
        bool tooltip;
    };
    const Case cases[] = {
        {"mark:color", false, true}, {"mark:color", true, false},    {"mark:width", false, true},
        {"mark:width", true, false}, {"rec:zoomReset", true, true},
    };
    // Tooltips are found by their fill colour and must not overlap the popup's rectangle.
    const Rect popup = colorPanelRect(W);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hovered << (c.popupOpen ? ", popup open" : ""));
        Content content = memoryContent({40});
        content.hovered = c.hovered;
        content.colorPanelOpen = c.popupOpen;
        std::vector<Rect> tooltips;
        for (const auto& fill : of<Picture::FillRoundedRect>(drawn(content)))
            if (fill.color == Color{0xF02A2E34u}) tooltips.push_back(fill.rect);
        EXPECT_EQ(tooltips.size(), c.tooltip ? 1u : 0u);
        if (!c.popupOpen) continue;
        for (const Rect& tooltip : tooltips) EXPECT_FALSE(tooltip.overlaps(popup));
    }
}

TEST_F(RecordViewDrawingTest, TooltipGoesAboveTheButtonInAShortWindow) {
    Content content = memoryContent({40});
    content.hovered = "rec:zoomReset";
    const Rect button = buttonRect("rec:zoomReset");
    const auto box = [&](double h) {
        for (const auto& c : of<Picture::FillRoundedRect>(drawn(content, W, h)))
            if (c.color == Color{0xF02A2E34u}) return c.rect;
        return Rect{};
    };
    // Normally the tooltip hangs 8 px below its button; at a height of 110 it goes 34 px above the
    // button's top instead.
    EXPECT_DOUBLE_EQ(box(H).y, button.y + button.h + 8);
    EXPECT_DOUBLE_EQ(box(110).y, button.y - 34);
    content.pressed = "rec:zoomReset";
    // A pressed button shows no tooltip, so the helper returns its empty rectangle.
    EXPECT_EQ(box(H).w, 0);
}

}}  // namespace ZVR_UNIT_ID
