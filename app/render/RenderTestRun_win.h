#pragma once

#include "app/render/RenderOptions.h"

#include <string>

// The render roads of the program's start-up: each runs in a GDI+ session of
// its own, draws into an offscreen bitmap and saves it as a PNG file, with no
// window and no message loop. UI thread only.
namespace RenderTest {

// "--render-test OUT": true when the image was written (exit code 0).
bool runRenderTest(const Arguments& arguments, const std::string& outputPath);

// "--render-brand OUT": true when the image was written (exit code 0).
bool renderBrandMark(const Arguments& arguments, const std::string& outputPath);

}  // namespace RenderTest
