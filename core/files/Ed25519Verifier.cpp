#include "core/files/Ed25519Verifier.h"

#include "core/files/Ed25519.h"

bool Ed25519Verifier::verify(std::string_view signature, std::string_view message, const std::string& kid) const {
    auto key = keysByKid.find(kid);
    if (key == keysByKid.end() || key->second.size() != Ed25519::publicKeySize) return false;
    return Ed25519::verify(key->second, signature, message);
}
