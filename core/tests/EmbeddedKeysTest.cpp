/*
 * Tests EmbeddedKeys against a real signing-keys.json in a new folder for each test, with
 * ZVR8_CONFIG_DIR pointing there and restored by EnvironmentGuard afterwards. Each test writes the
 * file with AtomicFile, then calls signer, verifier and keyId. Since files encoded earlier change
 * their result after the file is rewritten, later calls see the new content. The tests show that a
 * broken seed or a missing file makes signer throw KeySettings::Error, while verifier still
 * returns whatever trusted keys can be read and keyId stays fixed.
 */
#include "core/files/EmbeddedKeys.h"

#include "common/AtomicFile.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "common/tests/AtomicFileTestSupport.h"
#include "core/files/Base64.h"
#include "core/files/DatasetFile.h"
#include "core/files/KeySettings.h"
#include "core/tests/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <optional>

namespace { namespace ZVR_UNIT_ID {

class EmbeddedKeysTest : public ::testing::Test {
protected:
    // CTest runs every case as a process of its own, side by side; the name
    // is not ASCII, as a user name in the settings path often is not.
    std::filesystem::path folder = freshTestFolder(std::string("zvr8-keys-\u6e2c\u8a66-") +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The name must match the file EmbeddedKeys reads, and the error descriptions checked below
    // contain it.
    std::filesystem::path file = folder / "signing-keys.json";
    // A member, so it saves the variable before SetUp changes it and puts it back when the fixture
    // is destroyed after TearDown.
    EnvironmentGuard config{"ZVR8_CONFIG_DIR"};
    void SetUp() override { Environment::setVariable("ZVR8_CONFIG_DIR", Utf::fromPath(folder)); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A small two-record dataset, just enough for DatasetFile::encode to sign.
    static SoundDataset savedDataset() {
        return SoundDataset(MeterModel::zvr821, DatasetSource::live, "UTC", std::nullopt, 1.0,
                            FrequencyWeighting::a, TimeWeighting::fast, std::nullopt,
                            {SoundRecord(1.7e9, 50.0), SoundRecord(1.7e9 + 1, 51.0)}, "", "");
    }
};

TEST_F(EmbeddedKeysTest, InstalledFileGivesSignerAndVerifier) {
    KeySettings settings = KeySettings::generated();
    // Adds a second trusted key under another id; the verifier must carry every trusted key, not
    // only its own.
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

    // The rewritten file holds a new seed and trusted keys under another id, so the bytes signed
    // earlier no longer verify.
    AtomicFile::write(file, KeySettings::generated("another-kid").encode());
    EXPECT_EQ(DatasetFile::load(bytes, EmbeddedKeys::verifier()).verification, SignedJSON::Verification::failed);
    // With no file at all, the verifier trusts no key, so loading reports failed instead of
    // throwing.
    std::filesystem::remove(file);
    EXPECT_EQ(DatasetFile::load(bytes, EmbeddedKeys::verifier()).verification, SignedJSON::Verification::failed);
}

TEST_F(EmbeddedKeysTest, ABrokenSeedFailsTheSaveButFilesStillOpenAsValid) {
    KeySettings settings = KeySettings::generated();
    AtomicFile::write(file, settings.encode());
    std::string bytes = DatasetFile::encode(savedDataset(), EmbeddedKeys::signer());

    const std::string goodSeed = Base64::encode(settings.seed);
    // One seed is valid base64 but 31 bytes long; the other is not base64 at all.
    for (const std::string& seed : {Base64::encode(std::string(31, 'x')), std::string("not base64!")}) {
        std::string text = settings.encode();
        // Swaps the seed's base64 text in place, which relies on encode writing the seed as
        // Base64::encode of its bytes; the trusted keys stay as they were.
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
        // The broken seed affects only signing; the trusted keys are still read from the same
        // file.
        EXPECT_EQ(EmbeddedKeys::verifier().keysByKid, settings.trustedKeys);
        EXPECT_EQ(DatasetFile::load(bytes, EmbeddedKeys::verifier()).verification,
                  SignedJSON::Verification::valid);
        EXPECT_EQ(EmbeddedKeys::keyId(), "uyh2-1305-p7");
    }
}

TEST_F(EmbeddedKeysTest, MissingOrBrokenFileSignsNothingAndTrustsNothing) {
    for (std::optional<std::string> content : {std::optional<std::string>(), std::optional<std::string>("{broken")}) {
        // Each pass starts without the file; the second pass then writes text that does not parse
        // as JSON.
        std::filesystem::remove(file);
        if (content) AtomicFile::write(file, *content);
        try {
            EmbeddedKeys::signer();
            ADD_FAILURE() << "a signer without a key file";
        } catch (const KeySettings::Error& error) {
            EXPECT_NE(error.description().find("signing-keys.json"), std::string::npos) << error.description();
        }
        EXPECT_TRUE(EmbeddedKeys::verifier().keysByKid.empty());
        // The key id does not depend on the file being present.
        EXPECT_EQ(EmbeddedKeys::keyId(), "uyh2-1305-p7");
    }
}

}}  // namespace ZVR_UNIT_ID
