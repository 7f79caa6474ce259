/*
 * Tests KeySettings: generating new settings, the JSON round trip through encode and decode, and
 * defaults for missing fields. decode throws KeySettings::Error with an exact detail when the text
 * or a field other than the seed is unusable. A bad or missing seed is instead recorded in
 * seedError, and the key id and trusted keys are still read. defaultFile is resolved from
 * ZVR8_CONFIG_DIR, else APPDATA, and both are restored by EnvironmentGuard.
 */
#include "core/files/KeySettings.h"

#include "common/Environment.h"
#include "common/Utf.h"
#include "core/files/Base64.h"
#include "core/files/Ed25519Signer.h"
#include "core/tests/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace { namespace ZVR_UNIT_ID {

TEST(KeySettings, GeneratedKeysTrustTheirOwnSeedAndRoundTrip) {
    KeySettings settings = KeySettings::generated();
    EXPECT_EQ(settings.keyId, "uyh2-1305-p7");
    ASSERT_EQ(settings.seed.size(), 32u);
    ASSERT_EQ(settings.trustedKeys.size(), 1u);
    // Generated settings trust exactly their own key: the public key derived from the new seed,
    // under the fixed id.
    EXPECT_EQ(settings.trustedKeys.at("uyh2-1305-p7"), Ed25519Signer("uyh2-1305-p7", settings.seed).publicKey());
    // Each call draws a new random seed, so two generated settings never share one.
    EXPECT_NE(KeySettings::generated().seed, settings.seed);
    EXPECT_EQ(KeySettings::decode(settings.encode()), settings);
}

TEST(KeySettings, KeyIdDefaultsAndTrustedKeysMayBeAbsent) {
    std::string seed = Base64::encode(std::string(32, '\x07'));
    KeySettings settings = KeySettings::decode("{\"seed\":\"" + seed + "\"}");
    EXPECT_EQ(settings.keyId, "uyh2-1305-p7");
    EXPECT_TRUE(settings.trustedKeys.empty());
    KeySettings shortKey = KeySettings::decode("{\"seed\":\"" + seed + "\",\"trustedKeys\":{\"k\":\"AAAA\"}}");
    // decode does not check a trusted key's length: "AAAA" becomes three zero bytes, and the
    // verifier refuses it later.
    EXPECT_EQ(shortKey.trustedKeys.at("k"), std::string(3, '\0'));
}

TEST(KeySettings, BrokenFilesAreRefused) {
    std::string seed = Base64::encode(std::string(32, '\x07'));
    const char* detailless[] = {"", "[1]", "not json"};
    // Text that is empty, not an object or not JSON throws; no detail is checked for these.
    for (const char* text : detailless) EXPECT_THROW(KeySettings::decode(text), KeySettings::Error) << text;
    const std::pair<std::string, std::string> cases[] = {
        {"{\"keyId\":1,\"seed\":\"" + seed + "\"}", "\"keyId\" is not a text"},
        {"{\"seed\":\"" + seed + "\",\"trustedKeys\":[]}", "\"trustedKeys\" is not an object"},
        {"{\"seed\":\"" + seed + "\",\"trustedKeys\":{\"k\":\"%%%%\"}}", "the trusted key of \"k\" is not base64"},
    };
    // The detail is compared as an exact string.
    for (const auto& [text, detail] : cases) {
        try {
            KeySettings::decode(text);
            ADD_FAILURE() << text;
        } catch (const KeySettings::Error& error) {
            EXPECT_EQ(error.detail, detail);
        }
    }
}

// The seed only signs; the trusted keys beside it still serve every open.
TEST(KeySettings, ABrokenSeedKeepsTheTrustedKeys) {
    const std::string trusted = "\"trustedKeys\":{\"k\":\"" + Base64::encode(std::string(32, '\x01')) + "\"}";
    const std::pair<std::string, std::string> cases[] = {
        {"\"seed\":\"" + Base64::encode(std::string(31, 'x')) + "\",", "\"seed\" is 31 bytes long, not 32"},
        {"\"seed\":\"not base64!\",", "\"seed\" is not base64"},
        {"\"seed\":7,", "\"seed\" is not a text"},
        {"", "the key file holds no \"seed\""},
    };
    for (const auto& [seed, problem] : cases) {
        // None of these seeds throws; the problem goes to seedError while the key id and trusted
        // keys are still read.
        KeySettings settings = KeySettings::decode("{\"keyId\":\"k\"," + seed + trusted + "}");
        EXPECT_EQ(settings.seedError, problem);
        EXPECT_EQ(settings.keyId, "k");
        EXPECT_EQ(settings.trustedKeys.at("k"), std::string(32, '\x01')) << problem;
    }
    EXPECT_EQ(KeySettings::generated().seedError, std::nullopt);
}

TEST(KeySettings, FolderFollowsTheSettingsFolderRules) {
    // Both variables are restored when the test ends, whatever it sets.
    EnvironmentGuard config("ZVR8_CONFIG_DIR"), appData("APPDATA");
    Environment::setVariable("ZVR8_CONFIG_DIR", "/cfg/here");
    Environment::setVariable("APPDATA", "/roaming");
    EXPECT_EQ(KeySettings::defaultFile(), Utf::toPath("/cfg/here") / "signing-keys.json");
    // An empty ZVR8_CONFIG_DIR counts as unset, so the APPDATA path is used.
    Environment::setVariable("ZVR8_CONFIG_DIR", "");
    EXPECT_EQ(KeySettings::defaultFile(), Utf::toPath("/roaming") / "NOVARK" / "ZVR-8" / "signing-keys.json");
}

}}  // namespace ZVR_UNIT_ID
