/*
 * Checks TaggedUnion through a record built the way its header shows: which case it holds, access
 * to that case, a change of case, and equality.
 */
#include "common/TaggedUnion.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace { namespace ZVR_UNIT_ID {

// Shaped as the records that use the union: cases in a struct of their own.
struct ReplyCases {
    struct Text {
        std::string text;
        bool operator==(const Text&) const = default;
    };
    struct Count {
        int count = 0;
        bool operator==(const Count&) const = default;
    };
    struct Silent {
        bool operator==(const Silent&) const = default;
    };
};
struct Reply : ReplyCases, TaggedUnion<ReplyCases::Text, ReplyCases::Count, ReplyCases::Silent> {
    using TaggedUnion::TaggedUnion;
};

// The inherited converting constructor is not explicit, so a case converts to the union
// implicitly.
static_assert(std::is_convertible_v<Reply::Silent, Reply>);
// The constructor requires that the variant can be built from the argument, and no case converts
// from a string.
static_assert(!std::is_convertible_v<std::string, Reply>, "only a case stands for the union");
// Declaring the converting constructor removes the implicit default one, so a record cannot come
// into being without a case.
static_assert(!std::is_default_constructible_v<Reply>, "a union always holds a case");

TEST(TaggedUnion, AnswersTheCaseItHoldsAndNullForTheOthers) {
    // Copy-initialising from a case goes through the converting constructor.
    const Reply reply = Reply::Text{"ok"};

    EXPECT_TRUE(reply.is<Reply::Text>());
    EXPECT_FALSE(reply.is<Reply::Count>());
    ASSERT_NE(reply.as<Reply::Text>(), nullptr);
    EXPECT_EQ(reply.as<Reply::Text>()->text, "ok");
    EXPECT_EQ(reply.as<Reply::Count>(), nullptr);
    EXPECT_EQ(reply.as<Reply::Silent>(), nullptr);
}

TEST(TaggedUnion, ChangesTheHeldCaseInPlaceAndByAssignment) {
    Reply reply = Reply::Count{1};
    // The non-const as() returns a pointer into the held case, so the change is made in place.
    reply.as<Reply::Count>()->count = 5;
    // The case on the right converts to a Reply, and then the defaulted == compares the two
    // variants.
    EXPECT_EQ(reply, Reply::Count{5});

    // Assigning a different case replaces what the variant holds.
    reply = Reply::Silent{};
    EXPECT_TRUE(reply.is<Reply::Silent>());
    EXPECT_EQ(reply.as<Reply::Count>(), nullptr);
}

TEST(TaggedUnion, IsEqualOnlyForTheSameCaseWithEqualValues) {
    const Reply text = Reply::Text{"a"};

    EXPECT_EQ(text, Reply(Reply::Text{"a"}));
    EXPECT_EQ(text, Reply::Text{"a"});
    EXPECT_NE(text, Reply::Text{"b"});
    // Different cases are unequal whatever their values.
    EXPECT_NE(Reply(Reply::Count{0}), Reply(Reply::Silent{}));
    EXPECT_NE(Reply(Reply::Text{""}), Reply(Reply::Count{0}));
}

}}  // namespace ZVR_UNIT_ID
