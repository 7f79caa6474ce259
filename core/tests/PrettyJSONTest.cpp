/*
 * Tests PrettyJSON's output: two-space indentation, sorted keys, " : " separators, numbers as text
 * that reads back exactly, and WriteError for NaN, infinity and malformed UTF-8. The streamed
 * tests merge members written through ArrayWriter into an object tree. They require the same text
 * as writing the merged tree, whether it comes at once from writeObject or in blocks through
 * BlockText into a TextSink.
 */
#include "core/files/PrettyJSON.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

TEST(PrettyJSON, LayoutSortedKeysAndSeparator) {
    nlohmann::json value = {
        {"zone", "Asia/Taipei"},
        {"b", nlohmann::json::array({1, nullptr, 2.5})},
        {"a", nlohmann::json::array({nlohmann::json{{"y", true}, {"x", false}}})},
        {"empty", nlohmann::json::array()},
        {"none", nlohmann::json::object()},
    };
    // Keys are sorted at every depth, and empty containers stay on one line.
    EXPECT_EQ(PrettyJSON::write(value),
              "{\n"
              "  \"a\" : [\n"
              "    {\n"
              "      \"x\" : false,\n"
              "      \"y\" : true\n"
              "    }\n"
              "  ],\n"
              "  \"b\" : [\n"
              "    1,\n"
              "    null,\n"
              "    2.5\n"
              "  ],\n"
              "  \"empty\" : [],\n"
              "  \"none\" : {},\n"
              "  \"zone\" : \"Asia/Taipei\"\n"
              "}");
}

TEST(PrettyJSON, NumbersReadBackExactly) {
    const std::pair<double, const char*> cases[] = {
        {2.0, "2"}, {-0.0, "0"}, {65.3, "65.3"}, {0.001, "0.001"}, {-12.5, "-12.5"}, {1e-7, "1e-07"}, {1e300, "1e+300"}};
    for (auto [number, text] : cases) {
        std::string written = PrettyJSON::write(number);
        EXPECT_EQ(written, text);
        EXPECT_EQ(nlohmann::json::parse(written).get<double>(), number);
    }
    // This integer is one past 2^53 in size, which a double cannot hold, and it is still written
    // digit for digit.
    EXPECT_EQ(PrettyJSON::write(std::int64_t{-9007199254740993}), "-9007199254740993");
}

// A number that is not whole is the shortest text that reads back as it,
// std::to_chars's, also where the writer finds it without asking that:
// tenths, hundredths and thousandths of every size up to where doubles lie
// too far apart to tell them, on both sides of zero, and their neighbours.
TEST(PrettyJSON, FractionsAreTheShortestTextThatReadsBack) {
    // The fixed seed tries the same 200,000 numbers on every run.
    std::mt19937_64 random(43);
    std::vector<double> numbers = {0.001, -0.001, 0.01, 0.1, 0.5, -0.5, 0.25, 0.125, 0.0625, 1e-4, 65.3,
                                   99.95, 123456789.123, 0x1p43 - 0.5, 0x1p43 + 0.5, 0x1p42 + 0.125,
                                   8796093022207.999, 4398046511103.001, 1e12 + 0.1, 5e-324};
    for (int i = 0; i < 200'000; ++i) {
        // Dividing by 10, 100 or 1000 a magnitude of up to 53 random bits gives tenths, hundredths
        // or thousandths of every size a double still separates.
        const double scale = std::pow(10.0, static_cast<double>(1 + random() % 3));
        const auto digits = static_cast<std::int64_t>(random() % (std::uint64_t{1} << (1 + random() % 53)));
        double number = static_cast<double>(i % 2 ? -digits : digits) / scale;
        // Every third number moves to a neighbouring double: up when i is an odd multiple of 3,
        // down when i is a multiple of 6.
        if (i % 3 == 0) number = std::nextafter(number, i % 6 ? INFINITY : -INFINITY);
        numbers.push_back(number);
    }
    for (double number : numbers) {
        if (number == std::trunc(number)) continue;
        char expected[32];
        char* end = std::to_chars(expected, expected + sizeof expected, number).ptr;
        // Stops at the first mismatch and prints the number as a hex float.
        ASSERT_EQ(PrettyJSON::write(number), std::string(expected, static_cast<std::size_t>(end - expected))) << std::hexfloat << number;
    }
}

TEST(PrettyJSON, EscapesQuotesBackslashesAndControlsButNotSlashes) {
    EXPECT_EQ(PrettyJSON::write("a/b \"q\" \\ \n\t\x01 é"), "\"a/b \\\"q\\\" \\\\ \\n\\t\\u0001 é\"");
    EXPECT_EQ(nlohmann::json::parse(PrettyJSON::write("x\x1f\r\b\f")).get<std::string>(), "x\x1f\r\b\f");
}

TEST(PrettyJSON, RefusesWhatNoReaderTakesBack) {
    for (double number : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(PrettyJSON::write(nlohmann::json{{"v", number}}), PrettyJSON::WriteError);
    // A lone FF, a cut-off lead byte, an encoded surrogate and an overlong form are all malformed
    // UTF-8.
    for (const char* text : {"\xff", "\xc3", "\xed\xa0\x80", "\xc0\xaf"})
        EXPECT_THROW(PrettyJSON::write(nlohmann::json{{"title", text}}), PrettyJSON::WriteError) << text;
}

// An array of numbers, nulls or whole indexes, written through ArrayWriter.
struct StreamedArray {
    std::string key;
    std::vector<nlohmann::json> elements;

    PrettyJSON::StreamedMember member() const {
        // The callback captures this, so the StreamedArray must outlive every use of the member.
        return {key, [this](PrettyJSON::BlockText& out) {
                    PrettyJSON::ArrayWriter array(out, 1);
                    // Nulls go out as null, unsigned values as integers, and everything else as
                    // doubles.
                    for (const nlohmann::json& element : elements) {
                        if (element.is_null()) array.null();
                        else if (element.is_number_unsigned()) array.integer(element.get<std::uint64_t>());
                        else array.number(element.get<double>());
                    }
                    array.close();
                }};
    }
};

// Blocks of text as a sink receives them, joined.
class Joined final : public TextSink {
public:
    void read(std::string_view bytes, std::uint64_t at) override {
        // Each block must start where the joined text ends and must hold at least one byte.
        EXPECT_EQ(at, text.size()) << "each block follows the one before";
        EXPECT_FALSE(bytes.empty());
        text.append(bytes);
    }
    std::string text;
};

// Streamed members land where the tree would put them and read as it would
// write them, whole or handed on in blocks of any size.
TEST(PrettyJSON, StreamedMembersWriteAsTheTreeWould) {
    const nlohmann::json tree = {{"b", "bee"}, {"m", nlohmann::json::array({1, 2})}, {"x", {{"k", true}}}};
    const std::vector<nlohmann::json> numbers = {65.3,   -0.0,  2.0,    -12.0, 1e14, 1e15,   123456789012345.6,
                                                 1e-7,   1e300, -1e300, 0.001, nullptr, 5e-324, -2.2250738585072014e-308};
    const std::vector<nlohmann::json> indexes = {std::uint64_t{0}, std::uint64_t{7},
                                                 std::numeric_limits<std::uint64_t>::max()};
    struct Case {
        const char* name;
        nlohmann::json tree;
        std::vector<StreamedArray> arrays;
    };
    const Case cases[] = {
        {"before every key", tree, {{"a", numbers}}},
        {"between keys", tree, {{"c", numbers}, {"n", indexes}}},
        {"after every key", tree, {{"z", numbers}, {"zz", {}}}},
        {"given out of order", tree, {{"y", indexes}, {"c", numbers}, {"a", {nullptr}}}},
        {"nothing streamed", tree, {}},
        {"an empty object", nlohmann::json::object(), {{"t", numbers}}},
        {"nothing at all", nlohmann::json::object(), {}},
    };
    for (const Case& test : cases) {
        nlohmann::json whole = test.tree;
        std::vector<PrettyJSON::StreamedMember> members;
        for (const StreamedArray& array : test.arrays) {
            // The expected text comes from writing the tree with the arrays merged in as ordinary
            // members.
            whole[array.key] = array.elements;
            members.push_back(array.member());
        }
        const std::string expected = PrettyJSON::write(whole);
        // Streamed members land at their sorted places, whatever order they are given in.
        EXPECT_EQ(PrettyJSON::writeObject(test.tree, members), expected) << test.name;
        // Block sizes of 1, 5 and 64 bytes must give the same joined text.
        for (std::size_t blockSize : {1, 5, 64}) {
            Joined joined;
            PrettyJSON::BlockText text(joined, blockSize);
            PrettyJSON::writeOpenObject(test.tree, members, text);
            text.finish();
            // writeOpenObject leaves the object open, so its text lacks the closing "\n}", or just
            // "}" when the merged object is empty and written as "{}".
            const std::size_t closing = whole.empty() ? 1 : 2;
            EXPECT_EQ(joined.text, expected.substr(0, expected.size() - closing)) << test.name << ", " << blockSize;
        }
    }
}

TEST(PrettyJSON, StreamedNumbersRefuseWhatNoReaderTakesBack) {
    for (double number : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        // The bad number follows a good one, so the refusal happens partway through the array.
        const StreamedArray array{"v", {1.5, number}};
        const PrettyJSON::StreamedMember members[] = {array.member()};
        EXPECT_THROW(PrettyJSON::writeObject(nlohmann::json::object(), members), PrettyJSON::WriteError);
    }
}

}}  // namespace ZVR_UNIT_ID
