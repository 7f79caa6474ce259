// The meter's reply to "K", and a model name read from a file.
#include "core/meter/MeterCatalog.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes reply(data, data + size);
    if (const auto model = MeterCatalog::identify(reply)) {
        FUZZ_CHECK(reply.size() == 3 || reply.size() == 4);
        (void)MeterCatalog::profile(*model);
    }
    if (const auto model = meterModelFromRaw(fuzzText(data, size))) FUZZ_CHECK(rawValue(*model) == fuzzText(data, size));
    return 0;
}
