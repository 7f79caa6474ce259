/*
 * Tests the parser and builder of the meter's memory image. An image is a 64-byte directory,
 * filler up to 0x100, then groups laid end to end up to the directory's inclusive end address,
 * padded with 0xFF to whole 64-byte blocks. ImageBuilder writes images byte by byte so that errors
 * can be checked against known offsets. parseError pulls out the thrown MemoryImageError so each
 * case can be matched on reason, offset and group. The round trips show that build sets each
 * group's index and address from its order and keeps samples in tenths.
 */
#include "core/meter/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace { namespace ZVR_UNIT_ID {

using Bytes = std::vector<std::uint8_t>;
using Reason = MemoryImageError::Reason;

// A small hand-made image: directory, filler, then raw group bytes.
struct ImageBuilder {
    // Starts as 256 bytes of 0xFF: the directory fields go in the first 16 bytes, and the first
    // group is appended at 0x100.
    Bytes bytes = Bytes(0x100, 0xFF);

    // Writes the model tag 1A 22 at bytes 4–5, the group count big-endian at 9–10, the 24-bit
    // inclusive end address at 11–13 and the interval at 14–15; every other directory byte stays
    // 0xFF.
    ImageBuilder(int groupCount, int endAddress, Bytes interval = {0x00, 0x01}) {
        bytes[4] = 0x1A;
        bytes[5] = 0x22;
        bytes[9] = static_cast<std::uint8_t>(groupCount >> 8);
        bytes[10] = static_cast<std::uint8_t>(groupCount);
        bytes[11] = static_cast<std::uint8_t>(endAddress >> 16);
        bytes[12] = static_cast<std::uint8_t>(endAddress >> 8);
        bytes[13] = static_cast<std::uint8_t>(endAddress);
        bytes[14] = interval[0];
        bytes[15] = interval[1];
    }

    // A5 5A, flags, start, interval, 00, count, samples, 5A A5.
    ImageBuilder& group(std::vector<int> tenths, Bytes start = {0x26, 0x11, 0x19, 0x09, 0x00, 0x00},
                        Bytes interval = {0x00, 0x01}, std::uint8_t flags = 0x1A) {
        // A group is 14 header bytes, two bytes per sample and a two-byte trailer, so n samples
        // take 16 + 2n bytes; an empty group at 0x100 ends at 0x10F.
        append({0xA5, 0x5A, flags});
        append(start);
        append(interval);
        append({0x00, static_cast<std::uint8_t>(tenths.size() >> 8), static_cast<std::uint8_t>(tenths.size())});
        // Each sample is a big-endian count of tenths, so 523 parses as 52.3.
        for (int t : tenths) append({static_cast<std::uint8_t>(t >> 8), static_cast<std::uint8_t>(t)});
        append({0x5A, 0xA5});
        return *this;
    }

    ImageBuilder& pad() {
        // Rounds the size up to a multiple of 64: 0x126 bytes become 320.
        bytes.resize((bytes.size() + 63) / 64 * 64, 0xFF);
        return *this;
    }

    void append(const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
};

// Returns the error that parse threw; a parse that succeeds is recorded as a test failure.
MemoryImageError parseError(const Bytes& bytes) {
    try {
        MemoryImage::parse(bytes);
    } catch (const MemoryImageError& error) {
        return error;
    }
    ADD_FAILURE() << "parse succeeded";
    return {};
}

// Index and address are left unset, because build assigns them.
MemoryGroup sampleGroup(std::vector<double> values, int intervalSeconds = 1) {
    MemoryGroup group;
    group.flags = 0x1A;
    group.start = DeviceDateTime{2026, 11, 19, 9, 0, 0};
    group.interval = RecordInterval(intervalSeconds);
    group.values = std::move(values);
    return group;
}

TEST(MemoryImage, ParsesGroupsBackToBackWithFillerAndPadding) {
    // Group 1 at 0x100 with 2 samples (20 bytes, to 0x113), group 2 at 0x114 with one.
    ImageBuilder image(2, 0x114 + 18 - 1, {0x01, 0x30});
    image.group({523, 0}).group({1300}, {0x26, 0x02, 0x31, 0x23, 0x59, 0x59}, {0x02, 0x15}, 0x02).pad();
    ASSERT_EQ(image.bytes.size(), 320u);

    const auto parsed = MemoryImage::parse(image.bytes);
    EXPECT_EQ(parsed.directory.groupCount, 2);
    EXPECT_EQ(parsed.directory.endAddress, 0x125);
    EXPECT_EQ(parsed.directory.currentInterval, RecordInterval(90));
    EXPECT_EQ(parsed.directory.modelTag(), (Bytes{0x1A, 0x22}));
    // Blocks count from the inclusive end: 0x126 bytes, rounded up to blocks of 64, give 5, which
    // matches the 320 padded bytes.
    EXPECT_EQ(parsed.directory.blockCount(), 5);
    ASSERT_EQ(parsed.groups.size(), 2u);

    const auto& first = parsed.groups[0];
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(first.address, 0x100);
    EXPECT_EQ(first.flags, 0x1A);
    EXPECT_EQ(first.start, (DeviceDateTime{2026, 11, 19, 9, 0, 0}));
    EXPECT_EQ(first.values, (std::vector<double>{52.3, 0.0}));
    EXPECT_EQ(first.endAddress(), 0x113);

    const auto& second = parsed.groups[1];
    EXPECT_EQ(second.index, 2);
    EXPECT_EQ(second.address, 0x114);
    EXPECT_EQ(second.flags, 0x02);
    EXPECT_EQ(second.start.description(), "2026-02-31 23:59:59");  // the day is not checked
    EXPECT_EQ(second.interval.seconds, 135);
    EXPECT_EQ(second.values, (std::vector<double>{130.0}));
}

TEST(MemoryImage, EmptyDirectoryIgnoresItsEndAddress) {
    // With no groups, neither the end address nor the interval AA AA is read, so there is no
    // error, no interval and one block.
    ImageBuilder image(0, 0x123456, {0xAA, 0xAA});
    image.bytes.resize(64);
    const auto parsed = MemoryImage::parse(image.bytes);
    EXPECT_TRUE(parsed.groups.empty());
    EXPECT_FALSE(parsed.directory.currentInterval.has_value());
    EXPECT_EQ(parsed.directory.blockCount(), 1);
}

TEST(MemoryImage, GroupWithoutSamplesAtTheSmallestEndAddress) {
    // 0x10F ends one empty group at 0x100, which is the least end address that can hold a group.
    ImageBuilder image(1, 0x10F);
    image.group({}).pad();
    const auto parsed = MemoryImage::parse(image.bytes);
    ASSERT_EQ(parsed.groups.size(), 1u);
    EXPECT_TRUE(parsed.groups[0].values.empty());
    EXPECT_EQ(parsed.groups[0].duration(), 0);
}

TEST(MemoryImage, EveryErrorCarriesItsReasonOffsetAndGroup) {
    // One byte short of the directory block; the error offset is the input length.
    const Bytes shortInput(63, 0xFF);

    // 0x10E is below the smallest group, so the directory is refused at its end-address field,
    // offset 11.
    ImageBuilder lowEnd(1, 0x10E);
    lowEnd.group({}).pad();

    // The padded input is 0x140 bytes, so 0x140 points one past its last byte.
    ImageBuilder endAtLength(1, 0x140);
    endAtLength.group({}).pad();

    ImageBuilder badHeader(1, 0x10F);
    badHeader.group({}).pad();
    badHeader.bytes[0x101] = 0x00;

    ImageBuilder badMonth(1, 0x10F);
    // 13 is valid BCD but no month; the start field begins at 0x103, after A5 5A and the flags.
    badMonth.group({}, {0x26, 0x13, 0x01, 0x00, 0x00, 0x00}).pad();

    ImageBuilder badInterval(1, 0x10F);
    // 9A is not two BCD digits; the interval follows the six start bytes, at 0x109.
    badInterval.group({}, {0x26, 0x01, 0x01, 0x00, 0x00, 0x00}, {0x00, 0x9A}).pad();

    // The two-sample group runs to 0x113, but the end address stops reads at 0x111 even though the
    // input is longer.
    ImageBuilder trailerPastEnd(1, 0x111);
    trailerPastEnd.group({10, 20}).pad();  // the trailer sits at 0x112

    // Three empty groups fill 0x100–0x12F; 0x12E is the first trailer byte of group 3 (0x120 +
    // 14).
    ImageBuilder badTrailer(3, 0x100 + 16 * 3 - 1);
    badTrailer.group({}).group({}).group({}).pad();
    badTrailer.bytes[0x12E] = 0x00;

    // The end address covers only group 1, so group 2, starting at 0x110, lies past it.
    ImageBuilder secondGroupCut(2, 0x10F);
    secondGroupCut.group({}).group({}).pad();

    // The group ends at 0x10F but the directory says 0x111; the error points at where the group
    // ended.
    ImageBuilder endBeyondTrailer(1, 0x111);
    endBeyondTrailer.group({}).pad();

    const struct {
        const char* name;
        Bytes bytes;
        MemoryImageError error;
        const char* description;
    } cases[] = {
        {"63 bytes", shortInput, {Reason::tooShort, 63, {}}, "tooShort at 0x3F"},
        {"end below one group", lowEnd.bytes, {Reason::badDirectory, 11, {}}, "badDirectory at 0xB"},
        {"end at input length", endAtLength.bytes, {Reason::tooShort, 0x140, {}}, "tooShort at 0x140"},
        {"header A5 00", badHeader.bytes, {Reason::badGroupHeader, 0x100, 1}, "badGroupHeader at 0x100 (group 1)"},
        {"month 13", badMonth.bytes, {Reason::badTime, 0x103, 1}, "badTime at 0x103 (group 1)"},
        {"interval 00 9A", badInterval.bytes, {Reason::badInterval, 0x109, 1}, "badInterval at 0x109 (group 1)"},
        {"trailer past end", trailerPastEnd.bytes, {Reason::tooShort, 0x112, 1}, "tooShort at 0x112 (group 1)"},
        {"damaged trailer", badTrailer.bytes, {Reason::badTrailer, 0x12E, 3}, "badTrailer at 0x12E (group 3)"},
        {"end covers group 1", secondGroupCut.bytes, {Reason::tooShort, 0x110, 2}, "tooShort at 0x110 (group 2)"},
        {"end past trailer", endBeyondTrailer.bytes, {Reason::endMismatch, 0x10F, {}}, "endMismatch at 0x10F"},
    };
    // The text prints the offset in hex and names a group only when the error has one.
    for (const auto& c : cases) {
        const auto error = parseError(c.bytes);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(error.description(), c.description) << c.name;
    }
}

TEST(MemoryImage, EndAddressJustInsideTheInputIsAccepted) {
    // 0x13F lies inside the 320-byte input, so it passes the bounds check, yet the last group ends
    // at 0x10F.
    ImageBuilder image(1, 0x13F);
    image.group({}).pad();
    // Only the end address decides where the last group must end.
    EXPECT_EQ(parseError(image.bytes).reason, Reason::endMismatch);
    ImageBuilder exact(1, 0x10F);
    exact.group({});
    // Unpadded input of 0x110 bytes is accepted, so the input length need not be a multiple of 64.
    exact.bytes.resize(0x110);
    EXPECT_NO_THROW(MemoryImage::parse(exact.bytes));
}

TEST(MemoryImage, ErrorDescriptionAndReasonNames) {
    EXPECT_EQ((MemoryImageError{Reason::badTrailer, 418, 3}).description(), "badTrailer at 0x1A2 (group 3)");
    for (auto reason : {Reason::tooShort, Reason::badDirectory, Reason::badGroupHeader, Reason::badTime,
                        Reason::badInterval, Reason::badTrailer, Reason::endMismatch}) {
        // Every reason's raw name reads back; the lookup is case-sensitive.
        EXPECT_EQ(MemoryImageError::reasonFromRawValue(MemoryImageError::rawValue(reason)), reason);
    }
    EXPECT_EQ(MemoryImageError::reasonFromRawValue("TooShort"), std::nullopt);
}

TEST(MemoryImage, BuildWithoutGroupsIsOneDirectoryBlock) {
    // With no groups, build writes one block whose end-address field holds 00 00 FF, the byte
    // before 0x100, and whose group count is zero.
    const auto bytes = MemoryImage::build({}, RecordInterval(1), MemoryDirectory::defaultModelTag());
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 16),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x1A, 0x22, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x01}));
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.end()), Bytes(48, 0xFF));
}

TEST(MemoryImage, BuildThenParseGivesTheSameGroups) {
    std::vector<double> values;
    for (int i = 0; i < 600; ++i) values.push_back(40.0 + (i % 97) * 0.37);
    const auto group = sampleGroup(values);
    const auto bytes = MemoryImage::build({group}, RecordInterval(2), Bytes{0x12, 0x34});
    // 0x100 + 16 + 2 × 600 = 0x5C0 = 1472 bytes, exactly 23 blocks, so no padding follows.
    ASSERT_EQ(bytes.size(), 1472u);  // 23 blocks
    EXPECT_EQ(Bytes(bytes.begin() + 64, bytes.begin() + 0x100), Bytes(192, 0xFF));
    EXPECT_EQ(Bytes(bytes.begin() + 0x5C0, bytes.end()), Bytes(1472 - 0x5C0, 0xFF));

    const auto parsed = MemoryImage::parse(bytes);
    EXPECT_EQ(parsed.directory.endAddress, 0x5BF);
    EXPECT_EQ(parsed.directory.blockCount(), 23);
    EXPECT_EQ(parsed.directory.modelTag(), (Bytes{0x12, 0x34}));
    EXPECT_EQ(parsed.directory.currentInterval, RecordInterval(2));
    ASSERT_EQ(parsed.groups.size(), 1u);
    auto expected = group;
    expected.index = 1;
    expected.address = 0x100;
    // Samples are stored as tenths, so the expected values are rounded in the same way.
    for (auto& v : expected.values) v = std::round(v * 10.0) / 10.0;
    EXPECT_EQ(parsed.groups[0], expected);
    // Duration is (samples − 1) × interval: 599 × 1 s here, and 1 × 15 s for the second group
    // below.
    EXPECT_EQ(parsed.groups[0].duration(), 599);

    // Several groups: positions follow from the order, not from the fields.
    auto misnumbered = sampleGroup({50.0, 51.0}, 15);
    misnumbered.index = 9;
    misnumbered.address = 0x4000;
    // The second group goes where the first ends, at 0x5C0, and takes index 2, whatever it carried
    // before.
    const auto two = MemoryImage::parse(MemoryImage::build({group, misnumbered}, RecordInterval(1),
                                                           MemoryDirectory::defaultModelTag()));
    ASSERT_EQ(two.groups.size(), 2u);
    EXPECT_EQ(two.groups[1].index, 2);
    EXPECT_EQ(two.groups[1].address, 0x5C0);
    EXPECT_EQ(two.groups[1].duration(), 15);
}

TEST(MemoryImage, SamplesRoundToTenthsAndClamp) {
    // 52.25 rounds up to 523 (02 0B), −3 clamps to 0, 7000 and 6553.5 both give FF FF, and 0.04
    // gives 0; the samples sit between the 14 header bytes and the trailer.
    const auto bytes = sampleGroup({52.25, -3.0, 7000.0, 0.04, 6553.5}).encode();
    const Bytes samples(bytes.begin() + 14, bytes.end() - 2);
    EXPECT_EQ(samples, (Bytes{0x02, 0x0B, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));
}

TEST(MemoryImage, DirectoryBlockCount) {
    MemoryDirectory directory;
    directory.groupCount = 1;
    directory.endAddress = 0x17F;
    // 0x180 bytes are exactly 6 blocks; one more byte needs a seventh.
    EXPECT_EQ(directory.blockCount(), 6);
    directory.endAddress = 0x180;
    EXPECT_EQ(directory.blockCount(), 7);
    EXPECT_FALSE(MemoryDirectory::initFromRaw(Bytes(63, 0)).has_value());
}

TEST(MemoryImage, IntervalAndDateFields) {
    // Intervals are BCD minutes then seconds: 5999 s is 99 min 59 s. On read, a seconds byte of 99
    // and a zero interval are both accepted.
    EXPECT_EQ(RecordInterval(5999).raw, (Bytes{0x99, 0x59}));
    EXPECT_EQ(RecordInterval::initFromRaw(Bytes{0x00, 0x99})->seconds, 99);
    EXPECT_EQ(RecordInterval::initFromRaw(Bytes{0x00, 0x00})->seconds, 0);
    EXPECT_FALSE(RecordInterval::initFromRaw(Bytes{0x00}).has_value());

    const Bytes bcd{0x26, 0x11, 0x19, 0x09, 0x05, 0x07};
    const auto t = DeviceDateTime::initFromBCD(bcd);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->description(), "2026-11-19 09:05:07");
    EXPECT_EQ(t->bcdBytes(), bcd);
    // Hour 24, day 00 and a five-byte field all give nothing.
    EXPECT_FALSE(DeviceDateTime::initFromBCD(Bytes{0x26, 0x11, 0x19, 0x24, 0x00, 0x00}).has_value());
    EXPECT_FALSE(DeviceDateTime::initFromBCD(Bytes{0x26, 0x11, 0x00, 0x00, 0x00, 0x00}).has_value());
    EXPECT_FALSE(DeviceDateTime::initFromBCD(Bytes{0x26, 0x11, 0x19, 0x00, 0x00}).has_value());
}

TEST(MemoryImage, GroupFlagsGiveTheWeightings) {
    auto group = sampleGroup({});
    EXPECT_EQ(group.weighting(), FrequencyWeighting::a);
    EXPECT_EQ(group.timeWeighting(), TimeWeighting::fast);
    group.flags = 0x02;
    EXPECT_EQ(group.weighting(), FrequencyWeighting::c);
    EXPECT_EQ(group.timeWeighting(), TimeWeighting::slow);
}

TEST(DeviceDateTime, DatesInAZoneAndStartsThatNameNoDay) {
    const auto taipei = TimeZone::named("Asia/Taipei");
    ASSERT_TRUE(taipei);
    // 2026-11-19 09:00:00 at +08:00 is 01:00:00 UTC.
    EXPECT_EQ((DeviceDateTime{2026, 11, 19, 9, 0, 0}.date(*taipei)), 1795050000.0);
    // Converting the instant back in the same zone gives the wall time, while GMT gives 01:00.
    EXPECT_EQ(DeviceDateTime::initFromDate(1795050000.0, taipei), (DeviceDateTime{2026, 11, 19, 9, 0, 0}));
    EXPECT_EQ(DeviceDateTime::initFromDate(1795050000.0, TimeZone::gmt()), (DeviceDateTime{2026, 11, 19, 1, 0, 0}));

    // The memory format lets 31 February through; its group is kept, and the
    // caller learns from date() that the start names no day.
    ImageBuilder image(1, 0x10F);
    image.group({}, {0x26, 0x02, 0x31, 0x08, 0x00, 0x00}).pad();
    const auto parsed = MemoryImage::parse(image.bytes);
    ASSERT_EQ(parsed.groups.size(), 1u);
    EXPECT_EQ(parsed.groups[0].start.date(*taipei), std::nullopt);
}

#ifndef _WIN32
TEST(MemoryImageDeathTest, OutOfRangeArgumentsStop) {
    // 6000 s would need 100 minutes, 2100 has no two-digit BCD year, a model tag is two bytes, and
    // samples must be finite.
    EXPECT_DEATH(RecordInterval(6000), "RecordInterval");
    EXPECT_DEATH((DeviceDateTime{2100, 1, 1, 0, 0, 0}.bcdBytes()), "BCD");
    EXPECT_DEATH(MemoryImage::build({}, RecordInterval(1), Bytes{0x1A}), "model tag");
    EXPECT_DEATH(sampleGroup({std::numeric_limits<double>::infinity()}).encode(), "finite");
}
#endif

}}  // namespace ZVR_UNIT_ID
