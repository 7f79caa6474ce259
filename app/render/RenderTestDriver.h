#pragma once

#include "app/render/RenderOptions.h"
#include "app/render/RenderSurface.h"

#include <string>

// The render test's run, without the platform: choose the size and the view,
// draw the view on a surface, write the layout dump beside the image when
// "--dump-layout" asks for it, then save the image. The Windows program
// hands in GDI+ offscreen bitmaps (RenderTestRun_win.h).
namespace RenderTest {

// True when the PNG file was written. False, with nothing written, when the
// size cannot be drawn or the view cannot be built from the options; false,
// with the dump perhaps written, when the image cannot be saved.
bool renderView(const Arguments& arguments, const std::string& outputPath, const SurfaceMaker& makeSurface);

// The brand mark's image size from "--size": the pieces between "x"s that
// read as numbers, when exactly two do; else 472 × 100. Absent when those
// two cannot be drawn, which fails the run.
std::optional<NumberPair> brandImageSize(const Arguments& arguments);

// The wordmark as large as fits, centred, on white or, with "--bg none", on
// a transparent background; true when the PNG file was written.
bool renderBrand(const Arguments& arguments, const std::string& outputPath, const SurfaceMaker& makeSurface);

}  // namespace RenderTest
