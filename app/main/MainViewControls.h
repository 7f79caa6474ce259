#pragma once

#include "app/main/MainViewContent.h"
#include "core/meter/MeterCommand.h"

#include <string>
#include <string_view>
#include <vector>

// The toolbar's device keys and the logging buttons: which exist and which
// may be pressed for a content.
namespace MainView {

struct DeviceKey {
    std::string id;     // "key:" and the command's letter
    std::string label;  // fixed in every language but key N's
    MeterCommand command;

    bool operator==(const DeviceKey&) const = default;
};

// "key:C", "key:F", "key:L", "key:M", "key:N", and "key:E" while the model is
// unknown or has a logger, in this order.
std::vector<DeviceKey> deviceKeys(const Content& content);

// Connected without a card, allowed by a known model's profile, and for
// exitMaxMin only while the reading shows MAX/MIN mode.
bool isDeviceKeyEnabled(MeterCommand command, const Content& content);

// Connected without a card, no live log, and a known model whose profile
// has a logger: the menu item, the tool button and the command ask this.
bool isDownloadPossible(const Content& content);

// The logging buttons, none while a card is shown. Start: paused, or stopped
// and connected to a meter of known model.
bool canStartLog(const Content& content);
// Running.
bool canPauseLog(const Content& content);
// Running or paused.
bool canStopLog(const Content& content);
// The interval button: stopped.
bool canChooseLogInterval(const Content& content);

}  // namespace MainView
