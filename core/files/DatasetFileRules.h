#pragma once

#include "core/files/DatasetFileError.h"
#include "localtime/TimeZone.h"

#include <string>

// What the dataset file's writer and its loader both hold to: which times a
// file can carry, the zone a saved name stands for, and the error a broken
// rule raises. A time the writer lets through the loader must take back.
namespace DatasetFileRules {

using Reason = DatasetFile::FileError::Reason;

[[noreturn]] void fail(Reason reason, std::string detail);
[[noreturn]] void malformed(std::string detail);

// A time that the calendar, the date formats and the duration texts can
// all take: finite and within the years 0001 to 9999 where it is shown.
bool isRepresentable(double instant, const TimeZone& zone);

// The zone of the identifier, or the current zone for one nobody knows.
TimeZone zoneOrCurrent(const std::string& identifier);

}  // namespace DatasetFileRules
