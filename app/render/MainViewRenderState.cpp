/*
 * Fakes the main view's state for the render test from command-line options, driven by
 * renderTestMainContent. The --state option picks the connection, and only the connected state
 * builds an LCD reading, by encoding a reading frame from the level and status options and
 * decoding it back, plus a synthetic trend. Highlight, menu, port menu and overlay options are
 * copied in afterwards. --log adds a live log chart over records that are built once per interval
 * and time zone and kept for the program's life. A reading the frame cannot carry makes the whole
 * content absent.
 */
#include "app/render/MainViewRenderState.h"

#include "app/main/CommandLine.h"
#include "core/meter/AFrameCodec.h"
#include "core/meter/DeviceDateTime.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"
#include "localtime/LocalTime.h"

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace RenderTest {
namespace {

using CommandLine::optionValue;
using namespace MainView;

constexpr DeviceClock readingClock{13, 18, 44};
constexpr std::size_t logSamples = 1800;
// Samples 900 to 1079 are left out of the faked log, making a gap of 180 intervals, so 1620 of the
// 1800 remain.
constexpr std::size_t logGapFirst = 900;
constexpr std::size_t logGapEnd = 1080;  // the first sample after the gap
constexpr std::size_t trendSamples = 240;
// The log chart's samples lie 1800 intervals apart from a start in 2026:
// below a millisecond they would all round to the start's instant, above a
// million seconds the elapsed time outgrows what the texts can count.
constexpr double minLogInterval = 0.001;
constexpr double maxLogInterval = 1e6;
// The most tenths of a dB the frame's two level bytes can hold.
constexpr double frameLevelLimit = 6553.5;

// The option's number, its default when absent or not a number; it may come
// back not finite ("inf", "1e999"), for the caller to refuse.
double levelOption(const Arguments& arguments, std::string_view name, double fallback) {
    const auto value = optionValue(arguments, name);
    if (!value) return fallback;
    return readFloatingPoint(*value).value_or(fallback);
}

// Packs the options into the status bytes. In the first byte, --rec, --maxmin, --under and --over
// each set a bit, while --apo-off, a weighting of "c" and a time weighting of "slow" each clear a
// bit that is otherwise set. Weighting and time weighting ignore case; --maxmin does not.
MeterStatus readingStatus(const Arguments& arguments) {
    std::uint8_t s1 = 0;
    if (hasFlag(arguments, "--rec")) s1 |= 0x01;
    if (!hasFlag(arguments, "--apo-off")) s1 |= 0x02;
    const auto maxMin = optionValue(arguments, "--maxmin");
    if (maxMin) s1 |= 0x04;
    const auto weighting = optionValue(arguments, "--weighting");
    if (!weighting || lowerCased(*weighting) != "c") s1 |= 0x08;
    const auto tw = optionValue(arguments, "--tw");
    if (!tw || lowerCased(*tw) != "slow") s1 |= 0x10;
    if (hasFlag(arguments, "--under")) s1 |= 0x40;
    if (hasFlag(arguments, "--over")) s1 |= 0x80;

    // The second byte starts with its three top bits set. The range goes into the low two bits (lo
    // 0, med or any unknown text 1, hi 2, auto 3), and --maxmin's max, min or both go into the
    // next two.
    std::uint8_t s2 = 0xE0;
    const auto range = optionValue(arguments, "--range");
    const std::string r = range ? lowerCased(*range) : "med";
    s2 |= r == "lo" ? 0 : r == "hi" ? 2 : r == "auto" ? 3 : 1;
    // Comparing the optional with a string is false when the option is absent.
    if (maxMin == "max") s2 |= 1 << 2;
    if (maxMin == "min") s2 |= 2 << 2;
    if (maxMin == "both") s2 |= 3 << 2;
    return MeterStatus(s1, s2);
}

// Whole decimal numbers only, as the download counts are.
std::vector<int> progressCounts(std::string_view value) {
    // Pieces that are not integers or lie outside int are dropped, so "12/x/40" gives 12 and 40.
    std::vector<int> counts;
    for (const auto piece : splitPieces(value, '/')) {
        const auto n = CommandLine::readInteger(piece);
        if (n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())
            counts.push_back(static_cast<int>(*n));
    }
    return counts;
}

Overlay downloadOverlay(const Arguments& arguments) {
    Overlay::Download download;
    if (const auto progress = optionValue(arguments, "--progress")) {
        const auto counts = progressCounts(*progress);
        // "12/40" sets 12 received of 40, and "12" sets only the received count; three or more
        // counts set no total.
        if (!counts.empty()) download.received = counts[0];
        if (counts.size() == 2) download.total = counts[1];
    }
    download.cancelling = hasFlag(arguments, "--cancelling");
    return download;
}

Overlay message(const StringKey& title, const StringKey& body,
                const std::vector<std::string>& arguments = {}) {
    return Overlay::Message{L10n::tr(title), L10n::tr(body, arguments)};
}

Overlay overlayOption(const Arguments& arguments) {
    const auto value = optionValue(arguments, "--overlay");
    // Any value not matched below, like an absent option, gives no overlay.
    if (!value) return Overlay::None{};
    const std::string& v = *value;
    if (v == "about") return Overlay::About{};
    if (v == "version") return Overlay::Version{};
    if (v == "command")
        return message(StringKey::messageCommandTitle, StringKey::messageCommandBody, {"FAST/SLOW"});
    if (v == "recording") return message(StringKey::messageRecordingTitle, StringKey::messageRecordingBody);
    if (v == "empty")
        return message(StringKey::messageDownloadEmptyTitle, StringKey::messageDownloadEmptyBody);
    if (v == "cancelled")
        return message(StringKey::messageDownloadCancelledTitle, StringKey::messageDownloadCancelledBody);
    if (v == "failed")
        return message(StringKey::messageDownloadFailedTitle, StringKey::messageDownloadFailedBody,
                       {"no block after 12"});
    if (v == "open-other")
        return message(StringKey::messageOpenTitle, StringKey::messageOpenOtherProduct,
                       {"WQE-604_20261016_101500.rvq", "WQE-604"});
    if (v == "download") return downloadOverlay(arguments);
    if (v == "quit") return Overlay::ConfirmQuit{};
    return Overlay::None{};
}

std::vector<PortMenuRow> samplePortMenu() {
    return {{"COM1", "Communications Port", false},
            {"COM3", "ZVR-821\u3000Silicon Labs CP210x USB to UART Bridge", true}};
}

// The faked log's segment. The chart reads a logger's records in place, so
// they live as long as the program, as a logger's live as long as its window.
const std::vector<SoundDataset>& loggedSegments(double interval, const TimeZone& zone) {
    // The map is keyed by interval and zone identifier, so each pair builds its records once.
    // std::map never moves its nodes on insertion, so the references handed out stay valid.
    static std::map<std::pair<double, std::string>, std::vector<SoundDataset>> logs;
    const auto key = std::make_pair(interval, zone.identifier());
    if (const auto found = logs.find(key); found != logs.end()) return found->second;
    // The start is 14:00 on the fixed start day in the given zone, or 0 if that date cannot be
    // made.
    const double start = DeviceDateTime{2026, 11, 19, 14, 0, 0}.date(zone).value_or(0);
    const auto series = syntheticTrend(logSamples);
    std::vector<SoundRecord> records;
    for (std::size_t i = 0; i < logSamples; ++i) {
        if (i >= logGapFirst && i < logGapEnd) continue;
        // Sample i sits at start plus i intervals, so the gap keeps its width on the time axis.
        records.emplace_back(start + static_cast<double>(i) * interval, series[i]);
    }
    std::vector<SoundDataset> segments;
    segments.emplace_back(MeterModel::zvr821, DatasetSource::live, zone.identifier(), std::nullopt, interval,
                          FrequencyWeighting::a, TimeWeighting::fast, LevelRange::auto_, std::move(records), "", "");
    return logs.emplace(key, std::move(segments)).first->second;
}

LiveLogChart logChart(double interval) {
    // The zone is read at each call, and the cache key includes it, so a changed zone gets its own
    // records.
    const TimeZone zone = LocalTime::currentZone();
    return LiveLogChart(SoundChartModel::live(interval, "dBA", zone), loggedSegments(interval, zone));
}

}  // namespace

std::vector<std::optional<double>> syntheticTrend(std::size_t count) {
    std::vector<std::optional<double>> series;
    series.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double n = static_cast<double>(i);
        // Sample 0 is 52.0. The burst adds 18·sin(π(i−90)/14), which is zero at 90 and peaks at 18
        // at 97. Scaling by 10, rounding and dividing keeps one decimal: 53.46 becomes 53.5.
        double level = 52 + 4 * std::sin(n / 17) + 1.5 * std::sin(0.9 * n);
        if (i >= 90 && i <= 103) level += 18 * std::sin(std::numbers::pi * (n - 90) / 14);
        // std::round rounds halves away from zero.
        series.push_back(std::round(level * 10) / 10);
    }
    return series;
}

double renderLogInterval(const Arguments& arguments) {
    const auto value = optionValue(arguments, "--log-interval");
    const auto seconds = value ? readFloatingPoint(*value) : std::nullopt;
    // "0.5" is kept as 0.5, while "0", "1e7", "nan" or text that is not a number give the logger's
    // default.
    if (!seconds || !std::isfinite(*seconds) || *seconds < minLogInterval || *seconds > maxLogInterval)
        return LiveLogger::defaultIntervalSec;
    return *seconds;
}

std::optional<MeterReading> renderTestReading(const Arguments& arguments) {
    const MeterStatus status = readingStatus(arguments);
    const double value = levelOption(arguments, "--value", 56.7);
    const double live = levelOption(arguments, "--live", 57.3);
    const double max = levelOption(arguments, "--max", 85.3);
    const double min = levelOption(arguments, "--min", 46.9);
    for (double level : {value, live, max, min})
        if (!std::isfinite(level)) return std::nullopt;
    // The frame would clamp these silently; the decoder refuses the other two.
    if (std::round(max * 10) > frameLevelLimit * 10 || std::round(min * 10) > frameLevelLimit * 10)
        return std::nullopt;
    // The limit check above works in tenths after rounding: 6553.5 gives 65535 and passes, while
    // 6553.6 gives 65536 and is refused. A DecodeError from the decoder likewise makes the reading
    // absent.
    const Bytes frame = AFrameCodec::encode(status, live, value, max, min, readingClock.hour,
                                            readingClock.minute, readingClock.second);
    try {
        return AFrameCodec::decode(frame);
    } catch (const AFrameCodec::DecodeError&) {
        return std::nullopt;
    }
}

std::optional<Content> renderTestMainContent(const Arguments& arguments) {
    Content content;
    content.pollInterval = 0.5;
    const auto modelName = optionValue(arguments, "--model");
    // Only an exact match of the one name tested picks the other model; any other or absent
    // --model gives the default.
    const MeterModel model = modelName == "ZVR-820K" ? MeterModel::zvr820K : MeterModel::zvr821;

    // An absent or unknown --state gives the connected view. It is the only one with a reading,
    // trend and settling flag, and so the only one a bad level option can fail.
    const auto state = optionValue(arguments, "--state");
    if (state == "nosignal") {
        content.connection = Connection::NoResponse{};
        content.portName = "COM3";
        content.model = model;
    } else if (state == "searching") {
        content.connection = Connection::Searching{};
    } else if (state == "noport") {
        content.connection = Connection::NoPort{};
    } else {
        content.connection = Connection::Connected{};
        content.portName = "COM3";
        content.model = model;
        auto reading = renderTestReading(arguments);
        if (!reading) return std::nullopt;
        content.reading = std::move(reading);
        content.settling = hasFlag(arguments, "--settling");
        content.trend = syntheticTrend(trendSamples);
    }

    content.blinkOn = !hasFlag(arguments, "--blink-off");
    content.hovered = optionValue(arguments, "--hover");
    content.pressed = optionValue(arguments, "--pressed");
    if (const auto menu = optionValue(arguments, "--menu")) content.menuOpen = "menu:" + *menu;
    if (const auto submenu = optionValue(arguments, "--submenu")) content.submenuOpen = "mi:" + *submenu;
    if (hasFlag(arguments, "--port-menu")) content.portMenu = samplePortMenu();
    content.overlay = overlayOption(arguments);

    content.logInterval = renderLogInterval(arguments);
    content.intervalMenuOpen = hasFlag(arguments, "--interval-menu");
    if (const auto log = optionValue(arguments, "--log")) {
        // Any --log value other than "paused", including an empty one, shows a running log.
        content.logState = *log == "paused" ? LiveLogger::State::paused : LiveLogger::State::running;
        content.logChart = logChart(content.logInterval);
        // The count comes from the chart, which holds the gapped records. The elapsed time counts
        // all 1800 intervals, gap included, so at 1 s it is 1800 s.
        content.logCount = static_cast<int>(content.logChart->count());
        content.logElapsed = static_cast<double>(logSamples) * content.logInterval;
    }
    return content;
}

}  // namespace RenderTest
