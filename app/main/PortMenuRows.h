#pragma once

#include "app/main/MainViewContent.h"
#include "serial/SerialPortInfo.h"

// The rows of the port menu, one per listed port.
namespace MainView {

// The row of a port for the content: current when it is the port in use;
// its detail is the friendly name without " (NAME)", and for the current port
// of a connected, known meter the model name first, then an ideographic space
// and that text when there is one.
PortMenuRow portMenuRow(const SerialPortInfo& port, const Content& content);

}  // namespace MainView
