#pragma once

#include "core/files/Ed25519Signer.h"
#include "core/files/Ed25519Verifier.h"

// The key of the core tests' signed fixtures, so that their files verify here.
inline const Ed25519Signer& testSigner() {
    static const Ed25519Signer signer{"uyh2-1305-p7", std::string(32, '\x5a')};
    return signer;
}

inline const Ed25519Verifier& testVerifier() {
    static const Ed25519Verifier verifier{{{testSigner().kid(), testSigner().publicKey()}}};
    return verifier;
}
