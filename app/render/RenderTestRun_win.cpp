#include "app/render/RenderTestRun_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/UiThread.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/render/RenderTestDriver.h"

#include <memory>

namespace RenderTest {
namespace {

// The kit's offscreen bitmap seen through the portable draw target.
class BitmapSurface final : public RenderSurface {
public:
    BitmapSurface(std::int64_t width, std::int64_t height) : bitmap_(width, height), target_(bitmap_.canvas()) {}

    DrawTarget& canvas() override { return target_; }
    bool savePNG(const std::string& path) override { return bitmap_.savePNG(path); }

private:
    OffscreenBitmap bitmap_;
    CanvasDrawTarget target_;
};

std::unique_ptr<RenderSurface> makeBitmapSurface(std::int64_t width, std::int64_t height) {
    return std::make_unique<BitmapSurface>(width, height);
}

// GDI+ for exactly one run: every bitmap and brush of the run is gone before
// the session ends, on every path.
template <typename Run>
bool inGdiPlusSession(Run run) {
    struct Session {
        Session() { GDIPlus::startup(); }
        ~Session() { GDIPlus::shutdown(); }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
    } session;
    return run();
}

}  // namespace

bool runRenderTest(const Arguments& arguments, const std::string& outputPath) {
    UiThread::require("RenderTest::runRenderTest");
    return inGdiPlusSession([&] { return renderView(arguments, outputPath, makeBitmapSurface); });
}

bool renderBrandMark(const Arguments& arguments, const std::string& outputPath) {
    UiThread::require("RenderTest::renderBrandMark");
    return inGdiPlusSession([&] { return renderBrand(arguments, outputPath, makeBitmapSurface); });
}

}  // namespace RenderTest
