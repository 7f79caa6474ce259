// The loader that reads a file block by block against the loader it
// replaced, kept as the reference: over the fuzz corpus, files the writer
// makes, and those files cut, with bytes flipped, with odd numbers in their
// arrays and with odd signatures, every outcome is the same to the bit: the
// error and its detail, or every value, time, flag and mark and the
// verification. Each file is read in blocks of several sizes, down to a
// byte, so that every element and the signature meet a block's edge.
#include "core/files/DatasetFile.h"

#include "TestPaths.h"
#include "common/tests/SanitizedBuild.h"
#include "core/files/Ed25519Signer.h"
#include "core/tests/LoadOutcome.h"
#include "core/tests/PreviousDatasetLoader.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;

const Ed25519Signer signer{"uyh2-1305-p7", std::string(32, '\x5a')};
const Ed25519Verifier trusted{{{"uyh2-1305-p7", signer.publicKey()}}};
const Ed25519Verifier nobody{};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

SoundDataset liveLog(std::size_t count) {
    std::mt19937 random(5);
    std::vector<SoundRecord> records;
    double t = LocalTime::parse("2026-03-14T09:30:00.250+08:00").value_or(0);
    for (std::size_t i = 0; i < count; ++i) {
        t += 0.98 + static_cast<double>(random() % 41) / 1000.0;
        std::optional<double> level;
        if (i % 17 != 3) level = static_cast<double>(350 + random() % 750) / 10.0;
        records.emplace_back(t, level, i % 11 == 4, i % 13 == 6);
    }
    SoundDataset d(MeterModel::zvr821, DatasetSource::live, "Asia/Taipei", std::nullopt, 1.0, FrequencyWeighting::a,
                   TimeWeighting::fast, LevelRange::med, std::move(records), "Site \"A\"/B", "a note\nof two lines");
    d.annotations.push_back(ChartAnnotation("id-1", ChartAnnotation::Kind::text, 1, 60, 1, 60, 0xFF0000, 14,
                                            std::string("peak"), ChartAxis::left, 1.0));
    d.annotations.push_back(ChartAnnotation("id-2", ChartAnnotation::Kind::box, 2, 50, 9.5, 70, 0x00FF00, 2));
    return d;
}

SoundDataset memoryGroup(std::size_t count) {
    std::vector<SoundRecord> records;
    const double t0 = LocalTime::parse("2026-03-14T09:30:00Z").value_or(0);
    for (std::size_t i = 0; i < count; ++i) records.emplace_back(t0 + 2.0 * static_cast<double>(i), 50.0 + static_cast<double>(i % 70) / 10.0);
    return SoundDataset(MeterModel::zvr820K, DatasetSource::deviceMemory, "UTC", 2.0, std::nullopt,
                        FrequencyWeighting::c, TimeWeighting::slow, std::nullopt, std::move(records), "", "");
}

// The element of a top-level array after the `k`-th newline inside it.
std::string replacedElement(const std::string& text, const std::string& key, std::size_t k,
                            const std::string& element) {
    std::size_t at = text.find("\"" + key + "\" : [");
    if (at == std::string::npos) return text;
    at = text.find('\n', at);
    for (std::size_t i = 0; i < k && at != std::string::npos; ++i) at = text.find('\n', at + 1);
    if (at == std::string::npos) return text;
    const std::size_t from = text.find_first_not_of(' ', at + 1);
    const std::size_t to = text.find_first_of(",\n", from);
    if (from == std::string::npos || to == std::string::npos || text[from] == ']') return text;
    return text.substr(0, from) + element + text.substr(to);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.rfind(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The signed part of a written file with a tail of its own.
std::string withTail(const std::string& text, const std::string& tail) {
    return text.substr(0, *SignedJSON::signatureCut(text)) + tail;
}

std::vector<std::string> cases() {
    std::vector<std::string> all;
    for (const char* folder : {"dataset-file", "dataset-file-untrusted", "signed-json"})
        for (const auto& entry : fs::directory_iterator(fs::path(ZVR_TEST_DATA_DIR) / "../../../fuzz/corpus" / folder))
            all.push_back(readFile(entry.path()));
    all.push_back(readFile(fs::path(ZVR_TEST_DATA_DIR) / "live.rvq"));

    const std::string live = DatasetFile::encode(liveLog(300), signer);
    const std::string memory = DatasetFile::encode(memoryGroup(200), signer);
    const std::string longLive = DatasetFile::encode(liveLog(20'000), signer);
    for (const std::string& file : {live, memory, longLive}) all.push_back(file);

    // Odd numbers and elements in every array.
    const std::string odd[] = {
        "1e400", "-1e400", "1e-400", "-1e-400", "-0", "-0.0", "0", "0.0", "0e0", "-0e-0", "4.9e-324", "5e-324",
        "2.2250738585072011e-308", "2.2250738585072014e-308", "1.7976931348623157e308", "1.7976931348623159e308",
        "9007199254740993", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "9223372036854775807", "9223372036854775808", "1E5", "1e+5", "1.5E-3", "01", "1.",
        ".5", "+1", "-", "1e", "1e+", "NaN", "Infinity", "null", "nul", "true", "\"5\"", "[1]", "{}", "3.0", "3.5",
        "1e19", "-3", "0.1000000000000000055511151231257827021181583404541015625",
        "0.1000000000000000055511151231257827021181583404541015624", "1" + std::string(400, '0'),
        "0." + std::string(800, '0') + "1", "123456789012345678901234567890e-10", std::string(70, '7') + ".5",
        "2.5 ", " 2.5", "2.5,", ",", "", "1 2", "1\t", "\r\n1", "1\x01", "65.3e-0001", "65.30000000000000001",
    };
    for (const std::string& element : odd) {
        for (const char* key : {"t", "values", "over", "under"}) {
            all.push_back(replacedElement(live, key, 0, element));
            all.push_back(replacedElement(live, key, 7, element));
        }
        all.push_back(replacedElement(memory, "values", 199, element));
    }
    // Odd ends of arrays and odd keys.
    all.push_back(replaced(live, "\n  ],\n  \"version\"", ",\n  ],\n  \"version\""));
    all.push_back(replaced(live, "\"values\" : [\n", "\"values\" : [,\n"));
    all.push_back(replaced(live, "\"values\" : [\n", "\"values\" : [\n ]\n,\"values\" : [\n"));
    all.push_back(replaced(live, "\"t\" : [\n", "\"values\" : [1,2,3],\n  \"t\" : [\n"));
    all.push_back(replaced(live, "\"version\" : 1", "\"version\" : 1, \"values\" : null"));
    all.push_back(replaced(live, "\"version\" : 1", "\"version\" : 1, \"t\" : [1, 2]"));
    all.push_back(replaced(live, "\"version\" : 1", "\"version\" : 1, \"over\" : [1, 1, 2]"));
    all.push_back(replaced(live, "\"version\" : 1", "\"version\" : 1, \"under\" : [[1], 2]"));
    all.push_back(replaced(live, "\"version\" : 1", "\"version\" : 1, \"over\" : 5"));
    all.push_back(replaced(memory, "\"values\" : [", "\"values\" : [[1, 2], {\"a\" : [3]},"));

    // Odd signatures.
    const std::string sig = "\"sig\" : \"";
    all.push_back(withTail(live, "\n}\n"));
    all.push_back(withTail(live, ",\n  \"signature\" : null\n}\n"));
    all.push_back(withTail(live, ",\n  \"signature\" : 5\n}\n"));
    all.push_back(replaced(live, "\"Ed25519\"", "\"ed25519\""));
    all.push_back(replaced(live, sig, sig + "*"));
    all.push_back(replaced(live, "\"uyh2-1305-p7\"", "\"someone\""));
    all.push_back(replaced(live, "\n  }\n}\n", "\n  },\n  \"extra\" : 1\n}\n"));
    all.push_back(replaced(live, "\n  }\n}\n", "\n  }\n}\n   \t\r\n"));
    all.push_back(replaced(live, "\n  }\n}\n", "\n  }\n}\nx"));
    all.push_back(replaced(live, "\n  }\n}\n", "\n  },\n  \"signature\" : null\n}\n"));
    all.push_back(replaced(live, "{\n", "{\n  \"signature\" : {\"alg\" : \"Ed25519\", \"kid\" : \"k\", \"sig\" : \"\"},\n"));
    all.push_back(replaced(longLive, "\n  }\n}\n", "\n  },\n  \"note2\" : \"" + std::string(70'000, 'n') + "\"\n}\n"));
    all.push_back(replaced(longLive, ",\n  \"signature\"", "," + std::string(70'000, ' ') + "\"signature\""));
    all.push_back(replaced(longLive, "\"title\" : \"", "\"title\" : \"\\\"signature\\\" \"signature\" "));
    all.push_back(withTail(longLive, "\n}\n"));

    // Long enough to be hashed beside the parse: whole, with one digit
    // changed far from either end, and cut short.
    const std::string hashedAlongside = DatasetFile::encode(liveLog(200'000), signer);
    all.push_back(hashedAlongside);
    std::string changed = hashedAlongside;
    const std::size_t digit = changed.find_first_of("123456789", changed.size() / 2);
    changed[digit] = changed[digit] == '1' ? '2' : '1';
    all.push_back(changed);
    all.push_back(hashedAlongside.substr(0, hashedAlongside.size() - 100));

    // Cut short everywhere in the signature and now and then before it, and
    // bytes flipped, NUL among them.
    for (const std::string* file : {&live, &memory}) {
        for (std::size_t n = 0; n < file->size(); n += n + 400 < file->size() ? 97 : 1) all.push_back(file->substr(0, n));
        std::mt19937 random(7);
        for (int k = 0; k < 400; ++k) {
            std::string flipped = *file;
            const std::size_t at = random() % flipped.size();
            flipped[at] = k % 10 == 0 ? '\0' : static_cast<char>(flipped[at] ^ (1 << (random() % 8)));
            all.push_back(std::move(flipped));
        }
    }
    return all;
}

// The files in shares of every fourth, each share a test of its own: under
// the sanitizers the whole set took up to 109 s on two cores, near the
// 120 s a test may take, and shares run side by side.
constexpr std::size_t shares = 4;
class DatasetFileDifferential : public testing::TestWithParam<std::size_t> {};

TEST_P(DatasetFileDifferential, EveryFileLoadsAsThePreviousLoaderLoadedIt) {
    const std::vector<std::string> files = cases();
    // Under the sanitizers, blocks of 64 bytes, whose edges the elements
    // straddle, and of the default size, with the trusted key alone.
    const std::vector<std::size_t> blocks = SanitizedBuild::choose<std::vector<std::size_t>>(
        {1, 7, 64, 4096, std::size_t{1} << 20}, {64, std::size_t{1} << 20});
    const std::vector<const Ed25519Verifier*> verifiers =
        SanitizedBuild::choose<std::vector<const Ed25519Verifier*>>({&trusted, &nobody}, {&trusted});
    std::size_t comparisons = 0, differences = 0;
    for (std::size_t k = GetParam(); k < files.size(); k += shares) {
        const std::string& file = files[k];
        for (const Ed25519Verifier* verifier : verifiers) {
            const std::string expected = LoadOutcome::text([&] { return PreviousDatasetLoader::load(file, *verifier); });
            const bool small = file.size() < 60'000;
            for (const std::size_t block : blocks) {
                if (!small && block < 64) continue;
                ByteView source(file);
                const std::string actual = LoadOutcome::text([&] { return DatasetFile::load(source, *verifier, block); });
                ++comparisons;
                if (actual != expected) {
                    ++differences;
                    ADD_FAILURE() << "case " << k << " in blocks of " << block << ":\n"
                                  << actual.substr(0, 300) << "\nbut before:\n"
                                  << expected.substr(0, 300);
                }
            }
            ++comparisons;
            if (LoadOutcome::text([&] { return DatasetFile::load(file, *verifier); }) != expected) ++differences;
        }
    }
    std::printf("share %zu of %zu files: %zu comparisons, %zu differences\n", GetParam(), files.size(), comparisons,
                differences);
    EXPECT_EQ(differences, 0u);
    EXPECT_GT(files.size(), 2000u);
}

INSTANTIATE_TEST_SUITE_P(Shares, DatasetFileDifferential, testing::Range<std::size_t>(0, shares));

}}  // namespace ZVR_UNIT_ID
