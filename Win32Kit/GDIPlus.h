#pragma once

// The process's GDI+ session. Started before the first canvas and shut down
// after the last one, on the UI thread; starting again replaces the kept token.
namespace GDIPlus {

void startup();
void shutdown();

}  // namespace GDIPlus
