#include "core/files/ByteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace { namespace ZVR_UNIT_ID {

// Every length and alignment of a short text, and a long one, of bytes
// drawn mostly from the sought one, its neighbours and high-bit bytes
// (where a careless word trick borrows from the next byte).
TEST(ByteScan, FindsAndCountsAsAByteAtATimeDoes) {
    std::mt19937 random(11);
    const char drawn[] = {',', ',', '\0', ']', '-', '+', '\x80', '\xac', '\xff', '\x7f', '\x01', 'a'};
    for (const char sought : {',', '\0', ']', '\xac'}) {
        for (int k = 0; k < 3000; ++k) {
            const std::size_t length = k < 2900 ? random() % 40 : 5000 + random() % 3000;
            std::string text(length + 8, 'x');
            for (char& c : text) c = drawn[random() % std::size(drawn)];
            const char* from = text.data() + random() % 8;
            const char* to = from + length;
            ASSERT_EQ(ByteScan::find(from, to, sought), std::find(from, to, sought)) << k;
            ASSERT_EQ(ByteScan::count(from, to, sought), static_cast<std::size_t>(std::count(from, to, sought))) << k;
        }
    }
}

}}  // namespace ZVR_UNIT_ID
