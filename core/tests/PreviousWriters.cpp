// The dataset file's and the CSV table's writers as they stood before they
// wrote their bytes in blocks: the reference that the differential test
// holds the writers to. The dataset file takes the route of its first
// writer, every member in the tree, the whole text written and then signed;
// the table is made as it was, a string per field. Kept as they were; do
// not mend them.
#include "core/tests/PreviousWriters.h"

#include "core/files/DatasetFile.h"
#include "core/files/PrettyJSON.h"
#include "core/files/SignedJSON.h"
#include "localtime/LocalTime.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace { namespace ZVR_UNIT_ID {

using nlohmann::json;
using Reason = DatasetFile::FileError::Reason;

// Every refusal in this file's checks is thrown as a FileError of the malformed reason, with the
// detail naming the field.
[[noreturn]] void malformed(std::string detail) { throw DatasetFile::FileError{Reason::malformed, std::move(detail)}; }

// The fixed bounds reach a day past the edges of years 0001 and 9999 and turn away far-off or
// non-finite instants before the calendar is asked; near the edges, the year in the given zone
// decides.
bool isRepresentable(double instant, const TimeZone& zone) {
    constexpr double earliest = -62135596800.0 - 86400.0;
    constexpr double latest = 253402300799.0 + 86400.0;
    if (!std::isfinite(instant) || instant < earliest || instant > latest) return false;
    int year = LocalTime::civilTime(instant, zone).wallClock.year;
    return year >= 1 && year <= 9999;
}

// A zone identifier the calendar does not know falls back to the machine's current zone, so the
// writer never fails for want of a zone.
TimeZone zoneOrCurrent(const std::string& identifier) {
    std::optional<TimeZone> zone = LocalTime::zone(identifier);
    return zone ? *zone : LocalTime::currentZone();
}

// For example, roundedTo(1.23456, 1000) is round(1234.56) / 1000, which is 1.235.
double roundedTo(double value, double scale) { return std::round(value * scale) / scale; }

// For example, 12.34 becomes round(123.4) / 10, which is 12.3. Values at or above the bound in
// magnitude come back unscaled and unrounded.
double roundedToTenths(double value) {
    constexpr double coarserThanTenths = 0x1p49;
    if (std::abs(value) >= coarserThanTenths) return value;
    return roundedTo(value, 10);
}

// A field holding a comma, quote, CR or LF is wrapped in quotes, with each quote doubled: a"b,c
// becomes "a""b,c". Any other field is returned unchanged.
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Each table line has exactly three fields and ends in CRLF.
void appendLine(std::string& out, const std::string& a, const std::string& b, const std::string& c) {
    out += field(a);
    out += ',';
    out += field(b);
    out += ',';
    out += field(c);
    out += "\r\n";
}

// This is the time in seconds since the epoch. It is used only to pick a zone offset for a table
// that has no records.
double now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}}  // namespace ZVR_UNIT_ID

namespace PreviousWriters {

using namespace ZVR_UNIT_ID;
using nlohmann::json;

std::string encode(const SoundDataset& dataset, const RVQSigner& signer) {
    const std::vector<SoundRecord>& records = dataset.records;
    // A dataset with no records is refused with the empty reason before any checks on time.
    if (records.empty()) throw DatasetFile::FileError{Reason::empty, "no records"};
    TimeZone zone = zoneOrCurrent(dataset.timeZoneIdentifier);
    // A zero or negative interval counts as no interval, so such a dataset is written with a "t"
    // array of offsets.
    bool fixedInterval = dataset.intervalSec && *dataset.intervalSec > 0;

    if (!isRepresentable(records.front().time, zone)) malformed("record time");
    std::string start = LocalTime::format(records.front().time,
                                          fixedInterval ? LocalTime::Style::iso8601 : LocalTime::Style::iso8601Millis, zone);
    // Offsets are measured from the start as written and read back, not from the raw first time,
    // so a reader that adds them to the parsed start gets the rounded times back.
    double reference = LocalTime::parse(start).value_or(records.front().time);

    json root = json::object();
    root["format"] = DatasetFile::format;
    root["product"] = DatasetFile::product;
    root["version"] = DatasetFile::currentVersion;
    root["model"] = rawValue(dataset.model);
    root["source"] = rawValue(dataset.source);
    root["start"] = start;
    root["timeZone"] = zone.identifier();
    if (fixedInterval) {
        double interval = *dataset.intervalSec;
        // The records are evenly spaced, so the last time is the start plus (count - 1) intervals.
        // Checking that one bounds them all.
        double last = reference + static_cast<double>(records.size() - 1) * interval;
        if (!std::isfinite(interval) || !isRepresentable(last, zone)) malformed("intervalSec");
        root["intervalSec"] = interval;
    } else {
        // The first pass checks the rounded offsets for finiteness and order before the tree is
        // built. Two times that round to the same millisecond pass, since equal offsets are
        // allowed.
        double previous = -INFINITY;
        for (const SoundRecord& record : records) {
            double offset = roundedTo(record.time - reference, 1000);
            if (!std::isfinite(offset)) malformed("record time");
            if (offset < previous) malformed("t order");
            previous = offset;
        }
        // After the order check, previous holds the largest offset, so this bounds the latest
        // time.
        if (!isRepresentable(reference + previous, zone)) malformed("record time");
        json offsets = json::array();
        for (const SoundRecord& record : records) offsets.push_back(roundedTo(record.time - reference, 1000));
        root["t"] = std::move(offsets);
        // logIntervalSec is written only when the records carry their own times.
        if (dataset.logIntervalSec) {
            if (!(*dataset.logIntervalSec > 0) || !std::isfinite(*dataset.logIntervalSec)) malformed("logIntervalSec");
            root["logIntervalSec"] = *dataset.logIntervalSec;
        }
    }
    root["weighting"] = ::rawValue(dataset.weighting);
    root["timeWeighting"] = ::rawValue(dataset.timeWeighting);
    if (dataset.range) root["range"] = label(*dataset.range);
    root["unit"] = dataset.unit();

    json values = json::array(), over = json::array(), under = json::array();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SoundRecord& record = records[i];
        if (record.value) values.push_back(roundedToTenths(*record.value));
        else values.push_back(nullptr);
        // Flags are stored as lists of record indexes, and a list is left out when it is empty.
        if (record.over) over.push_back(std::uint64_t{i});
        if (record.under) under.push_back(std::uint64_t{i});
    }
    root["values"] = std::move(values);
    if (!over.empty()) root["over"] = std::move(over);
    if (!under.empty()) root["under"] = std::move(under);
    if (!dataset.title.empty()) root["title"] = dataset.title;
    if (!dataset.note.empty()) root["note"] = dataset.note;
    if (!dataset.annotations.empty()) {
        json annotations = json::array();
        for (const ChartAnnotation& annotation : dataset.annotations) annotations.push_back(annotation.toJSON());
        root["annotations"] = std::move(annotations);
    }

    std::optional<std::string> signedText = SignedJSON::sign(PrettyJSON::write(root), signer, " : ");
    // A null result from sign is turned into a malformed error.
    if (!signedText) malformed("encoder output is not a JSON object");
    return std::move(*signedText);
}

std::string exportCSV(const SoundDataset& dataset, const CSVExporter::Labels& labels) {
    TimeZone zone = dataset.timeZone();
    double reference = dataset.records.empty() ? now() : dataset.records.front().time;
    // A single UTC offset, taken at the first record's time, labels the whole time column.
    std::string offset = CSVExporter::utcOffsetText(zone.offsetAt(reference));
    // Any interval, even zero, gives whole-second times; without an interval the times carry
    // milliseconds.
    LocalTime::Style style = dataset.intervalSec ? LocalTime::Style::dateTime : LocalTime::Style::dateTimeMillis;

    // The text begins with the UTF-8 byte order mark.
    std::string out = "\xEF\xBB\xBF";
    appendLine(out, labels.time + " (" + offset + ")", labels.level + " (" + dataset.unit() + ")", labels.flag);
    for (const SoundRecord& record : dataset.records) {
        std::string level;
        if (record.value) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1f", *record.value);
            level = text;
        }
        // A record flagged both over and under shows OVER.
        std::string flag = record.over ? "OVER" : record.under ? "UNDER" : "";
        appendLine(out, LocalTime::format(record.time, style, zone), level, flag);
    }
    return out;
}

}  // namespace PreviousWriters
