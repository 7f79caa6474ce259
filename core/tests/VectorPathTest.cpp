/*
 * Checks VectorPath::parse, which reads SVG-style path data into absolute Move, Line, Cubic and
 * Close segments and gives no value for malformed text, and VectorPath::fit, which maps design
 * coordinates into a target box. Relative forms, H and V, smooth curves and quadratics all come
 * out as these four kinds, so the tables only compare those. Accepted and rejected texts run as
 * parameterised suites; quadratic results are checked with a tolerance.
 */
#include "core/paths/VectorPath.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace VectorPath {

// Readable failure output for the tables below.
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
// Defined in VectorPath itself so that gtest finds these by argument-dependent lookup when
// printing Segment values.
void PrintTo(const Segment& segment, std::ostream* os) {
    std::visit(
        [os](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            // The comma operator writes the label and then the point in one statement; the final
            // else prints close for whatever alternative is left.
            if constexpr (std::is_same_v<S, Move>) *os << "move", PrintTo(s.to, os);
            else if constexpr (std::is_same_v<S, Line>) *os << "line", PrintTo(s.to, os);
            else if constexpr (std::is_same_v<S, Cubic>) {
                *os << "cubic";
                PrintTo(s.c1, os);
                PrintTo(s.c2, os);
                PrintTo(s.to, os);
            } else *os << "close";
        },
        segment);
}

}  // namespace VectorPath

namespace { namespace ZVR_UNIT_ID {

using namespace VectorPath;
using Segments = std::vector<Segment>;

// Quadratics become cubics whose controls lie two thirds of the way toward the quadratic control,
// built from this.
constexpr double third = 1.0 / 3.0;

struct ParseCase {
    const char* name;
    const char* text;
    Segments expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class VectorPathParseAccepts : public testing::TestWithParam<ParseCase> {};

// In m10 20 5 5 the extra pair is a relative line from (10, 20), giving (15, 25); after z the
// current point returns to (5, 5), so l0 10 ends at (5, 15); S after C reflects the control (10,
// 10) about (10, 0) to (10, -10).
TEST_P(VectorPathParseAccepts, GivesTheSegments) {
    const auto parsed = parse(GetParam().text);
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    // Exact equality holds because each parsed number must be the same double as the literal in
    // the table, such as 2E-1 and 0.2.
    EXPECT_EQ(*parsed, GetParam().expected) << GetParam().text;
}

// Curves from quadratic commands carry 2/3 factors, so they are compared
// with a tolerance in their own test; everything here is exact.
INSTANTIATE_TEST_SUITE_P(
    Commands, VectorPathParseAccepts,
    testing::Values(
        ParseCase{"empty", "", {}},
        ParseCase{"separatorsOnly", " ,, \t\n, ", {}},
        ParseCase{"move", "M10 20", {Move{{10, 20}}}},
        ParseCase{"moveRepeatsAsLine", "M10,20 30,40", {Move{{10, 20}}, Line{{30, 40}}}},
        ParseCase{"relativeMoveRepeatsAsRelativeLine", "m10 20 5 5", {Move{{10, 20}}, Line{{15, 25}}}},
        ParseCase{"relativeMoveAfterFigure", "M1 1 m2 3", {Move{{1, 1}}, Move{{3, 4}}}},
        ParseCase{"lineAbsoluteAndRelative", "M1 1 L4 5 l1 1 2 2", {Move{{1, 1}}, Line{{4, 5}}, Line{{5, 6}}, Line{{7, 8}}}},
        ParseCase{"horizontalAndVertical", "M0 0 h10 v10 h-10 z",
                  {Move{{0, 0}}, Line{{10, 0}}, Line{{10, 10}}, Line{{0, 10}}, Close{}}},
        ParseCase{"absoluteHorizontalAndVertical", "M1 2 H7 V9 H3 4", {Move{{1, 2}}, Line{{7, 2}}, Line{{7, 9}}, Line{{3, 9}}, Line{{4, 9}}}},
        ParseCase{"closeReturnsToFigureStart", "M5 5 l10 0 z l0 10",
                  {Move{{5, 5}}, Line{{15, 5}}, Close{}, Line{{5, 15}}}},
        ParseCase{"closeAfterSecondFigure", "M0 0 L1 1 M10 10 L20 10 Z l0 1",
                  {Move{{0, 0}}, Line{{1, 1}}, Move{{10, 10}}, Line{{20, 10}}, Close{}, Line{{10, 11}}}},
        ParseCase{"cubicAbsolute", "M0 0 C0 10 10 10 10 0", {Move{{0, 0}}, Cubic{{0, 10}, {10, 10}, {10, 0}}}},
        ParseCase{"cubicRelativeToCommandStart", "M5 5 c0 10 10 10 10 0",
                  {Move{{5, 5}}, Cubic{{5, 15}, {15, 15}, {15, 5}}}},
        ParseCase{"cubicRepeated", "M0 0 c1 1 2 2 3 3 1 1 2 2 3 3",
                  {Move{{0, 0}}, Cubic{{1, 1}, {2, 2}, {3, 3}}, Cubic{{4, 4}, {5, 5}, {6, 6}}}},
        ParseCase{"smoothReflectsLastCubicControl", "M0 0 C0 10 10 10 10 0 S20 -10 20 0",
                  {Move{{0, 0}}, Cubic{{0, 10}, {10, 10}, {10, 0}}, Cubic{{10, -10}, {20, -10}, {20, 0}}}},
        ParseCase{"smoothRelative", "M0 0 C0 10 10 10 10 0 s10 -10 10 0",
                  {Move{{0, 0}}, Cubic{{0, 10}, {10, 10}, {10, 0}}, Cubic{{10, -10}, {20, -10}, {20, 0}}}},
        ParseCase{"smoothAfterLineStartsAtCurrentPoint", "M0 0 L10 0 S20 -10 20 0",
                  {Move{{0, 0}}, Line{{10, 0}}, Cubic{{10, 0}, {20, -10}, {20, 0}}}},
        ParseCase{"smoothAfterCloseStartsAtFigureStart", "M0 0 C0 10 10 10 10 0 Z S1 1 2 2",
                  {Move{{0, 0}}, Cubic{{0, 10}, {10, 10}, {10, 0}}, Close{}, Cubic{{0, 0}, {1, 1}, {2, 2}}}},
        ParseCase{"lineWithoutMoveStartsAtOrigin", "L10 10", {Line{{10, 10}}}},
        ParseCase{"signsSplitNumbers", "M-.5-.5", {Move{{-0.5, -0.5}}}},
        ParseCase{"secondFullStopSplitsNumbers", "M.5.5 1.5.5", {Move{{0.5, 0.5}}, Line{{1.5, 0.5}}}},
        ParseCase{"minusSplitsNumbers", "M10-5", {Move{{10, -5}}}},
        ParseCase{"exponents", "M1e2 0 L2E-1,+3e+1", {Move{{100, 0}}, Line{{0.2, 30}}}},
        ParseCase{"explicitPlusAndTrailingFullStop", "M+1. +2", {Move{{1, 2}}}},
        ParseCase{"exponentFollowedByCommand", "M1 2e1L3 4", {Move{{1, 20}}, Line{{3, 4}}}},
        ParseCase{"noSeparatorAfterLetters", "M1,2L3,4Z", {Move{{1, 2}}, Line{{3, 4}}, Close{}}},
        ParseCase{"unicodeWhitespaceSeparates", "M1\u00a02\u30003 4", {Move{{1, 2}}, Line{{3, 4}}}},
        ParseCase{"underflowIsZero", "M1e-400 1", {Move{{0, 1}}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    const char* text;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class VectorPathParseRejects : public testing::TestWithParam<RejectCase> {};

// Any error gives no value at all, not a partial list of segments.
TEST_P(VectorPathParseRejects, GivesNothing) { EXPECT_FALSE(parse(GetParam().text).has_value()) << GetParam().text; }

// Arcs are rejected as a command, numbers after a close have no command to take them, and a value
// that overflows to infinity is rejected while one that underflows reads as zero; in
// longMantissaOverflow the mantissa 1e39 times 1e300 overflows though the written exponent alone
// fits.
INSTANTIATE_TEST_SUITE_P(
    MalformedInput, VectorPathParseRejects,
    testing::Values(RejectCase{"numbersBeforeAnyCommand", "10 20"}, RejectCase{"missingNumber", "M10"},
                    RejectCase{"missingCubicNumbers", "M0 0 C1 1 2 2 3"},
                    RejectCase{"numbersAfterClose", "M0 0 Z 5 5"},
                    RejectCase{"numbersAfterLowerClose", "M0 0 z5 5"},
                    RejectCase{"arc", "M0 0 A5 5 0 0 1 10 0"}, RejectCase{"relativeArc", "M0 0 a5 5 0 0 1 10 0"},
                    RejectCase{"exponentWithoutDigits", "M1e 0"}, RejectCase{"exponentSignWithoutDigits", "M1e+ 0"},
                    RejectCase{"unknownLetter", "M0 0 X1 1"}, RejectCase{"loneSign", "M- 1"},
                    RejectCase{"loneFullStop", "M. 1"}, RejectCase{"nonAsciiDigit", "M\u0661 1"},
                    RejectCase{"overflow", "M1e400 0"}, RejectCase{"negativeOverflow", "M0 -1e309"},
                    RejectCase{"longMantissaOverflow",
                               "M1000000000000000000000000000000000000000e300 0"},
                    RejectCase{"trailingGarbage", "M0 0 L1 1 #"}, RejectCase{"invalidUtf8", "M0 0\xff"}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

// Two thirds is not exact in binary, so converted controls are compared within 1e-12.
void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
}

void expectCubicNear(const Segment& segment, const Cubic& expected) {
    const auto* cubic = std::get_if<Cubic>(&segment);
    // ASSERT_NE returns from this helper only, leaving the calling test to go on.
    ASSERT_NE(cubic, nullptr);
    expectNear(cubic->c1, expected.c1);
    expectNear(cubic->c2, expected.c2);
    expectNear(cubic->to, expected.to);
}

TEST(VectorPathQuadratic, BecomesCubicWithTwoThirdsControls) {
    const auto parsed = parse("M0 0 Q10 10 20 0");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0], Segment(Move{{0, 0}}));
    // With start (0, 0), control (10, 10) and end (20, 0): c1 = start + 2/3·(control − start) =
    // (20/3, 20/3) and c2 = end + 2/3·(control − end) = (40/3, 20/3).
    expectCubicNear((*parsed)[1], Cubic{{20 * third, 20 * third}, {40 * third, 20 * third}, {20, 0}});
}

TEST(VectorPathQuadratic, RelativeQuadraticMeasuresFromCommandStart) {
    const auto parsed = parse("M10 10 q10 10 20 0");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    // q10 10 20 0 from (10, 10) puts the control at (20, 20) and the end at (30, 10).
    expectCubicNear((*parsed)[1], Cubic{{10 + 20 * third, 10 + 20 * third}, {10 + 40 * third, 10 + 20 * third}, {30, 10}});
}

TEST(VectorPathQuadratic, SmoothWithoutQuadraticIsStraight) {
    const auto parsed = parse("M0 0 T10 0");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    // With no quadratic before it, T takes the current point (0, 0) as its control, so c1 is the
    // start and c2 = (10 − 20/3, 0) = (10/3, 0).
    expectCubicNear((*parsed)[1], Cubic{{0, 0}, {10 * third, 0}, {10, 0}});
}

TEST(VectorPathQuadratic, SmoothReflectsLastQuadraticControl) {
    // The control (10, 10) reflected about (20, 0) is (30, -10); t then reflects that again.
    const auto parsed = parse("M0 0 Q10 10 20 0 T40 0 t20 0");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 4u);
    const Point q{30, -10};
    const Point cur{20, 0}, end{40, 0};
    expectCubicNear((*parsed)[2], Cubic{{cur.x + 2 * third * (q.x - cur.x), cur.y + 2 * third * (q.y - cur.y)},
                                        {end.x + 2 * third * (q.x - end.x), end.y + 2 * third * (q.y - end.y)},
                                        end});
    // (30, −10) reflected about (40, 0), with t20 0 ending at (60, 0).
    const Point q2{50, 10};
    // cur.y and end.y are 0 here, leaving only 2/3 of q2.y.
    expectCubicNear((*parsed)[3], Cubic{{40 + 2 * third * (q2.x - 40), 2 * third * q2.y},
                                        {60 + 2 * third * (q2.x - 60), 2 * third * q2.y},
                                        {60, 0}});
}

TEST(VectorPathQuadratic, CubicSmoothIgnoresQuadraticControl) {
    const auto parsed = parse("M0 0 Q10 10 20 0 S30 10 40 0");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 3u);
    // S after Q does not reflect the quadratic control, so c1 is the current point (20, 0).
    expectCubicNear((*parsed)[2], Cubic{{20, 0}, {30, 10}, {40, 0}});
}

TEST(VectorPathFit, ScalesUniformlyAndCentres) {
    const Segments design{Move{{0, 0}}, Line{{100, 50}}, Cubic{{0, 50}, {50, 0}, {100, 0}}, Close{}};
    // Scale is min(200/100, 200/50) = 2, giving 200 by 100, centred vertically with an offset of
    // (200 − 100)/2 = 50: (0, 0) goes to (0, 50) and (100, 50) to (200, 150).
    const Segments fitted = fit(design, 100, 50, 0, 0, 200, 200);
    const Segments expected{Move{{0, 50}}, Line{{200, 150}}, Cubic{{0, 150}, {100, 50}, {200, 50}}, Close{}};
    EXPECT_EQ(fitted, expected);
}

TEST(VectorPathFit, CentresAlongTheWideSideOfAnOffsetTarget) {
    // Scale is min(60/10, 20/10) = 2, giving 20 by 20, placed at 100 + (60 − 20)/2 = 120 across
    // and 20 down, so (10, 10) maps to (140, 40).
    const Segments fitted = fit({Move{{0, 0}}, Line{{10, 10}}}, 10, 10, 100, 20, 60, 20);
    EXPECT_EQ(fitted, (Segments{Move{{120, 20}}, Line{{140, 40}}}));
}

TEST(VectorPathFit, BoxWithoutAreaLeavesSegmentsUnchanged) {
    const Segments design{Move{{1, 2}}, Line{{3, 4}}};
    // Zero, negative and NaN box sizes all leave the design untouched.
    for (const auto& [bw, bh] : {std::pair{0.0, 10.0}, {10.0, 0.0}, {-5.0, 10.0}, {10.0, std::nan("")}})
        EXPECT_EQ(fit(design, bw, bh, 0, 0, 200, 200), design) << bw << " x " << bh;
    // An empty path stays empty.
    EXPECT_TRUE(fit({}, 10, 10, 0, 0, 100, 100).empty());
}

}}  // namespace ZVR_UNIT_ID
