#include "core/files/PrettyJSON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PrettyJSON, LayoutSortedKeysAndSeparator) {
    nlohmann::json value = {
        {"zone", "Asia/Taipei"},
        {"b", nlohmann::json::array({1, nullptr, 2.5})},
        {"a", nlohmann::json::array({nlohmann::json{{"y", true}, {"x", false}}})},
        {"empty", nlohmann::json::array()},
        {"none", nlohmann::json::object()},
    };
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
    EXPECT_EQ(PrettyJSON::write(std::int64_t{-9007199254740993}), "-9007199254740993");
}

TEST(PrettyJSON, EscapesQuotesBackslashesAndControlsButNotSlashes) {
    EXPECT_EQ(PrettyJSON::write("a/b \"q\" \\ \n\t\x01 é"), "\"a/b \\\"q\\\" \\\\ \\n\\t\\u0001 é\"");
    EXPECT_EQ(nlohmann::json::parse(PrettyJSON::write("x\x1f\r\b\f")).get<std::string>(), "x\x1f\r\b\f");
}

TEST(PrettyJSON, RefusesWhatNoReaderTakesBack) {
    for (double number : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(PrettyJSON::write(nlohmann::json{{"v", number}}), PrettyJSON::WriteError);
    for (const char* text : {"\xff", "\xc3", "\xed\xa0\x80", "\xc0\xaf"})
        EXPECT_THROW(PrettyJSON::write(nlohmann::json{{"title", text}}), PrettyJSON::WriteError) << text;
}

}  // namespace
