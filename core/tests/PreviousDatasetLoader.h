#pragma once

#include "core/files/DatasetFile.h"

#include <string_view>

// The dataset file's loader as it stood before it read its file block by
// block, kept as the reference of the differential test and the benchmark.
namespace PreviousDatasetLoader {

// Throws only DatasetFile::FileError.
DatasetFile::Loaded load(std::string_view bytes, const Ed25519Verifier& verifier);

}  // namespace PreviousDatasetLoader
