#include "core/files/EmbeddedKeys.h"

#include "core/files/KeySettings.h"

#include <optional>

namespace {

std::filesystem::path installedKeyFile() {
    std::optional<std::filesystem::path> file = KeySettings::defaultFile();
    if (!file) throw KeySettings::Error{"no settings folder is known (set ZVR8_CONFIG_DIR or APPDATA)"};
    return *file;
}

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

Ed25519Signer signer() { return signer(installedKeyFile()); }

Ed25519Verifier verifier() {
    std::optional<std::filesystem::path> file = KeySettings::defaultFile();
    return file ? verifier(*file) : Ed25519Verifier{};
}

std::string keyId() {
    std::optional<std::filesystem::path> file = KeySettings::defaultFile();
    return file ? keyId(*file) : std::string(KeySettings::defaultKeyId);
}

}  // namespace EmbeddedKeys
