#pragma once

#include "core/files/RepeatableMessage.h"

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

    // The same for a message read as it passes, as a file is signed while it
    // is written. This one holds the message whole and signs that; a signer
    // that can read it in parts does without.
    virtual std::string sign(RepeatableMessage& message) const;

    // The public key that belongs to the signer; the signing path never reads it.
    virtual std::string publicKey() const = 0;
};
