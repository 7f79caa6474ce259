#pragma once

#include "app/main/MainViewContent.h"
#include "app/render/RenderOptions.h"
#include "core/meter/MeterReading.h"

#include <cstddef>
#include <optional>
#include <vector>

// The main view's whole state faked from the render test's options: the
// connection, the LCD reading, highlights, menus, a card, the trend and the
// live log. The result is an ordinary MainView::Content, which the live
// window's layout and drawing functions take as they are.
namespace RenderTest {

// The content the options describe; absent when a level option names a
// level the meter's reading frame cannot carry, which fails the run.
std::optional<MainView::Content> renderTestMainContent(const Arguments& arguments);

// The LCD's reading, made by encoding a reading frame from the options and
// decoding it again, so that it holds what a real meter's frame would. Absent
// when "--value" or "--live" lies above what the decoder accepts, "--max" or
// "--min" above what the frame can hold, or any of them is not finite.
std::optional<MeterReading> renderTestReading(const Arguments& arguments);

// The first `count` values of the synthetic level series the render test's
// charts show: a slow and a fast wave around 52 dB with a short burst at
// values 90 to 103, each rounded to a tenth. None is missing.
std::vector<std::optional<double>> syntheticTrend(std::size_t count);

// The live log's interval from "--log-interval": a number from 0.001 to
// 10^6 seconds, else 1 second (0 or less, not finite, or so small or large
// that the log chart would get an empty span or its texts would overflow).
double renderLogInterval(const Arguments& arguments);

}  // namespace RenderTest
