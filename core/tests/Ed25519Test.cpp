/*
 * Checks the Ed25519 wrapper against the RFC 8032 test vectors, which are stored as hex and
 * decoded by fromHex. For each vector it derives the public key, signs and verifies, then expects
 * a flipped bit, an extended message and a short signature to be refused. Further tests cover a
 * signature whose S is not reduced, messages of several megabytes, seeds of the wrong length given
 * to Ed25519Signer, and key lookup by id in Ed25519Verifier. The last test signs from eight
 * threads at once.
 */
#include "core/files/Ed25519.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/Ed25519Verifier.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

// Reads two hex digits per byte, so "af82" gives the two bytes 0xaf and 0x82. An empty text gives
// an empty string, and an odd trailing digit is dropped. std::stoi throws on anything that is not
// a hex digit.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// One known-answer case; every field except name is hex text for fromHex.
struct Vector {
    const char* name;
    const char* seed;
    const char* publicKey;
    const char* message;
    const char* signature;
};

// RFC 8032, section 7.1.
const Vector rfc8032[] = {
    {"TEST 1", "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
    {"TEST 2", "4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
    {"TEST 3", "c5aa8df43f9f837bedb7442f31dcb7b166d38535076f094b85ce3a2e0b4458f7",
     "fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
     "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a"},
    {"TEST SHA(abc)", "833fe62409237b9d62ec77587520911e9a759cec1d19755b7da901b96dca3d42",
     "ec172b93ad5e563bf4932c70e1245034c35467ef2efd4d64ebf819683467e2bf",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
     "dc2a4459e7369633a52b1bf277839a00201009a3efbf3ecb69bea2186c26b58909351fc9ac90b3ecfdfbc7c66431e0303dca179c138ac17ad9bef1177331a704"},
};

TEST(Ed25519, Rfc8032VectorsDeriveSignAndVerify) {
    for (const Vector& v : rfc8032) {
        // Names the vector in any failure message, since all four run inside one test.
        SCOPED_TRACE(v.name);
        std::string seed = fromHex(v.seed), publicKey = fromHex(v.publicKey), message = fromHex(v.message),
                    signature = fromHex(v.signature);
        EXPECT_EQ(Ed25519::publicKey(seed), publicKey);
        EXPECT_EQ(Ed25519::sign(seed, message), signature);
        EXPECT_TRUE(Ed25519::verify(publicKey, signature, message));

        std::string forged = signature;
        // Flips the lowest bit of byte 10, which lies in the R half (bytes 0 to 31) of the 64-byte
        // signature.
        forged[10] = static_cast<char>(forged[10] ^ 1);
        EXPECT_FALSE(Ed25519::verify(publicKey, forged, message));
        EXPECT_FALSE(Ed25519::verify(publicKey, signature, message + "x"));
        // A 63-byte signature must be refused on its length alone.
        EXPECT_FALSE(Ed25519::verify(publicKey, signature.substr(0, 63), message));
    }
}

// A long record's file is megabytes long; the message must not be bounded
// by any container of the library underneath.
TEST(Ed25519, MessagesOfAnyLength) {
    std::string seed = fromHex(rfc8032[0].seed), publicKey = fromHex(rfc8032[0].publicKey);
    // 65535 and 65536 sit on either side of a 16-bit length; 3,000,000 matches the size of a long
    // record's file.
    for (std::size_t size : {65535u, 65536u, 3'000'000u}) {
        std::string message(size, 'r');
        message[size / 2] = 'x';
        std::optional<std::string> signature = Ed25519::sign(seed, message);
        ASSERT_TRUE(signature) << size;
        EXPECT_TRUE(Ed25519::verify(publicKey, *signature, message)) << size;
        // Changing only the last byte after signing shows that verification covers the message up
        // to its end.
        message.back() = 's';
        EXPECT_FALSE(Ed25519::verify(publicKey, *signature, message)) << size;
    }
}

// S + L would pass the group equation too; RFC 8032 refuses S >= L.
TEST(Ed25519, RefusesAnUnreducedS) {
    const Vector& v = rfc8032[1];
    std::string signature = fromHex(v.signature);
    const unsigned char order[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                     0xa2, 0xde, 0xf9, 0xde, 0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
    // Adds the 32-byte table to S, the signature's bytes 32 to 63, one byte at a time from the
    // least significant, carrying as it goes.
    int carry = 0;
    for (int i = 0; i < 32; ++i) {
        int sum = static_cast<unsigned char>(signature[32 + i]) + order[i] + carry;
        signature[32 + i] = static_cast<char>(sum & 0xFF);
        carry = sum >> 8;
    }
    // A zero final carry means the sum still fits in 32 bytes, so the forged S was not cut short.
    ASSERT_EQ(carry, 0);
    EXPECT_FALSE(Ed25519::verify(fromHex(v.publicKey), signature, fromHex(v.message)));
}

TEST(Ed25519, SeedOfWrongLengthIsUnusable) {
    // Only a 32-byte seed is usable; both shorter and longer seeds are tried.
    for (std::size_t size : {0u, 31u, 33u, 64u}) {
        Ed25519Signer signer("k", std::string(size, '\x01'));
        // A signer with an unusable seed reports an empty public key instead of throwing; only
        // sign throws.
        EXPECT_EQ(signer.publicKey(), "");
        EXPECT_THROW(signer.sign("message"), Ed25519Signer::SignError);
    }
}

TEST(Ed25519, VerifierUsesOnlyTrustedKeysOfThirtyTwoBytes) {
    const Vector& v = rfc8032[1];
    std::string publicKey = fromHex(v.publicKey), message = fromHex(v.message), signature = fromHex(v.signature);
    // Maps key id to public key; "short" is 31 bytes and "long" is 33 bytes, so only "good" has a
    // usable key.
    Ed25519Verifier verifier{{{"good", publicKey}, {"short", publicKey.substr(0, 31)}, {"long", publicKey + "x"}}};
    EXPECT_TRUE(verifier.verify(signature, message, "good"));
    EXPECT_FALSE(verifier.verify(signature, message, "short"));
    EXPECT_FALSE(verifier.verify(signature, message, "long"));
    EXPECT_FALSE(verifier.verify(signature, message, "unknown"));
    // A verifier built with no keys refuses every id.
    EXPECT_FALSE(Ed25519Verifier{}.verify(signature, message, "good"));
}

// The first use initialises libgcrypt; several threads may get there at once.
TEST(Ed25519, SignsFromSeveralThreadsAtOnce) {
    const Vector& v = rfc8032[2];
    std::vector<std::thread> threads;
    // Uses int rather than bool, because std::vector<bool> packs its elements into shared words,
    // and threads writing neighbouring bits would race.
    std::vector<int> ok(8, 0);
    for (std::size_t i = 0; i < ok.size(); ++i)
        threads.emplace_back([&, i] {
            ok[i] = Ed25519::sign(fromHex(v.seed), fromHex(v.message)) == fromHex(v.signature) ? 1 : 0;
        });
    // All threads are joined before ok is read, so every write is visible to the checks.
    for (auto& thread : threads) thread.join();
    for (int result : ok) EXPECT_EQ(result, 1);
}

}}  // namespace ZVR_UNIT_ID
