#pragma once

#include "app/paint/KeptPainter.h"
#include "app/tests/CallRaster.h"
#include "app/tests/RecordedCalls.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// A window's buffer, kept between paints, and what each paint drew.
struct KeptBuffer {
    KeptPainter painter;
    std::optional<CallRaster> pixels;
    std::vector<Rect> lastAreas;

    void paint(int width, int height, const KeptPainter::Drawing& draw) {
        const bool kept = pixels && pixels->width() == width && pixels->height() == height;
        if (!kept) pixels.emplace(width, height);
        RecordedCalls calls(width, height);
        lastAreas = painter.paint(calls, width, height, kept, draw);
        pixels->paint(calls);
    }
};

inline CallRaster fullDrawing(int width, int height, const KeptPainter::Drawing& draw) {
    RecordedCalls calls(width, height);
    draw(calls);
    CallRaster pixels(width, height);
    pixels.paint(calls);
    return pixels;
}

// The random walks run a few hundred steps in CI; ZVR_KEPT_PAINT_STEPS and
// ZVR_KEPT_PAINT_SEED run them longer, or from another start, by hand.
inline std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}
inline std::uint64_t walkSteps(std::uint64_t otherwise) { return fromEnvironment("ZVR_KEPT_PAINT_STEPS", otherwise); }
inline std::uint64_t walkSeed(std::uint64_t otherwise = 1) { return fromEnvironment("ZVR_KEPT_PAINT_SEED", otherwise); }
