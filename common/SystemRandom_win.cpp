/*
 * Fills a string with one BCryptGenRandom call to the system's preferred generator, and traps on
 * failure.
 */
#include "common/SystemRandom.h"

#include <windows.h>
#include <bcrypt.h>

#include "common/Trap.h"

namespace SystemRandom {

std::string bytes(std::size_t count) {
    std::string out(count, '\0');
    // The count is passed as a ULONG, so a request too large for 32 bits traps instead of being
    // cut short.
    ZVR_REQUIRE(count <= 0xFFFFFFFFu, "random request too large");
    const NTSTATUS status = BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(out.data()),
                                            static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    // A negative NTSTATUS is a failure code.
    if (status < 0) trap("BCryptGenRandom failed");
    return out;
}

}  // namespace SystemRandom
