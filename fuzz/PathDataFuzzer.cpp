// SVG path data of the program's icons, parsed and fitted into a box.
#include "core/paths/VectorPath.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto segments = VectorPath::parse(fuzzText(data, size));
    if (!segments) return 0;
    const auto fitted = VectorPath::fit(*segments, 24, 24, 0, 0, 16, 16);
    FUZZ_CHECK(fitted.size() == segments->size());
    (void)VectorPath::fit(*segments, 0, 24, 0, 0, 16, 16);
    return 0;
}
