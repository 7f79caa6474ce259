#pragma once

#include "core/ui/Color.h"

// The colours every window of the program is drawn with: the main view, the
// record view, the print preview and the render test build the same values.
struct Palette {
    Color background{0xFFF2F3F5u};
    Color chrome{0xFFFFFFFFu};
    Color glyph{0xFF101010u};
    Color border{0xFFD0D2D6u};
    Color text{0xFF202020u};
    Color secondaryText{0xFF666A70u};
    Color toolbar{0xFFFAFAFBu};
    Color statusBar{0xFFECEEF1u};
    Color accent{0xFF1E5AD0u};
    Color alert{0xFFC81E1Eu};
    Color success{0xFF1B8A3Au};
    Color surface{0xFFFFFFFFu};
    Color grid{0xFFE6E8ECu};

    constexpr bool operator==(const Palette&) const = default;
};
