#pragma once

#include "app/main/LiveLogChart.h"
#include "app/paint/IntervalLabel.h"
#include "common/TaggedUnion.h"
#include "core/meter/MeterModel.h"
#include "core/meter/MeterReading.h"
#include "core/records/LiveLogger.h"

#include <optional>
#include <string>
#include <vector>

// The main window's view: pure functions that lay out, hit-test and draw the
// window from one value, MainView::Content. The window owns that value and
// changes it on the UI thread only; nothing here changes it.
namespace MainView {

// The connection as the user sees it.
struct ConnectionCases {
    // The session could not open the port; the text is that port's name, or
    // empty when none was set.
    struct OpenFailed {
        std::string port;
        bool operator==(const OpenFailed&) const = default;
    };
    struct Searching {
        bool operator==(const Searching&) const = default;
    };
    struct Connecting {
        bool operator==(const Connecting&) const = default;
    };
    struct Connected {
        bool operator==(const Connected&) const = default;
    };
    struct NoResponse {
        bool operator==(const NoResponse&) const = default;
    };
    struct NoPort {
        bool operator==(const NoPort&) const = default;
    };
};
struct Connection
    : ConnectionCases,
      TaggedUnion<ConnectionCases::OpenFailed, ConnectionCases::Searching, ConnectionCases::Connecting,
                  ConnectionCases::Connected, ConnectionCases::NoResponse, ConnectionCases::NoPort> {
    using TaggedUnion::TaggedUnion;
};

// The modal card over the window.
struct OverlayCases {
    // Title and body already in the UI language.
    struct Message {
        std::string title;
        std::string body;
        bool operator==(const Message&) const = default;
    };
    struct Download {
        int received = 0;              // blocks received
        std::optional<int> total;      // blocks expected, once known
        bool cancelling = false;
        bool operator==(const Download&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    struct About {
        bool operator==(const About&) const = default;
    };
    struct Version {
        bool operator==(const Version&) const = default;
    };
    struct ConfirmQuit {
        bool operator==(const ConfirmQuit&) const = default;
    };
};
struct Overlay : OverlayCases,
                 TaggedUnion<OverlayCases::Message, OverlayCases::Download, OverlayCases::None, OverlayCases::About,
                             OverlayCases::Version, OverlayCases::ConfirmQuit> {
    using TaggedUnion::TaggedUnion;
    Overlay() : TaggedUnion(None{}) {}

    bool isNone() const { return is<None>(); }
};

// One row of the open port menu.
struct PortMenuRow {
    std::string port;
    std::string detail;    // shown beside the name
    bool current = false;  // the port in use

    bool operator==(const PortMenuRow&) const = default;
};

// Everything the main view shows. It has no equality of its own.
struct Content {
    Connection connection = Connection::Searching{};
    std::optional<std::string> portName;  // in use or being tried; "SIM" for the simulated meter
    std::optional<MeterModel> model;
    std::optional<MeterReading> reading;
    bool settling = false;  // the latest sample was still settling after FAST to SLOW
    bool blinkOn = true;    // phase of the blinking MAX/MIN indication

    std::optional<std::string> hovered;      // element id under the mouse
    std::optional<std::string> pressed;      // element id drawn pressed for a short flash
    std::optional<std::string> menuOpen;     // "menu:file", "menu:view" or "menu:help"
    std::optional<std::string> submenuOpen;  // "mi:language"
    std::optional<std::vector<PortMenuRow>> portMenu;  // absent: the port menu is closed
    Overlay overlay;

    std::vector<std::optional<double>> trend;  // dB per poll, oldest first; absent = a gap
    double pollInterval = 0.5;                 // seconds

    LiveLogger::State logState = LiveLogger::State::stopped;
    double logInterval = LiveLogger::defaultIntervalSec;  // one of LiveLogger::intervalChoices
    int logCount = 0;
    double logElapsed = 0;  // seconds
    std::optional<LiveLogChart> logChart;  // reads the window's logger
    bool intervalMenuOpen = false;
};

// Closes the menu and its submenu, the port menu and the interval menu.
void closeAllMenus(Content& content);

// The caption of the port button.
std::string portLabel(const Content& content);
// The connection status of the status bar.
std::string statusText(const Connection& connection);
// The model of the status bar.
std::string modelText(const Content& content);

}  // namespace MainView
