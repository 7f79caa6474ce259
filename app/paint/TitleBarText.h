#pragma once

#include "app/paint/BrandMark.h"
#include "app/paint/CaptionButtonLayout.h"

// Where a title bar's text goes: from 14 pixels right of the brand mark to 14
// pixels left of the minimise button.
inline constexpr double titleTextGap = 14;
inline constexpr double brandMarkTitleBarRight = brandMarkTitleBarRect.x + brandMarkTitleBarRect.w;
inline constexpr double titleTextX = brandMarkTitleBarRight + titleTextGap;
// The part of the bar's width the text leaves to the mark, the buttons and both gaps.
inline constexpr double titleTextMargin = captionButtonsWidth + brandMarkTitleBarRight + 2 * titleTextGap;
