// A live log saved and opened again shows the times it showed before: in
// its CSV, its table, its chart's hover readout and its duration. The
// session takes sample times finer than the file's millisecond, so samples
// sit just under, at and just over half a millisecond.
#include "core/files/CSVExporter.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/Ed25519Verifier.h"
#include "core/meter/MeterReading.h"
#include "core/records/LiveLogger.h"
#include "core/records/SoundChartView.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

const Ed25519Signer signer{"uyh2-1305-p7", std::string(32, '\x5a')};
const Ed25519Verifier verifier{{{"uyh2-1305-p7", signer.publicKey()}}};
const CSVExporter::Labels labels{"Time", "Level", "Flag"};

MeterReading reading(double value, std::uint8_t s1) {
    return MeterReading(MeterStatus(s1, 0x01), value, value, value, value, DeviceClock{}, Bytes(15, 0x11));
}

// Every text of the record that shows a time, row by row: the table's, the
// hover readout's, and the duration of the statistics over the whole record.
std::vector<std::string> shownTimes(const SoundDataset& dataset) {
    const SoundChartModel frame = SoundChartModel::fromDataset(dataset);
    const SoundChartView chart(frame, ChartPoints(dataset.records));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < dataset.records.size(); ++i) {
        texts.push_back(
            LocalTime::format(dataset.records[i].time, LocalTime::Style::dateTimeMillis, dataset.timeZone()));
        texts.push_back(LocalTime::format(*chart.dateAt(i), LocalTime::Style::dateTimeMillis, frame.timeZone));
    }
    const auto [first, last] = chart.visibleRange();
    texts.push_back(SoundDataset::durationText(chart.secondsAt(last) - chart.secondsAt(first)));
    return texts;
}

TEST(LiveLogSaving, ASavedAndOpenedLogShowsTheTimesItShowedBefore) {
    constexpr std::uint8_t aFast = 0x18, cFast = 0x10;
    const double base = *LocalTime::parse("2026-03-14T09:30:00+08:00");
    // Sub-millisecond parts of the samples, one every half second. The
    // first segment lasts two and a half seconds to the millisecond, which
    // its duration rounds to whole seconds; the weighting changes at the
    // seventh sample, so that a second segment starts on a time of its own.
    // The last lies less than half a microsecond under a whole second.
    struct Sample {
        double past;  // seconds after the half second
        std::uint8_t s1;
    };
    const std::vector<Sample> samples = {{0.0007, aFast},    {0.0005, aFast},    {0.0004995, aFast}, {0.0005005, aFast},
                                         {0.0125, aFast},    {0.0014996, aFast}, {0.2495004, cFast}, {0.0000004, cFast},
                                         {0.0999995, cFast}, {0.4999997, cFast}};
    LiveLogger logger(0.5, 0.25, "Asia/Taipei");
    logger.start(base);
    for (std::size_t k = 0; k < samples.size(); ++k)
        ASSERT_TRUE(logger.ingest(reading(60 + static_cast<double>(k) / 10, samples[k].s1), MeterModel::zvr821,
                                  base + 0.5 * static_cast<double>(k) + samples[k].past))
            << k;
    const std::vector<SoundDataset> segments = logger.stop();
    ASSERT_EQ(segments.size(), 2u);

    for (const SoundDataset& logged : segments) {
        SCOPED_TRACE(rawValue(logged.weighting));
        const std::string saved = DatasetFile::encode(logged, signer);
        const SoundDataset opened = DatasetFile::load(saved, verifier).dataset;
        EXPECT_EQ(CSVExporter::export_(opened, labels), CSVExporter::export_(logged, labels));
        EXPECT_EQ(shownTimes(opened), shownTimes(logged));
        ASSERT_EQ(opened.records.size(), logged.records.size());
        for (std::size_t i = 0; i < logged.records.size(); ++i)
            EXPECT_EQ(opened.records[i].time, logged.records[i].time) << "the very instant, record " << i;
        EXPECT_EQ(DatasetFile::encode(opened, signer), saved) << "saved again, the same file";
    }
}

// Over a long log of jittered session times, a day from now and then, every
// logged instant is the very one the saved file gives back.
TEST(LiveLogSaving, EveryInstantOfALongLogComesBackFromItsFile) {
    std::mt19937 random(62);
    std::uniform_real_distribution<double> jitter(-0.02, 0.02);
    LiveLogger logger(0.5, 0.25, "Europe/Berlin");
    double t = *LocalTime::parse("2026-10-24T23:59:00+02:00");
    logger.start(t);
    for (int k = 0; k < 20'000; ++k) {
        t += 0.5 + (k % 5'000 == 4'999 ? 86'400 : 0);
        logger.ingest(reading(60, 0x18), MeterModel::zvr821, t + jitter(random));
    }
    const SoundDataset logged = logger.stop().at(0);
    const SoundDataset opened = DatasetFile::load(DatasetFile::encode(logged, signer), verifier).dataset;
    ASSERT_EQ(opened.records.size(), logged.records.size());
    std::size_t moved = 0;
    for (std::size_t i = 0; i < logged.records.size(); ++i) moved += opened.records[i].time != logged.records[i].time;
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(CSVExporter::export_(opened, labels), CSVExporter::export_(logged, labels));
}

// Each sample's time is the nearest millisecond to the session's, whether it
// starts a segment or follows the segment's first.
TEST(LiveLogSaving, SampleTimesAreTakenToTheNearestMillisecond) {
    const double base = *LocalTime::parse("2026-03-14T09:30:00+08:00");
    const struct {
        double past;  // seconds after the half second
        const char* shown;
    } cases[] = {
        {0.0004995, "2026-03-14 09:30:00.000"}, {0.0005005, "2026-03-14 09:30:00.501"},
        {0.0014995, "2026-03-14 09:30:01.001"}, {0.0015005, "2026-03-14 09:30:01.502"},
        {0.4999997, "2026-03-14 09:30:02.500"}, {0.0009996, "2026-03-14 09:30:02.501"},
    };
    auto shown = [](const LiveLogger& logger) {
        return LocalTime::format(logger.lastRecord()->time, LocalTime::Style::dateTimeMillis,
                                 *LocalTime::zone("Asia/Taipei"));
    };
    LiveLogger together(0.5, 0.25, "Asia/Taipei");
    together.start(base);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const double t = base + 0.5 * static_cast<double>(k) + cases[k].past;
        ASSERT_TRUE(together.ingest(reading(60, 0x18), MeterModel::zvr821, t));
        EXPECT_EQ(shown(together), cases[k].shown) << "in a segment";
        LiveLogger alone(0.5, 0.25, "Asia/Taipei");
        alone.start(t);
        ASSERT_TRUE(alone.ingest(reading(60, 0x18), MeterModel::zvr821, t));
        EXPECT_EQ(shown(alone), cases[k].shown) << "first of its segment";
    }
}

}}  // namespace ZVR_UNIT_ID
