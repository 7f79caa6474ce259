/*
 * Table-driven tests of the CommandLine readers and of StartOptions::read. The readers are the
 * option value, the integer, the number and the dataset argument. StartOptions::read turns an
 * argument list into the run's road, port, language, log interval and screenshot settings. In each
 * table, nullopt stands for "not given" or "does not read".
 */
#include "app/main/CommandLine.h"
#include "app/main/StartOptions.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using Arguments = std::vector<std::string>;

TEST(CommandLine, OptionValueIsTheArgumentAfterTheFirstExactName) {
    struct Case {
        Arguments arguments;
        std::optional<std::string> value;
    } cases[] = {
        {{}, std::nullopt},
        {{"--com", "COM3"}, "COM3"},
        {{"x.rvq", "--com", "SIM", "--lang", "de"}, "SIM"},
        {{"--com"}, std::nullopt},                     // last argument: no value
        {{"--lang", "de", "--com"}, std::nullopt},
        {{"--com", "--lang", "de"}, "--lang"},          // another option's name is a value like any
        {{"--com", "COM1", "--com", "COM2"}, "COM1"},   // the first one counts
        {{"--COM", "COM3"}, std::nullopt},              // names are case-sensitive
        {{"--com=COM3"}, std::nullopt},                 // and whole arguments
        {{"-", "--com", ""}, ""},
    };
    // Every case asks for the value of "--com".
    for (const auto& c : cases) EXPECT_EQ(CommandLine::optionValue(c.arguments, "--com"), c.value);
}

// The sign is optional and leading zeros are allowed. The whole int64 range reads, and one past
// the maximum fails. Spaces, fractions, exponents and hex all fail.
TEST(CommandLine, IntegersReadOnlyAsWholeDecimalText) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"3", 3},
        {"+3", 3},
        {"-12", -12},
        {"05", 5},
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"3.5", std::nullopt},
        {"3.", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"+-3", std::nullopt},
        {"0x10", std::nullopt},
        {"3a", std::nullopt},
        {"--shot", std::nullopt},
    };
    // The text is printed in quotes, so empty or spaced input shows in a failure.
    for (const auto& c : cases) EXPECT_EQ(CommandLine::readInteger(c.text), c.value) << '"' << c.text << '"';
}

// Numbers also accept fractions and exponents. Infinity, NaN, hex floats, commas and 1e999, which
// is beyond a double, all fail.
TEST(CommandLine, NumbersReadOnlyAsWholeDecimalText) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"5", 5},
        {"5.0", 5},
        {"05", 5},
        {"+3", 3},
        {"-2.5", -2.5},
        {"3.5", 3.5},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"1e+2", 100},
        {"", std::nullopt},
        {".", std::nullopt},
        {"+", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e", std::nullopt},
        {"e3", std::nullopt},
        {"1e3.5", std::nullopt},
        {"5,0", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1e999", std::nullopt},
        {"--log-interval", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLine::readNumber(c.text), c.value) << '"' << c.text << '"';
}

// Only a ".rvq" suffix counts, in any case; ".rvq" alone qualifies, while "rvq" and "x.rvqx" do
// not. Non-ASCII names are kept as given.
TEST(CommandLine, DatasetIsTheFirstArgumentEndingInRvqInAnyCase) {
    struct Case {
        Arguments arguments;
        std::optional<std::string> dataset;
    } cases[] = {
        {{}, std::nullopt},
        {{"--com", "SIM"}, std::nullopt},
        {{"a.rvq"}, "a.rvq"},
        {{"--com", "SIM", "C:\\Data\\A.RVQ"}, "C:\\Data\\A.RVQ"},
        {{"first.Rvq", "second.rvq"}, "first.Rvq"},
        {{"--shot-open", "shot.rvq", "other.rvq"}, "shot.rvq"},  // an option's value counts too
        {{"rvq", "x.rvqx", "x.rv"}, std::nullopt},
        {{".rvq"}, ".rvq"},
        {{"記錄.rvq"}, "記錄.rvq"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLine::datasetArgument(c.arguments), c.dataset);
}

TEST(StartOptions, NoArgumentsMeanANormalRunWithSavedPreferences) {
    const auto options = StartOptions::read({});
    EXPECT_EQ(options.road(), StartOptions::Road::normal);
    EXPECT_FALSE(options.fixedPort);
    EXPECT_FALSE(options.openAtStart);
    EXPECT_FALSE(options.shotPath);
    AppPreferences prefs;
    prefs.languageCode = "zh-Hant";
    // With no --lang, the saved preference decides.
    EXPECT_EQ(options.preferredLanguage(prefs), "zh-Hant");
    EXPECT_EQ(StartOptions::read({"--lang", "de"}).preferredLanguage(prefs), "de");
    // "--lang" with no value gives nothing, and the default preferences add nothing.
    EXPECT_EQ(StartOptions::read({"--lang"}).preferredLanguage(AppPreferences{}), std::nullopt);
}

// When both render options carry a value, the test road wins in either order. An option with no
// value picks no road, so brand stays in the last case.
TEST(StartOptions, RenderRoadsNeedAValueAndTheTestWins) {
    using Road = StartOptions::Road;
    EXPECT_EQ(StartOptions::read({"--render-test", "a.png"}).road(), Road::renderTest);
    EXPECT_EQ(StartOptions::read({"--render-brand", "b.png"}).road(), Road::renderBrand);
    EXPECT_EQ(StartOptions::read({"--render-brand", "b.png", "--render-test", "a.png"}).road(), Road::renderTest);
    EXPECT_EQ(StartOptions::read({"--render-test"}).road(), Road::normal);
    EXPECT_EQ(StartOptions::read({"--render-brand", "b.png", "--render-test"}).road(), Road::renderBrand);
}

// 5, 0.5 and 600 read in any spelling ("05", "6e2"). Any other value, such as 7, 2.5, 3 or 0, is
// refused.
TEST(StartOptions, LogIntervalOnlyFromTheAllowedList) {
    struct Case {
        const char* value;
        std::optional<double> interval;
    } cases[] = {
        {"5", 5}, {"5.0", 5}, {"05", 5}, {"0.5", 0.5}, {"600", 600}, {"6e2", 600},
        {"7", std::nullopt}, {"2.50", std::nullopt}, {"3", std::nullopt}, {"0", std::nullopt},
        {"-1", std::nullopt}, {"fast", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartOptions::read({"--log-interval", c.value}).logInterval, c.interval) << c.value;
}

TEST(StartOptions, ALogLengthBelowZeroOrNotFiniteCountsAsNotGiven) {
    for (const char* value : {"-1", "-0.5", "inf", "nan", "1e999"})
        EXPECT_FALSE(StartOptions::read({"--shot-log-seconds", value}).shotLogSeconds) << value;
    // Zero is a length that counts.
    EXPECT_EQ(StartOptions::read({"--shot-log-seconds", "0"}).shotLogSeconds, 0.0);
}

TEST(StartOptions, ScreenshotNumbersThatDoNotReadStayUnset) {
    // "3.5" is not an integer, so cancel-after stays unset.
    const auto options = StartOptions::read({"--shot-cancel-after", "3.5", "--shot-log-seconds", "soon"});
    EXPECT_FALSE(options.shotCancelAfter);
    EXPECT_FALSE(options.shotLogSeconds);
    // "+3" reads as 3. Each screenshot path option keeps its value, and "--com" sets the fixed
    // port.
    const auto given = StartOptions::read({"--shot-cancel-after", "+3", "--shot-log-seconds", "2.5", "--shot",
                                           "a.png", "--shot-download", "d.png", "--shot-open", "o.png",
                                           "--shot-log", "l.png", "--com", "SIM"});
    EXPECT_EQ(given.shotCancelAfter, 3);
    EXPECT_EQ(given.shotLogSeconds, 2.5);
    EXPECT_EQ(given.shotPath, "a.png");
    EXPECT_EQ(given.shotDownloadPath, "d.png");
    EXPECT_EQ(given.shotOpenPath, "o.png");
    EXPECT_EQ(given.shotLogPath, "l.png");
    EXPECT_EQ(given.fixedPort, "SIM");
}

}}  // namespace ZVR_UNIT_ID
