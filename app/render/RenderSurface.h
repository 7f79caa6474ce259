#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class DrawTarget;

namespace RenderTest {

// What the render test draws on: an image of whole pixels with a canvas that
// also measures text. The Windows program makes a GDI+ offscreen bitmap;
// native tests make one that records the drawing and the saves.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual DrawTarget& canvas() = 0;
    // Writes the image as a PNG file; false on any failure.
    virtual bool savePNG(const std::string& path) = 0;
};

// Makes the surface for an image of width × height pixels.
using SurfaceMaker = std::function<std::unique_ptr<RenderSurface>(std::int64_t width, std::int64_t height)>;

}  // namespace RenderTest
