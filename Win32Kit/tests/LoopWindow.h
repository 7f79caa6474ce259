#pragma once

#include "Win32Kit/FramelessWindow.h"
#include "Win32Kit/MainThreadQueue.h"

#include <string>

#include <gtest/gtest.h>

// Application messages a LoopWindow answers.
inline constexpr UINT postWork = WM_APP + 1;
inline constexpr UINT note = WM_APP + 2;

// Records the application messages it is sent; one of them posts a work item.
class LoopWindow : public FramelessWindow {
public:
    std::string log;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == postWork) {
            log += "post;";
            MainThreadQueue::post([this] { log += "work;"; });
            return 0;
        }
        if (message == note) {
            log += "note" + std::to_string(wParam) + ";";
            return 0;
        }
        return FramelessWindow::handleMessage(message, wParam, lParam);
    }
};

// Tests on the UI thread's queue, which leave nothing queued for the next test.
class DrainedLoopTest : public testing::Test {
protected:
    void TearDown() override {
        MainThreadQueue::drainReady();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
};
