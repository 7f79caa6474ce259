/*
 * Builds one port-menu row from a listed port and the window content, marking the port in use and
 * composing its detail text.
 */
#include "app/main/PortMenuRows.h"

namespace MainView {

PortMenuRow portMenuRow(const SerialPortInfo& port, const Content& content) {
    PortMenuRow row;
    row.port = port.name;
    row.current = content.portName && *content.portName == port.name;

    std::string friendly = port.friendlyName.value_or("");
    const std::string own = " (" + port.name + ")";
    // Every occurrence of the port's own " (NAME)" is removed; for port COM3, "USB Serial (COM3)"
    // becomes "USB Serial". The search restarts at the same index, because the erase moved the
    // following text left.
    for (auto at = friendly.find(own); at != std::string::npos; at = friendly.find(own, at)) {
        friendly.erase(at, own.size());
    }

    if (row.current && content.connection.is<Connection::Connected>() && content.model) {
        row.detail = std::string(rawValue(*content.model));
        if (!friendly.empty()) row.detail += "\u3000" + friendly;
    } else {
        row.detail = friendly;
    }
    return row;
}

}  // namespace MainView
