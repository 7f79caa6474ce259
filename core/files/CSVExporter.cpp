#include "core/files/CSVExporter.h"

#include "common/ByteSink.h"
#include "core/records/SoundDataset.h"
#include "localtime/LocalTime.h"
#include "localtime/SteppedDateTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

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

constexpr std::size_t levelRoom = 64;

double now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "%.1f" of the level at `out`, as printed into 64 bytes: the far ends
// of the range lose their last digits there. std::to_chars gives the very
// digits of printf where the C library prints every digit exactly; that
// holds below 10^15 on every library the program is built with, while the
// far ends (and what is not a number) keep printf's own text.
char* putLevel(char* out, double level) {
    if (std::isfinite(level) && std::fabs(level) < 1e15)
        return std::to_chars(out, out + levelRoom, level, std::chars_format::fixed, 1).ptr;
    char text[levelRoom];
    const int length = std::snprintf(text, sizeof text, "%.1f", level);
    return std::copy_n(text, std::clamp(length, 0, static_cast<int>(levelRoom) - 1), out);
}

constexpr std::string_view flagText(const SoundRecord& record) {
    return record.over ? "OVER" : record.under ? "UNDER" : "";
}

}  // namespace

namespace CSVExporter {

std::string export_(const SoundDataset& dataset, const Labels& labels) {
    std::string bytes;
    StringSink sink(bytes);
    write(dataset, labels, sink);
    return bytes;
}

void write(const SoundDataset& dataset, const Labels& labels, ByteSink& out, std::size_t blockSize) {
    const TimeZone zone = dataset.timeZone();
    const double reference = dataset.records.empty() ? now() : dataset.records.front().time;
    const std::string offset = utcOffsetText(zone.offsetAt(reference));

    std::string block = "\xEF\xBB\xBF";
    block += field(labels.time + " (" + offset + ")");
    block += ',';
    block += field(labels.level + " (" + dataset.unit() + ")");
    block += ',';
    block += field(labels.flag);
    block += "\r\n";

    // A line's fields never need quotes: a date-time, a number and a flag
    // word hold no comma, quote or line break.
    constexpr std::size_t largestLine = SteppedDateTime::largestSize + 1 + levelRoom + 1 + 5 + 2;
    const std::size_t headerSize = block.size();
    block.resize(std::max(headerSize, blockSize) + largestLine);
    char* const start = block.data();
    char* at = start + headerSize;
    SteppedDateTime times(zone, !dataset.intervalSec);
    for (const SoundRecord& record : dataset.records) {
        at = times.write(at, record.time);
        *at++ = ',';
        if (record.value) at = putLevel(at, *record.value);
        *at++ = ',';
        at = std::copy_n(flagText(record).data(), flagText(record).size(), at);
        *at++ = '\r';
        *at++ = '\n';
        if (static_cast<std::size_t>(at - start) >= blockSize) {
            out.write(std::string_view(start, static_cast<std::size_t>(at - start)));
            at = start;
        }
    }
    out.write(std::string_view(start, static_cast<std::size_t>(at - start)));
}

std::string utcOffsetText(int secondsEast) {
    const char* sign = secondsEast < 0 ? "-" : "+";
    long magnitude = std::labs(static_cast<long>(secondsEast));
    char text[32];
    std::snprintf(text, sizeof text, "UTC%s%02ld:%02ld", sign, magnitude / 3600, magnitude % 3600 / 60);
    return text;
}

}  // namespace CSVExporter
