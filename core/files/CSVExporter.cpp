#include "core/files/CSVExporter.h"

#include "core/records/SoundDataset.h"
#include "localtime/LocalTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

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

void appendLine(std::string& out, const std::string& a, const std::string& b, const std::string& c) {
    out += field(a);
    out += ',';
    out += field(b);
    out += ',';
    out += field(c);
    out += "\r\n";
}

double now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

namespace CSVExporter {

std::string export_(const SoundDataset& dataset, const Labels& labels) {
    TimeZone zone = dataset.timeZone();
    double reference = dataset.records.empty() ? now() : dataset.records.front().time;
    std::string offset = utcOffsetText(zone.offsetAt(reference));
    LocalTime::Style style = dataset.intervalSec ? LocalTime::Style::dateTime : LocalTime::Style::dateTimeMillis;

    std::string out = "\xEF\xBB\xBF";
    appendLine(out, labels.time + " (" + offset + ")", labels.level + " (" + dataset.unit() + ")", labels.flag);
    for (const SoundRecord& record : dataset.records) {
        std::string level;
        if (record.value) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1f", *record.value);
            level = text;
        }
        std::string flag = record.over ? "OVER" : record.under ? "UNDER" : "";
        appendLine(out, LocalTime::format(record.time, style, zone), level, flag);
    }
    return out;
}

std::string utcOffsetText(int secondsEast) {
    const char* sign = secondsEast < 0 ? "-" : "+";
    long magnitude = std::labs(static_cast<long>(secondsEast));
    char text[32];
    std::snprintf(text, sizeof text, "UTC%s%02ld:%02ld", sign, magnitude / 3600, magnitude % 3600 / 60);
    return text;
}

}  // namespace CSVExporter
