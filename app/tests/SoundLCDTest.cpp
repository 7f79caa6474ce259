/*
 * Checks how the LCD panel is placed and drawn. That covers the panel rectangle from the window
 * width, the no-signal face, the top row of labels, clock and power symbol, the unit, the 50-step
 * bar graph with its scale, and the annunciator rows. Drawing goes onto a RecordedCalls canvas,
 * and the tests find calls by kind or by their first text. They then check colours and rectangles
 * against lcdLayout's areas. The top-row tests also pad measured text, so the fitting is checked
 * against a renderer that measures wider than the bare estimate.
 */
#include "app/tests/RecordedCalls.h"
#include "app/paint/SoundLCD.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using Text = Picture::Text;
namespace colors = SoundLCDColors;

// The content has a signal, a value, a live level and a clock; its flags and modes stay as the
// default constructor leaves them.
SoundLCDContent readingContent() {
    SoundLCDContent content;
    content.noSignal = false;
    content.valueText = "65.3";
    content.live = 72.5;
    content.clock = "09:05:07";
    return content;
}

const Text* textCall(const RecordedCalls& canvas, std::string_view text) { return canvas.firstText(text); }

class SoundLCDDrawing : public testing::Test {
protected:
    // Each draw starts from an empty canvas, so the calls inspected are only those of the latest
    // drawing.
    void draw(const SoundLCDContent& content, bool blinkOn = true) {
        canvas.reset();
        drawSoundLCD(canvas, panel, content, blinkOn);
    }

    Rect panel = lcdPanelRect(1024);
    RecordedCalls canvas;
};

TEST(SoundLCDPanel, PlacedBelowTheToolbarAndCappedInWidth) {
    // At 1024 the panel is 460 by 300 at (12, 132). At 600 it is 288 wide and keeps the 460:300
    // proportion.
    EXPECT_EQ(lcdPanelRect(1024), (Rect{12, 132, 460, 300}));
    const Rect narrow = lcdPanelRect(600);
    EXPECT_DOUBLE_EQ(narrow.w, 288);
    EXPECT_DOUBLE_EQ(narrow.h, 288.0 / 460 * 300);
}

TEST_F(SoundLCDDrawing, NoSignalDrawsOnlyThePanelAndItsText) {
    draw(SoundLCDContent::placeholder());
    const std::vector<RecordedCalls::Call> calls = canvas.calls();
    // Without a signal only the panel fill, its border and the NO SIGNAL text are drawn, the text
    // in a band from 0.36 to 0.64 of the height.
    ASSERT_EQ(calls.size(), 3u);
    ASSERT_TRUE(calls[0].is<Picture::FillRoundedRect>());
    EXPECT_EQ(calls[0].as<Picture::FillRoundedRect>().color, colors::panel);
    ASSERT_TRUE(calls[1].is<Picture::StrokeRoundedRect>());
    EXPECT_EQ(calls[1].as<Picture::StrokeRoundedRect>().color, colors::border);
    ASSERT_TRUE(calls[2].is<Text>());
    const Text& text = calls[2].as<Text>();
    EXPECT_EQ(text.text, "NO SIGNAL");
    EXPECT_EQ(text.color, colors::noSignal);
    EXPECT_EQ(text.fontFamily, "Segoe UI");
    EXPECT_EQ(text.rect, (Rect{12, 132 + 0.36 * 300, 460, 0.28 * 300}));
}

TEST(SoundLCDTopRow, LabelsFromTheRightInTheirColours) {
    const LCDTopLabel rec{"REC", colors::alarm}, full{"FULL", colors::alarm}, bat{"BAT", colors::alarm},
        max{"MAX", colors::mark}, min{"MIN", colors::mark}, over{"OVER", colors::alarm},
        under{"UNDER", colors::mark}, lo{"-LO-", colors::mark};
    struct Case {
        const char* name;
        void (*set)(SoundLCDContent&);
        bool blinkOn;
        std::vector<LCDTopLabel> labels;
    };
    // Labels are listed from the right: REC, FULL, BAT, the MAX/MIN pair, OVER, UNDER, -LO-. Alarm
    // labels use the alarm colour and the rest the mark colour. In the current display MIN comes
    // before MAX, so MAX stands left of MIN. With the blink off both stay in the list, marked as
    // not shown, so they keep their places.
    const Case cases[] = {
        {"none", [](SoundLCDContent&) {}, true, {}},
        {"max", [](SoundLCDContent& c) { c.maxMin = MaxMinDisplay::max; }, true, {max}},
        {"min", [](SoundLCDContent& c) { c.maxMin = MaxMinDisplay::min; }, false, {min}},
        {"current, blink on",
         [](SoundLCDContent& c) { c.maxMin = MaxMinDisplay::current; },
         true,
         {min, max}},
        {"current, blink off",
         [](SoundLCDContent& c) { c.maxMin = MaxMinDisplay::current; },
         false,
         {{"MIN", colors::mark, false}, {"MAX", colors::mark, false}}},
        {"all",
         [](SoundLCDContent& c) {
             c.recording = c.memoryFull = c.lowBattery = c.over = c.under = c.lo = true;
             c.maxMin = MaxMinDisplay::max;
         },
         true,
         {rec, full, bat, max, over, under, lo}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto content = readingContent();
        c.set(content);
        EXPECT_EQ(lcdTopRowLabels(content, c.blinkOn), c.labels);
    }
}

TEST_F(SoundLCDDrawing, TopRowLabelsRunLeftwardsAndMaxStandsLeftOfMin) {
    auto content = readingContent();
    content.recording = content.over = true;
    content.maxMin = MaxMinDisplay::current;
    draw(content);
    std::vector<double> xs;
    for (const char* text : {"REC", "MIN", "MAX", "OVER"}) {
        const auto* call = textCall(canvas, text);
        ASSERT_TRUE(call) << text;
        xs.push_back(call->rect.x);
    }
    // Reversed, the x values must ascend, so REC is rightmost and each later label lies further
    // left.
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend()));
    const auto layout = lcdLayout(panel);
    const auto* rec = textCall(canvas, "REC");
    // The rightmost label's text is centred in a box that ends at the inner edge.
    EXPECT_NEAR(rec->rect.maxX(), layout.inner.maxX(), 1e-9);
}

TEST_F(SoundLCDDrawing, BlinkingMaxMinKeepsItsPlaceWhileOff) {
    auto content = readingContent();
    content.maxMin = MaxMinDisplay::current;
    draw(content, true);
    const Text clockOn = *textCall(canvas, "09:05:07");
    draw(content, false);
    EXPECT_FALSE(textCall(canvas, "MAX"));
    EXPECT_FALSE(textCall(canvas, "MIN"));
    const Text clockOff = *textCall(canvas, "09:05:07");
    // The unlit MAX and MIN still take their space, so the clock's box and size do not move with
    // the blink.
    EXPECT_EQ(clockOff.rect, clockOn.rect);
    EXPECT_EQ(clockOff.size, clockOn.size);
}

// The clock keeps its size while it fits, shrinks to half at most until it
// does, and is left out where even half does not fit: it is never drawn
// wider than its place, where it would be cut.
TEST_F(SoundLCDDrawing, ClockShrinksUntilItFitsOrGoes) {
    enum class Clock { full, shrunk, absent };
    struct Case {
        const char* name;
        void (*set)(SoundLCDContent&);
        Clock expected;
    };
    const Case cases[] = {
        {"no labels", [](SoundLCDContent&) {}, Clock::full},
        {"rec, max, min, over",
         [](SoundLCDContent& c) {
             c.recording = c.over = true;
             c.maxMin = MaxMinDisplay::current;
         },
         Clock::shrunk},
        {"rec, full, bat, over",
         [](SoundLCDContent& c) { c.recording = c.memoryFull = c.lowBattery = c.over = true; }, Clock::shrunk},
        {"rec, full, bat, over, under",
         [](SoundLCDContent& c) { c.recording = c.memoryFull = c.lowBattery = c.over = c.under = true; },
         Clock::absent},
        {"rec, max, min, over, under, lo",
         [](SoundLCDContent& c) {
             c.recording = c.over = c.under = c.lo = true;
             c.maxMin = MaxMinDisplay::current;
         },
         Clock::absent},
    };
    // The clock's full size is 0.8 of the row height, and it may shrink to half of that.
    const Rect row = lcdLayout(panel).topRow;
    const double fullSize = 0.8 * row.h;
    // The general checks must hold both with bare text measures and with measures padded by a
    // sixth. The exact outcome of each case is checked only unpadded.
    for (const double padding : {0.0, 1.0 / 6}) {
        canvas.padMeasuredTexts(padding);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            auto content = readingContent();
            c.set(content);
            draw(content);
            // The clock's place ends a spacing before the leftmost label.
            double cursor = row.maxX();
            for (const Text& call : canvas.callsOf<Text>())
                if (call.rect.y == row.y && call.text != content.clock)
                    cursor = std::min(cursor, call.rect.x - 0.35 * row.h);
            // The clock's place starts 1.5 row heights in, after the power symbol's place, and
            // ends a spacing of 0.35 row heights before the leftmost label.
            const double available = cursor - (row.x + 1.5 * row.h);
            const Text* clock = textCall(canvas, content.clock);
            if (!clock) {
                // The clock is left out only when even half its full size is wider than its place.
                EXPECT_GT(canvas.measureText(content.clock, fullSize / 2, true, lcdFontFamily), available);
            } else {
                // When drawn, the clock's box fills its place exactly, and its text fits inside at
                // no less than half size.
                EXPECT_NEAR(clock->rect.w, available, 1e-9);
                EXPECT_LE(canvas.measureText(content.clock, clock->size, true, lcdFontFamily),
                          clock->rect.w + 1e-9);
                EXPECT_GE(clock->size, fullSize / 2);
            }
            // The outcome of each case as the bare estimate measures it.
            if (padding != 0) continue;
            if (c.expected == Clock::absent) {
                EXPECT_FALSE(clock);
                continue;
            }
            ASSERT_TRUE(clock);
            if (c.expected == Clock::full) {
                EXPECT_EQ(clock->size, fullSize);
            } else {
                EXPECT_LT(clock->size, fullSize);
            }
        }
    }
}

// With every annunciator lit the labels reach the power symbol: a label
// that does not fit before the symbol's place shrinks, down to half its
// size, and is left out where even that does not fit, as the clock is.
TEST_F(SoundLCDDrawing, TopRowLabelsStayOutOfThePowerSymbolsPlace) {
    enum class Label { full, shrunk, absent };
    struct Case {
        const char* name;
        void (*set)(SoundLCDContent&);
        std::vector<std::pair<std::string, Label>> expected;  // as the bare estimate measures
    };
    const Case cases[] = {
        {"rec, over",
         [](SoundLCDContent& c) { c.recording = c.over = true; },
         {{"REC", Label::full}, {"OVER", Label::full}}},
        {"rec, max, min, over, under, lo",
         [](SoundLCDContent& c) {
             c.recording = c.over = c.under = c.lo = true;
             c.maxMin = MaxMinDisplay::current;
         },
         {{"UNDER", Label::full}, {"-LO-", Label::absent}}},
        {"every label",
         [](SoundLCDContent& c) {
             c.recording = c.memoryFull = c.lowBattery = c.over = c.under = c.lo = true;
             c.maxMin = MaxMinDisplay::current;
         },
         {{"MAX", Label::full}, {"OVER", Label::shrunk}, {"UNDER", Label::absent}, {"-LO-", Label::absent}}},
    };
    const Rect row = lcdLayout(panel).topRow;
    // The power symbol takes a square of row height at the row's start, and labels may begin only
    // 1.5 row heights in.
    const Rect symbol{row.x, row.y, row.h, row.h};
    const double freeFrom = row.x + 1.5 * row.h;
    const double fullSize = 0.7 * row.h;
    for (const double padding : {0.0, 1.0 / 6}) {
        canvas.padMeasuredTexts(padding);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", padding " << padding);
            auto content = readingContent();
            // Auto power-off is set in every case so the symbol's place is always in use.
            content.autoPowerOff = true;
            c.set(content);
            draw(content);
            for (const Text& call : canvas.callsOf<Text>()) {
                if (call.rect.y != row.y || call.text == content.clock) continue;
                SCOPED_TRACE(call.text);
                EXPECT_FALSE(call.rect.overlaps(symbol));
                EXPECT_GE(call.rect.x, freeFrom - 1e-9);
                // Every drawn label fits its box, lies clear of the symbol, and keeps between half
                // and all of its full size of 0.7 row heights.
                EXPECT_LE(canvas.measureText(call.text, call.size, true, lcdFontFamily), call.rect.w);
                EXPECT_GE(call.size, fullSize / 2);
                EXPECT_LE(call.size, fullSize);
            }
            if (padding != 0) continue;
            for (const auto& [text, expected] : c.expected) {
                SCOPED_TRACE(text);
                const Text* call = textCall(canvas, text);
                if (expected == Label::absent) {
                    EXPECT_FALSE(call);
                    continue;
                }
                ASSERT_TRUE(call);
                if (expected == Label::full) {
                    EXPECT_EQ(call->size, fullSize);
                } else {
                    EXPECT_LT(call->size, fullSize);
                }
            }
        }
    }
}

TEST_F(SoundLCDDrawing, PowerSymbolOnlyWithAutoPowerOff) {
    auto content = readingContent();
    draw(content);
    // Without auto power-off no ellipse is drawn at all.
    EXPECT_TRUE(canvas.callsOf<Picture::FillEllipse>().empty());
    content.autoPowerOff = true;
    draw(content);
    const auto rings = canvas.callsOf<Picture::FillEllipse>();
    ASSERT_EQ(rings.size(), 2u);
    // The ring is an ink disc with a panel-coloured disc drawn over it, both inside the row's
    // first square.
    EXPECT_EQ(rings[0].color, colors::ink);
    EXPECT_EQ(rings[1].color, colors::panel);
    const auto row = lcdLayout(panel).topRow;
    EXPECT_GE(rings[0].rect.x, row.x);
    EXPECT_LE(rings[0].rect.maxX(), row.x + row.h + 1e-9);
}

TEST_F(SoundLCDDrawing, UnitShowsTheWeightingLetter) {
    auto content = readingContent();
    draw(content);
    // The unit and the weighting letter are separate texts, and the letter follows the content.
    EXPECT_TRUE(textCall(canvas, "dB"));
    EXPECT_TRUE(textCall(canvas, "A"));
    content.weighting = FrequencyWeighting::c;
    draw(content);
    EXPECT_TRUE(textCall(canvas, "C"));
    EXPECT_FALSE(textCall(canvas, "A"));
}

TEST(SoundLCDBar, LitStepsFollowTheLiveLevelWithinTheRange) {
    struct Case {
        std::optional<double> live;
        LevelRange range;
        int lit;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each range spans 50 dB over 50 steps, except Auto with 100 dB, so a step is 1 dB, or 2 dB in
    // Auto. For example, 72.5 in Med (50 to 100) lights 23, and 80 in Auto (30 to 130) lights 25.
    // Levels at or below the range start light none, as do absent or NaN levels. Levels past the
    // top light all 50.
    const Case cases[] = {
        {std::nullopt, LevelRange::med, 0}, {50.0, LevelRange::med, 0},   {20.0, LevelRange::med, 0},
        {100.0, LevelRange::med, 50},       {135.0, LevelRange::med, 50}, {72.5, LevelRange::med, 23},
        {50.9, LevelRange::med, 1},         {30.0, LevelRange::auto_, 0}, {80.0, LevelRange::auto_, 25},
        {130.0, LevelRange::auto_, 50},     {55.0, LevelRange::lo, 25},   {105.0, LevelRange::hi, 25},
        {nan, LevelRange::med, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "live " << c.live.value_or(-1) << " range " << rawValue(c.range));
        EXPECT_EQ(lcdBarLitCount(c.live, c.range), c.lit);
    }
}

TEST_F(SoundLCDDrawing, BarGraphDrawsFiftyStepsWithTallFifthsAndItsScale) {
    auto content = readingContent();
    content.live = 72.5;
    draw(content);
    const auto band = lcdLayout(panel).barBand;
    std::vector<Picture::FillRect> steps;
    // Steps are told apart from other fills by lying wholly inside the bar band.
    for (const auto& call : canvas.callsOf<Picture::FillRect>())
        if (call.rect.y >= band.y && call.rect.maxY() <= band.maxY()) steps.push_back(call);
    ASSERT_EQ(steps.size(), 50u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].color, i < 23 ? colors::ink : colors::ghost);
        // Every fifth step is the full 0.42 of the band's height and the others are 0.78 of that,
        // all standing on one baseline.
        EXPECT_NEAR(steps[i].rect.h, (i + 1) % 5 == 0 ? 0.42 * band.h : 0.78 * 0.42 * band.h, 1e-9);
        EXPECT_NEAR(steps[i].rect.maxY(), steps[0].rect.maxY(), 1e-9);
        if (i > 0) {
            EXPECT_GT(steps[i].rect.x, steps[i - 1].rect.maxX());
        }
    }
    // The 50 steps, with gaps between them, span the band from edge to edge.
    EXPECT_NEAR(steps.front().rect.x, band.x, 1e-9);
    EXPECT_NEAR(steps.back().rect.maxX(), band.maxX(), 1e-9);
}

TEST_F(SoundLCDDrawing, ScaleLabelsNameTheRangeEndsAndMiddle) {
    struct Case {
        LevelRange range;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {LevelRange::lo, {"30", "55", "80"}},
        {LevelRange::med, {"50", "75", "100"}},
        {LevelRange::hi, {"80", "105", "130"}},
        {LevelRange::auto_, {"30", "80", "130"}},
    };
    for (const auto& c : cases) {
        auto content = readingContent();
        content.range = c.range;
        draw(content);
        // The three labels mark the low end, middle and high end of the range, aligned near,
        // centre and far.
        const HAlign aligns[] = {HAlign::near, HAlign::center, HAlign::far};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto* label = textCall(canvas, c.labels[i]);
            ASSERT_TRUE(label) << c.labels[i];
            EXPECT_EQ(label->hAlign, aligns[i]);
            EXPECT_EQ(label->color, colors::mark);
        }
    }
}

TEST_F(SoundLCDDrawing, AnnunciatorRowsLightTheContentsModes) {
    auto content = readingContent();
    content.timeWeighting = TimeWeighting::slow;
    content.range = LevelRange::hi;
    draw(content);
    // Only the current time weighting and range are drawn in ink; the other modes stay in the
    // ghost colour.
    for (const auto& [text, lit] : std::vector<std::pair<std::string, bool>>{
             {"FAST", false}, {"SLOW", true}, {"Lo", false}, {"Med", false}, {"Hi", true}, {"Auto", false}}) {
        const auto* call = textCall(canvas, text);
        ASSERT_TRUE(call) << text;
        EXPECT_EQ(call->color, lit ? colors::ink : colors::ghost) << text;
    }
}

TEST(SoundLCDAnnunciators, NarrowRowsShrinkTogetherToFitTheWidth) {
    const auto content = readingContent();
    for (const double width : {400.0, 90.0}) {
        SCOPED_TRACE(width);
        const Rect rect{20, 10, width, 30};
        RecordedCalls canvas;
        // Six labels in two rows: FAST and SLOW, then Lo, Med, Hi and Auto.
        drawAnnunciatorRows(canvas, rect, content, colors::ink, colors::ghost);
        const auto labels = canvas.callsOf<Text>();
        ASSERT_EQ(labels.size(), 6u);
        // The first label starts at the left edge, and the last label's text ends at the right
        // edge.
        EXPECT_DOUBLE_EQ(labels[0].rect.x, rect.x);
        const auto& last = labels.back();
        EXPECT_NEAR(last.rect.x + canvas.measureText(last.text, last.size, true, "Segoe UI"), rect.maxX(),
                    1e-9);
        // The two rows never overlap: SLOW's box ends before Lo's starts.
        EXPECT_LE(labels[1].rect.maxX(), labels[2].rect.x);
        for (const auto& label : labels) EXPECT_DOUBLE_EQ(label.size, labels[0].size);
        // At 400 wide the labels keep 0.46 of the height; at 90 wide all of them shrink to one
        // common smaller size.
        if (width > 300) {
            EXPECT_DOUBLE_EQ(labels[0].size, 0.46 * rect.h);
        } else {
            EXPECT_LT(labels[0].size, 0.46 * rect.h);
        }
    }
}

}}  // namespace ZVR_UNIT_ID
