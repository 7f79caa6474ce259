#include "app/print/PrintPreviewPlacement.h"

#include "app/main/RecordWindowRegistry.h"

#include <string>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

std::string text(const Rect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h));
}

// The preview opens one title bar below and right of its record window and
// is moved back onto the work area only as far as it has to be.
TEST(PrintPreviewPlacement, OpensBelowAndRightOfItsRecordWindowOnTheWorkArea) {
    const Rect screen{0, 0, 1280, 1024};
    const struct {
        const char* name;
        Rect record;
        Rect work;
        const char* expected;
    } cases[] = {
        {"a record window in the corner", {0, 0, 1120, 740}, screen, "46,46 1040x720"},
        {"past the right edge", {300, 100, 1120, 740}, screen, "240,146 1040x720"},
        {"past the bottom edge", {0, 400, 1120, 740}, screen, "46,304 1040x720"},
        {"a record window partly off the top left", {-200, -30, 1120, 740}, screen, "0,16 1040x720"},
        {"a second monitor with a bar at its top", {1280, 40, 1120, 740}, {1280, 40, 1920, 1040}, "1326,86 1040x720"},
        {"a work area smaller than the preview", {0, 0, 1120, 740}, {0, 0, 800, 600}, "0,0 1040x720"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(PrintPreview::openingPlace(c.record, c.work)), c.expected) << c.name;
}

// At the size the program opens both, the preview does not lie wholly inside
// its record window: a reader of the screen that takes such a window's area
// from the window below it would show the preview black.
TEST(PrintPreviewPlacement, AtTheDefaultSizesThePreviewReachesPastItsRecordWindow) {
    const Rect record{0, 0, RecordWindowRegistry::windowWidth, RecordWindowRegistry::windowHeight};
    EXPECT_FALSE(record.encloses(PrintPreview::openingPlace(record, {0, 0, 1280, 1024})));
}

}}  // namespace ZVR_UNIT_ID
