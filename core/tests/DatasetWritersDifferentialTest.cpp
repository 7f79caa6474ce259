// The writers that put their bytes out in blocks as they make them, against
// the writers they replaced, kept as the reference: over the datasets of the
// fuzz corpus and generated records (absent levels, flags, marks, fixed and
// irregular intervals, zones east and west of UTC and across a change of
// offset, both sources, levels at the edges of their formats), every saved
// file and every CSV table is the same to the byte, or the same error, in
// blocks of several sizes down to a byte, so that every element meets a
// block's edge.
#include "core/files/CSVExporter.h"
#include "core/files/DatasetFile.h"

#include "TestPaths.h"
#include "core/files/Ed25519Signer.h"
#include "core/tests/PreviousWriters.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;

const Ed25519Signer signer{"uyh2-1305-p7", std::string(32, '\x5a')};
const Ed25519Signer unusable{"uyh2-1305-p7", std::string(5, '\x5a')};
const Ed25519Verifier nobody{};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes, or what was thrown.
template <class Write>
std::string outcome(Write write) {
    try {
        return write();
    } catch (const std::exception& error) {
        return std::string("thrown: ") + error.what();
    }
}

constexpr std::size_t blockSizes[] = {1, 7, 4096, std::size_t{1} << 20};

std::string savedInBlocks(const SoundDataset& dataset, const RVQSigner& with, std::size_t blockSize) {
    std::string bytes;
    StringSink sink(bytes);
    DatasetFile::write(dataset, with, sink, blockSize);
    return bytes;
}

std::string exportedInBlocks(const SoundDataset& dataset, const CSVExporter::Labels& labels, std::size_t blockSize) {
    std::string bytes;
    StringSink sink(bytes);
    CSVExporter::write(dataset, labels, sink, blockSize);
    return bytes;
}

// Levels of every kind the formats meet: tenths, ties that round to even,
// values on both sides of zero, far ends of the range, none.
std::optional<double> level(std::mt19937& random, std::size_t i) {
    static const double edges[] = {0.25,  0.75,   -0.25, 65.25, 0.05,   -0.05, -0.04,   0.0,
                                   -0.0,  1e14,   1e15,  -1e15, 1e15 + 0.5, 123456789.95, 1e300, -1e300,
                                   1.7976931348623157e308, 5e-324, 0x1p49 + 0.25, 99.95};
    if (i % 19 == 4) return std::nullopt;
    if (i % 7 == 3) return edges[random() % std::size(edges)];
    return static_cast<double>(static_cast<int>(random() % 1500) - 200) / 10.0 + (i % 5 == 1 ? 0.04 : 0);
}

struct Shape {
    const char* zone;
    const char* start;  // of the first record, as LocalTime::parse reads it
    std::optional<double> intervalSec;
    std::optional<double> logIntervalSec;
};

// Fixed, irregular and logged intervals in zones east and west of UTC, at
// a quarter hour, with a change of offset inside the record, and with an
// offset of seconds (local mean time).
const Shape shapes[] = {
    {"Asia/Taipei", "2026-03-14T09:30:00.250+08:00", std::nullopt, 1.0},
    {"America/New_York", "2026-03-08T01:59:20-05:00", 1.0, std::nullopt},
    {"Europe/Berlin", "2026-10-25T02:58:00.125+02:00", std::nullopt, std::nullopt},
    {"Asia/Kathmandu", "2026-12-31T23:59:58+05:45", 0.5, std::nullopt},
    {"GMT-0330", "2026-01-01T00:00:00-03:30", 2.0, std::nullopt},
    {"UTC", "1999-12-31T23:59:59.999Z", std::nullopt, 0.5},
    {"Europe/Amsterdam", "1901-06-01T12:00:00Z", 60.0, std::nullopt},
    {"Not/AZone", "2026-06-01T12:00:00Z", std::nullopt, std::nullopt},
};

SoundDataset generated(const Shape& shape, DatasetSource source, std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<SoundRecord> records;
    double t = LocalTime::parse(shape.start).value_or(0);
    for (std::size_t i = 0; i < count; ++i) {
        records.emplace_back(t, level(random, i), i % 11 == 4 || i % 23 == 6, i % 13 == 6);
        t += shape.intervalSec ? *shape.intervalSec : 0.98 + static_cast<double>(random() % 41) / 1000.0 +
                                                          (i == count / 2 ? 3600.25 : 0);
    }
    SoundDataset d(seed % 2 ? MeterModel::zvr821 : MeterModel::zvr820K, source, shape.zone, shape.intervalSec,
                   shape.logIntervalSec, seed % 3 ? FrequencyWeighting::a : FrequencyWeighting::c,
                   seed % 2 ? TimeWeighting::fast : TimeWeighting::slow,
                   seed % 4 ? std::optional<LevelRange>(allLevelRanges[seed % 4]) : std::nullopt, std::move(records),
                   seed % 2 ? "Site \"A\"/B, \xE5\x8C\x97" : "", seed % 3 ? "a note\nof two lines\t" : "");
    if (seed % 2) {
        d.annotations.push_back(ChartAnnotation("id-1", ChartAnnotation::Kind::text, 1, 60, 1, 60, 0xFF0000, 14,
                                                std::string("peak, \"loud\""), ChartAxis::left, 1.0));
        d.annotations.push_back(ChartAnnotation("id-2", ChartAnnotation::Kind::box, 2, 50, 9.5, 70, 0x00FF00, 2));
    }
    return d;
}

std::vector<SoundDataset> datasets() {
    std::vector<SoundDataset> all;
    for (const char* folder : {"dataset-file", "dataset-file-untrusted", "signed-json"})
        for (const auto& entry : fs::directory_iterator(fs::path(ZVR_TEST_DATA_DIR) / "../../../fuzz/corpus" / folder)) {
            try {
                all.push_back(DatasetFile::load(readFile(entry.path()), nobody).dataset);
            } catch (const DatasetFile::FileError&) {
            }
        }
    all.push_back(DatasetFile::load(readFile(fs::path(ZVR_TEST_DATA_DIR) / "live.rvq"), nobody).dataset);
    unsigned seed = 1;
    for (const Shape& shape : shapes)
        for (DatasetSource source : {DatasetSource::live, DatasetSource::deviceMemory})
            for (std::size_t count : {1u, 2u, 300u}) all.push_back(generated(shape, source, count, seed++));
    all.push_back(generated(shapes[0], DatasetSource::live, 40'000, 99));

    // Records the file cannot carry: none, an infinite or absent level, a
    // time out of order or out of range, a bad interval.
    SoundDataset empty = generated(shapes[1], DatasetSource::deviceMemory, 0, 3);
    all.push_back(empty);
    SoundDataset infinite = generated(shapes[0], DatasetSource::live, 50, 5);
    infinite.records.edit()[30].value = std::numeric_limits<double>::infinity();
    all.push_back(infinite);
    SoundDataset notANumber = infinite;
    notANumber.records.edit()[30].value = std::nan("");
    all.push_back(notANumber);
    SoundDataset backwards = generated(shapes[2], DatasetSource::live, 50, 7);
    backwards.records.edit()[20].time -= 100;
    all.push_back(backwards);
    SoundDataset tooLate = generated(shapes[3], DatasetSource::deviceMemory, 50, 9);
    tooLate.intervalSec = 1e12;
    all.push_back(tooLate);
    SoundDataset badLog = generated(shapes[0], DatasetSource::live, 50, 11);
    badLog.logIntervalSec = -1;
    all.push_back(badLog);
    return all;
}

TEST(DatasetWritersDifferential, EverySavedFileAndTableIsTheBytesOfThePreviousWriters) {
    const std::vector<SoundDataset> all = datasets();
    const CSVExporter::Labels labels[] = {{"Time", "Level", "Flag"}, {"Zeit, lokal", "Pegel \"L\"", "Mar\nke"}};
    std::size_t cases = 0, differences = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const SoundDataset& dataset = all[k];
        for (const RVQSigner* with : {static_cast<const RVQSigner*>(&signer), static_cast<const RVQSigner*>(&unusable)}) {
            const std::string expected = outcome([&] { return PreviousWriters::encode(dataset, *with); });
            ++cases;
            if (outcome([&] { return DatasetFile::encode(dataset, *with); }) != expected) {
                ++differences;
                ADD_FAILURE() << "dataset " << k << ": saved bytes differ";
            }
            for (std::size_t blockSize : blockSizes) {
                if (blockSize == 1 && dataset.records.size() > 1000) continue;
                ++cases;
                if (outcome([&] { return savedInBlocks(dataset, *with, blockSize); }) != expected) {
                    ++differences;
                    ADD_FAILURE() << "dataset " << k << ", blocks of " << blockSize << ": saved bytes differ";
                }
            }
        }
        for (const CSVExporter::Labels& names : labels) {
            const std::string expected = PreviousWriters::exportCSV(dataset, names);
            ++cases;
            if (CSVExporter::export_(dataset, names) != expected) {
                ++differences;
                ADD_FAILURE() << "dataset " << k << ": CSV bytes differ";
            }
            for (std::size_t blockSize : blockSizes) {
                ++cases;
                if (exportedInBlocks(dataset, names, blockSize) != expected) {
                    ++differences;
                    ADD_FAILURE() << "dataset " << k << ", blocks of " << blockSize << ": CSV bytes differ";
                }
            }
        }
    }
    std::printf("[ writers ] %zu datasets, %zu cases, %zu differences\n", all.size(), cases, differences);
    EXPECT_GT(all.size(), 50u);
}

}}  // namespace ZVR_UNIT_ID
