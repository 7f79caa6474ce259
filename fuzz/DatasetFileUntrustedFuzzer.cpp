// A dataset file opened without any trusted key.
#include "fuzz/DatasetFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Ed25519Verifier noKeys;
    return fuzzDatasetFile(fuzzText(data, size), noKeys);
}
