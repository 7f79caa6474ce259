/*
 * Builds a signer, a verifier or a key id from a key file that is loaded again on each call. Only
 * the signer demands a usable seed. The verifier falls back to no trusted keys, and the key id to
 * the default, when the file fails to load.
 */
#include "core/files/EmbeddedKeys.h"

#include "common/Utf.h"
#include "core/files/KeySettings.h"

#include <optional>

namespace {

// Only KeySettings::Error is absorbed here; any other exception still propagates to the caller.
std::optional<KeySettings> tryLoad(const std::filesystem::path& keyFile) {
    try {
        return KeySettings::load(keyFile);
    } catch (const KeySettings::Error&) {
        return std::nullopt;
    }
}

}  // namespace

namespace EmbeddedKeys {

Ed25519Signer signer(const std::filesystem::path& keyFile) {
    KeySettings settings = KeySettings::load(keyFile);
    // load succeeds even when the seed is broken, so the seed is checked here and its error is
    // rethrown with the file path in front.
    if (settings.seedError) throw KeySettings::Error{Utf::fromPath(keyFile) + ": " + *settings.seedError};
    return Ed25519Signer(settings.keyId, settings.seed);
}

Ed25519Verifier verifier(const std::filesystem::path& keyFile) {
    std::optional<KeySettings> settings = tryLoad(keyFile);
    if (!settings) return {};
    return Ed25519Verifier{settings->trustedKeys};
}

std::string keyId(const std::filesystem::path& keyFile) {
    std::optional<KeySettings> settings = tryLoad(keyFile);
    return settings ? settings->keyId : std::string(KeySettings::defaultKeyId);
}

Ed25519Signer signer() { return signer(KeySettings::defaultFile()); }

Ed25519Verifier verifier() { return verifier(KeySettings::defaultFile()); }

std::string keyId() { return keyId(KeySettings::defaultFile()); }

}  // namespace EmbeddedKeys
