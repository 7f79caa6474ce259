/*
 * Formats a rendered view's regions as lines of an id and four whole-pixel numbers. It writes them
 * atomically beside the image, at the image path with ".layout.txt" appended, and reports a failed
 * write as false rather than an exception.
 */
#include "app/render/LayoutDump.h"

#include "common/AtomicFile.h"
#include "common/Utf.h"

#include <charconv>
#include <cmath>

namespace RenderTest {
namespace {

// Halves to the even neighbour, whatever rounding mode the thread is in.
double roundedHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    // Only an exact half reaches here: 2.5 has floor 2, which is even, so it stays 2, while 3.5
    // has floor 3, so it goes to 4.
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

}  // namespace

std::string wholePixels(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    // Adding zero turns a negative zero (from -0.4, say) into a plain one.
    const double whole = roundedHalfToEven(value) + 0.0;
    // The largest finite double written in fixed form has 309 digits, so 400 characters hold any
    // rounded value.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string layoutDumpText(const LayoutRegions& regions) {
    if (regions.empty()) return std::string(1, '\n');
    std::string text;
    for (const auto& region : regions) {
        text += region.id;
        for (double number : {region.x, region.y, region.w, region.h}) {
            text += ' ';
            text += wholePixels(number);
        }
        text += '\n';
    }
    return text;
}

std::string layoutDumpPath(std::string_view imagePath) { return std::string(imagePath) + ".layout.txt"; }

bool writeLayoutDump(std::string_view imagePath, const LayoutRegions& regions) {
    try {
        AtomicFile::write(Utf::toPath(layoutDumpPath(imagePath)), layoutDumpText(regions));
        return true;
    } catch (const AtomicFile::WriteError&) {
        return false;
    }
}

}  // namespace RenderTest
