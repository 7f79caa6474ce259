#include "core/files/SignedJSON.h"

#include "core/files/Base64.h"
#include "core/files/Ed25519.h"
#include "core/files/PrettyJSON.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

bool isWhitespace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

constexpr std::string_view signatureKey = "\"signature\"";

// Built by appending: GCC 12 at -O3 warns that "x" + std::string(...)
// might copy overlapping memory, and warnings stop the build.
std::string jsonString(std::string_view word) {
    std::string text;
    text.reserve(word.size() + 2);
    text += '"';
    text += word;
    text += '"';
    return text;
}

// The "signature" member of the text after the cut, when that text holds
// the member and nothing else but the closing brace. Reading only this tail
// keeps the check cheap however long the file is.
enum class Tail { signature, nothing, extra };

Tail readTail(std::string_view afterComma, SignedJSON::Signature& signature) {
    std::string object;
    object.reserve(afterComma.size() + 1);
    object += '{';
    object += afterComma;
    nlohmann::json tail = nlohmann::json::parse(object, nullptr, false);
    if (tail.is_discarded() || !tail.is_object()) return Tail::nothing;
    auto member = tail.find("signature");
    if (member == tail.end() || member->is_null()) return Tail::nothing;
    const nlohmann::json& value = *member;
    if (!value.is_object()) return Tail::nothing;
    for (const char* name : {"alg", "kid", "sig"}) {
        auto field = value.find(name);
        if (field == value.end() || !field->is_string()) return Tail::nothing;
    }
    signature.alg = value["alg"].get<std::string>();
    signature.kid = value["kid"].get<std::string>();
    signature.sig = value["sig"].get<std::string>();
    // A member after the signature would be read by the loader but lies
    // outside the signed bytes, so it could override signed data unseen.
    return tail.size() == 1 ? Tail::signature : Tail::extra;
}

// Reads a whole text as JSON, keeping only whether it is an object and how
// many "signature" members that object has.
class SignatureMemberCount {
public:
    using json = nlohmann::json;
    bool rootIsObject = false;
    std::size_t signatureMembers = 0;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) {
        if (depth_++ == 0) rootIsObject = true;
        return true;
    }
    bool end_object() { return --depth_, true; }
    bool start_array(std::size_t) { return ++depth_, true; }
    bool end_array() { return --depth_, true; }
    bool key(json::string_t& name) {
        if (depth_ == 1 && name == "signature") ++signatureMembers;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

private:
    int depth_ = 0;
};

}  // namespace

namespace SignedJSON {

std::optional<std::string> sign(std::string_view json, const RVQSigner& signer, std::string_view separator) {
    return signOwned(std::string(json), signer, separator);
}

std::optional<std::string> signOwned(std::string json, const RVQSigner& signer, std::string_view separator) {
    std::size_t end = json.size();
    while (end > 0 && isWhitespace(json[end - 1])) --end;
    if (end == 0 || json[end - 1] != '}') return std::nullopt;
    std::size_t signedEnd = end - 1;
    while (signedEnd > 0 && isWhitespace(json[signedEnd - 1])) --signedEnd;

    const std::string tail =
        signatureMember(signer.sign(std::string_view(json).substr(0, signedEnd)), signer.kid(), separator);

    std::string out = std::move(json);
    out.resize(signedEnd);
    out.reserve(signedEnd + tail.size());
    out += tail;
    return out;
}

std::string signatureMember(std::string_view signature, std::string_view kid, std::string_view separator) {
    std::string tail;
    const std::string sep(separator);
    tail += ",\n";
    tail += "  " + jsonString("signature") + sep + "{\n";
    tail += "    " + jsonString("alg") + sep + jsonString("Ed25519") + ",\n";
    tail += "    " + jsonString("kid") + sep + jsonString(SignedJSON::escape(kid)) + ",\n";
    tail += "    " + jsonString("sig") + sep + jsonString(Base64::encode(signature)) + "\n";
    tail += "  }\n";
    tail += "}\n";
    return tail;
}

Verification verify(std::string_view signedJson, const Ed25519Verifier& verifier) {
    // The JSON reader takes a NUL byte for the end of the text; no JSON text
    // holds one, so such bytes make the text unreadable, not signed.
    if (signedJson.find('\0') != std::string_view::npos) return Verification::missing;
    SignatureMemberCount whole;
    if (!nlohmann::json::sax_parse(signedJson, &whole) || !whole.rootIsObject) return Verification::missing;
    return verifyReadObject(signedJson, verifier, whole.signatureMembers);
}

Verification verifyReadObject(std::string_view signedJson, const Ed25519Verifier& verifier,
                              std::size_t signatureMembers) {
    StreamedCheck check(signedJson, signedJson.size(), verifier);
    check.read(signedJson, 0);
    return check.finish(signatureMembers);
}

StreamedCheck::StreamedCheck(std::string_view end, std::uint64_t size, const Ed25519Verifier& verifier) {
    // Where the signature's key and the comma before it stand, as
    // signatureCut finds them in the whole text, when the end shows them.
    const std::uint64_t endAt = size - end.size();
    std::optional<std::size_t> key = lastOccurrence(signatureKey, end);
    std::size_t i = key.value_or(0);
    while (i > 0 && isWhitespace(end[i - 1])) --i;
    if (!key || i == 0) {
        if (endAt > 0) needsWholeText_ = true;
        else settled_ = Verification::missing;
        return;
    }
    if (end[i - 1] != ',') {
        settled_ = Verification::missing;
        return;
    }
    cut_ = endAt + i - 1;
    Signature signature;
    Tail tail = readTail(end.substr(i), signature);
    if (tail == Tail::nothing) {
        settled_ = Verification::missing;
        return;
    }
    if (signature.alg != "Ed25519") {
        settled_ = Verification::badEncoding;
        return;
    }
    std::optional<std::string> bytes = Base64::decode(signature.sig);
    if (!bytes) {
        settled_ = Verification::badEncoding;
        return;
    }
    if (tail == Tail::extra) {
        settled_ = Verification::failed;
        return;
    }
    signature_ = verifier.start(*bytes, signature.kid);
    if (!signature_) settled_ = Verification::failed;
}

void StreamedCheck::read(std::string_view bytes, std::uint64_t at) {
    if (signature_ && at < cut_) signature_->add(bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), cut_ - at))));
}

Verification StreamedCheck::finish(std::size_t signatureMembers) {
    // A reader keeps the last of duplicate members, so a later "signature"
    // (null, say) would hide the signed one: that text was altered.
    if (signatureMembers > 1) return Verification::failed;
    if (settled_) return *settled_;
    return signature_->verified() ? Verification::valid : Verification::failed;
}

std::string escape(std::string_view text) {
    // Beyond the quote and the backslash, control characters are escaped
    // too: written raw they would make the whole file unreadable.
    return PrettyJSON::escape(text);
}

std::optional<std::size_t> lastOccurrence(std::string_view pattern, std::string_view text) {
    if (pattern.empty() || pattern.size() > text.size()) return std::nullopt;
    for (std::size_t start = text.size() - pattern.size() + 1; start-- > 0;)
        if (text.compare(start, pattern.size(), pattern) == 0) return start;
    return std::nullopt;
}

std::optional<std::size_t> signatureCut(std::string_view signedJson) {
    std::optional<std::size_t> key = lastOccurrence(signatureKey, signedJson);
    if (!key) return std::nullopt;
    std::size_t i = *key;
    while (i > 0 && isWhitespace(signedJson[i - 1])) --i;
    if (i == 0 || signedJson[i - 1] != ',') return std::nullopt;
    return i - 1;
}

}  // namespace SignedJSON
