#pragma once

#include <optional>
#include <vector>

#include "core/meter/Bytes.h"
#include "core/meter/MeterModel.h"
#include "serial/MeterTiming.h"
#include "serial/SerialTransport.h"

// Whether a meter answers on an open transport, which model it is and which
// command-frame length it takes.
namespace MeterProbe {

struct Result {
    std::optional<MeterModel> model;  // absent: bytes came that name no model
    int frameLength = 0;              // the length that produced the reply
    Bytes response;                   // the reply to the model command

    bool operator==(const Result&) const = default;
};

// Tries the lengths in order (callers pass 8, then 10) and stops at the first
// that identifies a model. Nothing when no length got any reply bytes. It
// neither opens nor closes the transport and never fails.
std::optional<Result> probe(SerialTransport& port, const std::vector<int>& frameLengths,
                            MeterTiming& timing = MeterTiming::system());

}  // namespace MeterProbe
