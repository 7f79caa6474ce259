/*
 * Tests encoding and decoding against the standard test vectors and all 256 byte values, and
 * checks that decoding accepts only padded groups of four from the standard alphabet.
 */
#include "core/files/Base64.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (auto [bytes, text] : cases) {
        EXPECT_EQ(Base64::encode(bytes), text);
        EXPECT_EQ(Base64::decode(text), bytes);
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(Base64::decode(Base64::encode(all)), all);
}

TEST(Base64, RejectsAnythingButPaddedStandardGroups) {
    // Missing or extra padding, padding inside the text, line breaks, spaces and the URL-safe
    // letters - and _ all give no result.
    for (const char* text :
         {"Zg", "Zg=", "Zm9v\nYmFy", "Zm9v YmFy", "Zm9-", "Zm9_", "Z===", "Zg==Zg==", "Zm=v", "===="})
        EXPECT_EQ(Base64::decode(text), std::nullopt) << text;
}

}}  // namespace ZVR_UNIT_ID
