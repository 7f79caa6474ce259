#pragma once

#include <array>
#include <optional>
#include <string_view>

// The two meter models the program serves. The raw value is the stored form,
// in dataset files too, and the name shown to the user.
enum class MeterModel { zvr821, zvr820K };

inline constexpr std::array<MeterModel, 2> allMeterModels{MeterModel::zvr821, MeterModel::zvr820K};

// "ZVR-821" / "ZVR-820K"
std::string_view rawValue(MeterModel model);
// Only an exact match names a model.
std::optional<MeterModel> meterModelFromRaw(std::string_view raw);
