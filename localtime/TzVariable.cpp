/*
 * Backs TzVariable with one recursive mutex created on first use. Every read and override of TZ
 * goes through it, and an Override holds it from the moment it sets TZ until it restores it.
 */
#include "localtime/TzVariable.h"

#include "common/Environment.h"

namespace TzVariable {

namespace {

std::recursive_mutex& mutex() {
    static std::recursive_mutex m;
    return m;
}

}  // namespace

Lock lock() { return Lock(mutex()); }

std::optional<std::string> value() {
    Lock held = lock();
    return Environment::variable("TZ");
}

Override::Override(const std::string& value) : lock_(lock()), saved_(Environment::variable("TZ")) {
    // An empty saved value is dropped, so the destructor unsets TZ instead of restoring "".
    if (saved_ && saved_->empty()) saved_.reset();
    Environment::setVariable("TZ", value);
}

Override::~Override() { Environment::setVariable("TZ", saved_); }

}  // namespace TzVariable
