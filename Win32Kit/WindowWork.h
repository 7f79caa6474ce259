#pragma once

#include "Win32Kit/Window.h"

#include <functional>

// Work items of the main-thread work queue that hold a window weakly: each
// runs only while the window object still exists, so no timer or later turn
// of a window ever reaches a freed one. What every window's timers, posted
// commands and worker reports are made of.
namespace WindowWork {

// Runs the item on a later turn of the message loop.
void post(const Window& window, std::function<void()> item);
// Runs the item once the delay in seconds has passed.
void after(const Window& window, double seconds, std::function<void()> item);

// A function that any thread may call, also after the window has gone, to
// post a unit to the UI thread that holds the window weakly, as post() does.
using Queue = std::function<void(std::function<void()>)>;
Queue queue(const Window& window);

}  // namespace WindowWork
