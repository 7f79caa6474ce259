/*
 * Holds the process-wide source of system language answers: a source set through replace wins,
 * otherwise the platform's own one is used.
 */
#include <atomic>

#include "i18n/LanguageSystem.h"

const LanguageSystem& systemLanguageSource();

namespace {
std::atomic<const LanguageSystem*> standInSource{nullptr};
}

const LanguageSystem& LanguageSystem::current() {
    if (const LanguageSystem* standIn = standInSource.load()) return *standIn;
    return systemLanguageSource();
}

void LanguageSystem::replace(const LanguageSystem* standIn) { standInSource.store(standIn); }
