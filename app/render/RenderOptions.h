#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading the render test's own kinds of option from the program's
// arguments (those after the program name): sizes, pairs, the view and the
// image size to draw. Nothing is reported; the caller turns an absent value
// into the view's default and a refused one into a failed run.
namespace RenderTest {

using Arguments = std::vector<std::string>;

// A width and a height, or any other two numbers read together.
using NumberPair = std::pair<double, double>;

// The view a run draws, from "--view": "record", "preview", anything else
// (or nothing) the main window.
enum class View { main, record, preview };
View viewOption(const Arguments& arguments);
NumberPair defaultSize(View view);

// The largest width or height an image may have: far above any screen, far
// below what would overflow the bitmap's sizes or its memory.
inline constexpr double maxImageSide = 10000;

// The text split at every separator, empty pieces dropped.
std::vector<std::string_view> splitPieces(std::string_view text, char separator);

// The whole text as a floating-point number, as CommandLine::readNumber reads
// it, but an infinity, a NaN or a number beyond the double range reads too
// (as a value that is not finite), so that a caller can refuse it instead of
// taking it for a missing option.
std::optional<double> readFloatingPoint(std::string_view text);

// "WxH" (either letter case): exactly two pieces, both numbers; absent
// otherwise. The numbers may be anything readFloatingPoint gives.
std::optional<NumberPair> parseSizeOption(std::string_view value);

// "a,b": the pieces that are finite numbers, when exactly two of them remain.
std::optional<NumberPair> parsePairOption(const Arguments& arguments, std::string_view name);

// Finite, above 0 and at most maxImageSide, both of them.
bool isDrawableSize(const NumberPair& size);

// The size the view is drawn at: "--size" when it reads, else the view's
// default; absent when "--size" reads but cannot be drawn, which fails the run.
std::optional<NumberPair> chosenSize(const Arguments& arguments, View view);

// Whether any argument equals the name.
bool hasFlag(const Arguments& arguments, std::string_view name);

}  // namespace RenderTest
