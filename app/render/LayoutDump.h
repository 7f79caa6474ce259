#pragma once

#include "app/paint/LayoutRegion.h"

#include <string>
#include <string_view>

// The text dump of a rendered view's regions, written beside the image so
// that tools can compare layouts between builds: one line per region, the id
// and x, y, width and height in whole pixels, each line ended by a line feed.
namespace RenderTest {

// A coordinate as a whole number of pixels, as "%.0f" writes it (a half goes
// to the even neighbour) but the same on every platform's C library, and
// never "-0".
std::string wholePixels(double value);

// The dump's text: UTF-8, LF endings, a final LF; an empty list gives "\n".
std::string layoutDumpText(const LayoutRegions& regions);

// The image path followed by ".layout.txt".
std::string layoutDumpPath(std::string_view imagePath);

// Writes the dump beside the image, atomically; false when it could not be
// written, which the render test ignores.
bool writeLayoutDump(std::string_view imagePath, const LayoutRegions& regions);

}  // namespace RenderTest
