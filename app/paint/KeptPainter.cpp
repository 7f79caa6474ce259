/*
 * Each paint records the drawing into a Picture, compares it with the one last shown, and replays
 * it only in the areas that changed. The new picture then becomes the shown one for the next
 * comparison.
 */
#include "app/paint/KeptPainter.h"

#include "app/paint/ChangedAreas.h"
#include "app/paint/DrawTarget.h"

#include <cmath>

std::vector<Rect> KeptPainter::paint(DrawTarget& target, double width, double height, bool kept,
                                         const Drawing& draw) {
    // Each map is emptied on its own once it holds more than mostMeasured entries. This happens
    // before the Picture that uses the cache is built.
    if (measured_.widths.size() > mostMeasured) measured_.widths.clear();
    if (measured_.spans.size() > mostMeasured) measured_.spans.clear();
    Picture picture(width, height, target, measured_);
    draw(picture);
    const Rect whole{0, 0, std::ceil(width), std::ceil(height)};
    // A comparison needs an earlier picture of the same size, a caller that still holds it, and
    // both pictures starting opaque. Otherwise the whole surface is the one area.
    const bool comparable = kept && shown_ && shown_->width() == width && shown_->height() == height &&
                            shown_->startsOpaque() && picture.startsOpaque();
    std::vector<Rect> areas = comparable ? changedAreas(*shown_, picture) : std::vector<Rect>{whole};
    // When the only area is the whole surface, everything is replayed once inside a clip, rather
    // than by area.
    if (areas.size() == 1 && areas.front() == whole) {
        // The graphics state is put back afterwards, so that the next paint
        // starts on the state a fresh surface has.
        target.withClip(whole, [&] { picture.replay(target); });
    } else {
        for (const Rect& area : areas) picture.replay(target, area);
    }
    // Kept after the replay, for the next paint to compare with.
    shown_ = std::move(picture);
    return areas;
}
