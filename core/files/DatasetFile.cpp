/*
 * Writes a sound dataset as a signed JSON document and reads one back. On writing, the records are
 * checked first. A tree of the small members and streamed writers for the long per-record arrays
 * then go into a SignedPart, which the signer reads as its message. That part is made into the
 * sink on its first pass and read back on later ones, and a signature member closes the object. On
 * loading, the source is read once through DatasetFileReader while a TextCheck hashes it for the
 * signature check. The envelope and body are then checked into a SoundDataset, and every refusal
 * throws a FileError.
 */
#include "core/files/DatasetFile.h"

#include "core/files/BackgroundTextSink.h"
#include "core/files/DatasetFileReader.h"
#include "core/files/PrettyJSON.h"
#include "core/records/MillisecondTimes.h"
#include "localtime/LocalTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

using nlohmann::json;
using DatasetFileReader::asInteger;
using DatasetFileReader::Series;

namespace {

using Reason = DatasetFile::FileError::Reason;

// Every refusal leaves by exception, so code past a check may take its value as valid.
[[noreturn]] void fail(Reason reason, std::string detail) { throw DatasetFile::FileError{reason, std::move(detail)}; }
[[noreturn]] void malformed(std::string detail) { fail(Reason::malformed, std::move(detail)); }

// A member that is there and not null.
const json* member(const json& object, const char* key) {
    auto found = object.find(key);
    // A null member counts as absent, so optional members may be written as null.
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

std::string quotedKey(const char* key) { return std::string("\"") + key + "\""; }

// A missing and a null member both report "missing": {"model": null} gives "\"model\": missing".
const json& required(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value) malformed(quotedKey(key) + ": missing");
    return *value;
}

std::string stringOf(const json& value, const char* key) {
    if (!value.is_string()) malformed(quotedKey(key) + ": not a string");
    return value.get<std::string>();
}

// Any JSON number, integer or not, is taken as a double.
double numberOf(const json& value, const char* key) {
    if (!value.is_number()) malformed(quotedKey(key) + ": not a number");
    return value.get<double>();
}

std::optional<std::string> optionalString(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value) return std::nullopt;
    return stringOf(*value, key);
}

std::optional<double> optionalNumber(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value) return std::nullopt;
    return numberOf(*value, key);
}

// Null or absent gives nullptr, while any other kind than an array is malformed.
const json* optionalArray(const json& object, const char* key) {
    const json* value = member(object, key);
    if (value && !value->is_array()) malformed(quotedKey(key) + ": not an array");
    return value;
}

// The body as written and read; format, product and version were read with
// the envelope.
struct Document {
    std::string model;
    std::string source;
    std::string start;
    std::optional<std::string> timeZone;
    std::optional<double> intervalSec;
    std::optional<std::size_t> tCount;  // the times read into the records
    std::optional<double> logIntervalSec;
    std::string weighting;
    std::string timeWeighting;
    std::optional<std::string> range;
    std::string unit;
    std::vector<SoundRecord> records;  // the levels, with "t"'s seconds after the start for times
    std::vector<std::int64_t> over;
    std::vector<std::int64_t> under;
    std::string title;
    std::string note;
    std::vector<ChartAnnotation> annotations;
};

// Whether the array was there; a member of another kind under its key is an
// error, one that is null is none.
bool givenAsArray(const Series& series, const json& root, const char* key) {
    // The reader sets present only for an array, so a non-null member under the key with present
    // false is some other kind.
    if (!series.present && member(root, key)) malformed(quotedKey(key) + ": not an array");
    return series.present;
}

// Moves the indexes out of the series, so each series serves one call.
std::vector<std::int64_t> flagIndexes(Series& list, const json& root, const char* key) {
    if (!givenAsArray(list, root, key)) return {};
    if (!list.wellTyped) malformed(quotedKey(key) + ": an element is not an integer");
    return std::move(list.indexes);
}

// Members are checked in a fixed order, so the first fault in that order names the error. The
// envelope members are left to envelopeOf.
Document decodeDocument(DatasetFileReader::Body& body) {
    const json& root = body.root;
    Document document;
    document.model = stringOf(required(root, "model"), "model");
    document.source = stringOf(required(root, "source"), "source");
    document.start = stringOf(required(root, "start"), "start");
    document.timeZone = optionalString(root, "timeZone");
    document.intervalSec = optionalNumber(root, "intervalSec");
    // "t" is optional here. Whether it must be there is settled in load, against "intervalSec".
    if (givenAsArray(body.t, root, "t")) {
        if (!body.t.wellTyped) malformed("\"t\": an element is not a number");
        document.tCount = body.t.count;
    }
    document.logIntervalSec = optionalNumber(root, "logIntervalSec");
    document.weighting = stringOf(required(root, "weighting"), "weighting");
    document.timeWeighting = stringOf(required(root, "timeWeighting"), "timeWeighting");
    document.range = optionalString(root, "range");
    document.unit = stringOf(required(root, "unit"), "unit");
    // "values" is the one required array, and its count sets how many records stay.
    if (!givenAsArray(body.values, root, "values")) malformed("\"values\": missing");
    if (!body.values.wellTyped) malformed("\"values\": an element is neither a number nor null");
    // A longer "t", or an earlier longer "values", leaves records past the
    // levels; the loader refuses a "t" of another count.
    document.records = std::move(body.records);
    // For example, with 5 times and 3 levels, records 3 and 4 are dropped.
    document.records.erase(document.records.begin() + static_cast<std::ptrdiff_t>(body.values.count),
                           document.records.end());
    document.over = flagIndexes(body.over, root, "over");
    document.under = flagIndexes(body.under, root, "under");
    document.title = optionalString(root, "title").value_or("");
    document.note = optionalString(root, "note").value_or("");
    if (const json* annotations = optionalArray(root, "annotations")) {
        for (const json& element : *annotations) {
            try {
                // The first bad annotation stops the load with its own description.
                document.annotations.push_back(ChartAnnotation::fromJSON(element));
            } catch (const ChartAnnotation::JSONError& error) {
                malformed("\"annotations\": " + error.description());
            }
        }
    }
    // Only the shape is checked here: an object with string "alg", "kid" and "sig". The verdict
    // itself comes from the TextCheck at the end of load.
    if (const json* signature = member(root, "signature")) {
        if (!signature->is_object()) malformed("\"signature\": not an object");
        for (const char* key : {"alg", "kid", "sig"}) {
            const json* field = member(*signature, key);
            if (!field || !field->is_string()) malformed("\"signature\": \"" + std::string(key) + "\" is not a string");
        }
    }
    return document;
}

// Reads the envelope leniently. Each of format, product, model and version may be absent, but one
// of the wrong kind reports notRVQ. For "payload", only its presence is kept.
DatasetFile::Envelope envelopeOf(const json& root) {
    auto notAnObject = [] { fail(Reason::notRVQ, "not a JSON object"); };
    if (!root.is_object()) notAnObject();
    DatasetFile::Envelope envelope;
    for (auto [key, slot] : {std::pair{"format", &envelope.format}, std::pair{"product", &envelope.product},
                             std::pair{"model", &envelope.model}}) {
        if (const json* value = member(root, key)) {
            if (!value->is_string()) notAnObject();
            *slot = value->get<std::string>();
        }
    }
    if (const json* version = member(root, "version")) {
        // A version that asInteger refuses also fails as notRVQ.
        envelope.version = asInteger(*version);
        if (!envelope.version) notAnObject();
    }
    if (member(root, "payload")) envelope.payload = DatasetFile::Presence{};
    return envelope;
}

void checkEnvelopeRules(const DatasetFile::Envelope& envelope) {
    // The order decides the reason. No format but a payload reads as another product's file. A
    // wrong format is notRVQ with that format as the detail. A missing product gives the model, if
    // any, as the detail.
    if (!envelope.format) {
        if (envelope.payload) fail(Reason::otherProduct, "");
        fail(Reason::notRVQ, "no format");
    }
    if (*envelope.format != DatasetFile::format) fail(Reason::notRVQ, *envelope.format);
    if (!envelope.product) fail(Reason::otherProduct, envelope.model.value_or(""));
    if (*envelope.product != DatasetFile::product) fail(Reason::otherProduct, *envelope.product);
}

// A time that the calendar, the date formats and the duration texts can
// all take: finite and within the years 0001 to 9999 where it is shown.
bool isRepresentable(double instant, const TimeZone& zone) {
    constexpr double earliest = -62135596800.0 - 86400.0;  // about 0001-01-01 UTC
    constexpr double latest = 253402300799.0 + 86400.0;    // about 9999-12-31 UTC
    // The day of margin on each side leaves room for a zone's offset, and the local year then
    // decides exactly.
    if (!std::isfinite(instant) || instant < earliest || instant > latest) return false;
    int year = LocalTime::civilTime(instant, zone).wallClock.year;
    return year >= 1 && year <= 9999;
}

TimeZone zoneOrCurrent(const std::string& identifier) {
    std::optional<TimeZone> zone = LocalTime::zone(identifier);
    // An unknown identifier falls back to the current zone instead of failing.
    return zone ? *zone : LocalTime::currentZone();
}

// roundedTo(61.25, 10) = round(612.5) / 10 = 61.3, as std::round takes halves away from zero.
double roundedTo(double value, double scale) { return std::round(value * scale) / scale; }

// Doubles from 2^49 up lie more than 0.1 dB apart, so such a value already
// has no finer digits to round away; scaling it by ten could overflow to
// infinity near the top of the range, which no file can carry.
double roundedToTenths(double value) {
    constexpr double coarserThanTenths = 0x1p49;
    if (std::abs(value) >= coarserThanTenths) return value;
    return roundedTo(value, 10);
}

// The signature check of a text as the reader goes through it: the text's
// end, read first, and the check it settles; the whole text kept only where
// the check needs it so. A long text is hashed on a thread of its own,
// beside its parse.
class TextCheck final : public TextSink {
public:
    // The end is read first, because the streamed check is set up from it and the file size. One
    // route is then fixed for every later read: keep the whole text, hash on a thread, or hash
    // inline.
    TextCheck(ByteSource& source, const Ed25519Verifier& verifier)
        : end_(readEnd(source)), verifier_(verifier), check_(end_, source.size(), verifier), signed_(check_) {
        if (check_.needsWholeText()) whole_.emplace().reserve(static_cast<std::size_t>(source.size()));
        else if (source.size() >= hashedAlongsideFrom) alongside_.emplace(signed_);
    }

    std::string_view end() const { return end_; }
    void read(std::string_view bytes, std::uint64_t at) override {
        if (whole_) whole_->append(bytes);
        else if (alongside_) alongside_->read(bytes, at);
        else check_.read(bytes, at);
    }
    // Called once the reader has passed every byte. With a thread, that thread's finish runs
    // before the check is settled.
    SignedJSON::Verification finish(std::size_t signatureMembers) {
        if (whole_) return SignedJSON::verifyReadObject(*whole_, verifier_, signatureMembers);
        if (alongside_) alongside_->finish();
        return check_.finish(signatureMembers);
    }

private:
    // Below this a thread costs more than it saves.
    static constexpr std::uint64_t hashedAlongsideFrom = std::uint64_t{4} << 20;

    // Forwards to the check by reference, so the thread feeds the very check that finish later
    // settles.
    class SignedPart final : public TextSink {
    public:
        explicit SignedPart(SignedJSON::StreamedCheck& check) : check_(check) {}
        void read(std::string_view bytes, std::uint64_t at) override { check_.read(bytes, at); }

    private:
        SignedJSON::StreamedCheck& check_;
    };

    // Reads up to endSize bytes from the end, and a shorter source is read whole. Short reads are
    // looped over, while a failed, empty or overlong read throws ReadFailure.
    static std::string readEnd(ByteSource& source) {
        const auto length = static_cast<std::size_t>(
            std::min<std::uint64_t>(source.size(), SignedJSON::StreamedCheck::endSize));
        std::string end(length, '\0');
        for (std::size_t done = 0; done < length;) {
            const std::optional<std::size_t> got =
                source.readAt(source.size() - length + done, end.data() + done, length - done);
            if (!got || *got == 0 || *got > length - done) throw DatasetFile::ReadFailure();
            done += *got;
        }
        return end;
    }

    // Members are built in this order: end_ comes before check_, which is made from it, and
    // signed_ comes after check_, to which it refers.
    std::string end_;
    const Ed25519Verifier& verifier_;
    SignedJSON::StreamedCheck check_;
    SignedPart signed_;
    std::optional<std::string> whole_;
    std::optional<BackgroundTextSink> alongside_;  // last: its thread reads the check
};

// The signed part of the file (all but its closing) as the signer reads
// it: made and written to the file as it passes the first time, and read
// back from the file after that, which costs less than making it again. The
// first hash of a long text runs on a thread of its own, beside the making.
class SignedPart final : public RepeatableMessage {
public:
    // start_ is where the text begins in the sink, so the offsets of readBack count from it. A
    // block size of zero is raised to one.
    SignedPart(const json& root, std::span<const PrettyJSON::StreamedMember> streamed, ByteSink& out,
               std::size_t blockSize)
        : root_(root),
          streamed_(streamed),
          out_(out),
          blockSize_(std::max<std::size_t>(blockSize, 1)),
          start_(out.writtenSize()) {}

    void passTo(TextSink& hash) override {
        // Only the first pass writes. Every later pass reads the text back from the file, giving
        // the hash offsets from zero each time.
        if (end_) return readBack(hash);
        ToFile toFile(out_, hash);
        PrettyJSON::BlockText text(toFile, blockSize_);
        PrettyJSON::writeOpenObject(root_, streamed_, text);
        text.finish();
        toFile.finish();
        // end_ marks the text as made and bounds what readBack reads.
        end_ = out_.writtenSize();
    }

    // Makes the text once if the signer did not read it (it signs a
    // message of its own).
    void writeIfUnread() {
        // After any pass the text is already in the file, and a second making would write it there
        // twice.
        if (end_) return;
        Unread unread;
        passTo(unread);
    }

private:
    class Unread final : public TextSink {
    public:
        void read(std::string_view, std::uint64_t) override {}
    };

    // Each block to the file, then to the hash: the first block at once,
    // the rest through a thread once the text proves longer than a block.
    class ToFile final : public TextSink {
    public:
        ToFile(ByteSink& out, TextSink& hash) : out_(out), hash_(hash) {}
        void read(std::string_view bytes, std::uint64_t at) override {
            out_.write(bytes);
            // At 0 comes the first block, hashed in place before any thread exists, so a text of
            // one block never starts one.
            if (at == 0) return hash_.read(bytes, at);
            if (!alongside_) alongside_.emplace(hash_);
            alongside_->read(bytes, at);
        }
        // Called when the text is done, so the thread has taken every block before the pass ends.
        void finish() {
            if (alongside_) alongside_->finish();
        }

    private:
        ByteSink& out_;
        TextSink& hash_;
        std::optional<BackgroundTextSink> alongside_;
    };

    void readBack(TextSink& hash) {
        // The buffer is at most one block and never longer than the text.
        std::string block(static_cast<std::size_t>(std::min<std::uint64_t>(blockSize_, *end_ - start_)), '\0');
        for (std::uint64_t at = start_; at < *end_;) {
            const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), *end_ - at));
            const std::optional<std::size_t> got = out_.readWritten(at, block.data(), wanted);
            // A failed, empty or overlong read throws ReadFailure rather than hash a different
            // text.
            if (!got || *got == 0 || *got > wanted) throw DatasetFile::ReadFailure();
            hash.read(std::string_view(block.data(), *got), at - start_);
            at += *got;
        }
    }

    const json& root_;
    std::span<const PrettyJSON::StreamedMember> streamed_;
    ByteSink& out_;
    std::size_t blockSize_;
    std::uint64_t start_;
    std::optional<std::uint64_t> end_;  // once written
};

}  // namespace

namespace DatasetFile {

void write(const SoundDataset& dataset, const RVQSigner& signer, ByteSink& out, std::size_t blockSize) {
    const std::vector<SoundRecord>& records = dataset.records;
    // An empty dataset is refused, as it has no first time to start from.
    if (records.empty()) fail(Reason::empty, "no records");
    TimeZone zone = zoneOrCurrent(dataset.timeZoneIdentifier);
    // A zero or negative interval counts as none, and the times then go into "t".
    bool fixedInterval = dataset.intervalSec && *dataset.intervalSec > 0;

    // What is saved must open again: the loader refuses times it could not
    // show, so they are refused here before anything is written.
    if (!isRepresentable(records.front().time, zone)) malformed("record time");
    std::string start = LocalTime::format(records.front().time,
                                          fixedInterval ? LocalTime::Style::iso8601 : LocalTime::Style::iso8601Millis, zone);
    // Offsets are measured from the start as the loader will parse it back, so both sides add them
    // to the same instant. If that text does not parse, the first record's time stands in.
    double reference = LocalTime::parse(start).value_or(records.front().time);

    json root = json::object();
    std::vector<PrettyJSON::StreamedMember> streamed;
    root["format"] = format;
    root["product"] = product;
    root["version"] = currentVersion;
    root["model"] = rawValue(dataset.model);
    root["source"] = rawValue(dataset.source);
    root["start"] = start;
    root["timeZone"] = zone.identifier();
    if (fixedInterval) {
        double interval = *dataset.intervalSec;
        // For example, 3 records from a reference of 1000 at 0.5 s end at 1001.
        double last = reference + static_cast<double>(records.size() - 1) * interval;
        if (!std::isfinite(interval) || !isRepresentable(last, zone)) malformed("intervalSec");
        root["intervalSec"] = interval;
    } else {
        // Checked in a pass of their own, as the writer meets them after
        // members whose own faults a bad time must come before.
        double previous = -INFINITY;
        // Offsets must be finite and must never fall, so the last one is the largest and bounds
        // the range check below.
        for (const SoundRecord& record : records) {
            double offset = MillisecondTimes::offset(record.time, reference);
            if (!std::isfinite(offset)) malformed("record time");
            if (offset < previous) malformed("t order");
            previous = offset;
        }
        if (!isRepresentable(reference + previous, zone)) malformed("record time");
        // The writers capture records by reference and run later, inside signer.sign, while this
        // call is still on the stack.
        streamed.push_back({"t", [&records, reference](PrettyJSON::BlockText& out) {
                                PrettyJSON::ArrayWriter offsets(out, 1);
                                for (const SoundRecord& record : records)
                                    offsets.number(MillisecondTimes::offset(record.time, reference));
                                offsets.close();
                            }});
        if (dataset.logIntervalSec) {
            if (!(*dataset.logIntervalSec > 0) || !std::isfinite(*dataset.logIntervalSec)) malformed("logIntervalSec");
            root["logIntervalSec"] = *dataset.logIntervalSec;
        }
    }
    root["weighting"] = ::rawValue(dataset.weighting);
    root["timeWeighting"] = ::rawValue(dataset.timeWeighting);
    // The range is saved as its label, which load matches back over allLevelRanges.
    if (dataset.range) root["range"] = label(*dataset.range);
    root["unit"] = dataset.unit();

    // The per-record arrays hold nearly all of a long file: they go straight
    // into the text instead of through a tree.
    streamed.push_back({"values", [&records](PrettyJSON::BlockText& out) {
                            PrettyJSON::ArrayWriter values(out, 1);
                            for (const SoundRecord& record : records) {
                                // Levels are kept to tenths, and a level that is absent goes in as
                                // null.
                                if (record.value) values.number(roundedToTenths(*record.value));
                                else values.null();
                            }
                            values.close();
                        }});
    // Counted first so that an empty flag array is left out of the file.
    std::size_t overCount = 0, underCount = 0;
    for (const SoundRecord& record : records) {
        overCount += record.over ? 1 : 0;
        underCount += record.under ? 1 : 0;
    }
    // A member pointer picks the flag, so one writer serves both "over" and "under". It lists the
    // indexes of flagged records: "over" on records 0 and 3 gives [0, 3].
    const auto flagIndexes = [&records](bool SoundRecord::*flag) {
        return [&records, flag](PrettyJSON::BlockText& out) {
            PrettyJSON::ArrayWriter indexes(out, 1);
            for (std::size_t i = 0; i < records.size(); ++i)
                if (records[i].*flag) indexes.integer(i);
            indexes.close();
        };
    };
    if (overCount > 0) streamed.push_back({"over", flagIndexes(&SoundRecord::over)});
    if (underCount > 0) streamed.push_back({"under", flagIndexes(&SoundRecord::under)});
    if (!dataset.title.empty()) root["title"] = dataset.title;
    if (!dataset.note.empty()) root["note"] = dataset.note;
    if (!dataset.annotations.empty()) {
        json annotations = json::array();
        for (const ChartAnnotation& annotation : dataset.annotations) annotations.push_back(annotation.toJSON());
        root["annotations"] = std::move(annotations);
    }

    // The signer gets the text as a message it may pass over more than once, and the first pass
    // writes it into out.
    SignedPart text(root, streamed, out, blockSize);
    const std::string signature = signer.sign(text);
    text.writeIfUnread();
    // The signature member closes the object that writeOpenObject left open.
    out.write(SignedJSON::signatureMember(signature, signer.kid(), " : "));
}

// Builds the whole file in memory through a StringSink, with write's default block size.
std::string encode(const SoundDataset& dataset, const RVQSigner& signer) {
    std::string bytes;
    StringSink sink(bytes);
    write(dataset, signer, sink);
    return bytes;
}

Envelope checkEnvelope(std::string_view bytes) {
    // Parses the whole text only for its envelope, with no signature check and no body checks.
    Envelope envelope = envelopeOf(DatasetFileReader::read(bytes).root);
    checkEnvelopeRules(envelope);
    return envelope;
}

Loaded load(std::string_view bytes, const Ed25519Verifier& verifier) {
    ByteView source(bytes);
    return load(source, verifier);
}

Loaded load(ByteSource& text, const Ed25519Verifier& verifier, std::size_t blockSize) {
    // One reading serves the envelope, the body and the signature check.
    TextCheck check(text, verifier);
    DatasetFileReader::Body body = DatasetFileReader::read(text, check.end(), check, blockSize);
    Envelope envelope = envelopeOf(body.root);
    checkEnvelopeRules(envelope);
    // The envelope rules come before the version, so a file of another product reports its product
    // rather than its version.
    if (!envelope.version) fail(Reason::unsupportedVersion, "none");
    if (*envelope.version != currentVersion) fail(Reason::unsupportedVersion, std::to_string(*envelope.version));

    Document document = decodeDocument(body);
    // Each enumerated text must name a known value, and the detail quotes the text that was found.
    std::optional<MeterModel> model = meterModelFromRaw(document.model);
    if (!model) malformed("model " + document.model);
    std::optional<DatasetSource> source = datasetSourceFromRaw(document.source);
    if (!source) malformed("source " + document.source);
    std::optional<double> start = LocalTime::parse(document.start);
    if (!start) malformed("start " + document.start);
    std::optional<FrequencyWeighting> weighting = frequencyWeightingFromRaw(document.weighting);
    if (!weighting) malformed("weighting " + document.weighting);
    std::optional<TimeWeighting> timeWeighting = timeWeightingFromRaw(document.timeWeighting);
    if (!timeWeighting) malformed("timeWeighting " + document.timeWeighting);
    std::optional<LevelRange> range;
    if (document.range) {
        // The range is matched by its label, the form in which write saves it.
        for (LevelRange candidate : allLevelRanges)
            if (label(candidate) == *document.range) {
                range = candidate;
                break;
            }
        if (!range) malformed("range " + *document.range);
    }
    std::string expectedUnit = ::unit(*weighting);
    // The unit must be the one the weighting gives, which is how write derives it.
    if (document.unit != expectedUnit) malformed("unit " + document.unit + " != " + expectedUnit);

    std::string zoneId;
    // A named zone that is known wins. Otherwise the zone comes from the start text's own suffix,
    // and failing that, the current zone.
    std::optional<TimeZone> named = document.timeZone ? LocalTime::zone(*document.timeZone) : std::nullopt;
    zoneId = named ? named->identifier() : zoneIdentifier(document.start);
    TimeZone zone = zoneOrCurrent(zoneId);

    std::vector<SoundRecord> records = std::move(document.records);
    const std::size_t n = records.size();
    // Without "intervalSec", each record's time held its "t" offset. There must be one offset per
    // level, never falling, and each becomes start + offset.
    if (!document.intervalSec) {
        if (!document.tCount || *document.tCount != n) malformed("t count");
        double previous = -INFINITY;
        for (SoundRecord& record : records) {
            double offset = record.time;
            if (!std::isfinite(offset)) malformed("record time");
            if (offset < previous) malformed("t order");
            previous = offset;
            record.time = *start + offset;
        }
    } else {
        double interval = *document.intervalSec;
        // An interval rules out "t", so having both is malformed. For example, a start of 1000 s,
        // an interval of 2 and 3 records give 1000, 1002 and 1004.
        if (!(interval > 0) || document.tCount) malformed("intervalSec");
        for (std::size_t i = 0; i < n; ++i) records[i].time = *start + static_cast<double>(i) * interval;
        if (n > 0 && !std::isfinite(records.back().time)) malformed("intervalSec");
    }
    // The times ascend, so the first and the last bound them all.
    if (n > 0 && (!isRepresentable(records.front().time, zone) || !isRepresentable(records.back().time, zone)))
        malformed(document.intervalSec ? "intervalSec" : "record time");

    // Every index is checked against the record count before any is used to flag a record.
    for (const std::vector<std::int64_t>* indexes : {&document.over, &document.under})
        for (std::int64_t index : *indexes)
            if (index < 0 || index >= static_cast<std::int64_t>(n)) malformed("flag index " + std::to_string(index));

    // "logIntervalSec" only goes with "t" times, and it must be positive and finite, as write
    // requires.
    if (document.logIntervalSec &&
        (document.intervalSec || !(*document.logIntervalSec > 0) || !std::isfinite(*document.logIntervalSec)))
        malformed("logIntervalSec");

    // An index may be listed twice; it flags its record all the same.
    for (std::int64_t index : document.over) records[static_cast<std::size_t>(index)].over = true;
    for (std::int64_t index : document.under) records[static_cast<std::size_t>(index)].under = true;
    SoundDataset dataset(*model, *source, zoneId, document.intervalSec, document.logIntervalSec, *weighting,
                         *timeWeighting, range, std::move(records), std::move(document.title),
                         std::move(document.note));
    dataset.annotations = std::move(document.annotations);
    // The signature verdict is returned beside the dataset, so a failed check does not stop the
    // load here.
    return Loaded{std::move(dataset), check.finish(body.signatureMembers)};
}

std::string zoneIdentifier(std::string_view startText) {
    // Takes the zone from the end of the start text. A trailing 'Z' gives GMT. A six-character
    // tail of sign, hours, colon and minutes gives a fixed zone: "+05:45" becomes 5 * 3600 + 45 *
    // 60 = 20700 seconds east. Anything else gives the current zone.
    if (!startText.empty() && startText.back() == 'Z') return "GMT";
    auto fixedZone = [&]() -> std::optional<TimeZone> {
        if (startText.size() < 6) return std::nullopt;
        std::string_view tail = startText.substr(startText.size() - 6);
        if (tail[0] != '+' && tail[0] != '-') return std::nullopt;
        std::vector<std::string_view> pieces;
        std::string_view rest = tail.substr(1);
        std::size_t from = 0;
        // Splits at colons and skips empty pieces, so "05:45" yields "05" and "45", and exactly
        // two pieces are required.
        while (from <= rest.size()) {
            std::size_t colon = rest.find(':', from);
            if (colon == std::string_view::npos) colon = rest.size();
            if (colon > from) pieces.push_back(rest.substr(from, colon - from));
            from = colon + 1;
        }
        if (pieces.size() != 2) return std::nullopt;
        int parts[2];
        for (int k = 0; k < 2; ++k) {
            // Each piece must parse whole as an int, or no fixed zone is made.
            auto [end, error] = std::from_chars(pieces[k].data(), pieces[k].data() + pieces[k].size(), parts[k]);
            if (error != std::errc() || end != pieces[k].data() + pieces[k].size()) return std::nullopt;
        }
        int offset = parts[0] * 3600 + parts[1] * 60;
        return TimeZone::fixed(tail[0] == '-' ? -offset : offset);
    };
    std::optional<TimeZone> zone = fixedZone();
    return zone ? zone->identifier() : LocalTime::currentZone().identifier();
}

}  // namespace DatasetFile
