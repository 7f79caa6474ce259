/*
 * Checks that SharedRecords copies share one record array until one side calls edit(), and that
 * the edit stays private to that side. It also checks that a sole holder edits without copying,
 * and that equality compares the records rather than the storage.
 */
#include "core/records/SharedRecords.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

SharedRecords threeRecords() { return {SoundRecord(0, 50.0), SoundRecord(1, 51.0), SoundRecord(2, std::nullopt, true)}; }

TEST(SharedRecords, ACopySharesUntilEitherSideEditsAndNeitherSeesTheOthersEdit) {
    // Runs the scenario both ways, so copy-on-write is shown whichever of the two holders edits.
    for (const bool editCopy : {true, false}) {
        SCOPED_TRACE(editCopy ? "copy edited" : "original edited");
        SharedRecords original = threeRecords();
        SharedRecords copy = original;
        ASSERT_TRUE(copy.sharesWith(original));
        const SoundRecord* before = original.data();

        SharedRecords& edited = editCopy ? copy : original;
        const SharedRecords& kept = editCopy ? original : copy;
        edited.edit()[1].value = 90.0;
        edited.edit().emplace_back(3, 52.0);

        EXPECT_FALSE(copy.sharesWith(original));
        EXPECT_EQ(kept, threeRecords());
        EXPECT_EQ(kept.data(), before);  // the side left alone keeps its array
        EXPECT_EQ(edited.size(), 4u);
        EXPECT_EQ(edited[1].value, 90.0);
    }
}

// A record's only holder edits in place: a copy of 10^7 samples per append
// would make a live log quadratic.
TEST(SharedRecords, TheOnlyHolderEditsInPlace) {
    SharedRecords records = threeRecords();
    // Reserving room first means the append below cannot reallocate, so an unchanged data()
    // pointer proves that edit() made no copy.
    records.edit().reserve(8);
    const SoundRecord* before = records.data();
    records.edit().emplace_back(3, 52.0);
    records.edit()[0].under = true;
    EXPECT_EQ(records.data(), before);
    EXPECT_TRUE(records[0].under);

    // A default-constructed holder has no records yet and must still accept edits.
    SharedRecords none;
    EXPECT_TRUE(none.empty());
    none.edit().emplace_back(0, 40.0);
    EXPECT_EQ(none.size(), 1u);
}

TEST(SharedRecords, EqualByTheirSamples) {
    SharedRecords a = threeRecords();
    const SharedRecords b = threeRecords();
    EXPECT_FALSE(a.sharesWith(b));
    EXPECT_EQ(a, b);
    a.edit()[2].over = false;
    EXPECT_NE(a, b);
    EXPECT_EQ(SharedRecords(), SharedRecords(std::vector<SoundRecord>{}));
}

}}  // namespace ZVR_UNIT_ID
