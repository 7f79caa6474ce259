/*
 * Tests the signed dataset file: encoding a SoundDataset to signed JSON bytes, loading it back
 * through a verifier, and the FileError reasons and details for each kind of bad input. The
 * fixture holds one signer and a verifier that knows that signer's key id, so anything encoded
 * here loads as valid unless the bytes are changed afterwards. signedWith re-signs a changed JSON
 * tree, so a load error it provokes comes from the body and not from the signature. Load results
 * are checked by comparing against a full JSON tree of the same text, including the rule that the
 * last of duplicate keys wins. SavedAgain checks that a save of an opened file repeats its bytes
 * across zones and instants far from 1970.
 */
#include "common/AtomicFile.h"
#include "common/tests/AtomicFileTestSupport.h"
#include "common/tests/SanitizedBuild.h"
#include "core/files/Base64.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/KeySettings.h"
#include "core/files/PrettyJSON.h"
#include "localtime/LocalTime.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <random>

namespace DatasetFile {
// Lets gtest print a FileError by its description when an EXPECT_EQ on two errors fails, instead
// of a raw byte dump.
void PrintTo(const FileError& error, std::ostream* out) { *out << error.description(); }
}  // namespace DatasetFile

namespace { namespace ZVR_UNIT_ID {

using Reason = DatasetFile::FileError::Reason;
using Verification = SignedJSON::Verification;
using nlohmann::json;

// Dereferences the parse result unchecked, so callers pass only text that LocalTime::parse
// accepts.
double instant(const char* iso) { return *LocalTime::parse(iso); }

class DatasetFileTest : public ::testing::Test {
protected:
    // A fixed 32-byte seed gives the same key pair on every run, and Ed25519 signing is
    // deterministic, so encoded bytes can be compared with a stored file.
    Ed25519Signer signer{"uyh2-1305-p7", std::string(32, '\x5a')};
    // Maps the signer's key id to its public key; tests that want a failed verification build
    // other verifiers instead.
    Ed25519Verifier verifier{{{"uyh2-1305-p7", signer.publicKey()}}};

    // Covers the writer's rounding and escaping in one dataset: a level with a hundredth, a record
    // with no level, two flagged records, a time with sub-millisecond digits, a title with a
    // slash, a note with quotes and a newline, and one annotation.
    static SoundDataset liveDataset() {
        double t0 = instant("2026-03-14T09:30:00.250+08:00");
        SoundDataset d(MeterModel::zvr821, DatasetSource::live, "Asia/Taipei", std::nullopt, 1.0,
                       FrequencyWeighting::a, TimeWeighting::fast, LevelRange::med,
                       {SoundRecord(t0, 65.26), SoundRecord(t0 + 1.0004), SoundRecord(t0 + 2.5, 130.04, true),
                        SoundRecord(t0 + 3, 29.96, false, true)},
                       "Site A/B", "note \"quoted\"\nsecond line");
        d.annotations.push_back(ChartAnnotation("id-1", ChartAnnotation::Kind::text, 1, 60, 1, 60, 0xFF0000, 14,
                                                std::string("peak"), ChartAxis::left, 1.0));
        return d;
    }

    // Five records exactly 2 s apart with levels 50.0 to 50.4 and a fixed interval of 2.0, so the
    // file stores intervalSec and not a "t" array; it sets no log interval, range, title or note.
    static SoundDataset memoryDataset() {
        double t0 = instant("2026-03-14T09:30:00+08:00");
        std::vector<SoundRecord> records;
        for (int i = 0; i < 5; ++i) records.emplace_back(t0 + 2.0 * i, 50.0 + i / 10.0);
        return SoundDataset(MeterModel::zvr820K, DatasetSource::deviceMemory, "Asia/Taipei", 2.0, std::nullopt,
                            FrequencyWeighting::c, TimeWeighting::slow, std::nullopt, std::move(records), "", "");
    }

    // The body of a file as the writer would make it, changed, then signed.
    std::string signedWith(const std::function<void(json&)>& change, const SoundDataset& d = memoryDataset()) {
        // Starts from the writer's own bytes so every other member keeps the form the writer gives
        // it.
        std::string bytes = DatasetFile::encode(d, signer);
        json root = json::parse(bytes);
        // The old signature is removed before the change, so the re-signed text carries exactly
        // one signature member.
        root.erase("signature");
        change(root);
        // Re-signs the changed text with the same signer, so a load that fails must fail on the
        // body and never on the signature.
        return *SignedJSON::sign(PrettyJSON::write(root), signer, " : ");
    }

    // Returns the FileError that load throws; a load that succeeds is recorded as a test failure
    // and yields an arbitrary unsigned_ error so that the caller's comparison also fails.
    DatasetFile::FileError loadError(const std::string& bytes) {
        try {
            DatasetFile::load(bytes, verifier);
        } catch (const DatasetFile::FileError& error) {
            return error;
        }
        ADD_FAILURE() << "loaded: " << bytes;
        return {Reason::unsigned_, ""};
    }
};

TEST_F(DatasetFileTest, GoldenFileBytes) {
    std::string bytes = DatasetFile::encode(liveDataset(), signer);
    // The stored file must equal the fresh encoding byte for byte, so any change to number
    // formatting, member order or spacing shows up here.
    std::string golden = readWholeFile(std::filesystem::path(ZVR_TEST_DATA_DIR) / "live.rvq");
    EXPECT_EQ(bytes, golden);
    DatasetFile::Loaded loaded = DatasetFile::load(golden, verifier);
    EXPECT_EQ(loaded.verification, Verification::valid);

    std::string forged = golden;
    // 65.26 is written rounded to a tenth as 65.3; the character three past the match is the '3',
    // and changing it to '4' alters one signed byte.
    forged[forged.find("65.3") + 3] = '4';
    // The changed file still loads, and the verification result reports the mismatch instead of
    // throwing.
    EXPECT_EQ(DatasetFile::load(forged, verifier).verification, Verification::failed);
}

TEST_F(DatasetFileTest, SaveThenLoadGivesTheSameDataset) {
    SoundDataset live = liveDataset();
    DatasetFile::Loaded loaded = DatasetFile::load(DatasetFile::encode(live, signer), verifier);
    EXPECT_EQ(loaded.verification, Verification::valid);
    SoundDataset expected = live;
    // The expected dataset applies the file's rounding: 65.26 becomes 65.3, 130.04 becomes 130.0
    // and 29.96 becomes 30.0.
    expected.records.edit()[0].value = 65.3;
    // 1.0004 s after the start is saved to the millisecond, so it reads back as 1.0 s after the
    // start.
    expected.records.edit()[1].time = live.records.edit()[0].time + 1.0;  // to the millisecond after the start
    expected.records.edit()[2].value = 130.0;
    expected.records.edit()[3].value = 30.0;
    ASSERT_EQ(loaded.dataset.records.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Times are compared with a tolerance, then copied over so the whole-dataset equality
        // below is not broken by floating-point noise in time values that were reparsed.
        EXPECT_NEAR(loaded.dataset.records[i].time, expected.records[i].time, 1e-6) << i;
        loaded.dataset.records.edit()[i].time = expected.records.edit()[i].time;
    }
    EXPECT_EQ(loaded.dataset, expected);

    SoundDataset memory = memoryDataset();
    // With a fixed interval the log interval is not written, so the loaded dataset matches only
    // after it is reset.
    memory.logIntervalSec = 5;  // not written with a fixed interval
    DatasetFile::Loaded fixed = DatasetFile::load(DatasetFile::encode(memory, signer), verifier);
    memory.logIntervalSec.reset();
    EXPECT_EQ(fixed.dataset, memory);
    EXPECT_EQ(fixed.verification, Verification::valid);
}

// Shifts all five records 0.6 s past the whole second; the fixed interval is counted from a start
// written to the second, so record 0 loads at t0 and record 4 at t0 + 4 × 2 = t0 + 8.
TEST_F(DatasetFileTest, FixedIntervalCountsFromTheStartToTheSecond) {
    SoundDataset memory = memoryDataset();
    for (SoundRecord& r : memory.records.edit()) r.time += 0.6;
    SoundDataset loaded = DatasetFile::load(DatasetFile::encode(memory, signer), verifier).dataset;
    EXPECT_EQ(loaded.records[0].time, memory.records[0].time - 0.6);
    EXPECT_EQ(loaded.records[4].time, memory.records[0].time - 0.6 + 8);
}

TEST_F(DatasetFileTest, NonPositiveIntervalIsWrittenAsTimes) {
    // Zero and negative intervals are not written as intervalSec; the five record times go into
    // "t" instead, and the loaded interval is empty.
    for (double interval : {0.0, -2.0}) {
        SoundDataset d = memoryDataset();
        d.intervalSec = interval;
        std::string bytes = DatasetFile::encode(d, signer);
        json root = json::parse(bytes);
        EXPECT_FALSE(root.contains("intervalSec"));
        EXPECT_EQ(root["t"].size(), 5u);
        EXPECT_EQ(DatasetFile::load(bytes, verifier).dataset.intervalSec, std::nullopt);
    }
}

TEST_F(DatasetFileTest, OptionalKeysAreLeftOut) {
    // memoryDataset sets none of these optional members, so none of their keys may appear in the
    // file; the fixed interval replaces "t".
    json root = json::parse(DatasetFile::encode(memoryDataset(), signer));
    for (const char* key : {"title", "note", "annotations", "over", "under", "range", "t", "logIntervalSec"})
        EXPECT_FALSE(root.contains(key)) << key;
    EXPECT_EQ(root["timeZone"], "Asia/Taipei");
    EXPECT_EQ(root["start"], "2026-03-14T09:30:00+08:00");
}

TEST_F(DatasetFileTest, EncodingRefusesWhatCouldNotOpenAgain) {
    // Each case breaks one liveDataset invariant; encode must refuse it with a FileError, so that
    // no file is written that load would reject.
    const std::pair<std::function<void(SoundDataset&)>, std::string> cases[] = {
        {[](SoundDataset& d) { d.records.edit().clear(); }, "no records"},
        {[](SoundDataset& d) { d.records.edit()[2].time = NAN; }, "record time"},
        {[](SoundDataset& d) { d.records.edit()[0].time = INFINITY; }, "record time"},
        {[](SoundDataset& d) { d.records.edit()[3].time = 1e15; }, "record time"},
        {[](SoundDataset& d) { d.records.edit()[0].time = instant("0000-06-01T00:00:00Z"); }, "record time"},
        {[](SoundDataset& d) { d.records.edit()[2].time -= 10; }, "t order"},
        {[](SoundDataset& d) { d.logIntervalSec = 0; }, "logIntervalSec"},
        {[](SoundDataset& d) { d.intervalSec = 1e12; }, "intervalSec"},
        {[](SoundDataset& d) { d.intervalSec = INFINITY; }, "intervalSec"},
    };
    for (const auto& [change, detail] : cases) {
        SoundDataset d = liveDataset();
        change(d);
        try {
            DatasetFile::encode(d, signer);
            ADD_FAILURE() << detail;
        } catch (const DatasetFile::FileError& e) {
            // Only an empty record list gets Reason::empty; every other refusal is
            // Reason::malformed, with the detail from the table.
            EXPECT_EQ(e, (DatasetFile::FileError{detail == "no records" ? Reason::empty : Reason::malformed, detail}));
        }
    }
}

TEST_F(DatasetFileTest, SignerAndWriterErrorsPassThrough) {
    // A signer with an empty seed throws its own SignError, which encode passes on without
    // wrapping it in a FileError.
    EXPECT_THROW(DatasetFile::encode(memoryDataset(), Ed25519Signer("k", "")), Ed25519Signer::SignError);
    SoundDataset d = memoryDataset();
    d.records.edit()[1].value = NAN;
    // A NaN level reaches the JSON writer, whose WriteError likewise passes through unwrapped.
    EXPECT_THROW(DatasetFile::encode(d, signer), PrettyJSON::WriteError);
}

TEST_F(DatasetFileTest, ValuesCoarserThanATenthAreSavedAsTheyAreAndOpenAgain) {
    // Tenfold, the largest would overflow to infinity, which JSON cannot carry.
    const double values[] = {1.7976931348623157e308, -1.7976931348623157e308, 1.8e307, 1e300, 0x1p49 + 0.125};
    for (const double value : values) {
        SoundDataset d = memoryDataset();
        d.records.edit()[2].value = value;
        const DatasetFile::Loaded loaded = DatasetFile::load(DatasetFile::encode(d, signer), verifier);
        EXPECT_EQ(loaded.dataset.records[2].value, value) << value;
        EXPECT_EQ(loaded.verification, Verification::valid) << value;
    }
    // Below that the tenth is still rounded.
    SoundDataset d = memoryDataset();
    // At 2^48 doubles are 0.0625 apart, so the value is still rounded to a tenth and loads as the
    // double nearest 2^48 + 0.1.
    d.records.edit()[2].value = 0x1p48 + 0.0625;
    const DatasetFile::Loaded loaded = DatasetFile::load(DatasetFile::encode(d, signer), verifier);
    EXPECT_EQ(loaded.dataset.records[2].value, 0x1p48 + 0.1);
}

TEST_F(DatasetFileTest, EveryWriterErrorIsAStandardExceptionThatSaysItsReason) {
    SoundDataset notFinite = memoryDataset();
    notFinite.records.edit()[1].value = INFINITY;
    // The folder under the temp directory is expected not to exist, so both reading a key file and
    // writing atomically into it fail.
    const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "zvr8-no-such-folder" / "x";
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { DatasetFile::encode(notFinite, signer); }, "JSON writer: a number is not finite"},
        {[&] {
             SoundDataset none = memoryDataset();
             none.records.edit().clear();
             DatasetFile::encode(none, signer);
         },
         "empty: no records"},
        {[&] { DatasetFile::encode(memoryDataset(), Ed25519Signer("k", "")); }, "signing failed: "},
        {[&] { KeySettings::load(nowhere); }, "signing keys: no key file"},
        {[&] { AtomicFile::write(nowhere, "bytes"); }, ""},
    };
    for (const auto& [action, reasonStart] : cases) {
        try {
            action();
            ADD_FAILURE() << reasonStart << ": nothing thrown";
        } catch (const std::exception& error) {
            const std::string what = error.what();
            // Only the start of what() is fixed, so the text after the reason can change freely.
            EXPECT_EQ(what.substr(0, reasonStart.size()), reasonStart);
            EXPECT_FALSE(what.empty()) << reasonStart;
        } catch (...) {
            // Catches anything thrown that is not derived from std::exception, so such a case
            // fails with a named message instead of aborting the test.
            ADD_FAILURE() << reasonStart << ": not a standard exception";
        }
    }
}

TEST_F(DatasetFileTest, SignatureStates) {
    std::string bytes = DatasetFile::encode(memoryDataset(), signer);
    json root = json::parse(bytes);
    root.erase("signature");
    // With no signature member the file still loads, and verification reports missing instead of
    // failed.
    EXPECT_EQ(DatasetFile::load(PrettyJSON::write(root), verifier).verification, Verification::missing);

    std::string sig = json::parse(bytes)["signature"]["sig"].get<std::string>();
    // 64 bytes in base64 take ceil(64 / 3) = 22 groups of 4 characters, that is 88.
    ASSERT_EQ(sig.size(), 88u);  // a 64-byte signature in base64
    std::string badBase64 = bytes;
    // Replacing the first signature character with '*', which is not a base64 character, gives
    // badEncoding and not failed.
    badBase64.replace(badBase64.find(sig), 1, "*");
    EXPECT_EQ(DatasetFile::load(badBase64, verifier).verification, Verification::badEncoding);

    // A verifier that knows no keys, or does not know this key id, reports failed and not missing.
    EXPECT_EQ(DatasetFile::load(bytes, Ed25519Verifier{}).verification, Verification::failed);
    EXPECT_EQ(DatasetFile::load(bytes, Ed25519Verifier{{{"other", signer.publicKey()}}}).verification,
              Verification::failed);
    // Same key id but a different seed: the id is found, yet the key does not match, so the result
    // is again failed.
    Ed25519Signer otherSeed("uyh2-1305-p7", std::string(32, '\x01'));
    EXPECT_EQ(DatasetFile::load(DatasetFile::encode(memoryDataset(), otherSeed), verifier).verification,
              Verification::failed);
}

// A second "values" after the signature would win when the file is read,
// while the signature still covers the old values before it.
TEST_F(DatasetFileTest, MemberAfterTheSignatureDoesNotVerify) {
    std::string bytes = DatasetFile::encode(memoryDataset(), signer);
    // Drops the closing brace and newline, then appends a duplicate "values" member after the
    // signature, so the later array replaces the signed one.
    std::string tampered = bytes.substr(0, bytes.size() - 2) + ",\n  \"values\" : [\n    99,\n    99,\n    99,\n    99,\n    99\n  ]\n}\n";
    DatasetFile::Loaded loaded = DatasetFile::load(tampered, verifier);
    // The later values are the ones that load, and verification must still fail.
    EXPECT_EQ(loaded.dataset.records[0].value, 99);
    EXPECT_EQ(loaded.verification, Verification::failed);
}

TEST_F(DatasetFileTest, ASecondSignatureMemberDoesNotVerify) {
    std::string bytes = DatasetFile::encode(memoryDataset(), signer);
    // Drops the final characters so that a null "signature" member is appended inside the outer
    // object after the real one.
    std::string twice = bytes.substr(0, bytes.size() - 3) + ",\n  \"signature\" : null\n}\n";
    EXPECT_EQ(DatasetFile::load(twice, verifier).verification, Verification::failed);
}

TEST_F(DatasetFileTest, SavedFileCarriesOnlyTheKeyIdAndTheSignature) {
    std::string bytes = DatasetFile::encode(memoryDataset(), signer);
    json signature = json::parse(bytes)["signature"];
    // The signature object holds exactly alg, kid and sig, with no extra members.
    EXPECT_EQ(signature, (json{{"alg", "Ed25519"}, {"kid", "uyh2-1305-p7"},
                               {"sig", signature["sig"]}}));
    // Neither the seed nor the public key appears in the file in base64 form.
    EXPECT_EQ(bytes.find(Base64::encode(signer.seed())), std::string::npos);
    EXPECT_EQ(bytes.find(Base64::encode(signer.publicKey())), std::string::npos);
}

TEST_F(DatasetFileTest, EnvelopeAndVersionErrors) {
    // Text that does not parse, parses to something other than an object, has trailing characters,
    // or has a wrongly typed format or version all report notRVQ with the same detail; the other
    // cases separate a missing or wrong format, a missing or wrong product, and an unsupported or
    // missing version.
    const std::pair<std::string, DatasetFile::FileError> cases[] = {
        {"", {Reason::notRVQ, "not a JSON object"}},
        {"[1, 2]", {Reason::notRVQ, "not a JSON object"}},
        {"plain text", {Reason::notRVQ, "not a JSON object"}},
        {"{\"format\" : \"NOVARK-RVQ\"} trailing", {Reason::notRVQ, "not a JSON object"}},
        {"{\"values\" : [1, 2}", {Reason::notRVQ, "not a JSON object"}},
        {"{\"format\" : 7}", {Reason::notRVQ, "not a JSON object"}},
        {"{\"version\" : \"1\"}", {Reason::notRVQ, "not a JSON object"}},
        // Integers beyond the signed 64-bit range are no version, as a fraction is none.
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-8\", \"version\" : 1.5}",
         {Reason::notRVQ, "not a JSON object"}},
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-8\", \"version\" : 18446744073709551615}",
         {Reason::notRVQ, "not a JSON object"}},
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-8\", \"version\" : 9223372036854775808}",
         {Reason::notRVQ, "not a JSON object"}},
        {"{\"a\" : 1}", {Reason::notRVQ, "no format"}},
        {"{\"format\" : null, \"payload\" : {}}", {Reason::otherProduct, ""}},
        {"{\"format\" : \"OTHER\", \"product\" : \"ZVR-8\"}", {Reason::notRVQ, "OTHER"}},
        {"{\"format\" : \"NOVARK-RVQ\", \"model\" : \"ZVR-821\"}", {Reason::otherProduct, "ZVR-821"}},
        {"{\"format\" : \"NOVARK-RVQ\"}", {Reason::otherProduct, ""}},
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-9\"}", {Reason::otherProduct, "ZVR-9"}},
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-8\"}", {Reason::unsupportedVersion, "none"}},
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-8\", \"version\" : 2}", {Reason::unsupportedVersion, "2"}},
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-8\", \"version\" : 0}", {Reason::unsupportedVersion, "0"}},
    };
    for (const auto& [bytes, error] : cases) EXPECT_EQ(loadError(bytes), error) << bytes;
    // A payload that is a plain number yields a default Presence for payload.
    EXPECT_EQ(DatasetFile::checkEnvelope("{\"format\":\"NOVARK-RVQ\",\"product\":\"ZVR-8\",\"payload\":1}").payload,
              DatasetFile::Presence{});
    // description() joins the reason name and the detail with ": ".
    EXPECT_EQ(loadError("{\"a\" : 1}").description(), "notRVQ: no format");
}

// The JSON reader stops at a NUL byte as at the end of the text; what follows
// the object must still make the file no dataset file.
TEST_F(DatasetFileTest, BytesAfterTheObjectMakeItNoDatasetFile) {
    using namespace std::string_literals;
    // Each tail follows a validly signed file, so only the extra bytes can cause the rejection.
    const std::string bytes = DatasetFile::encode(memoryDataset(), signer);
    for (const std::string& tail : {"\0 anything"s, "\0"s, "\n\0\n"s, " x"s})
        EXPECT_EQ(loadError(bytes + tail), (DatasetFile::FileError{Reason::notRVQ, "not a JSON object"}));
    // A NUL right after the opening brace also makes the file no dataset file.
    EXPECT_EQ(loadError(bytes.substr(0, 1) + "\0"s + bytes.substr(1)).reason, Reason::notRVQ);
    // Trailing whitespace, carriage return included, is allowed and leaves the signature valid.
    EXPECT_EQ(DatasetFile::load(bytes + "\r\n\t "s, verifier).verification, Verification::valid);
}

TEST_F(DatasetFileTest, BodyErrorsNameTheirKey) {
    using Change = std::function<void(json&)>;
    // Each change is re-signed by signedWith, so the malformed detail comes only from body
    // validation.
    const std::pair<Change, std::string> cases[] = {
        {[](json& r) { r["model"] = "ZVR-999"; }, "model ZVR-999"},
        {[](json& r) { r["source"] = "Live"; }, "source Live"},
        {[](json& r) { r["start"] = "2026-03-14 09:30"; }, "start 2026-03-14 09:30"},
        {[](json& r) { r["weighting"] = "a"; }, "weighting a"},
        {[](json& r) { r["timeWeighting"] = "fast"; }, "timeWeighting fast"},
        {[](json& r) { r["range"] = "lo"; }, "range lo"},
        {[](json& r) { r["unit"] = "dBA"; }, "unit dBA != dBC"},
        {[](json& r) { r["t"] = json::array({0, 2, 4, 6, 8}); }, "intervalSec"},
        {[](json& r) { r["intervalSec"] = 0; }, "intervalSec"},
        {[](json& r) { r.erase("intervalSec"); }, "t count"},
        {[](json& r) {
             r.erase("intervalSec");
             r["t"] = json::array({0, 2});
         },
         "t count"},
        {[](json& r) { r["over"] = json::array({5}); }, "flag index 5"},
        {[](json& r) { r["under"] = json::array({-1}); }, "flag index -1"},
        {[](json& r) { r["logIntervalSec"] = 1; }, "logIntervalSec"},
        {[](json& r) {
             r.erase("intervalSec");
             r["t"] = json::array({0, 2, 4, 6, 8});
             r["logIntervalSec"] = -1;
         },
         "logIntervalSec"},
        {[](json& r) {
             r.erase("intervalSec");
             r["t"] = json::array({0, 2, 1, 6, 8});
         },
         "t order"},
        {[](json& r) { r["start"] = "0000-01-01T00:00:00Z"; }, "intervalSec"},
        {[](json& r) { r["intervalSec"] = 1e13; }, "intervalSec"},
        {[](json& r) {
             r.erase("intervalSec");
             r["t"] = json::array({0, 2, 4, 6, 4e11});
         },
         "record time"},
    };
    for (const auto& [change, detail] : cases)
        EXPECT_EQ(loadError(signedWith(change)), (DatasetFile::FileError{Reason::malformed, detail})) << detail;

    // These are JSON type errors; only the key in quotes at the start of the detail is fixed, not
    // the wording after it.
    const std::pair<Change, std::string> typeErrors[] = {
        {[](json& r) { r.erase("values"); }, "\"values\""},
        {[](json& r) { r["values"] = json::array({1, "x"}); }, "\"values\""},
        {[](json& r) { r["values"] = json::array({1, json::array({2})}); }, "\"values\""},
        {[](json& r) { r["values"] = "1, 2"; }, "\"values\""},
        {[](json& r) {
             r.erase("intervalSec");
             r["t"] = json::array({0, nullptr, 4, 6, 8});
         },
         "\"t\""},
        {[](json& r) { r["source"] = 1; }, "\"source\""},
        {[](json& r) { r["intervalSec"] = "2"; }, "\"intervalSec\""},
        {[](json& r) { r["over"] = json::array({1.5}); }, "\"over\""},
        {[](json& r) { r["over"] = json::array({18446744073709551615ull}); }, "\"over\""},
        {[](json& r) { r["under"] = json::array({9223372036854775808ull}); }, "\"under\""},
        {[](json& r) { r["annotations"] = json::array({json{{"kind", "line"}}}); }, "\"annotations\""},
    };
    std::string bytes = DatasetFile::encode(memoryDataset(), signer);
    // Replaces the real signature with an object that has only alg; the error detail begins with
    // the quoted key "signature".
    std::string incomplete = bytes.substr(0, *SignedJSON::signatureCut(bytes)) + ",\n  \"signature\" : {\"alg\" : \"Ed25519\"}\n}\n";
    EXPECT_EQ(loadError(incomplete).detail.rfind("\"signature\"", 0), 0u);
    for (const auto& [change, key] : typeErrors) {
        DatasetFile::FileError error = loadError(signedWith(change));
        EXPECT_EQ(error.reason, Reason::malformed) << key;
        EXPECT_EQ(error.detail.rfind(key, 0), 0u) << error.detail;
    }
}

// A reader that follows the last of duplicate keys must see the same
// records as a full JSON tree of the text would give.
TEST_F(DatasetFileTest, LastOfDuplicateKeysWins) {
    std::string bytes = DatasetFile::encode(memoryDataset(), signer);
    std::string twice = bytes;
    // The array inserted before the real one is the earlier duplicate, so the real values still
    // win, as the json::parse check above shows.
    twice.insert(twice.find("\"values\""), "\"values\" : [1, 2, 3, 4, 5],\n  ");
    ASSERT_EQ(json::parse(twice)["values"][0], 50.0);
    DatasetFile::Loaded loaded = DatasetFile::load(twice, verifier);
    EXPECT_EQ(loaded.dataset.records[0].value, 50.0);
    // The inserted text is not covered by the signature, so the file loads with its own values but
    // fails verification.
    EXPECT_EQ(loaded.verification, Verification::failed);

    std::string laterString = bytes;
    // The string form of "values" wins over the array, so loading reports that "values" is not an
    // array.
    laterString.insert(laterString.find("\"version\""), "\"values\" : \"none\",\n  ");
    EXPECT_EQ(loadError(laterString).detail, "\"values\": not an array");
}

// The times and the levels are read straight into the records, whichever
// comes first and whatever their lengths; what loads, and which error wins,
// is what a JSON tree of the text gives, where the last of duplicate keys
// replaces an earlier one whole.
TEST_F(DatasetFileTest, TimesAndLevelsInEitherOrderAndOfAnyLength) {
    json root = json::parse(DatasetFile::encode(memoryDataset(), signer));
    // Removing intervalSec and values leaves each case to supply the times and the levels.
    for (const char* key : {"signature", "intervalSec", "values"}) root.erase(key);
    const std::string body = PrettyJSON::write(root);
    const double start = instant("2026-03-14T09:30:00+08:00");
    struct Case {
        std::string members;
        std::vector<SoundRecord> records;  // at seconds after the start
        std::string error;
    };
    // A case with an empty error expects the listed records at seconds after the start; otherwise
    // load must throw malformed with exactly that detail.
    const Case cases[] = {
        {R"("values" : [50, null, 52], "t" : [0, 1.5, 3])", {{0, 50}, {1.5}, {3, 52}}, ""},
        {R"("values" : [50, 51], "t" : [0, 1, 2])", {}, "t count"},
        {R"("values" : [50, 51, 52], "t" : [0, 1])", {}, "t count"},
        {R"("t" : [0, 1, 2], "values" : [50, 51])", {}, "t count"},
        {R"("values" : [50, 51], "t" : [1, 0])", {}, "t order"},
        {R"("values" : [50, 51, 52], "t" : [0, null, 2])", {}, "\"t\": an element is not a number"},
        {R"("t" : [[0, 1], 2], "values" : [50, 51])", {}, "\"t\": an element is not a number"},
        {R"("t" : [0, 1, 2, 3, 4], "values" : [50, 51], "t" : [0, 1])", {{0, 50}, {1, 51}}, ""},
        {R"("t" : [0, 1], "values" : [50, 51], "t" : [0, 1, 2])", {}, "t count"},
        {R"("t" : [0, 1, 2], "values" : [50, 51, 52], "t" : [5, 6])", {}, "t count"},
        {R"("values" : [50, 51, 52, 53], "t" : [0, 1], "values" : [60, 61])", {{0, 60}, {1, 61}}, ""},
        {R"("values" : [50], "t" : [0, 1, 2], "values" : [60, 61, 62])", {{0, 60}, {1, 61}, {2, 62}}, ""},
        {R"("t" : [0, 1, 2], "values" : [50, 51, 52], "t" : null, "intervalSec" : 2)",
         {{0, 50}, {2, 51}, {4, 52}},
         ""},
        {R"("t" : [0, 1, 2], "values" : [50, 51, 52], "t" : "0, 1, 2")", {}, "\"t\": not an array"},
    };
    for (const Case& c : cases) {
        std::string text = body;
        // The members go right after the opening brace, so they precede the body's own keys; with
        // no signature the load still proceeds.
        text.insert(text.find('{') + 1, "\n  " + c.members + ",");
        if (!c.error.empty()) {
            EXPECT_EQ(loadError(text), (DatasetFile::FileError{Reason::malformed, c.error})) << c.members;
            continue;
        }
        std::vector<SoundRecord> expected = c.records;
        // Case times are offsets from the start, shifted here to absolute instants for comparison.
        for (SoundRecord& record : expected) record.time += start;
        EXPECT_EQ(DatasetFile::load(text, verifier).dataset.records, expected) << c.members;
    }
}

// The flag lists are read straight into index lists, as a JSON tree of the
// text reads them: integers only, even when written as a whole fraction,
// exact beyond a double's integers, and the last of duplicate keys whole.
TEST_F(DatasetFileTest, FlagListsReadAsATreeReadsThem) {
    struct Case {
        std::string members;
        std::vector<std::size_t> over, under;
        std::string error;
    };
    const Case cases[] = {
        {R"("over" : [4, 0.0, 4], "under" : [1e0])", {0, 4}, {1}, ""},
        {R"("over" : [1, 2], "under" : [3], "over" : [2])", {2}, {3}, ""},
        {R"("over" : [1], "over" : null, "under" : [])", {}, {}, ""},
        {R"("over" : [1], "over" : 1)", {}, {}, "\"over\": not an array"},
        {R"("under" : [0, null])", {}, {}, "\"under\": an element is not an integer"},
        {R"("under" : [[0], 1])", {}, {}, "\"under\": an element is not an integer"},
        {R"("under" : [{"a" : 1}])", {}, {}, "\"under\": an element is not an integer"},
        {R"("over" : [7], "under" : [true])", {}, {}, "\"under\": an element is not an integer"},
        {R"("over" : [1.5], "under" : "x")", {}, {}, "\"over\": an element is not an integer"},
        {R"("over" : [-1], "under" : [7])", {}, {}, "flag index -1"},
        {R"("under" : [9007199254740993])", {}, {}, "flag index 9007199254740993"},
        {R"("under" : [9223372036854775807])", {}, {}, "flag index 9223372036854775807"},
        {R"("over" : [1, 9223372036854775808])", {}, {}, "\"over\": an element is not an integer"},
    };
    for (const Case& c : cases) {
        std::string text = DatasetFile::encode(memoryDataset(), signer);
        // The members go before the writer's own keys, so a case that gives over or under is read
        // before any later copy of the same key.
        text.insert(text.find('{') + 1, "\n  " + c.members + ",");
        if (!c.error.empty()) {
            EXPECT_EQ(loadError(text), (DatasetFile::FileError{Reason::malformed, c.error})) << c.members;
            continue;
        }
        const std::vector<SoundRecord> records = DatasetFile::load(text, verifier).dataset.records;
        std::vector<std::size_t> over, under;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].over) over.push_back(i);
            if (records[i].under) under.push_back(i);
        }
        EXPECT_EQ(over, c.over) << c.members;
        EXPECT_EQ(under, c.under) << c.members;
    }
}

TEST_F(DatasetFileTest, ReadingIsLenientWhereTheFormatAllows) {
    std::string bytes = signedWith([](json& r) {
        r["unknown"] = "ignored";
        r["title"] = nullptr;
        // A repeated flag index and a null level are accepted, and a null title loads as an empty
        // string.
        r["over"] = json::array({1, 1});
        r["values"] = json::array({50, nullptr, 51, 52, 53});
    });
    DatasetFile::Loaded loaded = DatasetFile::load(bytes, verifier);
    EXPECT_EQ(loaded.verification, Verification::valid);
    EXPECT_TRUE(loaded.dataset.records[1].over);
    EXPECT_EQ(loaded.dataset.records[1].value, std::nullopt);
    EXPECT_EQ(loaded.dataset.title, "");

    std::string empty = signedWith([](json& r) {
        r.erase("intervalSec");
        // Empty "t" and "values" arrays load as a dataset with no records instead of throwing
        // Reason::empty.
        r["t"] = json::array();
        r["values"] = json::array();
    });
    EXPECT_TRUE(DatasetFile::load(empty, verifier).dataset.records.empty());
}

TEST_F(DatasetFileTest, ZoneFromTheStartText) {
    const std::pair<std::string, std::string> cases[] = {
        {"2026-03-14T09:30:00Z", "GMT"},
        {"2026-03-14T09:30:00+05:30", TimeZone::fixed(19800)->identifier()},
        {"2026-03-14T09:30:00-03:00", TimeZone::fixed(-10800)->identifier()},
        {"2026-03-14T09:30:00z", LocalTime::currentZone().identifier()},
        {"2026-03-14T09:30:00+0530", LocalTime::currentZone().identifier()},
    };
    for (const auto& [start, zone] : cases) {
        EXPECT_EQ(DatasetFile::zoneIdentifier(start), zone) << start;
        // A structured binding cannot be captured by clang 14.
        std::string bytes = signedWith([&start = start](json& r) {
            r.erase("timeZone");
            r["start"] = start;
        });
        EXPECT_EQ(DatasetFile::load(bytes, verifier).dataset.timeZoneIdentifier, zone) << start;
    }
    std::string unknown = signedWith([](json& r) { r["timeZone"] = "Nowhere/Atlantis"; });
    // An unknown zone name falls back to the +08:00 offset of the start, giving GMT+0800.
    EXPECT_EQ(DatasetFile::load(unknown, verifier).dataset.timeZoneIdentifier, "GMT+0800");
}

// Saving a file that was opened must give its bytes again, also where the
// zone's offset has seconds that the written offset drops, and where an
// instant lies so far from 1970 that its milliseconds sit near a double's
// last digit.
class SavedAgain : public DatasetFileTest {
protected:
    // Four records at 50 to 53 dB, either 2 s apart with a fixed interval or 1.237 s apart written
    // as times.
    static SoundDataset dataset(const std::string& zone, double first, bool fixed) {
        std::vector<SoundRecord> records;
        for (int i = 0; i < 4; ++i) records.emplace_back(first + (fixed ? 2.0 : 1.237) * i, 50.0 + i);
        return SoundDataset(MeterModel::zvr821, DatasetSource::live, zone, fixed ? std::optional(2.0) : std::nullopt,
                            std::nullopt, FrequencyWeighting::a, TimeWeighting::fast, std::nullopt,
                            std::move(records), "", "");
    }

    // The bytes of a save, of a save of what they open as, and of once more.
    void expectStable(const SoundDataset& d, const std::string& what) {
        // The first save may drop offset seconds or sub-millisecond digits, so only the second and
        // third saves must match.
        std::string first = DatasetFile::encode(d, signer);
        std::string second = DatasetFile::encode(DatasetFile::load(first, verifier).dataset, signer);
        std::string third = DatasetFile::encode(DatasetFile::load(second, verifier).dataset, signer);
        EXPECT_EQ(second, third) << what;
        // The records stay where they were: to the millisecond a time is saved to.
        double before = DatasetFile::load(first, verifier).dataset.records.front().time;
        double after = DatasetFile::load(second, verifier).dataset.records.front().time;
        // 0.0011 allows one millisecond of rounding plus floating-point slack between the first
        // and second loads.
        EXPECT_NEAR(after, before, 0.0011) << what;
    }
};

TEST_F(SavedAgain, GivesTheSameBytes) {
    struct Case {
        const char* zone;
        double first;  // seconds since 1970
    };
    const Case cases[] = {
        {"Asia/Taipei", instant("2026-03-14T09:30:00.250+08:00")},
        {"Europe/London", -62135596800.0 + 3600.0},  // year 1, local mean time -00:01:15
        {"Europe/London", -62135596800.0 + 3600.5},
        {"Europe/Amsterdam", instant("1920-06-01T12:00:00.125Z")},  // +01:19:32
        {"Africa/Monrovia", instant("1960-01-01T00:00:00Z")},       // -00:44:30
        {"Asia/Taipei", instant("7333-05-17T03:41:09.123+08:00")},
        {"UTC", instant("7333-01-01T00:00:00.001Z")},
        {"America/New_York", instant("9999-12-30T12:00:00.999Z")},
    };
    for (const Case& c : cases) {
        for (bool fixed : {false, true}) expectStable(dataset(c.zone, c.first, fixed), std::string(c.zone) + (fixed ? " fixed" : " times"));
    }
}

TEST_F(SavedAgain, GivesTheSameBytesOverARandomWalk) {
    const std::vector<std::string> zones = TimeZone::identifiers();
    // A fixed seed makes every run walk the same instants and zones.
    std::mt19937_64 random(20261216);
    // The range is kept two days inside the bounds of the representable years, so a zone offset
    // cannot push a time past them.
    std::uniform_real_distribution<double> instants(-62135596800.0 + 2 * 86400.0, 253402300799.0 - 2 * 86400.0);
    std::uniform_int_distribution<std::size_t> zone(0, zones.size() - 1);
    // SanitizedBuild::choose picks 120 or 30 steps.
    for (int step = 0; step < SanitizedBuild::choose(120, 30); ++step) {
        // Instants are rounded to the millisecond, the precision to which times are saved.
        double first = std::round(instants(random) * 1000) / 1000;
        const std::string& z = zones[zone(random)];
        // Odd steps use a fixed interval and even steps write times.
        bool fixed = step % 2 == 1;
        char what[96];
        // The label names the zone and instant so that a failing step can be reproduced.
        std::snprintf(what, sizeof what, "%s %.3f%s", z.c_str(), first, fixed ? " fixed" : "");
        expectStable(dataset(z, first, fixed), what);
    }
}

}}  // namespace ZVR_UNIT_ID
