/*
 * Wraps the inline digit writers into strings, writing into a stack buffer first.
 */
#include "localtime/FieldDigits.h"

#include "common/Trap.h"

namespace FieldDigits {

std::string zeroPadded(std::int64_t value, int width) {
    char buffer[96];
    // At most 64 padding digits plus the 24 further bytes fit the 96-byte buffer.
    ZVR_REQUIRE(width >= 0 && width <= 64, "zeroPadded width out of range");
    return std::string(buffer, putPadded(buffer, value, width));
}

std::string offsetText(int seconds) {
    char buffer[16];
    return std::string(buffer, putOffset(buffer, seconds));
}

}  // namespace FieldDigits
