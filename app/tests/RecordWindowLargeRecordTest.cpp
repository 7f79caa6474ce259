// A record window of a million samples reads them where they are: paint,
// hover and zoom allocate nothing as large as the record's points. Counted
// through the program's allocator, replaced here for the whole test program:
// only blocks of at least the watched size are counted, and only while a
// watch runs.

#include "app/record/RecordWindowController.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowTestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>

namespace { namespace ZVR_UNIT_ID {

std::atomic<std::size_t> watchedSize{std::numeric_limits<std::size_t>::max()};
std::atomic<int> largeBlocks{0};

void* allocate(std::size_t size) {
    if (size >= watchedSize.load(std::memory_order_relaxed)) largeBlocks.fetch_add(1);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

// The blocks of at least `size` bytes allocated while it lives.
class LargeBlockWatch {
public:
    explicit LargeBlockWatch(std::size_t size) {
        largeBlocks = 0;
        watchedSize = size;
    }
    ~LargeBlockWatch() { watchedSize = std::numeric_limits<std::size_t>::max(); }
    LargeBlockWatch(const LargeBlockWatch&) = delete;
    LargeBlockWatch& operator=(const LargeBlockWatch&) = delete;
    int count() const { return largeBlocks.load(); }
};

}}  // namespace ZVR_UNIT_ID

void* operator new(std::size_t size) { return ZVR_UNIT_ID::allocate(size); }
void* operator new[](std::size_t size) { return ZVR_UNIT_ID::allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
// The library's temporary buffers come from the nothrow forms and go back
// through the plain delete, so those forms must be this allocator's too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ZVR_UNIT_ID::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace { namespace ZVR_UNIT_ID {

TEST(LargeRecordWindow, PaintHoverAndZoomOfAMillionSamplesCopyNoneOfThem) {
    constexpr std::size_t count = 1'000'000;
    FakeRecordHost host;
    std::vector<RecordView::Item> items;
    items.push_back(RecordViewSamples::item(RecordViewSamples::liveDataset(count)));
    RecordWindowController window(host, std::move(items),
                                  RecordView::Source::live(MeterModel::zvr821, RecordViewSamples::start), 0);
    const auto [width, height] = host.viewSize();
    const Rect plot = window.plotRect();
    RecordedCalls canvas;
    const auto paint = [&] {
        canvas.reset();
        window.paint(canvas, width, height);
    };
    paint();  // the first paint makes what the window and the recording keep from paint to paint

    // Each change is followed by the paint it asks for.
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"paint", [] {}},
        {"hover", [&] { window.mouseMove(plot.x + plot.w * 0.4, plot.y + plot.h / 2, false); }},
        {"table cursor", [&] { window.setTableCursor(count / 3); }},
        // Zoomed in, the statistics read the visible levels only, fewer than the record's points.
        {"zoom", [&] { window.zoom(0.8); }},
        {"hover zoomed", [&] { window.mouseMove(plot.x + plot.w * 0.7, plot.y + plot.h / 3, false); }},
    };
    for (const Step& step : steps) {
        // A copy of the offsets alone is this large; of the levels or records, larger.
        const LargeBlockWatch watch(count * sizeof(double));
        step.change();
        paint();
        EXPECT_EQ(watch.count(), 0) << step.name;
    }
    EXPECT_TRUE(window.state().content.hoverIndex.has_value());
    EXPECT_LT(window.state().content.window.span(), 1);
}

}}  // namespace ZVR_UNIT_ID
