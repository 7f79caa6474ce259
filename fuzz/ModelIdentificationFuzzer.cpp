// The meter's reply to "K", and a model name read from a file.
#include "core/meter/MeterCatalog.h"
#include "fuzz/FuzzCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes reply(data, data + size);
    if (const auto model = MeterCatalog::identify(reply)) {
        // The first three bytes are the model's code; what follows a carriage return is not read.
        FUZZ_CHECK(std::string(reply.begin(), reply.begin() + 3) == MeterCatalog::profile(*model).modelCode);
        FUZZ_CHECK(reply.size() == 3 || reply[3] == 0x0D);
    }
    if (const auto model = meterModelFromRaw(fuzzText(data, size))) FUZZ_CHECK(rawValue(*model) == fuzzText(data, size));
    return 0;
}
