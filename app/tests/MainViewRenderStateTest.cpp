/*
 * Checks that the render-test option parser turns command-line style arguments into the main
 * view's Content and into a meter reading, falling back to defaults when no options are given. The
 * fixture loads English texts into the shared localisation, adding message titles and bodies with
 * {0}/{1} placeholders, so overlay messages can be compared as finished strings.
 * renderTestMainContent and renderTestReading return an empty result when an option's value cannot
 * be carried, and contentOf turns that into a test failure. Further tests cover the log chart's
 * timing and gap, how log intervals fall back and still draw, and the synthetic trend series.
 */
#include "app/render/MainViewRenderState.h"

#include "app/main/MainViewDrawing.h"
#include "app/paint/Palette.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/TestTexts.h"
#include "core/text/StringKey.h"

#include <gtest/gtest.h>

#include <cmath>

namespace { namespace ZVR_UNIT_ID {

using namespace RenderTest;
using namespace MainView;

class MainViewRenderState : public testing::Test {
protected:
    // Runs before every test because overlay messages read the shared L10n instance; the added
    // keys produce exactly the titles and bodies the overlay test expects once placeholders are
    // filled.
    void SetUp() override {
        auto strings = TestTexts::english();
        strings["message.command.title"] = "Command not taken";
        strings["message.command.body"] = "The meter did not take {0}.";
        strings["message.open.title"] = "Cannot open";
        strings["message.open.otherProduct"] = "{0} comes from a {1}.";
        strings["message.downloadFailed.title"] = "Download failed";
        strings["message.downloadFailed.body"] = "The download stopped: {0}.";
        // The catalog has only the en-US bundle, so booting en-US finds the language it asks for.
        LanguageCatalog catalog({LanguageBundle{"en-US", "English", "Segoe UI", 10, strings}}, "lang");
        L10n::shared().boot("en-US", catalog);
    }

    // Records a failure that prints the refused arguments, then returns a default Content so the
    // caller's later checks still run instead of dereferencing an empty result.
    static Content contentOf(const Arguments& arguments) {
        auto content = renderTestMainContent(arguments);
        EXPECT_TRUE(content) << testing::PrintToString(arguments);
        return content ? std::move(*content) : Content{};
    }
};

// The default trend equals syntheticTrend(240), the same series the last test checks, so its shape
// is fixed by that function.
TEST_F(MainViewRenderState, WithoutOptionsAConnectedMeterShowsTheDefaultReadingAndTrend) {
    const Content content = contentOf({});
    EXPECT_TRUE(content.connection.is<Connection::Connected>());
    EXPECT_EQ(content.portName, "COM3");
    EXPECT_EQ(content.model, MeterModel::zvr821);
    ASSERT_TRUE(content.reading);
    EXPECT_DOUBLE_EQ(content.reading->value, 56.7);
    EXPECT_DOUBLE_EQ(content.reading->live, 57.3);
    EXPECT_FALSE(content.reading->maxValue);
    EXPECT_EQ(content.reading->clock, (DeviceClock{13, 18, 44}));
    EXPECT_EQ(content.reading->raw.size(), 15u);
    EXPECT_EQ(content.trend, syntheticTrend(240));
    EXPECT_FALSE(content.settling);
    EXPECT_TRUE(content.blinkOn);
    EXPECT_EQ(content.pollInterval, 0.5);
    EXPECT_EQ(content.logInterval, 1.0);
    EXPECT_EQ(content.logState, LiveLogger::State::stopped);
    EXPECT_FALSE(content.logChart);
    EXPECT_EQ(content.logCount, 0);
    EXPECT_TRUE(content.overlay.isNone());
    EXPECT_FALSE(content.menuOpen || content.submenuOpen || content.portMenu || content.hovered ||
                 content.pressed);
    EXPECT_FALSE(content.intervalMenuOpen);
}

// Value, live, settling and model options are given in every case, so any reading or trend that
// appears would have to come from them despite the state. Only nosignal keeps the port and the
// requested model. State and model names are case sensitive: "NOPORT" leaves the default connected
// state, and "zvr-820k" leaves the default model.
TEST_F(MainViewRenderState, StatesWithoutAMeterIgnoreTheReadingOptions) {
    const Arguments lcdOptions{"--settling", "--value", "999", "--model", "ZVR-820K"};
    struct Case {
        const char* state;
        bool keepsPortAndModel;
    } cases[] = {{"nosignal", true}, {"searching", false}, {"noport", false}};
    for (const auto& c : cases) {
        Arguments arguments = lcdOptions;
        // The state is appended after the reading options, so every case shares the same option
        // list.
        arguments.insert(arguments.end(), {"--state", c.state});
        const Content content = contentOf(arguments);
        EXPECT_FALSE(content.reading) << c.state;
        EXPECT_TRUE(content.trend.empty()) << c.state;
        EXPECT_FALSE(content.settling) << c.state;
        EXPECT_EQ(content.portName.has_value(), c.keepsPortAndModel) << c.state;
        EXPECT_EQ(content.model == MeterModel::zvr820K, c.keepsPortAndModel) << c.state;
    }
    EXPECT_TRUE(contentOf({"--state", "nosignal"}).connection.is<Connection::NoResponse>());
    EXPECT_TRUE(contentOf({"--state", "searching"}).connection.is<Connection::Searching>());
    EXPECT_TRUE(contentOf({"--state", "noport"}).connection.is<Connection::NoPort>());
    EXPECT_TRUE(contentOf({"--state", "NOPORT"}).connection.is<Connection::Connected>());
    EXPECT_EQ(contentOf({"--model", "zvr-820k"}).model, MeterModel::zvr821);
}

struct StatusCase {
    Arguments arguments;
    std::uint8_t s1, s2;
};

// The expected bytes are compared as raw values. Option values match without regard to case
// ("sLoW", "HI", "Both"), and the last case's options give the same bytes as no options at all.
TEST_F(MainViewRenderState, TheStatusBytesFollowTheFlagsAndValues) {
    const StatusCase cases[] = {
        {{}, 0x1A, 0xE1},
        {{"--rec", "--apo-off", "--maxmin", "both", "--weighting", "c", "--tw", "sLoW", "--under", "--over",
          "--range", "HI"},
         0xC5, 0xEE},
        {{"--maxmin", "max", "--range", "lo"}, 0x1E, 0xE4},
        {{"--maxmin", "min", "--range", "auto"}, 0x1E, 0xEB},
        {{"--maxmin", "Both", "--range", "med"}, 0x1E, 0xE1},  // max/min mode without a display choice
        {{"--weighting", "X", "--tw", "medium", "--range", "high"}, 0x1A, 0xE1},
    };
    for (const auto& c : cases) {
        const auto reading = renderTestReading(c.arguments);
        ASSERT_TRUE(reading) << testing::PrintToString(c.arguments);
        EXPECT_EQ(reading->status.s1, c.s1) << testing::PrintToString(c.arguments);
        EXPECT_EQ(reading->status.s2, c.s2) << testing::PrintToString(c.arguments);
    }
}

// Without a max/min display, max and min are dropped from the reading. With one, 90.04 is stored
// in tenths as 90.0, and -3 becomes 0.0.
TEST_F(MainViewRenderState, MaxAndMinReachTheReadingOnlyInMaxMinMode) {
    const Arguments levels{"--max", "90.04", "--min", "-3"};
    const auto plain = renderTestReading(levels);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->maxValue);
    EXPECT_FALSE(plain->minValue);

    Arguments maxMin = levels;
    maxMin.insert(maxMin.end(), {"--maxmin", "max"});
    const auto shown = renderTestReading(maxMin);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status.maxMinDisplay(), MaxMinDisplay::max);
    EXPECT_DOUBLE_EQ(*shown->maxValue, 90.0);  // tenths, as the frame holds them
    EXPECT_DOUBLE_EQ(*shown->minValue, 0.0);   // the frame holds no negative level
}

// 63.25 rounds to 63.3. A live level of -12 becomes 0.0. " 70", with a leading space, cannot be
// read and falls back to the default 56.7. 140.04 rounds to 140.0 and is kept, and 6553.5 is the
// largest maximum kept.
TEST_F(MainViewRenderState, LevelsAreRoundedToTenthsAndUnreadableOnesFallBack) {
    const auto reading = renderTestReading({"--value", "63.25", "--live", "-12", "--max", "abc"});
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(reading->value, 63.3);
    EXPECT_DOUBLE_EQ(reading->live, 0.0);
    EXPECT_DOUBLE_EQ(renderTestReading({"--value", " 70"})->value, 56.7);
    EXPECT_DOUBLE_EQ(renderTestReading({"--value", "140.04"})->value, 140.0);
    EXPECT_DOUBLE_EQ(*renderTestReading({"--maxmin", "both", "--max", "6553.5"})->maxValue, 6553.5);
}

// Each value is either above what the frame holds after rounding to tenths (140.05 becomes 140.1,
// which is above 140.0; 6553.6 is above 6553.5) or not finite. Both entry points must refuse it
// rather than clamp it.
TEST_F(MainViewRenderState, LevelsTheReadingFrameCannotCarryFailTheRunInsteadOfTrapping) {
    const Arguments refused[] = {
        {"--value", "140.05"}, {"--live", "141"},    {"--value", "1e999"},    {"--live", "inf"},
        {"--max", "6553.6"},   {"--min", "1e6"},     {"--max", "nan"},        {"--min", "-inf"},
        {"--value", "NaN"},    {"--max", "1e999"},
    };
    for (const auto& arguments : refused) {
        EXPECT_FALSE(renderTestReading(arguments)) << testing::PrintToString(arguments);
        EXPECT_FALSE(renderTestMainContent(arguments)) << testing::PrintToString(arguments);
    }
}

// Hover and pressed ids pass through unchanged, while the --menu and --submenu names gain the
// "menu:" and "mi:" prefixes. The port menu has two fixed rows, and only COM3, the default port,
// has its flag set.
TEST_F(MainViewRenderState, HighlightsMenusAndThePortMenuComeFromTheirOptions) {
    const Content content =
        contentOf({"--hover", "key:F", "--pressed", "log:start", "--menu", "file", "--submenu", "language",
                   "--port-menu", "--blink-off", "--settling", "--interval-menu"});
    EXPECT_EQ(content.hovered, "key:F");
    EXPECT_EQ(content.pressed, "log:start");
    EXPECT_EQ(content.menuOpen, "menu:file");
    EXPECT_EQ(content.submenuOpen, "mi:language");
    EXPECT_FALSE(content.blinkOn);
    EXPECT_TRUE(content.settling);
    EXPECT_TRUE(content.intervalMenuOpen);
    ASSERT_TRUE(content.portMenu);
    EXPECT_EQ(*content.portMenu, (std::vector<PortMenuRow>{
                                     {"COM1", "Communications Port", false},
                                     {"COM3", "ZVR-821\u3000Silicon Labs CP210x USB to UART Bridge", true}}));
}

// Overlay names are case sensitive, so "About" gives no overlay. Message overlays fill their
// placeholders from fixed arguments: FAST/SLOW, "no block after 12", and a file name with its
// model.
TEST_F(MainViewRenderState, OverlaysTakeTheirTextsAndArguments) {
    EXPECT_TRUE(contentOf({"--overlay", "about"}).overlay.is<Overlay::About>());
    EXPECT_TRUE(contentOf({"--overlay", "version"}).overlay.is<Overlay::Version>());
    EXPECT_TRUE(contentOf({"--overlay", "quit"}).overlay.is<Overlay::ConfirmQuit>());
    EXPECT_TRUE(contentOf({"--overlay", "About"}).overlay.isNone());
    EXPECT_TRUE(contentOf({"--overlay", "download"}).overlay.is<Overlay::Download>());
    EXPECT_EQ(contentOf({"--overlay", "command"}).overlay,
              Overlay(Overlay::Message{"Command not taken", "The meter did not take FAST/SLOW."}));
    EXPECT_EQ(contentOf({"--overlay", "failed"}).overlay,
              Overlay(Overlay::Message{"Download failed", "The download stopped: no block after 12."}));
    EXPECT_EQ(contentOf({"--overlay", "open-other"}).overlay,
              Overlay(Overlay::Message{"Cannot open", "WQE-604_20261016_101500.rvq comes from a WQE-604."}));
    for (const char* value : {"recording", "empty", "cancelled"})
        EXPECT_TRUE(contentOf({"--overlay", value}).overlay.is<Overlay::Message>()) << value;
}

struct ProgressCase {
    const char* value;
    int received;
    std::optional<int> total;
};

// The table shows the rule: pieces between slashes that read as a whole int are kept, and any
// other piece is skipped. Exactly two kept pieces give received and total ("7/x/20" → 7 of 20).
// One kept piece gives only received ("2.5/10" → 10; "99999999999/4" → 4, since the first piece
// overflows). More than two give only the first ("1/2/3" → 1). None gives 0.
TEST_F(MainViewRenderState, DownloadCountsAreTheWholeNumbersBetweenSlashes) {
    const ProgressCase cases[] = {
        {"12/40", 12, 40}, {"12", 12, std::nullopt}, {"7/x/20", 7, 20},        {"/5", 5, std::nullopt},
        {"1/2/3", 1, std::nullopt}, {"x", 0, std::nullopt}, {"2.5/10", 10, std::nullopt},
        {"-3/+8", -3, 8},  {"99999999999/4", 4, std::nullopt},
    };
    for (const auto& c : cases) {
        const Content content = contentOf({"--overlay", "download", "--progress", c.value, "--cancelling"});
        const auto* download = content.overlay.as<Overlay::Download>();
        ASSERT_TRUE(download) << c.value;
        EXPECT_EQ(download->received, c.received) << c.value;
        EXPECT_EQ(download->total, c.total) << c.value;
        EXPECT_TRUE(download->cancelling);
    }
    const Content plain = contentOf({"--overlay", "download"});
    EXPECT_EQ(plain.overlay, Overlay(Overlay::Download{0, std::nullopt, false}));
}

// At a 2 s interval the first 900 samples run from 0 to 1798 s. Chart index 900 is series sample
// 1080 at 2160 s, so 180 samples (360 s) are missing. The remaining 720 samples end at sample
// 1799, which is 3598 s, for 1620 samples within 3600 s elapsed.
TEST_F(MainViewRenderState, APausedLogHasItsGapAndElapsedTime) {
    const Content content = contentOf({"--log", "paused", "--log-interval", "2"});
    EXPECT_EQ(content.logState, LiveLogger::State::paused);
    EXPECT_EQ(content.logInterval, 2.0);
    ASSERT_TRUE(content.logChart);
    const SoundChartView chart = content.logChart->view();
    ASSERT_EQ(chart.count(), 1620u);
    EXPECT_EQ(content.logCount, 1620);
    EXPECT_EQ(content.logElapsed, 3600.0);
    EXPECT_EQ(chart.model().unit, "dBA");
    EXPECT_EQ(chart.secondsAt(0), 0.0);
    EXPECT_EQ(chart.secondsAt(899), 1798.0);
    EXPECT_EQ(chart.secondsAt(900), 2160.0);  // sample 1080: none between 1800 and 2158 s
    EXPECT_EQ(chart.secondsAt(1619), 3598.0);
    const auto series = syntheticTrend(1800);
    EXPECT_EQ(chart.levelAt(900), series[1080]);
    // "yes" is read as a running log.
    EXPECT_EQ(contentOf({"--log", "yes"}).logState, LiveLogger::State::running);
}

// Zero, negative, non-finite, unreadable and empty intervals all fall back to 1.0. The running
// log's chart then still spans a positive time, with 1800 s elapsed, and 0.7 shows that a small
// positive value is kept.
TEST_F(MainViewRenderState, ALogIntervalThatIsNotAPositiveNumberFallsBackToOneSecond) {
    for (const char* value : {"0", "-2", "-0", "nan", "inf", "1e999", "abc", ""}) {
        const Content content = contentOf({"--log", "running", "--log-interval", value});
        EXPECT_EQ(content.logInterval, 1.0) << value;
        ASSERT_TRUE(content.logChart);
        EXPECT_GT(content.logChart->view().span(), 0) << value;
        EXPECT_EQ(content.logElapsed, 1800.0) << value;
    }
    EXPECT_EQ(contentOf({"--log-interval", "0.7"}).logInterval, 0.7);
}

// The bounds are kept as given (1e6 and 0.001), while values just past them (1000001 and 0.0009)
// and extreme ones fall back to 1. Each result must also draw at full window size and record
// calls.
TEST_F(MainViewRenderState, ALogIntervalBeyondWhatTheLogChartCanSpanFallsBackToo) {
    // Far above, the elapsed time no longer fits the status text's count of
    // seconds (the drawing would trap); far below, every sample would sit at
    // the start's instant and the chart would have no span.
    const struct {
        const char* value;
        double interval;
    } cases[] = {{"1e6", 1e6}, {"0.001", 0.001}, {"1000001", 1}, {"1e16", 1}, {"1e300", 1}, {"0.0009", 1},
                 {"1e-300", 1}};
    for (const auto& c : cases) {
        const Content content = contentOf({"--log", "running", "--log-interval", c.value});
        EXPECT_EQ(content.logInterval, c.interval) << c.value;
        EXPECT_GT(content.logChart->view().span(), 0) << c.value;
        RecordedCalls canvas;
        MainView::draw(canvas, 1024, 720, content, Palette{});
        EXPECT_FALSE(canvas.calls().empty());
    }
}

// Sample 97 is at 66.9, and every sample must be present and lie on a tenth.
TEST_F(MainViewRenderState, TheSyntheticSeriesHasItsWavesAndBurstInTenths) {
    const auto series = syntheticTrend(120);
    ASSERT_EQ(series.size(), 120u);
    EXPECT_DOUBLE_EQ(*series[0], 52.0);
    EXPECT_DOUBLE_EQ(*series[1], 53.4);  // 52 + 0.235 + 1.175
    EXPECT_DOUBLE_EQ(*series[97], 66.9);  // the burst's top
    for (const auto& value : series) {
        ASSERT_TRUE(value);
        // Rounding to one decimal must leave the value unchanged.
        EXPECT_DOUBLE_EQ(std::round(*value * 10) / 10, *value);
    }
    // A request for zero samples gives an empty series, not a failure.
    EXPECT_TRUE(syntheticTrend(0).empty());
}

}}  // namespace ZVR_UNIT_ID

