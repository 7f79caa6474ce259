/*
 * Looks up a trusted key by key id and checks a signature with it, either in one call through
 * verify or in parts through the streamed verification that start returns.
 */
#include "core/files/Ed25519Verifier.h"

bool Ed25519Verifier::verify(std::string_view signature, std::string_view message, const std::string& kid) const {
    const auto verification = start(signature, kid);
    if (!verification) return false;
    verification->add(message);
    return verification->verified();
}

std::unique_ptr<Ed25519::StreamedVerification> Ed25519Verifier::start(std::string_view signature,
                                                                       const std::string& kid) const {
    auto key = keysByKid.find(kid);
    // An unknown id and a stored key of the wrong length both give null, so verify answers false
    // before any check is run.
    if (key == keysByKid.end() || key->second.size() != Ed25519::publicKeySize) return nullptr;
    return std::make_unique<Ed25519::StreamedVerification>(key->second, signature);
}
