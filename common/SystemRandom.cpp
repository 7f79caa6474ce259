/*
 * Fills a string from getrandom on POSIX, looping because one call may return fewer bytes than
 * asked.
 */
#include "common/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>

#include "common/Trap.h"

namespace SystemRandom {

std::string bytes(std::size_t count) {
    std::string out(count, '\0');
    for (std::size_t done = 0; done < count;) {
        const ssize_t n = ::getrandom(out.data() + done, count - done, 0);
        if (n < 0) {
            // A call interrupted by a signal is retried; any other failure traps.
            if (errno == EINTR) continue;
            trap("getrandom failed");
        }
        done += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace SystemRandom
