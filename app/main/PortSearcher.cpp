#include "app/main/PortSearcher.h"

std::int64_t PortSearcher::advance() {
    std::lock_guard guard(lock_);
    return ++generation_;
}

std::int64_t PortSearcher::generation() const {
    std::lock_guard guard(lock_);
    return generation_;
}

bool PortSearcher::isOutdated(std::int64_t generation) const { return this->generation() != generation; }
