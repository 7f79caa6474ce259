/*
 * Signs messages with a stored seed and reports the key id it was made for. Both sign overloads
 * hand the seed to Ed25519::sign and turn a missing signature into the SignError of unusableSeed.
 * The overload for a RepeatableMessage checks the seed length first, so a message that cannot be
 * signed is read only once.
 */
#include "core/files/Ed25519Signer.h"

#include "core/files/Ed25519.h"

#include <optional>
#include <utility>

Ed25519Signer::SignError::SignError(std::string detail)
    : std::runtime_error("signing failed: " + detail), detail(std::move(detail)) {}

std::string Ed25519Signer::SignError::description() const { return what(); }

Ed25519Signer::Ed25519Signer(std::string kid, std::string seed) : kid_(std::move(kid)), seed_(std::move(seed)) {}

namespace {

class Unread final : public TextSink {
public:
    void read(std::string_view, std::uint64_t) override {}
};

}  // namespace

std::string Ed25519Signer::sign(std::string_view message) const {
    std::optional<std::string> signature = Ed25519::sign(seed_, message);
    if (!signature) throw unusableSeed();
    return *signature;
}

std::string Ed25519Signer::sign(RepeatableMessage& message) const {
    if (seed_.size() != Ed25519::seedSize) {
        // The discarding sink lets any error raised while the message is being produced surface
        // before the seed error does.
        Unread unread;
        message.passTo(unread);
        throw unusableSeed();
    }
    std::optional<std::string> signature = Ed25519::sign(seed_, message);
    if (!signature) throw unusableSeed();
    return *signature;
}

Ed25519Signer::SignError Ed25519Signer::unusableSeed() const {
    // For a 16-byte seed, what() reads "signing failed: the signing seed is 16 bytes long, not "
    // followed by seedSize.
    return SignError{"the signing seed is " + std::to_string(seed_.size()) + " bytes long, not " +
                     std::to_string(Ed25519::seedSize)};
}

// A seed that yields no public key gives an empty string here instead of throwing.
std::string Ed25519Signer::publicKey() const { return Ed25519::publicKey(seed_).value_or(std::string()); }
