#pragma once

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

// False for a key or signature of the wrong length, as for a wrong signature.
bool verify(std::string_view publicKey, std::string_view signature, std::string_view message);

}  // namespace Ed25519
