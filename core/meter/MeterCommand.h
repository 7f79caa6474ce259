#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The meter's commands; each is one ASCII letter carried in a command frame.
enum class MeterCommand : std::uint8_t {
    read = 'A',           // replies with a 15-byte reading frame
    model = 'K',          // replies with the model code
    weighting = 'C',      // A <-> C
    timeWeighting = 'F',  // FAST <-> SLOW
    level = 'L',          // steps the level range
    maxMin = 'M',         // enters MAX/MIN mode, or steps its display
    exitMaxMin = 'N',     // leaves MAX/MIN mode
    record = 'E',         // starts or stops recording into the logger
    download = 'P',       // starts a memory download
    ack = 'y',            // accepts a downloaded block
    nack = 'n',           // rejects a downloaded block
};

// In declaration order: the letters read "AKCFLMNEPyn".
inline constexpr std::array<MeterCommand, 11> allMeterCommands{
    MeterCommand::read,       MeterCommand::model,  MeterCommand::weighting, MeterCommand::timeWeighting,
    MeterCommand::level,      MeterCommand::maxMin, MeterCommand::exitMaxMin, MeterCommand::record,
    MeterCommand::download,   MeterCommand::ack,    MeterCommand::nack};

inline constexpr std::uint8_t letter(MeterCommand command) {
    return static_cast<std::uint8_t>(command);
}

// The command with this letter; nothing for any other byte (the upper-case
// Y is no acknowledgement).
std::optional<MeterCommand> meterCommandFromLetter(std::uint8_t letter);

// The six commands from `weighting` to `record`: the only ones queued as
// control jobs and listed as a model's controls.
bool isControl(MeterCommand command);

// The case name, "read" ... "nack".
std::string_view name(MeterCommand command);
