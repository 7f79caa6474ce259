#pragma once

#include "core/meter/Bytes.h"
#include "core/meter/MemoryImage.h"
#include "core/meter/MeterModel.h"
#include "serial/SerialTransport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A meter inside the process that answers command frames the way a real one
// does, so the whole link, probe, session and download stack runs without
// hardware. Nothing happens on its own: every change of state happens inside
// a call, and time enters only through the injected clock. No lock: one
// thread owns it, like any transport.
class SimulatedMeter final : public SerialTransport {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    using Instant = double;
    using Clock = std::function<Instant()>;
    using Level = std::function<double(Instant)>;

    struct Transfer {
        Bytes image;
        int blocks = 0;
        int next = 0;  // the block last sent
        Instant lastSent = 0;
    };

    SimulatedMeter(MeterModel model, std::vector<MemoryGroup> memory, Clock clock);

    std::string portName() const override { return "SIMULATOR"; }
    void open() override { isOpen_ = true; }
    void write(const Bytes& bytes) override;
    // Hands out what is waiting at once; the time-out is never waited for.
    Bytes read(int count, int timeoutMs) override;
    void purge() override { tx_.clear(); }
    void close() override { isOpen_ = false; }

    MeterModel model() const { return model_; }
    int frameLength() const { return frameLength_; }
    std::uint8_t s1() const { return s1_; }
    std::uint8_t s2() const { return s2_; }
    const std::vector<MemoryGroup>& memory() const { return memory_; }
    std::uint16_t status() const { return static_cast<std::uint16_t>(s1_ | (s2_ << 8)); }

    const RecordInterval& currentInterval() const { return currentInterval_; }
    void setCurrentInterval(RecordInterval interval) { currentInterval_ = std::move(interval); }
    const Bytes& directoryTag() const { return directoryTag_; }
    void setDirectoryTag(Bytes tag);
    bool powered() const { return powered_; }
    // Going from off to on is a power-on; going off only makes writes ignored.
    void setPowered(bool powered);
    double abandonTimeout() const { return abandonTimeout_; }
    void setAbandonTimeout(double seconds) { abandonTimeout_ = seconds; }
    const Level& level() const { return level_; }
    void setLevel(Level level) { level_ = std::move(level); }
    const Clock& clock() const { return clock_; }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    const std::optional<Transfer>& transfer() const { return transfer_; }

    // Serves the groups, interval and model tag of a downloaded image.
    void load(const MemoryImage& image);
    // The power-on state, with auto power-off cleared (true) or set (false).
    void restart(bool autoPowerOffDisabled);
    // Applies the abandonment rule now; true while a transfer is still active.
    bool expireTransfer();

    // 48 + 6 sin(t / 7) + 2 sin(1.3 t) dB, t in seconds since 2001-01-01 UTC.
    static double defaultLevel(Instant instant);
    // Three synthetic groups with valid start dates, numbered 1 to 3.
    static std::vector<MemoryGroup> demoMemory();

private:
    struct Recording {
        std::uint8_t flags = 0;
        DeviceDateTime start;
        Instant startDate = 0;
        std::vector<double> values;
    };

    void handleCommand(std::uint8_t letter, const Bytes& frame);
    bool abandonIfIdle();
    void powerOn(bool autoPowerOff);
    double currentLevel() const;
    std::pair<double, double> rangeBounds() const;
    void leaveMaxMin();
    void appendReadingFrame();
    void appendBlock(int block);
    void startTransfer(const Bytes& frame);
    void toggleRecording();
    void catchUpRecording();
    void finishRecording();

    MeterModel model_;
    int frameLength_;
    bool hasLogger_;
    std::uint8_t s1_ = 0x1A;
    std::uint8_t s2_ = 0xE1;
    std::vector<MemoryGroup> memory_;
    RecordInterval currentInterval_{1};
    Bytes directoryTag_;
    bool powered_ = true;
    double abandonTimeout_ = 5.0;
    Level level_ = &SimulatedMeter::defaultLevel;
    Clock clock_;
    Bytes rx_;
    Bytes tx_;
    bool powerOnPending_ = false;
    double maxV_ = 0;
    double minV_ = 0;
    std::pair<double, double> maxMinStale_{0, 0};
    std::optional<Recording> rec_;
    std::optional<Transfer> transfer_;
    bool isOpen_ = false;
};
