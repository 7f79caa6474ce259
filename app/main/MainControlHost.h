#pragma once

#include "core/settings/AppPreferences.h"

#include <functional>
#include <string>

// The main window as the units that serve it see it (its controller, live
// logging, the download, the screenshot runs and the file commands): its
// clock, its repaint and title, its delays and its work queue, and the saved
// preferences. UI thread only, except the function that workQueue hands out.
class MainControlHost {
public:
    virtual ~MainControlHost() = default;

    // Seconds since 1970 UTC.
    virtual double now() const = 0;
    virtual void repaint() = 0;
    virtual void setTitle(const std::string& title) = 0;

    // Runs the step on a later turn of the message loop, as a work item of
    // the main-thread work queue that holds the main window weakly. A
    // function, as the step runs late, once the handler that posted it has
    // returned.
    virtual void post(std::function<void()> step) = 0;
    // The same after the delay: a timer's step.
    virtual void after(double seconds, std::function<void()> step) = 0;
    // A function that any thread may call, also after the window has gone,
    // to hand a unit of work to the UI thread. Units run there in the order
    // posted and, like every delayed step, hold the main window weakly: none
    // runs once the main window object is gone. Functions, as worker threads
    // hand their reports over late, long after the work began.
    using WorkQueue = std::function<void(std::function<void()>)>;
    virtual WorkQueue workQueue() = 0;

    // False when nothing was written.
    virtual bool savePreferences(const AppPreferences& prefs) = 0;
};
