/*
 * Derives the main window's captions from its content: the port button and the status bar's
 * connection and model texts, all translated through L10n, plus a helper that closes every menu at
 * once.
 */
#include "app/main/MainViewContent.h"

#include "core/meter/MeterCatalog.h"
#include "core/text/L10n.h"

namespace MainView {
namespace {

// The model's raw value serves as its display name.
std::string modelName(MeterModel model) { return std::string(rawValue(model)); }

}  // namespace

void closeAllMenus(Content& content) {
    content.menuOpen.reset();
    content.submenuOpen.reset();
    content.portMenu.reset();
    content.intervalMenuOpen = false;
}

std::string portLabel(const Content& content) {
    const auto& c = content.connection;
    // Searching and NoPort show no port name, even when one is set.
    if (c.is<Connection::NoPort>() || c.is<Connection::Searching>())
        return L10n::tr(c.is<Connection::NoPort>() ? StringKey::portNone : StringKey::portSearching);
    if (c.is<Connection::Connected>()) {
        // Connected with no port name gives an empty caption; with a name but no model it gives
        // the bare name; otherwise it gives "model (port)".
        if (!content.portName) return "";
        if (!content.model) return *content.portName;
        return modelName(*content.model) + " (" + *content.portName + ")";
    }
    // connecting, no response, open failed
    if (content.portName) return L10n::tr(StringKey::portNoMeter, {*content.portName});
    return L10n::tr(StringKey::portNone);
}

std::string statusText(const Connection& connection) {
    if (const auto* failed = connection.as<Connection::OpenFailed>())
        return L10n::tr(StringKey::statusOpenFailed, {failed->port});
    if (connection.is<Connection::Searching>()) return L10n::tr(StringKey::statusSearching);
    if (connection.is<Connection::Connecting>()) return L10n::tr(StringKey::statusConnecting);
    if (connection.is<Connection::Connected>()) return L10n::tr(StringKey::statusConnected);
    if (connection.is<Connection::NoResponse>()) return L10n::tr(StringKey::statusNoResponse);
    // Only NoPort remains once the other cases are tested.
    return L10n::tr(StringKey::statusNoPort);
}

std::string modelText(const Content& content) {
    // A model is named only while connected, so a known model is hidden while connecting.
    if (!content.connection.is<Connection::Connected>() || !content.model)
        return L10n::tr(StringKey::statusUnknownModel);
    const std::string name = modelName(*content.model);
    // A model not verified on a device is named inside the unverified text.
    if (MeterCatalog::profile(*content.model).verifiedOnDevice) return name;
    return L10n::tr(StringKey::statusUnverified, {name});
}

}  // namespace MainView
