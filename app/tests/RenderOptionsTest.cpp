/*
 * Checks the render driver's option readers against tables of argument texts: sizes,
 * floating-point texts, comma pairs, the view name, the chosen size with its fallbacks and limits,
 * piece splitting and flags. Each row pairs an input with the result the reader must give, and an
 * empty optional stands for a refused value. The chosen-size table shows two kinds of failure. A
 * malformed size falls back to the view's default. A well-formed size that cannot be drawn is
 * refused outright.
 */
#include "app/render/RenderOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace { namespace ZVR_UNIT_ID {

using namespace RenderTest;

// One row of the size table: the option's text and what parseSizeOption must return, nullopt where
// it refuses the text.
struct SizeCase {
    const char* value;
    std::optional<NumberPair> expected;
};

// Either case of x separates, and after empty pieces are dropped exactly two whole numbers must
// remain. "xx640xx480x" leaves 640 and 480, while "0x10x20" leaves 0, 10 and 20 and is refused.
TEST(RenderOptions, SizeValuesSplitAtEitherXAndNeedExactlyTwoNumbers) {
    const SizeCase cases[] = {
        {"640x480", NumberPair{640, 480}},
        {"640X480", NumberPair{640, 480}},
        {"800.5x600.9", NumberPair{800.5, 600.9}},
        {"xx640xx480x", NumberPair{640, 480}},  // empty pieces are dropped
        {"1e3x+2.5e2", NumberPair{1000, 250}},
        {"640x480x2", std::nullopt},
        {"640", std::nullopt},
        {"x480", std::nullopt},
        {" 640x480", std::nullopt},  // no trimming
        {"640x480 ", std::nullopt},
        {"640x4a0", std::nullopt},
        {"0x10x20", std::nullopt},  // not hexadecimal: three pieces
        {"", std::nullopt},
    };
    // Streaming the value names the failing row in the test output.
    for (const auto& c : cases) EXPECT_EQ(parseSizeOption(c.value), c.expected) << c.value;
}

// Infinite, NaN and overflowing pieces still parse into a pair, so only isDrawableSize can refuse
// them; "1e999" reads as infinity.
TEST(RenderOptions, SizesThatAreNotFiniteStillReadSoThatTheRunCanRefuseThem) {
    for (const char* value : {"infx480", "640xNaN", "1e999x480", "-INFINITYx5"}) {
        const auto size = parseSizeOption(value);
        ASSERT_TRUE(size) << value;
        EXPECT_FALSE(isDrawableSize(*size)) << value;
    }
}

// Only a whole text counts. Overflow becomes an infinity and underflow becomes zero rather than
// failing, and "nan" reads as NaN.
TEST(RenderOptions, FloatingPointReadsWholeTextsIncludingOutOfRangeOnes) {
    EXPECT_EQ(readFloatingPoint("2.5"), 2.5);
    EXPECT_EQ(readFloatingPoint("+7"), 7);
    EXPECT_EQ(readFloatingPoint("-1e-3"), -0.001);
    EXPECT_EQ(readFloatingPoint("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readFloatingPoint("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(readFloatingPoint("1e-999"), 0.0);
    EXPECT_TRUE(std::isnan(readFloatingPoint("nan").value()));
    // Surrounding spaces, hexadecimal, a decimal comma, a lone or doubled sign and a bare exponent
    // are all refused, and "infx" fails although "inf" alone would read.
    for (const char* text : {"", "+", "++5", "+-5", " 5", "5 ", "0x1A", "5,0", "1e", ".", "infx"})
        EXPECT_EQ(readFloatingPoint(text), std::nullopt) << "'" << text << "'";
}

// The value after the named option is split at commas, pieces that are not finite numbers are
// skipped, and exactly two must remain.
TEST(RenderOptions, PairsTakeTheFiniteNumberPiecesBetweenCommas) {
    const auto pair = [](const char* value) { return parsePairOption({"--zoom", value}, "--zoom"); };
    EXPECT_EQ(pair("0.2,0.8"), (NumberPair{0.2, 0.8}));
    EXPECT_EQ(pair("0.2,x,0.8"), (NumberPair{0.2, 0.8}));
    EXPECT_EQ(pair(",,3,,-4,"), (NumberPair{3, -4}));
    EXPECT_EQ(pair("0.2, 0.8"), std::nullopt);  // " 0.8" is not a number
    EXPECT_EQ(pair("1,2,3"), std::nullopt);
    EXPECT_EQ(pair("inf,1,2"), (NumberPair{1, 2}));  // an infinity is skipped, never taken
    // A missing value and an absent option both give nullopt.
    EXPECT_EQ(parsePairOption({"--zoom"}, "--zoom"), std::nullopt);
    EXPECT_EQ(parsePairOption({"--other", "1,2"}, "--zoom"), std::nullopt);
}

// Only the exact lowercase names pick record or preview; a wrong case, a missing value or no
// option at all gives the main view.
TEST(RenderOptions, TheViewIsNamedExactly) {
    EXPECT_EQ(viewOption({}), View::main);
    EXPECT_EQ(viewOption({"--view", "record"}), View::record);
    EXPECT_EQ(viewOption({"--view", "preview"}), View::preview);
    EXPECT_EQ(viewOption({"--view", "Record"}), View::main);
    EXPECT_EQ(viewOption({"--view"}), View::main);
}

struct ChosenSizeCase {
    std::vector<std::string> arguments;
    std::optional<NumberPair> expected;
};

// The defaults follow the view: 1024x720 for main, 1120x740 for record, 1040x720 for preview. Up
// to 10000 in each dimension is accepted, while 10000.5 and 10001 are refused. Zero, negatives,
// infinities, NaN and an underflow to 0 give nullopt, as does 1e300x1e300.
TEST(RenderOptions, ChosenSizeFallsBackForAMalformedValueAndRefusesOneThatCannotBeDrawn) {
    const ChosenSizeCase cases[] = {
        {{}, NumberPair{1024, 720}},
        {{"--view", "record"}, NumberPair{1120, 740}},
        {{"--view", "preview"}, NumberPair{1040, 720}},
        {{"--view", "Record"}, NumberPair{1024, 720}},
        {{"--size", "640"}, NumberPair{1024, 720}},
        {{"--size", "640x480x2", "--view", "record"}, NumberPair{1120, 740}},
        {{"--size", "800.5x600.9"}, NumberPair{800.5, 600.9}},
        {{"--size", "10000x10000"}, NumberPair{10000, 10000}},
        {{"--size", "0.5x1"}, NumberPair{0.5, 1}},  // drawn, but the image has no pixel and fails to save
        {{"--size", "10000.5x10"}, std::nullopt},
        {{"--size", "10x10001"}, std::nullopt},
        {{"--size", "0x480"}, std::nullopt},
        {{"--size", "-640x480"}, std::nullopt},
        {{"--size", "infx480"}, std::nullopt},
        {{"--size", "640xnan"}, std::nullopt},
        {{"--size", "1e400x480"}, std::nullopt},
        {{"--size", "1e-400x480"}, std::nullopt},
        {{"--size", "1e300x1e300"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The view is read first because the fallback depends on it, as the "640x480x2" row with
        // --view record shows.
        const auto view = viewOption(c.arguments);
        EXPECT_EQ(chosenSize(c.arguments, view), c.expected) << testing::PrintToString(c.arguments);
    }
}

// Leading, trailing and repeated separators all leave no piece, so an empty or separator-only text
// gives an empty list.
TEST(RenderOptions, SplittingDropsEmptyPieces) {
    EXPECT_EQ(splitPieces("/5//7/", '/'), (std::vector<std::string_view>{"5", "7"}));
    EXPECT_TRUE(splitPieces("", ',').empty());
    EXPECT_TRUE(splitPieces(",,,", ',').empty());
    EXPECT_EQ(splitPieces("a", ','), (std::vector<std::string_view>{"a"}));
}

// Every argument is compared for exact equality, whatever its position, so a flag still counts
// when it sits where another option's value would be.
TEST(RenderOptions, AFlagCountsAnywhereEvenAsAnotherOptionsValue) {
    EXPECT_TRUE(hasFlag({"--size", "--dump-layout"}, "--dump-layout"));
    EXPECT_TRUE(hasFlag({"--dump-layout"}, "--dump-layout"));
    EXPECT_FALSE(hasFlag({"--dump-layouts"}, "--dump-layout"));
}

}}  // namespace ZVR_UNIT_ID
