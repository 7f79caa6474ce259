/*
 * Tests the CSV export of a sound dataset: a UTF-8 byte order mark, CRLF line ends, a header that
 * adds the UTC offset and the weighting unit to each label, levels to one decimal, and flags. The
 * Taipei dataset holds a level, a gap and an over-range record one second apart.
 */
#include "core/files/CSVExporter.h"
#include "core/records/SoundDataset.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

const char* const bom = "\xEF\xBB\xBF";

SoundDataset taipeiDataset(std::optional<double> interval, FrequencyWeighting weighting = FrequencyWeighting::a) {
    double t0 = *LocalTime::parse("2026-03-14T09:30:00+08:00");
    return SoundDataset(MeterModel::zvr821, DatasetSource::deviceMemory, "Asia/Taipei", interval, std::nullopt,
                        weighting, TimeWeighting::fast, std::nullopt,
                        {SoundRecord(t0, 65.26), SoundRecord(t0 + 1), SoundRecord(t0 + 2, 130.04, true)}, "", "");
}

const CSVExporter::Labels labels{"Time", "Level", "Flag"};

// With a fixed interval, times print to the second. 65.26 rounds to 65.3, the missing level leaves
// an empty field, and 130.04 prints as 130.0 with OVER.
TEST(CSVExporter, BytesOfAFixedIntervalRecord) {
    EXPECT_EQ(CSVExporter::export_(taipeiDataset(1.0), labels), std::string(bom) +
                                                                   "Time (UTC+08:00),Level (dBA),Flag\r\n"
                                                                   "2026-03-14 09:30:00,65.3,\r\n"
                                                                   "2026-03-14 09:30:01,,\r\n"
                                                                   "2026-03-14 09:30:02,130.0,OVER\r\n");
}

TEST(CSVExporter, LiveLogCarriesMillisecondsAndCWeighting) {
    SoundDataset live = taipeiDataset(std::nullopt, FrequencyWeighting::c);
    live.records.edit()[1].time += 0.25;
    live.records.edit()[2].under = true;  // OVER wins over UNDER
    live.records.edit()[1].under = true;
    // With no interval, times carry milliseconds, so the 0.25 added to the second record shows as
    // .250.
    EXPECT_EQ(CSVExporter::export_(live, labels), std::string(bom) +
                                                      "Time (UTC+08:00),Level (dBC),Flag\r\n"
                                                      "2026-03-14 09:30:00.000,65.3,\r\n"
                                                      "2026-03-14 09:30:01.250,,UNDER\r\n"
                                                      "2026-03-14 09:30:02.000,130.0,OVER\r\n");
}

TEST(CSVExporter, QuotesFieldsWithCommasQuotesAndLineBreaks) {
    SoundDataset empty = taipeiDataset(1.0);
    empty.records.edit().clear();
    std::string bytes = CSVExporter::export_(empty, {"Zeit, lokal", "Pegel \"A\"", "Fl\nag"});
    // Fields with a comma, a quote or a line break are quoted, inner quotes are doubled, and the
    // line break stays inside the quotes.
    EXPECT_EQ(bytes, std::string(bom) + "\"Zeit, lokal (UTC+08:00)\",\"Pegel \"\"A\"\" (dBA)\",\"Fl\nag\"\r\n");
}

// Singapore has kept +08:00 since 1982 and was +07:30 before, so an offset
// taken at any instant but a recent one shows.
TEST(CSVExporter, EmptyDatasetTakesTheOffsetNow) {
    SoundDataset empty = taipeiDataset(1.0);
    empty.timeZoneIdentifier = "Asia/Singapore";
    empty.records.edit().clear();
    // 7 * 3600 + 1800 is +07:30; this is checked first so that the +08:00 below can only come from
    // the present offset.
    ASSERT_EQ(LocalTime::zone("Asia/Singapore")->offsetAt(0), 7 * 3600 + 1800);
    EXPECT_EQ(CSVExporter::export_(empty, labels),
              std::string(bom) + "Time (UTC+08:00),Level (dBA),Flag\r\n");
}

TEST(CSVExporter, OneOffsetServesTheWholeFile) {
    double t0 = *LocalTime::parse("2026-03-08T01:30:00-05:00");  // New York, before the spring change
    SoundDataset d(MeterModel::zvr821, DatasetSource::live, "America/New_York", 3600.0, std::nullopt,
                   FrequencyWeighting::a, TimeWeighting::fast, std::nullopt,
                   {SoundRecord(t0, 50.0), SoundRecord(t0 + 3600, 51.0)}, "", "");
    // The header takes -05:00 from the first record, while the second row, an hour later and past
    // the spring change, reads 03:30 local time.
    EXPECT_EQ(CSVExporter::export_(d, labels), std::string(bom) +
                                                   "Time (UTC-05:00),Level (dBA),Flag\r\n"
                                                   "2026-03-08 01:30:00,50.0,\r\n"
                                                   "2026-03-08 03:30:00,51.0,\r\n");
}

TEST(CSVExporter, UtcOffsetText) {
    const std::pair<int, const char*> cases[] = {
        {0, "UTC+00:00"}, {20700, "UTC+05:45"}, {-12600, "UTC-03:30"}, {-18000, "UTC-05:00"}, {50430, "UTC+14:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(CSVExporter::utcOffsetText(seconds), text);
}

}}  // namespace ZVR_UNIT_ID
