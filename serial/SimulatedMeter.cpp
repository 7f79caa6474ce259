/*
 * Runs a meter inside the process behind the transport interface. write buffers incoming bytes in
 * rx_, cuts them into frames of frameLength_ and passes each parsed command letter to
 * handleCommand, which appends every reply to tx_; read then hands those replies out. The two
 * status bytes s1_ and s2_ carry the mode; the commands flip them and each reading frame reports
 * them. A download sends an image built from memory_ one block at a time and waits for a y or an n
 * after each. A recording gains its samples only when catchUpRecording runs at the next command,
 * and finishRecording stores them in memory_ as a new group.
 */
#include "serial/SimulatedMeter.h"

#include "common/Trap.h"
#include "core/meter/AFrameCodec.h"
#include "core/meter/CommandFrame.h"
#include "core/meter/MeterCatalog.h"
#include "core/meter/MeterModes.h"
#include "core/meter/MeterStatus.h"
#include "serial/MemoryDownload.h"
#include "serial/SerialError.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::uint8_t recordingBit = 0x01;
constexpr std::uint8_t autoPowerOffBit = 0x02;
constexpr std::uint8_t maxMinBit = 0x04;
constexpr std::uint8_t weightingABit = 0x08;
constexpr std::uint8_t fastBit = 0x10;
// Bits 2 and 3 of s2_ select the max/min display, which the 'M' command cycles.
constexpr std::uint8_t displayBits = 0x0C;
// Has the same value as fastBit, but it is set in s2_, not in s1_.
constexpr std::uint8_t memoryFullBit = 0x10;
// The largest number of samples one group can hold; catchUpRecording closes a recording when it
// gets there.
constexpr std::size_t maxGroupValues = 0xFFFF;

// Seconds from 1970-01-01 to 2001-01-01, both UTC.
constexpr double referenceEpoch = 978307200.0;

// Rounds to one decimal place; for example 48.26 becomes 482.6, rounds to 483 and ends as 48.3.
double roundedToTenths(double level) { return std::round(level * 10.0) / 10.0; }

// The memory format holds years 2000...2099 only; a system clock outside
// them must not make the served image unbuildable.
DeviceDateTime clampedToStoredYears(DeviceDateTime t) {
    if (t.year < 2000) return DeviceDateTime{2000, 1, 1, 0, 0, 0};
    if (t.year > 2099) return DeviceDateTime{2099, 12, 31, 23, 59, 59};
    return t;
}

// Used by write and read when they are called before open or after close.
[[noreturn]] void throwNotOpen() { throw SerialError{SerialError::Reason::notOpen, "", 0}; }

}  // namespace

SimulatedMeter::SimulatedMeter(MeterModel model, std::vector<MemoryGroup> memory, Clock clock)
    : model_(model),
      frameLength_(CommandFrame::defaultLength),
      hasLogger_(MeterCatalog::profile(model).hasLogger),
      memory_(std::move(memory)),
      directoryTag_(MemoryDirectory::defaultModelTag()),
      clock_(std::move(clock)) {
    // A catalog profile that lists frame lengths overrides the default with its first entry; an
    // empty list keeps CommandFrame::defaultLength.
    const auto& lengths = MeterCatalog::profile(model).frameLengths;
    if (!lengths.empty()) frameLength_ = lengths.front();
}

void SimulatedMeter::setDirectoryTag(Bytes tag) {
    // Any length other than two bytes stops the program through ZVR_REQUIRE.
    ZVR_REQUIRE(tag.size() == 2, "SimulatedMeter: the directory tag must be two bytes");
    directoryTag_ = std::move(tag);
}

void SimulatedMeter::setPowered(bool powered) {
    // Only a change from off to on runs powerOn, with auto power-off set; setting the power on
    // when it is already on changes nothing.
    const bool poweringOn = powered && !powered_;
    powered_ = powered;
    if (poweringOn) powerOn(true);
}

void SimulatedMeter::load(const MemoryImage& image) {
    memory_ = image.groups;
    // A directory without a current interval leaves the meter's present interval as it is.
    if (image.directory.currentInterval) currentInterval_ = *image.directory.currentInterval;
    directoryTag_ = image.directory.modelTag();
}

void SimulatedMeter::restart(bool autoPowerOffDisabled) { powerOn(!autoPowerOffDisabled); }

bool SimulatedMeter::expireTransfer() {
    // abandonIfIdle may drop the transfer, so the result shows whether a transfer is still active
    // after the rule has been applied.
    abandonIfIdle();
    return transfer_.has_value();
}

void SimulatedMeter::write(const Bytes& bytes) {
    if (!isOpen_) throwNotOpen();
    // While the meter is unpowered, bytes are thrown away without an error and are not buffered.
    if (!powered_) return;
    rx_.insert(rx_.end(), bytes.begin(), bytes.end());
    const auto length = static_cast<std::size_t>(frameLength_);
    // Only whole frames are handled; a shorter tail waits for the next write. With a frame length
    // of 8, a write of 20 bytes handles two frames and keeps 4 bytes.
    while (rx_.size() >= length) {
        const Bytes frame(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(length));
        const auto letter = CommandFrame::parse(frame, frameLength_);
        if (!letter) {
            // A frame that does not parse discards the whole buffer, including any bytes after it,
            // so framing starts again with the next write.
            rx_.clear();
            return;
        }
        rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(length));
        handleCommand(*letter, frame);
    }
}

Bytes SimulatedMeter::read(int count, int /*timeoutMs*/) {
    if (!isOpen_) throwNotOpen();
    // A negative count reads nothing; otherwise the count is capped at what is queued, and the
    // call never waits.
    const auto n = std::min(tx_.size(), static_cast<std::size_t>(std::max(count, 0)));
    Bytes out(tx_.begin(), tx_.begin() + static_cast<std::ptrdiff_t>(n));
    tx_.erase(tx_.begin(), tx_.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

void SimulatedMeter::handleCommand(std::uint8_t letter, const Bytes& frame) {
    const bool wasRecording = rec_.has_value();
    // Runs before the command changes weighting or range, so the samples that were due up to now
    // are filled in at the level the meter showed before the command.
    catchUpRecording();
    // The catch-up closed a recording that reached the group limit: an "E" now
    // is the stop the user meant for it, not the start of another one.
    const bool closedAtTheLimit = wasRecording && !rec_;
    // A transfer that has gone idle is dropped here, so the command is then handled as an ordinary
    // one.
    abandonIfIdle();

    // While a transfer is active, only y and n do anything; every other letter is ignored and gets
    // no echo.
    if (transfer_) {
        if (letter == 'y') {
            transfer_->next += 1;
            // With 23 blocks, a y after block 22 makes next equal 23, which ends the transfer; an
            // n sends the same block again.
            if (transfer_->next >= transfer_->blocks) {
                transfer_.reset();
            } else {
                appendBlock(transfer_->next);
            }
        } else if (letter == 'n') {
            appendBlock(transfer_->next);
        }
        return;
    }

    const auto echo = [&] { tx_.insert(tx_.end(), frame.begin(), frame.end()); };
    switch (letter) {
    case 'A':
        appendReadingFrame();
        break;
    case 'C':
        echo();
        leaveMaxMin();
        s1_ ^= weightingABit;
        break;
    case 'F':
        echo();
        s1_ ^= fastBit;
        break;
    case 'L':
    case 'l':
        echo();
        // Steps the two low range bits 0→1→2→3→0 and keeps the other bits; the initial s2_ of 0xE1
        // becomes 0xE2.
        s2_ = static_cast<std::uint8_t>((s2_ & ~0x03) | (((s2_ & 0x03) + 1) % 4));
        leaveMaxMin();
        break;
    case 'M':
        echo();
        // The first M enters max/min with display 1 and sets both extremes to the current level.
        // Each later M moves the display 1→2→3→1, and a display of 0 goes to 1.
        if (!(s1_ & maxMinBit)) {
            s1_ |= maxMinBit;
            s2_ = static_cast<std::uint8_t>((s2_ & ~displayBits) | (1 << 2));
            maxV_ = minV_ = currentLevel();
        } else {
            const int display = (s2_ & displayBits) >> 2;
            const int next = display == 0 || display == 3 ? 1 : display + 1;
            s2_ = static_cast<std::uint8_t>((s2_ & ~displayBits) | (next << 2));
        }
        break;
    case 'N':
        echo();
        leaveMaxMin();
        break;
    case 'K': {
        // K replies with the model code followed by 0x0D, without an echo.
        const auto& code = MeterCatalog::profile(model_).modelCode;
        tx_.insert(tx_.end(), code.begin(), code.end());
        tx_.push_back(0x0D);
        break;
    }
    case 'E':
        // A model without a logger ignores E, P and U completely and does not echo them.
        if (!hasLogger_) break;
        echo();
        if (!closedAtTheLimit) toggleRecording();
        break;
    case 'P':
    case 'U':
        if (!hasLogger_) break;
        startTransfer(frame);
        break;
    default:
        break;
    }
}

bool SimulatedMeter::abandonIfIdle() {
    // The transfer is dropped once abandonTimeout_ seconds have passed since the last block. With
    // lastSent at 100 and the clock at 105, the difference of 5 is not below the default of 5, so
    // the meter powers on again.
    if (!transfer_ || clock_() - transfer_->lastSent < abandonTimeout_) return false;
    powerOn(true);
    return true;
}

void SimulatedMeter::powerOn(bool autoPowerOff) {
    // Drops any transfer and marks the next reading to report 0. It also leaves max/min without
    // saving the extremes in maxMinStale_.
    transfer_.reset();
    powerOnPending_ = true;
    if (autoPowerOff) {
        s1_ |= autoPowerOffBit;
    } else {
        s1_ &= static_cast<std::uint8_t>(~autoPowerOffBit);
    }
    s1_ &= static_cast<std::uint8_t>(~maxMinBit);
}

double SimulatedMeter::currentLevel() const {
    double level = level_(clock_());
    // When weightingABit is clear, the level is 12.0 higher than the level function gives.
    if (!(s1_ & weightingABit)) level += 12.0;
    return roundedToTenths(level);
}

std::pair<double, double> SimulatedMeter::rangeBounds() const {
    // The two low bits of s2_ select the LevelRange whose bounds are checked.
    const auto b = bounds(static_cast<LevelRange>(s2_ & 0x03));
    return {b.lower, b.upper};
}

void SimulatedMeter::leaveMaxMin() {
    // The last extremes are kept, so later A frames still report them in their max and min fields.
    if (s1_ & maxMinBit) maxMinStale_ = {maxV_, minV_};
    s1_ &= static_cast<std::uint8_t>(~maxMinBit);
}

void SimulatedMeter::appendReadingFrame() {
    const Instant now = clock_();
    const double v = currentLevel();
    const bool maxMinMode = s1_ & maxMinBit;
    if (maxMinMode) {
        if (v >= maxV_) maxV_ = v;
        if (v < minV_) minV_ = v;
    }
    const auto display = MeterStatus(s1_, s2_).maxMinDisplay();
    // Only the value on the display is checked against the range: a value below lower sets 0x40
    // and a value above upper sets 0x80.
    const double shown = display == MaxMinDisplay::max ? maxV_ : display == MaxMinDisplay::min ? minV_ : v;
    const auto [lower, upper] = rangeBounds();
    auto status1 = static_cast<std::uint8_t>(s1_ & 0x3F);
    if (shown < lower) status1 |= 0x40;
    if (shown > upper) status1 |= 0x80;

    // The first reading after a power-on reports 0 as its value; every later reading reports the
    // level.
    const double value = powerOnPending_ ? 0.0 : v;
    powerOnPending_ = false;
    // Outside max/min mode the fields carry the saved extremes, which are 0 after startTransfer.
    const auto [maxField, minField] = maxMinMode ? std::pair{maxV_, minV_} : maxMinStale_;
    // The level plus 0.3, rounded to tenths: 48.2 gives round(485.0) / 10 = 48.5.
    const double live = std::round(v * 10.0 + 3.0) / 10.0;
    const auto time = DeviceDateTime::initFromDate(now);
    const auto frame = AFrameCodec::encode(MeterStatus(status1, s2_), live, value, maxField, minField,
                                           static_cast<int>(time.hour), static_cast<int>(time.minute),
                                           static_cast<int>(time.second));
    tx_.insert(tx_.end(), frame.begin(), frame.end());
}

void SimulatedMeter::appendBlock(int block) {
    const auto& image = transfer_->image;
    // Block n starts at n × payloadLength. Because blocks is rounded down, every block index below
    // blocks stays inside the image.
    const auto from = static_cast<std::size_t>(block) * MemoryDownload::payloadLength;
    const auto bytes = MemoryDownload::checksummed(
        std::span<const std::uint8_t>(image).subspan(from, MemoryDownload::payloadLength));
    tx_.insert(tx_.end(), bytes.begin(), bytes.end());
    // abandonIfIdle measures the idle time from this moment.
    transfer_->lastSent = clock_();
}

void SimulatedMeter::startTransfer(const Bytes& frame) {
    tx_.insert(tx_.end(), frame.begin(), frame.end());
    maxMinStale_ = {0, 0};
    s2_ &= static_cast<std::uint8_t>(~displayBits);
    Transfer transfer;
    // The image is built once, so groups that are added while the transfer runs are not part of
    // it.
    transfer.image = MemoryImage::build(memory_, currentInterval_, directoryTag_);
    // Integer division drops any tail that is shorter than one payload; an image of 23 whole
    // payloads gives blocks 0 to 22.
    transfer.blocks = static_cast<int>(transfer.image.size() / MemoryDownload::payloadLength);
    transfer_ = std::move(transfer);
    appendBlock(0);
}

void SimulatedMeter::toggleRecording() {
    if (rec_) {
        // Fills in the samples that are due before the recording is stored.
        catchUpRecording();
        // The recording may have ended itself on reaching a full group.
        if (rec_) finishRecording();
        return;
    }
    const Instant now = clock_();
    const double w = currentLevel();
    const auto [lower, upper] = rangeBounds();
    // The mask 0x3E leaves out recordingBit, so a group's flags never contain it; bits 0x40 and
    // 0x80 mark a first sample outside the range.
    auto flags = static_cast<std::uint8_t>(s1_ & 0x3E);
    if (w < lower) flags |= 0x40;
    if (w > upper) flags |= 0x80;
    // The start is kept twice: as a clamped device date for the group and as a raw Instant from
    // which catchUpRecording counts its steps.
    rec_ = Recording{flags, clampedToStoredYears(DeviceDateTime::initFromDate(now)), now, {w}};
    s1_ |= recordingBit;
}

void SimulatedMeter::catchUpRecording() {
    if (!rec_) return;
    const double elapsed = clock_() - rec_->startDate;
    // The number of samples due is floor(elapsed / interval) + 1, with the interval taken as at
    // least 1 s. With an interval of 2 and 7 s elapsed there are 3 steps and 4 samples; if 1
    // sample exists, 3 copies of the current level are added.
    const double steps = std::trunc(elapsed / std::max(currentInterval_.seconds, 1));
    // Compared as doubles: a clock far in the future must not overflow a count.
    const double target = std::min(steps + 1.0, static_cast<double>(maxGroupValues));
    if (static_cast<double>(rec_->values.size()) < target) {
        const double level = currentLevel();
        rec_->values.resize(static_cast<std::size_t>(target), level);
    }
    // A group holds at most 65535 samples: the recording stops there with
    // memory full, as a meter whose logger has filled up does.
    if (rec_->values.size() >= maxGroupValues) {
        finishRecording();
        // Sets memoryFullBit in s2_ after the group has been stored.
        s2_ |= memoryFullBit;
    }
}

void SimulatedMeter::finishRecording() {
    MemoryGroup group;
    // The new group's index is one more than the number of groups, and its address follows the end
    // of the last group, or is firstGroupAddress when memory is empty.
    group.index = static_cast<int>(memory_.size()) + 1;
    group.address = memory_.empty() ? MemoryImage::firstGroupAddress : memory_.back().endAddress() + 1;
    group.flags = rec_->flags;
    group.start = rec_->start;
    // Takes the interval as it is when the recording ends, not when it started.
    group.interval = currentInterval_;
    group.values = std::move(rec_->values);
    memory_.push_back(std::move(group));
    rec_.reset();
    s1_ &= static_cast<std::uint8_t>(~recordingBit);
}

double SimulatedMeter::defaultLevel(Instant instant) {
    const double t = instant - referenceEpoch;
    // The two sine terms add up to at most 8, so the level stays between 40 and 56.
    return 48.0 + 6.0 * std::sin(t / 7.0) + 2.0 * std::sin(1.3 * t);
}

std::vector<MemoryGroup> SimulatedMeter::demoMemory() {
    const struct {
        std::uint8_t flags;
        DeviceDateTime start;
        int interval;
        int samples;
        double base;
    } rows[] = {
        {0x1A, {2026, 11, 19, 9, 0, 0}, 1, 600, 52.0},
        {0x02, {2026, 11, 19, 10, 30, 0}, 15, 240, 63.0},
        {0x1A, {2026, 11, 19, 13, 0, 0}, 2, 1800, 48.0},
    };
    std::vector<MemoryGroup> groups;
    // Groups are laid out back to back: each one starts right after the previous group's
    // endAddress.
    int address = MemoryImage::firstGroupAddress;
    for (int r = 0; r < 3; ++r) {
        const auto& row = rows[r];
        MemoryGroup group;
        group.index = r + 1;
        group.address = address;
        group.flags = row.flags;
        group.start = row.start;
        group.interval = RecordInterval(row.interval);
        for (int i = 0; i < row.samples; ++i) {
            double o = 5.0 * std::sin(i / 37.0 + r) + row.base + 2.2 * std::sin(0.71 * i) + 1.1 * std::sin(2.3 * i);
            const int phase = i % 173;
            // Within every 173 samples, phases 161 to 172 add a hump that rises to 16 at phase 166
            // and falls back to 0 at phase 172.
            if (phase > 160) o += 16.0 * std::sin((phase - 160) / 12.0 * std::numbers::pi);
            // Any value at or below 30 is stored as exactly 30; the others are capped at 130 and
            // rounded to tenths.
            group.values.push_back(o <= 30.0 ? 30.0 : roundedToTenths(std::min(o, 130.0)));
        }
        address = group.endAddress() + 1;
        groups.push_back(std::move(group));
    }
    return groups;
}
