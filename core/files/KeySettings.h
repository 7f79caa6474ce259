#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The signing-key settings of an installation: the key id written into saved
// files, the Ed25519 seed that signs them and the public keys trusted when
// files are opened. They live in the file "signing-keys.json" in the
// settings folder, made at installation by the ZVR8Keys command; the program
// holds no key of its own.
//
//   {
//     "keyId" : "uyh2-1305-p7",
//     "seed" : "<32 bytes in base64>",
//     "trustedKeys" : {
//       "uyh2-1305-p7" : "<32 bytes in base64>"
//     }
//   }
struct KeySettings {
    static constexpr std::string_view defaultKeyId = "uyh2-1305-p7";
    static constexpr std::string_view fileName = "signing-keys.json";

    // A missing or unreadable key file, or one that breaks the form above.
    // A standard exception whose what() is the description.
    struct Error : std::runtime_error {
        explicit Error(std::string detail);
        std::string detail;
        std::string description() const;
    };

    std::string keyId{defaultKeyId};
    std::string seed;
    // Why the file's seed cannot sign, when it cannot (absent, not base64,
    // not 32 bytes). Only saving fails then; the trusted keys still serve
    // every open.
    std::optional<std::string> seedError;
    // Key id to public key; a key of another length than 32 bytes is kept
    // but never matches.
    std::map<std::string, std::string> trustedKeys;

    // A fresh random seed, trusted under the key id with its own public key.
    static KeySettings generated(std::string keyId = std::string(defaultKeyId));

    // Throws Error. "keyId" may be left out (the default id); every trusted
    // key must be base64 text. A seed that is not 32 bytes of base64 gives
    // seedError instead.
    static KeySettings decode(std::string_view bytes);
    std::string encode() const;

    // Throws Error, also when the file does not exist.
    static KeySettings load(const std::filesystem::path& file);

    // fileName in the settings folder, beside settings.json.
    static std::filesystem::path defaultFile();

    friend bool operator==(const KeySettings&, const KeySettings&) = default;
};
