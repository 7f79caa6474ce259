#pragma once

#include <string>
#include <string_view>

// Anything that can sign a dataset file.
class RVQSigner {
public:
    virtual ~RVQSigner() = default;

    // The key id written into the file's "kid" member.
    virtual std::string kid() const = 0;

    // The signature bytes of the message; may throw.
    virtual std::string sign(std::string_view message) const = 0;

    // The public key that belongs to the signer; the signing path never reads it.
    virtual std::string publicKey() const = 0;
};
