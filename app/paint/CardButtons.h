#pragma once

#include "app/paint/LayoutRegion.h"

// The buttons of a card or dialog: the plain ones beside it, which the hit
// test tries first, then its main one, filled, which answers the card. The
// window's region list gives the two their own kinds, so that a painter
// draws each face from the list without asking which id it is.
struct CardButtons {
    LayoutRegions plain = {};
    LayoutRegions main = {};  // none, or the one

    // Both, in the hit test's order.
    LayoutRegions all() const {
        LayoutRegions both = plain;
        both.insert(both.end(), main.begin(), main.end());
        return both;
    }
};
