/*
 * Checks ChartAnnotation, a mark of two time/value points with color, width, axis, optional text
 * and stretch. The tests cover its handles, how moving one rewrites its fields, translation,
 * sorted bounds, equality, hashing and fresh ids. They also cover the JSON form it writes and
 * reads. Each rejection case starts from one base object and changes or removes a single key, so
 * each case fails on one key alone.
 */
#include "core/chart/ChartAnnotation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <unordered_set>

namespace { namespace ZVR_UNIT_ID {

using Kind = ChartAnnotation::Kind;
using Point = ChartAnnotation::Point;
using nlohmann::json;

// Color, width and the text parameters differ between these three so that equality and JSON checks
// see every field.
ChartAnnotation box() { return ChartAnnotation("b", Kind::box, 10, 40, 20, 60, 0xC81E1E, 2); }
ChartAnnotation line() { return ChartAnnotation("l", Kind::line, 10, 50, 20, 55, 0x123456, 3); }
ChartAnnotation label() {
    // Text on the right axis with stretch 1.25: the two optional fields the JSON writer adds only
    // when they are set.
    return ChartAnnotation("t", Kind::text, 5, 70, 9, 71, 0x00FF00, 18, "Pump on", ChartAxis::right, 1.25);
}

// Box handles go round the corners: 0 (t0, v0), 1 (t1, v0), 2 (t1, v1), 3 (t0, v1). Text reports
// its anchor as handle 0 while counting no handles.
TEST(ChartAnnotation, HandlesByKind) {
    const struct {
        ChartAnnotation mark;
        int count;
        // Entry i probes handle i − 1, so the first entry tests index −1 and the last tests one
        // past the end.
        std::vector<std::optional<Point>> handles;  // indexes -1, 0, 1, ...
    } cases[] = {
        {line(), 2, {std::nullopt, Point{10, 50}, Point{20, 55}, std::nullopt}},
        {box(), 4, {std::nullopt, Point{10, 40}, Point{20, 40}, Point{20, 60}, Point{10, 60}, std::nullopt}},
        {label(), 0, {std::nullopt, Point{5, 70}, std::nullopt}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mark.handleCount(), c.count) << c.mark.id;
        for (std::size_t i = 0; i < c.handles.size(); ++i)
            EXPECT_EQ(c.mark.handle(int(i) - 1), c.handles[i]) << c.mark.id << " handle " << int(i) - 1;
    }
}

TEST(ChartAnnotation, MovingAHandleSetsOnlyItsFields) {
    const struct {
        ChartAnnotation mark;
        int index;
        // The four fields expected after the handle is moved to t 1, v 2.
        double t0, v0, t1, v1;
    } cases[] = {
        {line(), 0, 1, 2, 20, 55},
        {line(), 1, 10, 50, 1, 2},
        {box(), 0, 1, 2, 20, 60},
        {box(), 1, 10, 2, 1, 60},
        {box(), 2, 10, 40, 1, 2},
        {box(), 3, 1, 40, 20, 2},
    };
    for (const auto& c : cases) {
        // Only the two fields that the handle reads change; box handle 1, for example, sets t1 and
        // v0.
        const ChartAnnotation moved = c.mark.movingHandle(c.index, 1, 2);
        ChartAnnotation expected = c.mark;
        expected.t0 = c.t0, expected.v0 = c.v0, expected.t1 = c.t1, expected.v1 = c.v1;
        EXPECT_EQ(moved, expected) << c.mark.id << " handle " << c.index;
        EXPECT_EQ(moved.handle(c.index), (Point{1, 2}));
    }
    // Moving box corner 3 to (5, 70) moves the t0 edge and the v1 side, while t1 and v0 stay put.
    const ChartAnnotation b = box().movingHandle(3, 5, 70);
    EXPECT_EQ(b.t0, 5);
    EXPECT_EQ(b.v1, 70);
    EXPECT_EQ(b.t1, 20);
    EXPECT_EQ(b.v0, 40);

    // Indices out of range, and any handle of a text mark, return the mark unchanged.
    EXPECT_EQ(line().movingHandle(2, 1, 2), line());
    EXPECT_EQ(box().movingHandle(4, 1, 2), box());
    EXPECT_EQ(box().movingHandle(-1, 1, 2), box());
    EXPECT_EQ(label().movingHandle(0, 1, 2), label());
}

TEST(ChartAnnotation, TranslateAndBounds) {
    // Both points shift by the same dt and dv, so (10, 50) becomes (11.5, 47).
    const ChartAnnotation moved = line().translated(1.5, -3);
    EXPECT_EQ(moved, ChartAnnotation("l", Kind::line, 11.5, 47, 21.5, 52, 0x123456, 3));

    ChartAnnotation m = line();
    m.t0 = 20, m.t1 = 10, m.v0 = 60, m.v1 = 40;
    // Bounds come back as (min, max) whichever point holds which, and equal ends give a pair of
    // equal values.
    EXPECT_EQ(m.timeBounds(), std::make_pair(10.0, 20.0));
    EXPECT_EQ(m.valueBounds(), std::make_pair(40.0, 60.0));
    m.t0 = m.t1 = 7;
    EXPECT_EQ(m.timeBounds(), std::make_pair(7.0, 7.0));
}

TEST(ChartAnnotation, EqualityCoversTheIdAndTheText) {
    ChartAnnotation other = box();
    other.id = "other";
    EXPECT_NE(other, box());
    ChartAnnotation withText = box();
    withText.text = "";
    EXPECT_NE(withText, box());  // an empty text is still a text
    // A hash for ChartAnnotation exists, and two equal boxes collapse into one set entry.
    EXPECT_EQ(std::unordered_set<ChartAnnotation>({box(), box(), line()}).size(), 2u);
}

TEST(ChartAnnotation, NewIdsAreDistinctVersion4Uuids) {
    // Uppercase hex, the version digit 4 and a variant digit of 8, 9, A or B.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = ChartAnnotation::newID();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    // The constructor without an id draws one in the 36-character form. It also defaults to the
    // left axis, stretch 1 and no text.
    const ChartAnnotation fresh(Kind::line, 0, 0, 1, 1, 0, 1);
    EXPECT_EQ(fresh.id.size(), 36u);
    EXPECT_EQ(fresh.axis, ChartAxis::left);
    EXPECT_EQ(fresh.stretch, 1.0);
    EXPECT_FALSE(fresh.text);
}

TEST(ChartAnnotationJSON, WritesOptionalKeysOnlyWhenNeeded) {
    const json plain = line().toJSON();
    // The nine required keys; stretch and text are left out at their defaults.
    EXPECT_EQ(plain.size(), 9u);
    EXPECT_FALSE(plain.contains("stretch"));
    EXPECT_FALSE(plain.contains("text"));
    // nlohmann's default object keeps its keys sorted, which fixes this dump order. Times and
    // width print as doubles, and color prints as an integer.
    EXPECT_EQ(
        plain.dump(),
        R"({"axis":0,"color":1193046,"id":"l","kind":"line","t0":10.0,"t1":20.0,"v0":50.0,"v1":55.0,"width":3.0})");

    const json full = label().toJSON();
    EXPECT_EQ(full.size(), 11u);
    EXPECT_EQ(full["stretch"], 1.25);
    EXPECT_EQ(full["text"], "Pump on");
    EXPECT_EQ(full["axis"], 1);
    EXPECT_EQ(full["kind"], "text");

    // Color is written as an unsigned integer, up to the full 32 bits of 0xFFFFFFFF.
    EXPECT_EQ(box().toJSON()["color"].dump(), "13114910");
    ChartAnnotation white = box();
    white.color = 0xFFFFFFFF;
    EXPECT_EQ(white.toJSON()["color"].dump(), "4294967295");
}

TEST(ChartAnnotationJSON, RoundTripsEveryKind) {
    ChartAnnotation white = box();
    white.color = 0xFFFFFFFF;
    // A stretch just under 1 must still be written and read back exactly, not taken for the
    // default.
    white.stretch = 0.999999;
    for (const auto& mark : {line(), box(), label(), white}) {
        const json written = json::parse(mark.toJSON().dump());
        EXPECT_EQ(ChartAnnotation::fromJSON(written), mark) << mark.id;
    }
}

// A box on the right axis with integer-valued numbers and an unknown "extra" key. Each test below
// edits one key of a fresh copy.
json parsedBase() {
    return json::parse(R"({"id":"x","kind":"box","t0":1,"v0":2.5,"t1":3,"v1":4,
                           "color":255,"width":2,"axis":1,"extra":[1,2]})");
}

TEST(ChartAnnotationJSON, ReadsOptionalKeysAndIgnoresUnknownOnes) {
    const ChartAnnotation m = ChartAnnotation::fromJSON(parsedBase());
    // Integers are accepted where doubles are stored, "extra" is ignored, axis 1 reads as right,
    // and an absent stretch reads as 1.
    EXPECT_EQ(m, ChartAnnotation("x", Kind::box, 1, 2.5, 3, 4, 255, 2, std::nullopt, ChartAxis::right, 1.0));

    json nulls = parsedBase();
    // A JSON null for an optional key counts as absent.
    nulls["text"] = nullptr;
    nulls["stretch"] = nullptr;
    const ChartAnnotation n = ChartAnnotation::fromJSON(nulls);
    EXPECT_FALSE(n.text);
    EXPECT_EQ(n.stretch, 1.0);

    json whole = parsedBase();
    // Whole-valued doubles are accepted for the integer fields color and axis.
    whole["color"] = 13114910.0;
    whole["axis"] = 0.0;
    EXPECT_EQ(ChartAnnotation::fromJSON(whole).color, 0xC81E1Eu);
    EXPECT_EQ(ChartAnnotation::fromJSON(whole).axis, ChartAxis::left);
}

// Every key but text and stretch is required. kind must match a lowercase name exactly, axis must
// be 0 or 1, and color must be a whole number within 0..2^32 − 1.
TEST(ChartAnnotationJSON, RejectsMalformedObjects) {
    const struct {
        const char* name;
        const char* key;
        json value;  // a discarded json value removes the key
    } cases[] = {
        {"missingId", "id", json(json::value_t::discarded)},
        {"missingKind", "kind", json(json::value_t::discarded)},
        {"missingT0", "t0", json(json::value_t::discarded)},
        {"missingV1", "v1", json(json::value_t::discarded)},
        {"missingColor", "color", json(json::value_t::discarded)},
        {"missingWidth", "width", json(json::value_t::discarded)},
        {"missingAxis", "axis", json(json::value_t::discarded)},
        {"nullId", "id", nullptr},
        {"numericId", "id", 5},
        {"unknownKind", "kind", "circle"},
        {"kindCase", "kind", "Line"},
        {"stringTime", "t1", "3"},
        {"boolWidth", "width", true},
        {"axisTwo", "axis", 2},
        {"axisNegative", "axis", -1},
        {"axisFraction", "axis", 0.5},
        {"colorNegative", "color", -1},
        {"colorFraction", "color", 1.5},
        {"colorTooLarge", "color", 4294967296ull},
        {"colorString", "color", "255"},
        {"textNumber", "text", 7},
        {"stretchString", "stretch", "1"},
    };
    for (const auto& c : cases) {
        json object = parsedBase();
        // A discarded value means the key is erased; any other value replaces it.
        if (c.value.is_discarded())
            object.erase(c.key);
        else
            object[c.key] = c.value;
        EXPECT_THROW(ChartAnnotation::fromJSON(object), ChartAnnotation::JSONError) << c.name;
    }
    // A top-level value that is not an object throws the same error type.
    EXPECT_THROW(ChartAnnotation::fromJSON(json::array()), ChartAnnotation::JSONError);
}

}}  // namespace ZVR_UNIT_ID
