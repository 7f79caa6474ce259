// The dataset file's loader as it stood before it read its file block by
// block: the reference that the differential test holds the loader to, and
// the "before" of the open's benchmark. Kept as it was; do not mend it.
#include "core/tests/PreviousDatasetLoader.h"

#include "core/files/Base64.h"
#include "core/files/DatasetFileError.h"
#include "localtime/LocalTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

namespace PreviousReader {

using nlohmann::json;

// One of the top-level arrays read past the tree.
struct Series {
    bool present = false;   // given as an array
    bool wellTyped = true;  // every element of the kind the array holds
    std::size_t count = 0;  // of the times or levels, elements read into the records
    std::vector<std::int64_t> indexes;  // of a flag list
};

// The times (seconds after the start, "t") and the levels ("values") go into
// the records: whichever comes first makes them, the other fills its field
// in place. Duplicate keys behave as in a tree: the last one wins, and a
// record's field from an earlier array stays only where no later one
// reaches, which the loader refuses or cuts off.
struct Body {
    nlohmann::json root;  // the top-level object, without the four arrays
    std::vector<SoundRecord> records;  // as many as the longer array read
    Series t;
    Series values;
    Series over;
    Series under;
    std::size_t signatureMembers = 0;  // of the top-level object
};

std::optional<std::int64_t> asInteger(const nlohmann::json& value);


namespace {

// Where the JSON reader stands in the text, kept where the body reader can
// see it, so that the body reader can look ahead over an array before taking
// it in.
struct TextPlace {
    const char* at;  // just after the last character the JSON reader took
    const char* end;
};

// The text for the JSON reader, one character at a time. The reader keeps
// its iterator to itself, so each step leaves where it stands in the place;
// the iterator reads its own copy of the place, never the shared one.
class PlacedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    PlacedIterator(const char* at, TextPlace* place) : at_(at), place_(place) {}

    reference operator*() const { return *at_; }
    PlacedIterator& operator++() {
        place_->at = ++at_;
        return *this;
    }
    friend bool operator==(const PlacedIterator& a, const PlacedIterator& b) { return a.at_ == b.at_; }

private:
    const char* at_;
    TextPlace* place_;
};

// The elements of an array of numbers and nulls, counted from just after
// its "[". In an array that holds anything else the count may be wrong,
// which costs only the fit of the reservation made from it: it never
// exceeds what a valid array as long can hold.
std::size_t plainElementCount(const char* at, const char* end) {
    auto length = static_cast<std::size_t>(end - at);
    const void* close = std::memchr(at, ']', length);
    if (!close) return 0;
    length = static_cast<std::size_t>(static_cast<const char*>(close) - at);
    std::size_t separators = 0;
    for (std::size_t i = 0; i < length; ++i) separators += at[i] == ',';
    return std::min(separators + 1, (length + 1) / 2);
}

// Fills the body from the JSON reader's events.
class BodyReader : public Body {
public:
    explicit BodyReader(std::string_view text) : readerPlace_{text.data(), text.data() + text.size()} {}

    // The text for the JSON reader, from the place this reader sees.
    PlacedIterator begin() { return {readerPlace_.at, &readerPlace_}; }
    PlacedIterator end() { return {readerPlace_.end, &readerPlace_}; }

    bool null() {
        if (inSeries()) return inFlagList() ? seriesMismatch() : seriesElement(std::nullopt);
        return place(json(nullptr));
    }
    bool boolean(bool value) {
        if (inSeries()) return seriesMismatch();
        return place(json(value));
    }
    bool number_integer(json::number_integer_t value) {
        if (inSeries()) return seriesNumber(value);
        return place(json(value));
    }
    bool number_unsigned(json::number_unsigned_t value) {
        if (inSeries()) return seriesNumber(value);
        return place(json(value));
    }
    bool number_float(json::number_float_t value, const json::string_t&) {
        if (inSeries()) return seriesNumber(value);
        return place(json(value));
    }
    bool string(json::string_t& value) {
        if (inSeries()) return seriesMismatch();
        return place(json(std::move(value)));
    }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) {
        if (inSeries()) return seriesOpen();
        return open(json::object());
    }
    bool key(json::string_t& name) {
        if (series_) return true;
        candidate_ = nullptr;
        if (stack_.size() == 1) {
            if (name == "signature") ++signatureMembers;
            candidate_ = seriesNamed(name);
            if (candidate_) {
                *candidate_ = Series{};
                stack_.back()->erase(name);
            }
        }
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        if (inSeries()) return seriesOpen();
        if (candidate_ && stack_.size() == 1) {
            series_ = candidate_;
            candidate_ = nullptr;
            series_->present = true;
            // Made their full size at once, the records (by the first array)
            // and the index lists need no second, larger copy as they grow.
            if (inFlagList()) series_->indexes.reserve(plainElementCount(readerPlace_.at, readerPlace_.end));
            else if (records.empty()) records.reserve(plainElementCount(readerPlace_.at, readerPlace_.end));
            return true;
        }
        return open(json::array());
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    TextPlace readerPlace_;
    std::vector<json*> stack_;
    std::string key_;
    Series* candidate_ = nullptr;
    Series* series_ = nullptr;
    int seriesDepth_ = 0;  // containers open inside a series

    Series* seriesNamed(const std::string& name) {
        if (name == "t") return &t;
        if (name == "values") return &values;
        if (name == "over") return &over;
        if (name == "under") return &under;
        return nullptr;
    }
    bool inSeries() const { return series_ != nullptr; }
    bool inFlagList() const { return series_ == &over || series_ == &under; }
    // The number as the tree would hold it, so a flag index is the integer
    // a tree element gives, exact beyond a double's integers.
    template <typename Number>
    bool seriesNumber(Number value) {
        if (!inFlagList()) return seriesElement(static_cast<double>(value));
        if (seriesDepth_ > 0) return true;
        std::optional<std::int64_t> index = asInteger(json(value));
        if (index) series_->indexes.push_back(*index);
        else series_->wellTyped = false;
        return true;
    }
    bool seriesElement(std::optional<double> value) {
        if (seriesDepth_ > 0) return true;
        if (series_ == &values) {
            recordAt(values.count++).value = value;
        } else if (value) {
            recordAt(t.count++).time = *value;
        } else {
            t.wellTyped = false;
        }
        return true;
    }
    SoundRecord& recordAt(std::size_t index) {
        if (index == records.size()) return records.emplace_back(0);
        return records[index];
    }
    bool seriesMismatch() {
        if (seriesDepth_ == 0) series_->wellTyped = false;
        return true;
    }
    bool seriesOpen() {
        seriesMismatch();
        ++seriesDepth_;
        return true;
    }

    json* insert(json&& value) {
        candidate_ = nullptr;
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool place(json&& value) {
        insert(std::move(value));
        return true;
    }
    bool open(json&& container) {
        stack_.push_back(insert(std::move(container)));
        return true;
    }
    bool close() {
        if (series_) {
            if (seriesDepth_ > 0) --seriesDepth_;
            else series_ = nullptr;
            return true;
        }
        stack_.pop_back();
        return true;
    }
};

}  // namespace

Body read(std::string_view bytes) {
    // The JSON reader takes a NUL byte for the end of the text, so bytes after
    // it would pass unseen; no JSON text holds one anywhere.
    const auto notAnObject = [] {
        throw DatasetFile::FileError{DatasetFile::FileError::Reason::notRVQ, "not a JSON object"};
    };
    if (bytes.find('\0') != std::string_view::npos) notAnObject();
    BodyReader reader(bytes);
    // Strict, without comments.
    bool read = json::sax_parse(reader.begin(), reader.end(), &reader);
    if (!read || !reader.root.is_object()) notAnObject();
    return std::move(static_cast<Body&>(reader));
}

std::optional<std::int64_t> asInteger(const json& value) {
    // Above the signed range the cast would wrap (18446744073709551615 to -1).
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > largest) return std::nullopt;
        return value.get<std::int64_t>();
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (number == std::trunc(number) && std::fabs(number) < 9.2e18) return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

}  // namespace PreviousReader

namespace { namespace ZVR_UNIT_ID {

using nlohmann::json;
using Reason = DatasetFile::FileError::Reason;
using PreviousReader::asInteger;
using PreviousReader::Series;

[[noreturn]] void fail(Reason reason, std::string detail) { throw DatasetFile::FileError{reason, std::move(detail)}; }
[[noreturn]] void malformed(std::string detail) { fail(Reason::malformed, std::move(detail)); }

// A member that is there and not null.
const json* member(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

std::string quotedKey(const char* key) { return std::string("\"") + key + "\""; }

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
    if (!series.present && member(root, key)) malformed(quotedKey(key) + ": not an array");
    return series.present;
}

std::vector<std::int64_t> flagIndexes(Series& list, const json& root, const char* key) {
    if (!givenAsArray(list, root, key)) return {};
    if (!list.wellTyped) malformed(quotedKey(key) + ": an element is not an integer");
    return std::move(list.indexes);
}

Document decodeDocument(PreviousReader::Body& body) {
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
    document.records.erase(document.records.begin() + static_cast<std::ptrdiff_t>(body.values.count),
                           document.records.end());
    document.over = flagIndexes(body.over, root, "over");
    document.under = flagIndexes(body.under, root, "under");
    document.title = optionalString(root, "title").value_or("");
    document.note = optionalString(root, "note").value_or("");
    if (const json* annotations = optionalArray(root, "annotations")) {
        for (const json& element : *annotations) {
            try {
                document.annotations.push_back(ChartAnnotation::fromJSON(element));
            } catch (const ChartAnnotation::JSONError& error) {
                malformed("\"annotations\": " + error.description());
            }
        }
    }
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

void checkEnvelopeRules(const DatasetFile::Envelope& envelope) {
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
    if (!std::isfinite(instant) || instant < earliest || instant > latest) return false;
    int year = LocalTime::civilTime(instant, zone).wallClock.year;
    return year >= 1 && year <= 9999;
}

TimeZone zoneOrCurrent(const std::string& identifier) {
    std::optional<TimeZone> zone = LocalTime::zone(identifier);
    return zone ? *zone : LocalTime::currentZone();
}


// The "signature" member of the text after the cut, when that text holds
// the member and nothing else but the closing brace. Reading only this tail
// keeps the check cheap however long the file is.
enum class Tail { signature, nothing, extra };

Tail readTail(std::string_view afterComma, SignedJSON::Signature& signature) {
    std::string object;
    object.reserve(afterComma.size() + 1);
    object += '{';
    object += afterComma;
    nlohmann::json tail = nlohmann::json::parse(object, nullptr, false);
    if (tail.is_discarded() || !tail.is_object()) return Tail::nothing;
    auto member = tail.find("signature");
    if (member == tail.end() || member->is_null()) return Tail::nothing;
    const nlohmann::json& value = *member;
    if (!value.is_object()) return Tail::nothing;
    for (const char* name : {"alg", "kid", "sig"}) {
        auto field = value.find(name);
        if (field == value.end() || !field->is_string()) return Tail::nothing;
    }
    signature.alg = value["alg"].get<std::string>();
    signature.kid = value["kid"].get<std::string>();
    signature.sig = value["sig"].get<std::string>();
    // A member after the signature would be read by the loader but lies
    // outside the signed bytes, so it could override signed data unseen.
    return tail.size() == 1 ? Tail::signature : Tail::extra;
}


SignedJSON::Verification verifyReadObject(std::string_view signedJson, const Ed25519Verifier& verifier,
                              std::size_t signatureMembers) {
    // A reader keeps the last of duplicate members, so a later "signature"
    // (null, say) would hide the signed one: that text was altered.
    if (signatureMembers > 1) return SignedJSON::Verification::failed;
    std::optional<std::size_t> cut = SignedJSON::signatureCut(signedJson);
    if (!cut) return SignedJSON::Verification::missing;
    SignedJSON::Signature signature;
    Tail tail = readTail(signedJson.substr(*cut + 1), signature);
    if (tail == Tail::nothing) return SignedJSON::Verification::missing;
    if (signature.alg != "Ed25519") return SignedJSON::Verification::badEncoding;
    std::optional<std::string> bytes = Base64::decode(signature.sig);
    if (!bytes) return SignedJSON::Verification::badEncoding;
    if (tail == Tail::extra) return SignedJSON::Verification::failed;
    return verifier.verify(*bytes, signedJson.substr(0, *cut), signature.kid) ? SignedJSON::Verification::valid
                                                                               : SignedJSON::Verification::failed;
}


}}  // namespace ZVR_UNIT_ID

namespace PreviousDatasetLoader {

using namespace ZVR_UNIT_ID;

DatasetFile::Loaded load(std::string_view bytes, const Ed25519Verifier& verifier) {
    // One reading serves the envelope, the body and the signature check.
    PreviousReader::Body body = PreviousReader::read(bytes);
    DatasetFile::Envelope envelope = envelopeOf(body.root);
    checkEnvelopeRules(envelope);
    if (!envelope.version) fail(Reason::unsupportedVersion, "none");
    if (*envelope.version != DatasetFile::currentVersion) fail(Reason::unsupportedVersion, std::to_string(*envelope.version));

    Document document = decodeDocument(body);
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
    std::optional<TimeZone> named = document.timeZone ? LocalTime::zone(*document.timeZone) : std::nullopt;
    zoneId = named ? named->identifier() : DatasetFile::zoneIdentifier(document.start);
    TimeZone zone = zoneOrCurrent(zoneId);

    std::vector<SoundRecord> records = std::move(document.records);
    const std::size_t n = records.size();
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
        if (!(interval > 0) || document.tCount) malformed("intervalSec");
        for (std::size_t i = 0; i < n; ++i) records[i].time = *start + static_cast<double>(i) * interval;
        if (n > 0 && !std::isfinite(records.back().time)) malformed("intervalSec");
    }
    // The times ascend, so the first and the last bound them all.
    if (n > 0 && (!isRepresentable(records.front().time, zone) || !isRepresentable(records.back().time, zone)))
        malformed(document.intervalSec ? "intervalSec" : "record time");

    for (const std::vector<std::int64_t>* indexes : {&document.over, &document.under})
        for (std::int64_t index : *indexes)
            if (index < 0 || index >= static_cast<std::int64_t>(n)) malformed("flag index " + std::to_string(index));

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
    return DatasetFile::Loaded{std::move(dataset), verifyReadObject(bytes, verifier, body.signatureMembers)};
}

}  // namespace PreviousDatasetLoader
