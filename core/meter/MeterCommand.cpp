/*
 * Maps commands to their names, finds a command from its letter, and tells which commands are
 * controls.
 */
#include "core/meter/MeterCommand.h"

#include "common/Trap.h"
#include "common/RawValue.h"

std::optional<MeterCommand> meterCommandFromLetter(std::uint8_t byte) {
    // The letter is the enum's own value, so 'y' (0x79) and 'Y' (0x59) are different bytes.
    return caseWithRawValue(allMeterCommands, byte, letter);
}

bool isControl(MeterCommand command) {
    switch (command) {
    case MeterCommand::weighting:
    case MeterCommand::timeWeighting:
    case MeterCommand::level:
    case MeterCommand::maxMin:
    case MeterCommand::exitMaxMin:
    case MeterCommand::record: return true;
    // The other five commands (read, model, download, ack, nack) are not controls.
    default: return false;
    }
}

std::string_view name(MeterCommand command) {
    switch (command) {
    case MeterCommand::read: return "read";
    case MeterCommand::model: return "model";
    case MeterCommand::weighting: return "weighting";
    case MeterCommand::timeWeighting: return "timeWeighting";
    case MeterCommand::level: return "level";
    case MeterCommand::maxMin: return "maxMin";
    case MeterCommand::exitMaxMin: return "exitMaxMin";
    case MeterCommand::record: return "record";
    case MeterCommand::download: return "download";
    case MeterCommand::ack: return "ack";
    case MeterCommand::nack: return "nack";
    }
    // Reached only for a value outside the declared cases, such as one cast from an arbitrary
    // byte.
    trap("MeterCommand out of range");
}
