#pragma once

#include "core/files/Ed25519Signer.h"
#include "core/files/Ed25519Verifier.h"

#include <filesystem>
#include <string>

// Where saving gets its signer and opening its verifier: the installation's
// key settings (KeySettings), read afresh on every call so that nothing is
// cached between a save and the next.
namespace EmbeddedKeys {

// The signer of the installation's key file. Throws KeySettings::Error when
// the file is missing or broken or its seed cannot sign: every save then
// fails with that message, since there is no built-in key to fall back on.
Ed25519Signer signer();
// The trusted keys of the installation's key file, also when its seed is
// broken; none when the file is missing or broken, so every signed file
// opens as failed.
Ed25519Verifier verifier();
// The signing key id of the key file, or "uyh2-1305-p7" without a usable one.
std::string keyId();

// The same with an explicit key file.
Ed25519Signer signer(const std::filesystem::path& keyFile);
Ed25519Verifier verifier(const std::filesystem::path& keyFile);
std::string keyId(const std::filesystem::path& keyFile);

}  // namespace EmbeddedKeys
