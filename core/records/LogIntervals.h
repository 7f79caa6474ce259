#pragma once

#include <array>

// The live-logging intervals in seconds that the interval menu offers and
// that "--log-interval" and settings.json accept, in menu order.
inline constexpr std::array<double, 11> logIntervalChoices{0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600};
inline constexpr double defaultLogInterval = 1.0;

inline bool isLogIntervalChoice(double seconds) {
    for (double choice : logIntervalChoices)
        if (choice == seconds) return true;
    return false;
}
