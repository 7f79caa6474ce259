#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The meter's small mode enumerations, shared by readings, datasets and views.
// Raw values are the forms in which files store them.

enum class FrequencyWeighting { a, c };
enum class TimeWeighting { fast, slow };
// `auto` is a C++ keyword, hence the trailing underscore.
enum class LevelRange { lo = 0, med = 1, hi = 2, auto_ = 3 };
// Which value the meter shows while MAX/MIN mode is on.
enum class MaxMinDisplay { max, min, current };

inline constexpr std::array<FrequencyWeighting, 2> allFrequencyWeightings{FrequencyWeighting::a,
                                                                          FrequencyWeighting::c};
inline constexpr std::array<TimeWeighting, 2> allTimeWeightings{TimeWeighting::fast, TimeWeighting::slow};
inline constexpr std::array<LevelRange, 4> allLevelRanges{LevelRange::lo, LevelRange::med, LevelRange::hi,
                                                          LevelRange::auto_};
inline constexpr std::array<MaxMinDisplay, 3> allMaxMinDisplays{MaxMinDisplay::max, MaxMinDisplay::min,
                                                                MaxMinDisplay::current};

// "A" / "C"
std::string_view rawValue(FrequencyWeighting weighting);
std::optional<FrequencyWeighting> frequencyWeightingFromRaw(std::string_view raw);
// "dBA" / "dBC"
std::string unit(FrequencyWeighting weighting);

// "FAST" / "SLOW"
std::string_view rawValue(TimeWeighting weighting);
std::optional<TimeWeighting> timeWeightingFromRaw(std::string_view raw);

// 0...3; any other integer names no range.
int rawValue(LevelRange range);
std::optional<LevelRange> levelRangeFromRaw(int raw);
// "Lo", "Med", "Hi", "Auto"
std::string_view label(LevelRange range);
// The range the meter's level key moves to: lo, med, hi, auto, then lo again.
LevelRange next(LevelRange range);

struct LevelBounds {
    double lower = 0;
    double upper = 0;
    bool operator==(const LevelBounds&) const = default;
};
// The measuring span in dB.
LevelBounds bounds(LevelRange range);
// The level under which the LCD shows its "lo" flag; `auto_` has none.
std::optional<double> lowFloor(LevelRange range);
