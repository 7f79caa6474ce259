#pragma once

#include "core/files/Ed25519.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// The trusted Ed25519 public keys by key id.
struct Ed25519Verifier {
    // A key is used only when it is exactly 32 bytes long.
    std::map<std::string, std::string> keysByKid;

    // True only when the key id has a usable trusted key and the signature
    // checks out over the message with it.
    bool verify(std::string_view signature, std::string_view message, const std::string& kid) const;

    // The same check for a message handed over in parts; none when the key
    // id has no usable trusted key, which verifies nothing.
    std::unique_ptr<Ed25519::StreamedVerification> start(std::string_view signature, const std::string& kid) const;

    friend bool operator==(const Ed25519Verifier&, const Ed25519Verifier&) = default;
};
