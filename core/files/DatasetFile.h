#pragma once

#include "common/ByteSink.h"
#include "common/ByteSource.h"
#include "core/files/DatasetFileError.h"
#include "core/files/Ed25519Verifier.h"
#include "core/files/RVQSigner.h"
#include "core/files/SignedJSON.h"
#include "core/records/SoundDataset.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The signed dataset file (".rvq"): a pretty-printed UTF-8 JSON object with
// sorted keys and a "signature" member appended last. A file that reads
// correctly always loads, whatever its signature state; the state travels
// with the dataset.
namespace DatasetFile {

inline constexpr std::string_view format = "NOVARK-RVQ";
inline constexpr std::string_view product = "ZVR-8";
inline constexpr int currentVersion = 1;
inline constexpr std::string_view fileExtension = "rvq";

struct Loaded {
    SoundDataset dataset;
    SignedJSON::Verification verification;
};

// Records only that a key is there; null counts as absent.
struct Presence {
    friend bool operator==(const Presence&, const Presence&) = default;
};

// The keys read before anything else.
struct Envelope {
    std::optional<std::string> format;
    std::optional<std::string> product;
    std::optional<std::string> model;
    std::optional<std::int64_t> version;
    std::optional<Presence> payload;
    friend bool operator==(const Envelope&, const Envelope&) = default;
};

// The bytes of the signed file. Throws FileError (empty, or malformed for a
// time or interval that the file could not carry back), and passes on the
// JSON writer's and the signer's own errors.
std::string encode(const SoundDataset& dataset, const RVQSigner& signer);

// The same bytes written to `out` in blocks of about `blockSize` as they are
// made, never held whole: the signer hashes them as they pass and reads
// them back from `out` when it needs them again. Throws what encode throws,
// ReadFailure when the bytes cannot be read back, and passes on the sink's
// own errors; whatever `out` took by then is for the caller to drop.
void write(const SoundDataset& dataset, const RVQSigner& signer, ByteSink& out, std::size_t blockSize = 1 << 20);

// Throws only FileError; a missing or bad signature is the verification.
Loaded load(std::string_view bytes, const Ed25519Verifier& verifier);

// The same for the bytes of a source, read once from its start, `blockSize`
// at a time, without holding them all (but for a text that does not end in
// its signature, which the check needs whole): the bytes parsed are the
// bytes verified. Throws FileError, or ReadFailure when the source cannot be
// read to its size or its bytes change while they are read.
Loaded load(ByteSource& source, const Ed25519Verifier& verifier, std::size_t blockSize = 1 << 20);

// The first stage of load. Throws FileError.
Envelope checkEnvelope(std::string_view bytes);

// The zone named by the offset at the end of a "start" text: "GMT" for "Z",
// the fixed zone of "+hh:mm" or "-hh:mm", else the current zone.
std::string zoneIdentifier(std::string_view startText);

}  // namespace DatasetFile
