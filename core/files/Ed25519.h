#pragma once

#include "core/files/RepeatableMessage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Pure Ed25519 (RFC 8032) on byte strings: 32-byte seeds and public keys,
// 64-byte signatures. Backed by libgcrypt, which is initialised on first use.
namespace Ed25519 {

inline constexpr std::size_t seedSize = 32;
inline constexpr std::size_t publicKeySize = 32;
inline constexpr std::size_t signatureSize = 64;

// Absent when the seed is not 32 bytes long.
std::optional<std::string> publicKey(std::string_view seed);

// Absent when the seed is not 32 bytes long. The same seed and message
// always give the same signature.
std::optional<std::string> sign(std::string_view seed, std::string_view message);
// The same signature for a message read twice as it passes, never held.
std::optional<std::string> sign(std::string_view seed, RepeatableMessage& message);

// False for a key or signature of the wrong length, as for a wrong signature.
bool verify(std::string_view publicKey, std::string_view signature, std::string_view message);

// The same check over a message handed over in parts, in order, for a
// message too long to be held at once: the signature's R and the key come
// before the message in what is hashed, so both are known before the first
// part.
class StreamedVerification {
public:
    StreamedVerification(std::string_view publicKey, std::string_view signature);
    ~StreamedVerification();
    StreamedVerification(const StreamedVerification&) = delete;
    StreamedVerification& operator=(const StreamedVerification&) = delete;

    void add(std::string_view part);
    // What verify answers for the parts joined. Once only.
    bool verified();

private:
    std::string publicKey_;
    std::string signature_;
    void* digest_ = nullptr;  // of R, the key and the parts so far; none for a key or signature of the wrong length
};

}  // namespace Ed25519
