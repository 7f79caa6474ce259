#pragma once

#include "core/files/DatasetFile.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

// A load's outcome as text, so that two loaders can be held to the same
// outcome to the bit: the error with its detail, or the verification and
// every field, value, time, flag and mark of the dataset, each double by its
// bits (-0 is not 0).
namespace LoadOutcome {

inline std::string bits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

inline std::string bits(const std::optional<double>& value) { return value ? bits(*value) : "none"; }

inline std::string text(const std::function<DatasetFile::Loaded()>& load) {
    std::ostringstream out;
    try {
        const DatasetFile::Loaded loaded = load();
        const SoundDataset& d = loaded.dataset;
        out << "verification " << static_cast<int>(loaded.verification) << "\nmodel " << static_cast<int>(d.model)
            << " source " << static_cast<int>(d.source) << " zone " << d.timeZoneIdentifier << " interval "
            << bits(d.intervalSec) << " log " << bits(d.logIntervalSec) << " weighting "
            << static_cast<int>(d.weighting) << " " << static_cast<int>(d.timeWeighting) << " range "
            << (d.range ? static_cast<int>(*d.range) : -1) << "\ntitle " << d.title << "\nnote " << d.note << "\n";
        for (const ChartAnnotation& mark : d.annotations) out << "mark " << mark.toJSON().dump() << "\n";
        for (const SoundRecord& r : d.records)
            out << bits(r.time) << " " << bits(r.value) << " " << r.over << r.under << "\n";
    } catch (const DatasetFile::FileError& error) {
        out << "error " << error.description();
    }
    return out.str();
}

}  // namespace LoadOutcome
