#include "common/AtomicFile.h"
#include "common/Environment.h"
#include "common/tests/AtomicFileTestSupport.h"
#include "core/files/Base64.h"
#include "core/files/DatasetFile.h"
#include "core/files/EmbeddedKeys.h"
#include "core/files/KeySettings.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::string name) : name_(std::move(name)), saved_(Environment::variable(name_)) {}
    ~EnvironmentGuard() { Environment::setVariable(name_, saved_); }

private:
    std::string name_;
    std::optional<std::string> saved_;
};

TEST(KeySettings, GeneratedKeysTrustTheirOwnSeedAndRoundTrip) {
    KeySettings settings = KeySettings::generated();
    EXPECT_EQ(settings.keyId, "uyh2-1305-p7");
    ASSERT_EQ(settings.seed.size(), 32u);
    ASSERT_EQ(settings.trustedKeys.size(), 1u);
    EXPECT_EQ(settings.trustedKeys.at("uyh2-1305-p7"), Ed25519Signer("uyh2-1305-p7", settings.seed).publicKey());
    EXPECT_NE(KeySettings::generated().seed, settings.seed);
    EXPECT_EQ(KeySettings::decode(settings.encode()), settings);
}

TEST(KeySettings, KeyIdDefaultsAndTrustedKeysMayBeAbsent) {
    std::string seed = Base64::encode(std::string(32, '\x07'));
    KeySettings settings = KeySettings::decode("{\"seed\":\"" + seed + "\"}");
    EXPECT_EQ(settings.keyId, "uyh2-1305-p7");
    EXPECT_TRUE(settings.trustedKeys.empty());
    KeySettings shortKey = KeySettings::decode("{\"seed\":\"" + seed + "\",\"trustedKeys\":{\"k\":\"AAAA\"}}");
    EXPECT_EQ(shortKey.trustedKeys.at("k"), std::string(3, '\0'));
}

TEST(KeySettings, BrokenFilesAreRefused) {
    std::string seed = Base64::encode(std::string(32, '\x07'));
    const char* detailless[] = {"", "[1]", "not json"};
    for (const char* text : detailless) EXPECT_THROW(KeySettings::decode(text), KeySettings::Error) << text;
    const std::pair<std::string, std::string> cases[] = {
        {"{\"keyId\":1,\"seed\":\"" + seed + "\"}", "\"keyId\" is not a text"},
        {"{\"seed\":\"" + seed + "\",\"trustedKeys\":[]}", "\"trustedKeys\" is not an object"},
        {"{\"seed\":\"" + seed + "\",\"trustedKeys\":{\"k\":\"%%%%\"}}", "the trusted key of \"k\" is not base64"},
    };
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
        KeySettings settings = KeySettings::decode("{\"keyId\":\"k\"," + seed + trusted + "}");
        EXPECT_EQ(settings.seedError, problem);
        EXPECT_EQ(settings.keyId, "k");
        EXPECT_EQ(settings.trustedKeys.at("k"), std::string(32, '\x01')) << problem;
    }
    EXPECT_EQ(KeySettings::generated().seedError, std::nullopt);
}

TEST(KeySettings, FolderFollowsTheSettingsFolderRules) {
    EnvironmentGuard config("ZVR8_CONFIG_DIR"), appData("APPDATA");
    Environment::setVariable("ZVR8_CONFIG_DIR", "/cfg/here");
    Environment::setVariable("APPDATA", "/roaming");
    EXPECT_EQ(KeySettings::defaultFile(), Utf::toPath("/cfg/here") / "signing-keys.json");
    Environment::setVariable("ZVR8_CONFIG_DIR", "");
    EXPECT_EQ(KeySettings::defaultFile(), Utf::toPath("/roaming") / "NOVARK" / "ZVR-8" / "signing-keys.json");
}

class EmbeddedKeysTest : public ::testing::Test {
protected:
    // CTest runs every case as a process of its own, side by side; the name
    // is not ASCII, as a user name in the settings path often is not.
    std::filesystem::path folder =
        freshTestFolder(std::string("zvr8-keys-\u6e2c\u8a66-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = folder / "signing-keys.json";
    EnvironmentGuard config{"ZVR8_CONFIG_DIR"};
    void SetUp() override { Environment::setVariable("ZVR8_CONFIG_DIR", Utf::fromPath(folder)); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static SoundDataset savedDataset() {
        return SoundDataset(MeterModel::zvr821, DatasetSource::live, "UTC", std::nullopt, 1.0,
                            FrequencyWeighting::a, TimeWeighting::fast, std::nullopt,
                            {SoundRecord(1.7e9, 50.0), SoundRecord(1.7e9 + 1, 51.0)}, "", "");
    }
};

TEST_F(EmbeddedKeysTest, InstalledFileGivesSignerAndVerifier) {
    KeySettings settings = KeySettings::generated();
    settings.trustedKeys["other"] = std::string(32, '\x01');
    AtomicFile::write(file, settings.encode());
    Ed25519Signer signer = EmbeddedKeys::signer();
    EXPECT_EQ(signer.kid(), "uyh2-1305-p7");
    EXPECT_EQ(signer.seed(), settings.seed);
    EXPECT_EQ(EmbeddedKeys::verifier().keysByKid, settings.trustedKeys);
    EXPECT_EQ(EmbeddedKeys::keyId(), "uyh2-1305-p7");
    std::string signature = signer.sign("message");
    EXPECT_TRUE(EmbeddedKeys::verifier().verify(signature, "message", "uyh2-1305-p7"));
}

TEST_F(EmbeddedKeysTest, FileSavedOnAnInstallationOpensThereAsValid) {
    AtomicFile::write(file, KeySettings::generated().encode());
    std::string bytes = DatasetFile::encode(savedDataset(), EmbeddedKeys::signer());
    EXPECT_EQ(DatasetFile::load(bytes, EmbeddedKeys::verifier()).verification, SignedJSON::Verification::valid);

    AtomicFile::write(file, KeySettings::generated("another-kid").encode());
    EXPECT_EQ(DatasetFile::load(bytes, EmbeddedKeys::verifier()).verification, SignedJSON::Verification::failed);
    std::filesystem::remove(file);
    EXPECT_EQ(DatasetFile::load(bytes, EmbeddedKeys::verifier()).verification, SignedJSON::Verification::failed);
}

TEST_F(EmbeddedKeysTest, ABrokenSeedFailsTheSaveButFilesStillOpenAsValid) {
    KeySettings settings = KeySettings::generated();
    AtomicFile::write(file, settings.encode());
    std::string bytes = DatasetFile::encode(savedDataset(), EmbeddedKeys::signer());

    const std::string goodSeed = Base64::encode(settings.seed);
    for (const std::string& seed : {Base64::encode(std::string(31, 'x')), std::string("not base64!")}) {
        std::string text = settings.encode();
        text.replace(text.find(goodSeed), goodSeed.size(), seed);
        AtomicFile::write(file, text);
        try {
            EmbeddedKeys::signer();
            ADD_FAILURE() << "a signer with a broken seed";
        } catch (const KeySettings::Error& error) {
            const std::string text = error.description();
            EXPECT_NE(text.find("signing-keys.json"), std::string::npos) << text;
            EXPECT_NE(text.find("\"seed\""), std::string::npos) << text;
        }
        EXPECT_EQ(EmbeddedKeys::verifier().keysByKid, settings.trustedKeys);
        EXPECT_EQ(DatasetFile::load(bytes, EmbeddedKeys::verifier()).verification,
                  SignedJSON::Verification::valid);
        EXPECT_EQ(EmbeddedKeys::keyId(), "uyh2-1305-p7");
    }
}

TEST_F(EmbeddedKeysTest, MissingOrBrokenFileSignsNothingAndTrustsNothing) {
    for (std::optional<std::string> content : {std::optional<std::string>(), std::optional<std::string>("{broken")}) {
        std::filesystem::remove(file);
        if (content) AtomicFile::write(file, *content);
        try {
            EmbeddedKeys::signer();
            ADD_FAILURE() << "a signer without a key file";
        } catch (const KeySettings::Error& error) {
            EXPECT_NE(error.description().find("signing-keys.json"), std::string::npos) << error.description();
        }
        EXPECT_TRUE(EmbeddedKeys::verifier().keysByKid.empty());
        EXPECT_EQ(EmbeddedKeys::keyId(), "uyh2-1305-p7");
    }
}

}  // namespace
