#pragma once

#include <optional>
#include <vector>

#include "core/meter/Bytes.h"
#include "core/meter/MeterModel.h"
#include "core/meter/MeterProfile.h"

// The two profiles, and the model named by the meter's reply to "K": three
// ASCII characters of the model code, optionally followed by a carriage return.
namespace MeterCatalog {

// The reply to "K" is read as this many bytes.
inline constexpr int replyLength = 4;

// zvr821 then zvr820K; made once and never changed.
const std::vector<MeterProfile>& profiles();

// Every model has a profile.
const MeterProfile& profile(MeterModel model);

std::optional<MeterModel> identify(const Bytes& reply);

}  // namespace MeterCatalog
