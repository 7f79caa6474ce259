#pragma once

#include <map>
#include <string>
#include <string_view>

// The trusted Ed25519 public keys by key id.
struct Ed25519Verifier {
    // A key is used only when it is exactly 32 bytes long.
    std::map<std::string, std::string> keysByKid;

    // True only when the key id has a usable trusted key and the signature
    // checks out over the message with it.
    bool verify(std::string_view signature, std::string_view message, const std::string& kid) const;

    friend bool operator==(const Ed25519Verifier&, const Ed25519Verifier&) = default;
};
