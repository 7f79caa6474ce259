#pragma once

#include "app/record/RecordWindowController.h"

// Reaches into a record window for tests that arrange a case directly, where
// no operation of the window leads there as briefly.
class RecordWindowProbe {
public:
    explicit RecordWindowProbe(RecordWindowController& window) : window_(window) {}
    RecordWindowState& state() { return window_.state_; }

private:
    RecordWindowController& window_;
};
