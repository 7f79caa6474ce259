/*
 * Decides, from a Content alone, which device keys the toolbar shows and which keys, downloads and
 * logging buttons may be pressed. Each function reads only the content and, for a known model, its
 * catalog profile. The toolbar layout and the drawing both read deviceKeys: the layout sizes one
 * region per key, and the drawing matches regions back to keys by id. Both therefore depend on the
 * same ids and order.
 */
#include "app/main/MainViewControls.h"

#include "core/meter/MeterCatalog.h"
#include "core/text/L10n.h"

#include <algorithm>

namespace MainView {
namespace {

bool hasLoggerOrUnknown(const Content& content) {
    // An unknown model counts as having a logger, so REC is offered before the model is
    // identified.
    return !content.model || MeterCatalog::profile(*content.model).hasLogger;
}

}  // namespace

std::vector<DeviceKey> deviceKeys(const Content& content) {
    std::vector<DeviceKey> keys{
        {"key:C", "A/C", MeterCommand::weighting},
        {"key:F", "FAST/SLOW", MeterCommand::timeWeighting},
        {"key:L", "LEVEL", MeterCommand::level},
        {"key:M", "MAX/MIN", MeterCommand::maxMin},
        {"key:N", L10n::tr(StringKey::keyExitMaxMin), MeterCommand::exitMaxMin},
    };
    // REC is appended after key N, so a list without it differs only in its last entry.
    if (hasLoggerOrUnknown(content)) keys.push_back({"key:E", "REC", MeterCommand::record});
    return keys;
}

bool isDeviceKeyEnabled(MeterCommand command, const Content& content) {
    // Being disconnected, or showing any overlay card, disables every key before the profile is
    // consulted.
    if (!content.connection.is<Connection::Connected>() || !content.overlay.isNone()) return false;
    if (content.model) {
        const auto& controls = MeterCatalog::profile(*content.model).controls;
        // A known model disables commands missing from its profile's controls. With no model this
        // filter is skipped.
        if (std::find(controls.begin(), controls.end(), command) == controls.end()) return false;
    }
    // Key N leaves MAX/MIN, so it needs a reading whose status already shows that mode. No reading
    // means disabled.
    if (command == MeterCommand::exitMaxMin) return content.reading && content.reading->status.maxMinMode();
    return true;
}

bool isDownloadPossible(const Content& content) {
    return content.connection.is<Connection::Connected>() && content.overlay.isNone() &&
           content.logState == LiveLogger::State::stopped && content.model &&
           MeterCatalog::profile(*content.model).hasLogger;
}

bool canStartLog(const Content& content) {
    using State = LiveLogger::State;
    return content.overlay.isNone() &&
           (content.logState == State::paused ||
            (content.logState == State::stopped && content.connection.is<Connection::Connected>() && content.model));
}

bool canPauseLog(const Content& content) {
    return content.overlay.isNone() && content.logState == LiveLogger::State::running;
}

bool canStopLog(const Content& content) {
    return content.overlay.isNone() && content.logState != LiveLogger::State::stopped;
}

bool canChooseLogInterval(const Content& content) {
    return content.overlay.isNone() && content.logState == LiveLogger::State::stopped;
}

}  // namespace MainView
