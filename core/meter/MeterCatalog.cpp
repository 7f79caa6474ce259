#include "core/meter/MeterCatalog.h"

#include <string>

#include "common/Trap.h"

namespace MeterCatalog {

const std::vector<MeterProfile>& profiles() {
    // The codes run against the model numbers: "322" is the ZVR-821.
    static const std::vector<MeterProfile> catalog{
        {MeterModel::zvr821,
         "322",
         {8},
         true,
         {MeterCommand::weighting, MeterCommand::timeWeighting, MeterCommand::level, MeterCommand::maxMin,
          MeterCommand::exitMaxMin, MeterCommand::record},
         true},
        {MeterModel::zvr820K,
         "321",
         {8, 10},
         false,
         {MeterCommand::weighting, MeterCommand::timeWeighting, MeterCommand::level, MeterCommand::maxMin,
          MeterCommand::exitMaxMin},
         false},
    };
    return catalog;
}

const MeterProfile& profile(MeterModel model) {
    for (const auto& entry : profiles())
        if (entry.model == model) return entry;
    trap("MeterCatalog::profile: model without a profile");
}

std::optional<MeterModel> identify(const Bytes& reply) {
    if (reply.size() < 3) return std::nullopt;
    if (reply.size() > 3 && reply[3] != 0x0D) return std::nullopt;
    // The codes are plain ASCII, so a byte outside it can never match; that
    // makes a UTF-8 decoding of the three bytes unnecessary.
    const std::string code(reply.begin(), reply.begin() + 3);
    for (const auto& entry : profiles())
        if (entry.modelCode == code) return entry.model;
    return std::nullopt;
}

}  // namespace MeterCatalog
