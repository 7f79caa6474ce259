// A dataset file opened with the test key trusted.
#include "fuzz/DatasetFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzDatasetFile(fuzzText(data, size), testVerifier());
}
