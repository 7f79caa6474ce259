/*
 * Loads a signed dataset file from one pass over its bytes. load first builds a TextCheck, which
 * reads the text's end and then takes each block the streaming reader passes on, so one reading
 * serves both parse and signature. The reader yields a JSON tree with the "t", "values", "over"
 * and "under" arrays taken out as series. envelopeOf and checkEnvelopeRules check format and
 * product, load checks the version, and decodeDocument checks each body member's kind. load then
 * maps the raw strings to their types, gives each record its time from "t" or "intervalSec",
 * applies the flags and settles the signature check only after every format rule has passed.
 */
#include "core/files/DatasetFile.h"

#include "core/files/BackgroundTextSink.h"
#include "core/files/DatasetFileReader.h"
#include "core/files/DatasetFileRules.h"
#include "localtime/LocalTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading a dataset file: its envelope, its body and its signature check,
// from one pass over its bytes.

using nlohmann::json;
using DatasetFileReader::asInteger;
using DatasetFileReader::Series;
using namespace DatasetFileRules;

namespace {

// A member that is there and not null.
const json* member(const json& object, const char* key) {
    // Absent and JSON null are alike here, so "title": null reads as no title, and a null required
    // key as missing.
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

std::string quotedKey(const char* key) { return std::string("\"") + key + "\""; }

// A null counts as missing: "unit": null is refused as "\"unit\": missing", not as a non-string.
const json& required(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value) malformed(quotedKey(key) + ": missing");
    return *value;
}

std::string stringOf(const json& value, const char* key) {
    if (!value.is_string()) malformed(quotedKey(key) + ": not a string");
    return value.get<std::string>();
}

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
    // Either this or "t" gives the record times: load refuses a file with both, and one with
    // neither.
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
    // The reader takes an array under a series key out of the tree into its Series, so a non-null
    // value still found there under the key is one of another kind.
    if (!series.present && member(root, key)) malformed(quotedKey(key) + ": not an array");
    return series.present;
}

std::vector<std::int64_t> flagIndexes(Series& list, const json& root, const char* key) {
    if (!givenAsArray(list, root, key)) return {};
    if (!list.wellTyped) malformed(quotedKey(key) + ": an element is not an integer");
    return std::move(list.indexes);
}

// Checks the members in the order written here, so the first bad one names the error; scalars come
// from the tree, the four arrays from the series the reader filled.
Document decodeDocument(DatasetFileReader::Body& body) {
    const json& root = body.root;
    Document document;
    document.model = stringOf(required(root, "model"), "model");
    document.source = stringOf(required(root, "source"), "source");
    document.start = stringOf(required(root, "start"), "start");
    document.timeZone = optionalString(root, "timeZone");
    document.intervalSec = optionalNumber(root, "intervalSec");
    if (givenAsArray(body.t, root, "t")) {
        if (!body.t.wellTyped) malformed("\"t\": an element is not a number");
        document.tCount = body.t.count;
    }
    document.logIntervalSec = optionalNumber(root, "logIntervalSec");
    document.weighting = stringOf(required(root, "weighting"), "weighting");
    document.timeWeighting = stringOf(required(root, "timeWeighting"), "timeWeighting");
    document.range = optionalString(root, "range");
    document.unit = stringOf(required(root, "unit"), "unit");
    if (!givenAsArray(body.values, root, "values")) malformed("\"values\": missing");
    if (!body.values.wellTyped) malformed("\"values\": an element is neither a number nor null");
    // A longer "t", or an earlier longer "values", leaves records past the
    // levels; the loader refuses a "t" of another count.
    document.records = std::move(body.records);
    // Each time and each level went through recordAt, so records hold at least values.count
    // entries. With five times and three levels, five records are trimmed to three while tCount
    // stays 5, and load refuses that as "t count".
    document.records.erase(document.records.begin() + static_cast<std::ptrdiff_t>(body.values.count),
                           document.records.end());
    document.over = flagIndexes(body.over, root, "over");
    document.under = flagIndexes(body.under, root, "under");
    document.title = optionalString(root, "title").value_or("");
    document.note = optionalString(root, "note").value_or("");
    if (const json* annotations = optionalArray(root, "annotations")) {
        for (const json& element : *annotations) {
            try {
                // An annotation's own error becomes a malformed FileError, so load raises only the
                // error type it declares.
                document.annotations.push_back(ChartAnnotation::fromJSON(element));
            } catch (const ChartAnnotation::JSONError& error) {
                malformed("\"annotations\": " + error.description());
            }
        }
    }
    // Only the signature's shape is checked here: an object whose "alg", "kid" and "sig" are
    // strings. Whether it verifies is the TextCheck's answer, and a null signature counts as none.
    if (const json* signature = member(root, "signature")) {
        if (!signature->is_object()) malformed("\"signature\": not an object");
        for (const char* key : {"alg", "kid", "sig"}) {
            const json* field = member(*signature, key);
            if (!field || !field->is_string()) malformed("\"signature\": \"" + std::string(key) + "\" is not a string");
        }
    }
    return document;
}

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
        envelope.version = asInteger(*version);
        if (!envelope.version) notAnObject();
    }
    if (member(root, "payload")) envelope.payload = DatasetFile::Presence{};
    return envelope;
}

// Order decides the reason: no format with a payload is otherProduct with no detail, no format
// otherwise notRVQ, another format notRVQ naming it, then a missing product is otherProduct naming
// the model, if any. The version is left to load.
void checkEnvelopeRules(const DatasetFile::Envelope& envelope) {
    if (!envelope.format) {
        if (envelope.payload) fail(Reason::otherProduct, "");
        fail(Reason::notRVQ, "no format");
    }
    if (*envelope.format != DatasetFile::format) fail(Reason::notRVQ, *envelope.format);
    if (!envelope.product) fail(Reason::otherProduct, envelope.model.value_or(""));
    if (*envelope.product != DatasetFile::product) fail(Reason::otherProduct, *envelope.product);
}

// The signature check of a text as the reader goes through it: the text's
// end, read first, and the check it settles; the whole text kept only where
// the check needs it so. A long text is hashed on a thread of its own,
// beside its parse.
class TextCheck final : public TextSink {
public:
    // end_ is declared before check_, so it is read before check_ takes it. A text the check needs
    // whole is kept with its full size reserved, one of 4 MiB or more is hashed on the background
    // sink, and a smaller one goes straight to check_.
    TextCheck(ByteSource& source, const Ed25519Verifier& verifier)
        : end_(readEnd(source)), verifier_(verifier), check_(end_, source.size(), verifier), toCheck_(check_) {
        if (check_.needsWholeText()) whole_.emplace().reserve(static_cast<std::size_t>(source.size()));
        else if (source.size() >= hashedAlongsideFrom) alongside_.emplace(toCheck_);
    }

    std::string_view end() const { return end_; }
    void read(std::string_view bytes, std::uint64_t at) override {
        if (whole_) whole_->append(bytes);
        else if (alongside_) alongside_->read(bytes, at);
        else check_.read(bytes, at);
    }
    // The background sink is finished before check_ settles, so every block has reached the check;
    // a kept whole text is verified in one go instead.
    SignedJSON::Verification finish(std::size_t signatureMembers) {
        if (whole_) return SignedJSON::verifyReadObject(*whole_, verifier_, signatureMembers);
        if (alongside_) alongside_->finish();
        return check_.finish(signatureMembers);
    }

private:
    // Below this a thread costs more than it saves.
    static constexpr std::uint64_t hashedAlongsideFrom = std::uint64_t{4} << 20;

    // The check as a sink, for the thread that hashes beside the parse.
    class CheckSink final : public TextSink {
    public:
        explicit CheckSink(SignedJSON::StreamedCheck& check) : check_(check) {}
        void read(std::string_view bytes, std::uint64_t at) override { check_.read(bytes, at); }

    private:
        SignedJSON::StreamedCheck& check_;
    };

    // Reads the last min(size, endSize) bytes, looping over short reads; a failed read, one of
    // zero bytes or one longer than asked throws ReadFailure. A source shorter than endSize is
    // read whole from offset 0.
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

    std::string end_;
    const Ed25519Verifier& verifier_;
    SignedJSON::StreamedCheck check_;
    CheckSink toCheck_;
    std::optional<std::string> whole_;
    std::optional<BackgroundTextSink> alongside_;  // last: its thread reads the check
};

}  // namespace

namespace DatasetFile {

// Parses the whole text with a sink that discards its blocks, and checks format and product but
// not the version, which only load checks.
Envelope checkEnvelope(std::string_view bytes) {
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
    // The reader hands each block to check as it parses, so the source is never read a second time
    // for the signature.
    DatasetFileReader::Body body = DatasetFileReader::read(text, check.end(), check, blockSize);
    Envelope envelope = envelopeOf(body.root);
    checkEnvelopeRules(envelope);
    // A missing version gives the detail "none"; a version of 2 gives "2".
    if (!envelope.version) fail(Reason::unsupportedVersion, "none");
    if (*envelope.version != currentVersion) fail(Reason::unsupportedVersion, std::to_string(*envelope.version));

    Document document = decodeDocument(body);
    // Each raw string must name a known value; the detail gives the key and the text found.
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
        // The range is matched by its label against every level range; no match is malformed.
        for (LevelRange candidate : allLevelRanges)
            if (label(candidate) == *document.range) {
                range = candidate;
                break;
            }
        if (!range) malformed("range " + *document.range);
    }
    std::string expectedUnit = ::unit(*weighting);
    if (document.unit != expectedUnit) malformed("unit " + document.unit + " != " + expectedUnit);

    std::string zoneId;
    // A "timeZone" that LocalTime knows wins; an absent or unknown one falls back to the offset at
    // the end of "start".
    std::optional<TimeZone> named = document.timeZone ? LocalTime::zone(*document.timeZone) : std::nullopt;
    zoneId = named ? named->identifier() : zoneIdentifier(document.start);
    TimeZone zone = zoneOrCurrent(zoneId);

    std::vector<SoundRecord> records = std::move(document.records);
    const std::size_t n = records.size();
    // Without an interval, "t" holds offsets in seconds from the start, one per level, finite and
    // never falling: [0, 1, 1] gives start, start+1, start+1, while [0, 2, 1] is refused as "t
    // order".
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
        // Record i lies i intervals after the start: 0.5 over three records gives start,
        // start+0.5, start+1. Zero, negative and NaN intervals fail the > test, and a "t" beside
        // an interval is refused.
        double interval = *document.intervalSec;
        if (!(interval > 0) || document.tCount) malformed("intervalSec");
        for (std::size_t i = 0; i < n; ++i) records[i].time = *start + static_cast<double>(i) * interval;
        if (n > 0 && !std::isfinite(records.back().time)) malformed("intervalSec");
    }
    // The times ascend, so the first and the last bound them all.
    if (n > 0 && (!isRepresentable(records.front().time, zone) || !isRepresentable(records.back().time, zone)))
        malformed(document.intervalSec ? "intervalSec" : "record time");

    // With three records only 0, 1 and 2 pass; -1 or 3 is malformed.
    for (const std::vector<std::int64_t>* indexes : {&document.over, &document.under})
        for (std::int64_t index : *indexes)
            if (index < 0 || index >= static_cast<std::int64_t>(n)) malformed("flag index " + std::to_string(index));

    // Accepted only without "intervalSec", and then only when positive and finite.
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
    // The verification is settled last, so a file that breaks any format rule throws rather than
    // loading with a signature state.
    return Loaded{std::move(dataset), check.finish(body.signatureMembers)};
}

// Only a final uppercase Z is read as GMT; otherwise the last six characters must be a sign
// followed by two colon-separated integers.
std::string zoneIdentifier(std::string_view startText) {
    if (!startText.empty() && startText.back() == 'Z') return "GMT";
    auto fixedZone = [&]() -> std::optional<TimeZone> {
        if (startText.size() < 6) return std::nullopt;
        std::string_view tail = startText.substr(startText.size() - 6);
        if (tail[0] != '+' && tail[0] != '-') return std::nullopt;
        std::vector<std::string_view> pieces;
        std::string_view rest = tail.substr(1);
        std::size_t from = 0;
        // Splits on colons and drops empty pieces: "05:30" gives "05" and "30"; anything but two
        // pieces is no fixed zone.
        while (from <= rest.size()) {
            std::size_t colon = rest.find(':', from);
            if (colon == std::string_view::npos) colon = rest.size();
            if (colon > from) pieces.push_back(rest.substr(from, colon - from));
            from = colon + 1;
        }
        if (pieces.size() != 2) return std::nullopt;
        int parts[2];
        for (int k = 0; k < 2; ++k) {
            auto [end, error] = std::from_chars(pieces[k].data(), pieces[k].data() + pieces[k].size(), parts[k]);
            if (error != std::errc() || end != pieces[k].data() + pieces[k].size()) return std::nullopt;
        }
        // Seconds east of GMT: "+05:30" gives 5*3600 + 30*60 = 19800, and "-05:30" gives -19800.
        int offset = parts[0] * 3600 + parts[1] * 60;
        return TimeZone::fixed(tail[0] == '-' ? -offset : offset);
    };
    std::optional<TimeZone> zone = fixedZone();
    // A start text with no offset that can be read, such as one ending in its seconds, takes the
    // current zone's identifier.
    return zone ? zone->identifier() : LocalTime::currentZone().identifier();
}

}  // namespace DatasetFile
