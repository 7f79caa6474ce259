#pragma once

#include "core/files/CSVExporter.h"
#include "core/files/RVQSigner.h"
#include "core/records/SoundDataset.h"

#include <string>

// The dataset file's and the CSV table's writers as they stood before they
// wrote their bytes in blocks, kept as the reference of the differential
// test: each builds its whole text in memory.
namespace PreviousWriters {

// Throws what DatasetFile::encode throws.
std::string encode(const SoundDataset& dataset, const RVQSigner& signer);

std::string exportCSV(const SoundDataset& dataset, const CSVExporter::Labels& labels);

}  // namespace PreviousWriters
