#include <atomic>

#include "core/text/ProgramLocation.h"

const ProgramLocation& systemProgramLocation();

namespace {
std::atomic<const ProgramLocation*> standInLocation{nullptr};
}

const ProgramLocation& ProgramLocation::current() {
    if (const ProgramLocation* standIn = standInLocation.load()) return *standIn;
    return systemProgramLocation();
}

void ProgramLocation::replace(const ProgramLocation* standIn) { standInLocation.store(standIn); }
