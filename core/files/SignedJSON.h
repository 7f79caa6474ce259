#pragma once

#include "core/files/Ed25519Verifier.h"
#include "core/files/RVQSigner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Signs the text of a JSON object as it stands and checks such a signature
// later, without writing the JSON again: the signature covers the bytes up
// to the object's last member and is appended as one more member,
// "signature", just before the closing brace.
namespace SignedJSON {

struct Signature {
    std::string alg;
    std::string kid;
    std::string sig;  // base64
    friend bool operator==(const Signature&, const Signature&) = default;
};

enum class Verification { valid, missing, badEncoding, failed };

// The signed text, or absent when the text does not end in "}" (after
// whitespace). An error of the signer passes through unchanged.
std::optional<std::string> sign(std::string_view json, const RVQSigner& signer, std::string_view separator);
// The same for a text the caller gives up: its storage becomes the signed
// text, grown once, so a long file is not copied again.
std::optional<std::string> signOwned(std::string json, const RVQSigner& signer, std::string_view separator);

// What signing appends to the signed part: the "signature" member of the
// signature's bytes and the key id, and the closing brace. A writer that
// signs its text as it goes to the disk appends this in place of its own
// closing.
std::string signatureMember(std::string_view signature, std::string_view kid, std::string_view separator);

// Never throws; every problem is a result.
Verification verify(std::string_view signedJson, const Ed25519Verifier& verifier);

// The same, for a caller that has already read the whole text as a JSON
// object and so need not pay for reading it a second time; it passes the
// number of "signature" members that its reading found in that object.
Verification verifyReadObject(std::string_view signedJson, const Ed25519Verifier& verifier,
                              std::size_t signatureMembers);

// The same check for a text read once from its start without being held:
// its last bytes, read first, settle what the check needs of the signature
// (a signed text ends in its "signature" member), and the signed part is
// hashed as the text goes by.
class StreamedCheck {
public:
    // As many of a text's last bytes as the check reads first.
    static constexpr std::size_t endSize = 1 << 16;

    // `end`: the text's last bytes, endSize of them or all when it is
    // shorter; `size`: the whole text's.
    StreamedCheck(std::string_view end, std::uint64_t size, const Ed25519Verifier& verifier);

    // The end did not settle where the signed part ends (the text does not
    // end in its "signature" member): the caller must keep the whole text and
    // check it with verifyReadObject.
    bool needsWholeText() const { return needsWholeText_; }
    // The text's bytes from `at` on, each once, in order.
    void read(std::string_view bytes, std::uint64_t at);
    // What verifyReadObject answers for the whole text. Once only.
    Verification finish(std::size_t signatureMembers);

private:
    bool needsWholeText_ = false;
    std::optional<Verification> settled_;  // by the end alone
    std::unique_ptr<Ed25519::StreamedVerification> signature_;  // of the bytes before the cut
    std::uint64_t cut_ = 0;
};

// Makes a key id safe inside a JSON string.
std::string escape(std::string_view text);

std::optional<std::size_t> lastOccurrence(std::string_view pattern, std::string_view text);

// The position of the comma that ends the signed part of a signed text.
std::optional<std::size_t> signatureCut(std::string_view signedJson);

}  // namespace SignedJSON
