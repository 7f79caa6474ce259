#pragma once

#include "core/files/RVQSigner.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Signs with an Ed25519 private key seed (RFC 8032).
class Ed25519Signer final : public RVQSigner {
public:
    // A standard exception whose what() is the description.
    struct SignError : std::runtime_error {
        explicit SignError(std::string detail);
        std::string detail;
        std::string description() const;
    };

    Ed25519Signer(std::string kid, std::string seed);

    std::string kid() const override { return kid_; }
    const std::string& seed() const { return seed_; }

    // The 64-byte signature; throws SignError when the seed is not 32 bytes.
    std::string sign(std::string_view message) const override;
    // Reads the message twice, never holding it. With a seed that cannot
    // sign, the message still passes once before SignError is thrown, so
    // that a fault in its making is the one reported, as when the whole
    // text was made before it was signed.
    std::string sign(RepeatableMessage& message) const override;

    // The 32-byte public key of the seed, or empty for an unusable seed.
    std::string publicKey() const override;

    friend bool operator==(const Ed25519Signer& a, const Ed25519Signer& b) {
        return a.kid_ == b.kid_ && a.seed_ == b.seed_;
    }

private:
    SignError unusableSeed() const;

    std::string kid_;
    std::string seed_;
};
