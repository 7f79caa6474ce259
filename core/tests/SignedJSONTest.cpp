/*
 * Tests SignedJSON. sign appends a "signature" member holding the algorithm, the key id and an
 * Ed25519 signature over the text up to its last member. verify finds that cut, checks the member
 * and reports valid, missing, badEncoding or failed. The cases cover which part of the text is
 * signed, which inputs sign refuses, tampering before and after the cut, duplicate signature
 * members, key-id escaping, and the lastOccurrence helper. The fixture signs with one key from a
 * fixed 32-byte seed and verifies against its public key.
 */
#include "core/files/Base64.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/SignedJSON.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace { namespace ZVR_UNIT_ID {

using Verification = SignedJSON::Verification;

const std::string testSeed(32, '\x2a');

class SignedJSONTest : public ::testing::Test {
protected:
    Ed25519Signer signer{"uyh2-1305-p7", testSeed};
    // The verifier maps the key id to the signer's own public key, so a text verifies only when it
    // names that id.
    Ed25519Verifier verifier{{{"uyh2-1305-p7", signer.publicKey()}}};
    const std::string body = "{\n  \"format\" : \"NOVARK-RVQ\",\n  \"values\" : [\n    50.1,\n    60\n  ]\n}";

    // " : " is the separator between member name and value used in the appended member, matching
    // the body's own layout.
    std::string signedBody() const { return *SignedJSON::sign(body, signer, " : "); }
    Verification verify(const std::string& text) const { return SignedJSON::verify(text, verifier); }
};

TEST_F(SignedJSONTest, AppendsTheSignatureMemberAfterTheLastMember) {
    std::string text = signedBody();
    // body ends in "\n}", so dropping two characters leaves the text through the closing "]". That
    // prefix is what gets signed, and the signature member is spliced in right after it.
    std::string signedPart = body.substr(0, body.size() - 2);
    ASSERT_EQ(text.substr(0, signedPart.size()), signedPart);
    std::string appended = text.substr(signedPart.size());
    EXPECT_EQ(appended.size(), 180u);
    std::string sig = Base64::encode(signer.sign(signedPart));
    EXPECT_EQ(appended, ",\n  \"signature\" : {\n    \"alg\" : \"Ed25519\",\n    \"kid\" : \"uyh2-1305-p7\",\n    \"sig\" : \"" +
                            sig + "\"\n  }\n}\n");
    // signatureCut returns the length of the signed prefix, where the appended comma begins.
    EXPECT_EQ(SignedJSON::signatureCut(text), signedPart.size());
    EXPECT_EQ(verify(text), Verification::valid);
}

TEST_F(SignedJSONTest, WhitespaceAroundTheClosingBraceIsNotSigned) {
    std::string compact = "{\"a\":1}";
    // Whitespace before the final brace and after it is dropped, so all three variants sign
    // exactly the compact text and give identical output.
    for (std::string variant : {"{\"a\":1}\n", "{\"a\":1 \r\n\t}", "{\"a\":1}  \n\n"})
        EXPECT_EQ(SignedJSON::sign(variant, signer, " : "), SignedJSON::sign(compact, signer, " : ")) << variant;
    // In an empty object the cut falls right after the opening brace, so the comma follows it
    // directly.
    EXPECT_EQ(SignedJSON::sign("{ }", signer, ":")->substr(0, 3), "{,\n");
}

TEST_F(SignedJSONTest, OnlyAnObjectTextIsSigned) {
    // Empty text, whitespace only, an array, trailing text after the object and a bare string
    // ending in "}" all give nullopt rather than a signed text.
    for (const char* text : {"", "  \n", "[1, 2]", "{\"a\":1} x", "\"}\" "})
        EXPECT_EQ(SignedJSON::sign(text, signer, " : "), std::nullopt) << text;
}

TEST_F(SignedJSONTest, SignerErrorPassesThrough) {
    // The 5-byte seed makes the signer throw; sign lets the SignError through instead of returning
    // nullopt.
    Ed25519Signer broken("uyh2-1305-p7", "short");
    EXPECT_THROW(SignedJSON::sign(body, broken, " : "), Ed25519Signer::SignError);
}

TEST_F(SignedJSONTest, NoChangedByteOfTheSignedPartVerifies) {
    std::string text = signedBody();
    std::size_t cut = *SignedJSON::signatureCut(text);
    int failed = 0;
    // Flips the low bit of each signed byte in turn. A flip may break the JSON or the member and
    // give missing or badEncoding, so each result only has to differ from valid, but at least one
    // must reach the signature check and fail.
    for (std::size_t i = 0; i < cut; ++i) {
        std::string forged = text;
        forged[i] = static_cast<char>(forged[i] ^ 0x01);
        Verification result = verify(forged);
        EXPECT_NE(result, Verification::valid) << "byte " << i;
        if (result == Verification::failed) ++failed;
    }
    EXPECT_GT(failed, 0);
    std::string changedDigit = text;
    // +3 indexes the "1" of "50.1", giving 50.2: the text stays valid JSON, so it must fail on the
    // signature itself.
    changedDigit[body.find("50.1") + 3] = '2';
    EXPECT_EQ(verify(changedDigit), Verification::failed);
}

TEST_F(SignedJSONTest, LayoutOfTheSignatureMemberDoesNotMatter) {
    std::string text = signedBody();
    std::size_t cut = *SignedJSON::signatureCut(text);
    std::string sig = nlohmann::json::parse(text)["signature"]["sig"];
    // Rebuilds the member compactly, with a tab, odd spacing and reordered keys; it still verifies
    // because only the bytes up to the cut are signed.
    std::string reordered = text.substr(0, cut) + ",\t\"signature\":{\"sig\":\"" + sig +
                            "\",   \"kid\":\"uyh2-1305-p7\",\n\"alg\":\"Ed25519\"}}";
    EXPECT_EQ(verify(reordered), Verification::valid);
}

TEST_F(SignedJSONTest, ReportsEachProblemAsItsResult) {
    std::string text = signedBody();
    // Replaces the first occurrence of from; each case below names text that is present in the
    // signed body.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string copy = text;
        copy.replace(copy.find(from), from.size(), to);
        return copy;
    };
    std::string sig = nlohmann::json::parse(text)["signature"]["sig"];
    // missing covers no member, a member with nothing before it, null, an incomplete member,
    // non-JSON, a truncated text and trailing NUL bytes. badEncoding covers a wrong-case algorithm
    // name, an escape inside the signature and a non-Base64 first character. failed covers an
    // unknown key id and signatures of 64 and 63 zero bytes, which decode but do not match.
    const std::pair<std::string, Verification> cases[] = {
        {body, Verification::missing},
        {"{\"signature\" : {\"alg\":\"Ed25519\",\"kid\":\"uyh2-1305-p7\",\"sig\":\"" + sig + "\"}}", Verification::missing},
        {"{\"a\" : 1, \"signature\" : null}", Verification::missing},
        {"{\"a\" : 1, \"signature\" : {\"alg\" : \"Ed25519\"}}", Verification::missing},
        {"not json , \"signature\"", Verification::missing},
        {text.substr(0, text.size() - 3), Verification::missing},
        {text + std::string("\0 anything", 10), Verification::missing},
        {text + std::string(1, '\0'), Verification::missing},
        {replaced("\"Ed25519\"", "\"ed25519\""), Verification::badEncoding},
        {replaced(sig, sig.substr(0, 40) + "\\n" + sig.substr(40)), Verification::badEncoding},
        {replaced(sig, "-" + sig.substr(1)), Verification::badEncoding},
        {replaced("\"uyh2-1305-p7\"", "\"other-kid\""), Verification::failed},
        {replaced(sig, Base64::encode(std::string(64, '\0'))), Verification::failed},
        {replaced(sig, Base64::encode(std::string(63, '\0'))), Verification::failed},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(verify(input), expected) << input;
}

// The loader reads the whole text, so a member placed after the signature
// would override a signed one; such a text must not pass as signed.
TEST_F(SignedJSONTest, NothingButTheSignatureMayFollowTheSignedText) {
    std::string text = signedBody();
    // Drops the closing "}\n}\n", closes the signature object again and adds a second "values"
    // after it. The parser keeps the later one, as the ASSERT shows, so verify must reject the
    // text.
    std::string tampered = text.substr(0, text.size() - 4) + "},\n  \"values\" : [\n    99\n  ]\n}\n";
    ASSERT_EQ(nlohmann::json::parse(tampered)["values"][0], 99);
    EXPECT_EQ(verify(tampered), Verification::failed);

    std::string extraBefore = text;
    std::size_t cut = *SignedJSON::signatureCut(text);
    // cut + 1 lies just past the comma, so the extra member sits between the signed bytes and the
    // signature member. Depending on how verify reads it, it may not reach the signature check, so
    // it only has to not be valid.
    extraBefore.insert(cut + 1, " \"values\" : [99],");
    EXPECT_NE(verify(extraBefore), Verification::valid);
}

// A reader takes the last of duplicate members, so a second "signature"
// would hide the signed one: a null there must not pass as unsigned.
TEST_F(SignedJSONTest, MoreThanOneSignatureMemberFails) {
    std::string text = signedBody();
    std::string closed = text.substr(0, text.size() - 3);  // up to the signature member's brace
    // Each tail adds a second top-level signature member after the real one: a null, a null
    // followed by a nested "signature", and an exact copy of the valid member.
    const std::string tails[] = {
        ",\n  \"signature\" : null\n}\n",
        ",\n  \"signature\" : null,\n  \"z\" : {\"signature\" : 1}\n}\n",
        ",\n  \"signature\" : " + nlohmann::json::parse(text)["signature"].dump() + "\n}\n",
    };
    ASSERT_EQ(closed.substr(closed.size() - 3), "  }");
    for (const std::string& tail : tails) EXPECT_EQ(verify(closed + tail), Verification::failed) << tail;
    // Two top-level null signatures with nothing signed still count as failed, not missing.
    EXPECT_EQ(verify("{\"signature\" : null, \"signature\" : null}"), Verification::failed);
    // A "signature" inside a value is no second member.
    const std::string withNested = "{\n  \"note\" : {\"signature\" : null},\n  \"a\" : 1\n}";
    std::string nested = *SignedJSON::sign(withNested, signer, " : ");
    EXPECT_EQ(verify(nested), Verification::valid);
}

TEST_F(SignedJSONTest, KeyIdIsWrittenEscapedAndReadBackUnchanged) {
    // Key ids with a quote, a backslash, a tab, a newline and a control byte must be escaped on
    // writing, so that parsing returns the same id and verify looks up the same key.
    for (std::string kid : {"a\"b", "back\\slash", "tab\there", "line\nfeed\x01"}) {
        Ed25519Signer odd(kid, testSeed);
        std::string text = *SignedJSON::sign(body, odd, " : ");
        nlohmann::json parsed = nlohmann::json::parse(text);
        EXPECT_EQ(parsed["signature"]["kid"], kid);
        EXPECT_EQ(SignedJSON::verify(text, Ed25519Verifier{{{kid, odd.publicKey()}}}), Verification::valid);
    }
    // Quote and backslash get a backslash, while "/" is left as it is.
    EXPECT_EQ(SignedJSON::escape("a\"b\\c/d"), "a\\\"b\\\\c/d");
}

TEST(SignedJSONSearch, LastOccurrence) {
    // The first argument is searched for in the second, and the start of its last match is
    // returned. A longer, empty or absent needle gives nullopt.
    EXPECT_EQ(SignedJSON::lastOccurrence("ab", "abxab"), 3u);
    EXPECT_EQ(SignedJSON::lastOccurrence("ab", "ab"), 0u);
    EXPECT_EQ(SignedJSON::lastOccurrence("abc", "ab"), std::nullopt);
    EXPECT_EQ(SignedJSON::lastOccurrence("", "ab"), std::nullopt);
    EXPECT_EQ(SignedJSON::lastOccurrence("q", "ab"), std::nullopt);
}

}}  // namespace ZVR_UNIT_ID
