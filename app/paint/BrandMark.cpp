/*
 * Parses the wordmark's path-data strings into vector segments, centres a rectangle of the mark's
 * aspect in an area, and fills the segments, fitted from the design box into a target, in the
 * brand colour. brandMarkPath keeps its parsed segments in a function-local static, so the parsing
 * runs only on the first call.
 */
#include "app/paint/BrandMark.h"

#include <algorithm>
#include <array>

namespace {

// One outline per letter of NOVARK, then the underline; italic, with the
// counters of O, A and R wound against their letters so that the non-zero
// fill leaves them open.
constexpr std::array<std::string_view, 7> wordmark{
    "M1.6,21.5 L5.65,0.16 L11.38,0.16 L16.67,13.93 L19.29,0.16 L23.64,0.16 L19.58,21.5 L13.85,21.5 "
    "L8.56,7.73 L5.95,21.5 Z",
    "M33.87,0.16 L36.83,0.16 C40.98,0.16 43.7,3.52 42.91,7.67 L41.71,13.99 C40.92,18.14 36.92,21.5 "
    "32.77,21.5 L29.81,21.5 C25.66,21.5 22.94,18.14 23.73,13.99 L24.93,7.67 C25.72,3.52 29.72,0.16 "
    "33.87,0.16 Z M33.04,4.51 C31.29,4.51 29.61,5.92 29.28,7.67 L28.07,13.99 C27.74,15.74 28.89,17.16 "
    "30.64,17.16 L33.6,17.16 C35.35,17.16 37.03,15.74 37.36,13.99 L38.57,7.67 C38.9,5.92 37.75,4.51 "
    "36,4.51 L33.04,4.51 Z",
    "M47.06,0.16 L52,0.16 L53.37,14.27 L60.1,0.16 L65.04,0.16 L54.86,21.5 L49.13,21.5 Z",
    "M63.7,21.5 L73.89,0.16 L79.62,0.16 L81.69,21.5 L76.75,21.5 L76.25,16.37 L71.1,16.37 L68.65,21.5 "
    "Z M75.38,7.39 L72.7,13.01 L75.92,13.01 Z",
    "M84.41,21.5 L88.46,0.16 L100.12,0.16 C103.62,0.16 105.91,2.99 105.25,6.48 C104.58,9.98 "
    "101.21,12.81 97.72,12.81 L102.39,21.5 L96.66,21.5 L91.99,12.81 L90.41,12.81 L88.76,21.5 Z "
    "M92.04,4.21 L91.18,8.76 L98.49,8.76 C99.74,8.76 100.96,7.74 101.19,6.48 C101.43,5.23 100.61,4.21 "
    "99.35,4.21 Z",
    "M109.17,0.16 L113.51,0.16 L111.97,8.26 L120.83,0.16 L127.15,0.16 L114.89,11.38 L123.09,21.5 "
    "L116.77,21.5 L110.85,14.19 L109.46,21.5 L105.11,21.5 Z",
    "M1.11,24.07 L123.79,24.07 L122.68,26.79 L0,26.79 Z",
};

// Strips the characters in blank from both ends; an empty or all-blank text gives an empty view.
// Example: "  M1 Z\n" gives "M1 Z".
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blank = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    // Since first was found, find_last_not_of also finds a character at or after it, so the length
    // is at least 1.
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

}  // namespace

std::vector<VectorPath::Segment> brandMarkSegments(std::span<const std::string_view> pathData) {
    std::vector<VectorPath::Segment> segments;
    // A string that fails to parse is skipped without notice; the rest still append in order.
    for (const auto text : pathData)
        if (const auto parsed = VectorPath::parse(trimmed(text)))
            segments.insert(segments.end(), parsed->begin(), parsed->end());
    return segments;
}

const std::vector<VectorPath::Segment>& brandMarkPath() {
    static const std::vector<VectorPath::Segment> path = brandMarkSegments(wordmark);
    return path;
}

Rect brandMarkRectIn(const Rect& area) {
    // The height is the smaller of what the width allows and the area's height. Example: an area
    // of 254.3 × 100 has an aspect of about 4.718 and gives a height of about 53.9 and a width of
    // 254.3, with about 23 px above and below.
    const double height = std::min(area.w / brandMarkAspect, area.h);
    const double width = height * brandMarkAspect;
    return {area.x + (area.w - width) / 2, area.y + (area.h - height) / 2, width, height};
}

void drawBrandMark(DrawTarget& canvas, const Rect& target, const std::vector<VectorPath::Segment>& segments) {
    // Fitting an empty path is never tried; this also covers a wordmark none of whose outlines
    // parsed.
    if (segments.empty()) return;
    const auto fitted = VectorPath::fit(segments, brandMarkBoxWidth, brandMarkBoxHeight, target.x, target.y,
                                        target.w, target.h);
    canvas.fillPath(fitted, brandMarkColor);
}
