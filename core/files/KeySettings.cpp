/*
 * Generates, decodes, encodes and loads the key settings as JSON. decode throws Error for a
 * malformed document, keyId or trusted key, but records a broken seed as seedError so the trusted
 * keys survive. encode writes the bytes back as base64 through PrettyJSON. load reads the file
 * whole and adds its path to any decode error. generated makes a random seed that trusts its own
 * public key.
 */
#include "core/files/KeySettings.h"

#include "common/Environment.h"
#include "common/SystemRandom.h"
#include "common/Utf.h"
#include "core/files/Base64.h"
#include "core/files/Ed25519.h"
#include "core/files/PrettyJSON.h"
#include "core/settings/AppPreferences.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <utility>

namespace {

// This is used for trusted keys, where a bad value aborts the whole decode, unlike the seed.
std::string requireBase64(const nlohmann::json& value, const std::string& what) {
    if (!value.is_string()) throw KeySettings::Error{what + " is not a text"};
    std::optional<std::string> bytes = Base64::decode(value.get_ref<const std::string&>());
    if (!bytes) throw KeySettings::Error{what + " is not base64"};
    return *bytes;
}

}  // namespace

KeySettings::Error::Error(std::string detail)
    : std::runtime_error("signing keys: " + detail), detail(std::move(detail)) {}

std::string KeySettings::Error::description() const { return what(); }

KeySettings KeySettings::generated(std::string keyId) {
    KeySettings settings;
    settings.keyId = std::move(keyId);
    settings.seed = SystemRandom::bytes(Ed25519::seedSize);
    settings.trustedKeys[settings.keyId] = *Ed25519::publicKey(settings.seed);
    return settings;
}

KeySettings KeySettings::decode(std::string_view bytes) {
    // Parsing with exceptions off turns invalid JSON into a discarded value rather than a thrown
    // exception.
    nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw Error{"the key file is not a JSON object"};
    KeySettings settings;
    // If "keyId" is absent, the default from the member initializer stays in place.
    if (auto keyId = root.find("keyId"); keyId != root.end()) {
        if (!keyId->is_string()) throw Error{"\"keyId\" is not a text"};
        settings.keyId = keyId->get<std::string>();
    }
    // A broken seed is kept as its error rather than thrown: it must not
    // take the trusted keys with it, or every genuine file would open as failed.
    if (auto seed = root.find("seed"); seed == root.end()) {
        settings.seedError = "the key file holds no \"seed\"";
    } else if (!seed->is_string()) {
        settings.seedError = "\"seed\" is not a text";
    } else if (auto bytes = Base64::decode(seed->get_ref<const std::string&>()); !bytes) {
        settings.seedError = "\"seed\" is not base64";
    } else if (bytes->size() != Ed25519::seedSize) {
        // A seed decoding to 31 bytes gives "\"seed\" is 31 bytes long, not 32", and the seed
        // member stays unset.
        settings.seedError = "\"seed\" is " + std::to_string(bytes->size()) + " bytes long, not 32";
    } else {
        settings.seed = std::move(*bytes);
    }
    // Without "trustedKeys" the map stays empty. A key of any length is stored, and the verifier
    // filters out the wrong lengths.
    if (auto trusted = root.find("trustedKeys"); trusted != root.end()) {
        if (!trusted->is_object()) throw Error{"\"trustedKeys\" is not an object"};
        for (const auto& [kid, key] : trusted->items())
            settings.trustedKeys[kid] = requireBase64(key, "the trusted key of \"" + kid + "\"");
    }
    return settings;
}

std::string KeySettings::encode() const {
    nlohmann::json trusted = nlohmann::json::object();
    for (const auto& [kid, key] : trustedKeys) trusted[kid] = Base64::encode(key);
    nlohmann::json root = {{"keyId", keyId}, {"seed", Base64::encode(seed)}, {"trustedKeys", trusted}};
    // PrettyJSON::write stops at the closing brace, so the file's final line feed is added here.
    return PrettyJSON::write(root) + "\n";
}

KeySettings KeySettings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened, missing or not, ends up here.
    if (!in) throw Error{"no key file " + Utf::fromPath(file) + " (the ZVR8Keys command creates one)"};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file passes this check and then fails in decode as not a JSON object.
    if (in.bad()) throw Error{"cannot read " + Utf::fromPath(file)};
    try {
        return decode(bytes.str());
    } catch (const Error& error) {
        // Only the detail is carried over, so what() holds the "signing keys: " prefix once,
        // followed by the path.
        throw Error{Utf::fromPath(file) + ": " + error.detail};
    }
}

std::filesystem::path KeySettings::defaultFile() {
    return Utf::toPath(AppPreferences::configDirectory()) / Utf::toPath(fileName);
}
