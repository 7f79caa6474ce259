#pragma once

#include <mutex>
#include <optional>
#include <string>

// The environment variable TZ under one process-wide lock. Installing a zone
// sets TZ for a moment (LocalTime::apply) while other threads may read it:
// the resolution notes it, the zone library takes its system zone from it.
// They all read it here, so none sees the temporary value or an environment
// half rewritten.
namespace TzVariable {

// Held while a read of TZ and what is made of it must stay one step. The
// holding thread may read TZ and take the lock again.
using Lock = std::unique_lock<std::recursive_mutex>;
Lock lock();

// Under the lock. Absent when TZ is not set; an empty value is "".
std::optional<std::string> value();

// TZ names `value` while this lives and the lock is held throughout; then TZ
// is put back as it was found, an empty value counting as unset.
class Override {
public:
    explicit Override(const std::string& value);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

private:
    Lock lock_;
    std::optional<std::string> saved_;
};

}  // namespace TzVariable
