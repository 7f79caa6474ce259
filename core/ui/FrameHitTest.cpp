/*
 * Classifies a client point of a frameless window for WM_NCHITTEST by plain comparisons, checked
 * in priority order.
 */
#include "core/ui/FrameHitTest.h"

FrameHit frameHitTest(const FrameHitQuery& q) {
    if (q.onCaptionButton) return FrameHit::client;
    const double x = q.x, y = q.y, b = q.resizeBorder;
    const bool atLeft = x < b;
    // With width 800 and border 6, x from 794 to 799 lies in the right band.
    const bool atRight = x >= q.width - b;
    if (y < b) return atLeft ? FrameHit::topLeft : atRight ? FrameHit::topRight : FrameHit::top;
    if (y >= q.height - b) return atLeft ? FrameHit::bottomLeft : atRight ? FrameHit::bottomRight : FrameHit::bottom;
    if (atLeft) return FrameHit::left;
    if (atRight) return FrameHit::right;
    return y < q.titleBarHeight ? FrameHit::caption : FrameHit::client;
}
