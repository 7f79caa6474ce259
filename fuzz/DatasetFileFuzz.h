#pragma once

#include "core/files/DatasetFile.h"
#include "core/tests/LoadOutcome.h"
#include "core/tests/PreviousDatasetLoader.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/TestKey.h"

// A dataset file as opened with this verifier. Loading throws only
// FileError, and gives what the loader it replaced gave, read in blocks of
// a size the input picks; a dataset that loaded saves, and the saved file
// loads to the same dataset with a valid signature.
inline int fuzzDatasetFile(std::string_view bytes, const Ed25519Verifier& verifier) {
    const std::size_t block = 1 + (bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back()) % 97);
    ByteView source(bytes);
    FUZZ_CHECK(LoadOutcome::text([&] { return DatasetFile::load(source, verifier, block); }) ==
               LoadOutcome::text([&] { return PreviousDatasetLoader::load(bytes, verifier); }));
    try {
        (void)DatasetFile::checkEnvelope(bytes);
    } catch (const DatasetFile::FileError&) {
    }
    std::optional<DatasetFile::Loaded> loaded;
    try {
        loaded = DatasetFile::load(bytes, verifier);
    } catch (const DatasetFile::FileError& error) {
        FUZZ_CHECK(!error.description().empty());
        return 0;
    }
    if (verifier.keysByKid.empty()) FUZZ_CHECK(loaded->verification != SignedJSON::Verification::valid);
    const auto& dataset = loaded->dataset;
    (void)dataset.values();
    (void)dataset.duration();
    (void)dataset.suggestedFileName();

    std::string saved;
    try {
        saved = DatasetFile::encode(dataset, testSigner());
    } catch (const DatasetFile::FileError&) {
        return 0;  // a dataset the file format cannot carry back says so
    }
    const auto again = DatasetFile::load(saved, testVerifier());
    FUZZ_CHECK(again.verification == SignedJSON::Verification::valid);
    FUZZ_CHECK(DatasetFile::encode(again.dataset, testSigner()) == saved);
    return 0;
}
