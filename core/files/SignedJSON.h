#pragma once

#include "core/files/Ed25519Verifier.h"
#include "core/files/RVQSigner.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Signs the text of a JSON object as it stands and checks such a signature
// later, without writing the JSON again: the signature covers the bytes up
// to the object's last member and is appended as one more member,
// "signature", just before the closing brace.
namespace SignedJSON {

struct Signature {
    std::string alg;
    std::string kid;
    std::string sig;  // base64
    friend bool operator==(const Signature&, const Signature&) = default;
};

enum class Verification { valid, missing, badEncoding, failed };

// The signed text, or absent when the text does not end in "}" (after
// whitespace). An error of the signer passes through unchanged.
std::optional<std::string> sign(std::string_view json, const RVQSigner& signer, std::string_view separator);
// The same for a text the caller gives up: its storage becomes the signed
// text, grown once, so a long file is not copied again.
std::optional<std::string> signOwned(std::string json, const RVQSigner& signer, std::string_view separator);

// The bytes that signing appends to a text for this signer's key id and an
// Ed25519 signature: a buffer with this much room left takes the signature
// without being copied.
std::size_t signatureSpace(const RVQSigner& signer, std::string_view separator);

// Never throws; every problem is a result.
Verification verify(std::string_view signedJson, const Ed25519Verifier& verifier);

// The same, for a caller that has already read the whole text as a JSON
// object and so need not pay for reading it a second time; it passes the
// number of "signature" members that its reading found in that object.
Verification verifyReadObject(std::string_view signedJson, const Ed25519Verifier& verifier,
                              std::size_t signatureMembers);

// Makes a key id safe inside a JSON string.
std::string escape(std::string_view text);

std::optional<std::size_t> lastOccurrence(std::string_view pattern, std::string_view text);

// The position of the comma that ends the signed part of a signed text.
std::optional<std::size_t> signatureCut(std::string_view signedJson);

}  // namespace SignedJSON
