#pragma once

#include "localtime/LocalTime.h"
#include "localtime/TimeZoneSystem.h"

#include <memory>

// Shared between the resolution and the installation; not for callers.
namespace LocalTime::detail {

// The system queries in use (the platform's own unless a test replaced them).
std::shared_ptr<TimeZoneSystem> system();

// The saved install options, read and written under the resolution's mutex.
InstallOptions savedOptions();
void saveOptions(InstallOptions options);

}  // namespace LocalTime::detail
