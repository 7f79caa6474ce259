#include "core/files/Ed25519.h"

#include "common/Trap.h"

#include <gcrypt.h>

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <utility>

// RFC 8032, section 5.1, on libgcrypt's SHA-512 and Edwards-curve arithmetic.
// libgcrypt's own EdDSA takes the message inside an S-expression, whose data
// elements hold at most 65535 bytes, and a long record's file is far larger;
// the hashes here read the message in one stream of any length instead.

namespace {

// libgcrypt must be initialised exactly once before any other call, and the
// initialisation itself is not thread-safe; a file may be opened on one
// thread while another saves.
void ensureInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) return;
        if (!gcry_check_version(GCRYPT_VERSION)) trap("libgcrypt is older than the headers it was built with");
        // The seed lives in ordinary strings before and after libgcrypt sees
        // it, so locked memory would protect nothing and only warn on stderr.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

struct Mpi {
    gcry_mpi_t handle;
    explicit Mpi(gcry_mpi_t handle = gcry_mpi_new(0)) : handle(handle) {}
    Mpi(Mpi&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Mpi(const Mpi&) = delete;
    Mpi& operator=(const Mpi&) = delete;
    ~Mpi() { gcry_mpi_release(handle); }
};

struct Point {
    gcry_mpi_point_t handle;
    explicit Point(gcry_mpi_point_t handle = gcry_mpi_point_new(0)) : handle(handle) {}
    Point(const Point&) = delete;
    Point& operator=(const Point&) = delete;
    ~Point() { gcry_mpi_point_release(handle); }
};

// The curve with its base point B and group order L.
class Curve {
public:
    Curve() {
        ensureInitialised();
        if (gcry_mpi_ec_new(&context_, nullptr, "Ed25519")) trap("libgcrypt knows no Ed25519 curve");
        base_ = gcry_mpi_ec_get_point("g", context_, 1);
        order_ = gcry_mpi_ec_get_mpi("n", context_, 1);
        if (!base_ || !order_) trap("the Ed25519 curve of libgcrypt lacks its base point or order");
    }
    Curve(const Curve&) = delete;
    Curve& operator=(const Curve&) = delete;
    ~Curve() {
        gcry_mpi_release(order_);
        gcry_mpi_point_release(base_);
        gcry_ctx_release(context_);
    }

    gcry_ctx_t context() const { return context_; }
    gcry_mpi_point_t base() const { return base_; }
    gcry_mpi_t order() const { return order_; }

private:
    gcry_ctx_t context_ = nullptr;
    gcry_mpi_point_t base_ = nullptr;
    gcry_mpi_t order_ = nullptr;
};

gcry_md_hd_t openSha512() {
    ensureInitialised();
    gcry_md_hd_t digest = nullptr;
    if (gcry_md_open(&digest, GCRY_MD_SHA512, 0)) trap("libgcrypt has no SHA-512");
    return digest;
}

// Closes the digest.
std::string finished(gcry_md_hd_t digest) {
    std::string out(reinterpret_cast<const char*>(gcry_md_read(digest, GCRY_MD_SHA512)), 64);
    gcry_md_close(digest);
    return out;
}

std::string sha512(std::initializer_list<std::string_view> parts) {
    gcry_md_hd_t digest = openSha512();
    for (std::string_view part : parts) gcry_md_write(digest, part.data(), part.size());
    return finished(digest);
}

// Integers are little-endian byte strings in RFC 8032 and big-endian in
// libgcrypt.
Mpi fromLittleEndian(std::string_view bytes) {
    std::string bigEndian(bytes.rbegin(), bytes.rend());
    gcry_mpi_t value = nullptr;
    if (gcry_mpi_scan(&value, GCRYMPI_FMT_USG, bigEndian.data(), bigEndian.size(), nullptr))
        trap("libgcrypt cannot read an unsigned integer");
    return Mpi(value);
}

std::string littleEndian32(gcry_mpi_t value) {
    unsigned char buffer[32] = {};
    size_t written = 0;
    if (gcry_mpi_print(GCRYMPI_FMT_USG, buffer, sizeof buffer, &written, value)) trap("an integer exceeds 32 bytes");
    std::string bigEndian(32 - written, '\0');
    bigEndian.append(reinterpret_cast<const char*>(buffer), written);
    return std::string(bigEndian.rbegin(), bigEndian.rend());
}

Mpi reduced(const Curve& curve, const std::string& hash) {
    Mpi value = fromLittleEndian(hash);
    gcry_mpi_mod(value.handle, value.handle, curve.order());
    return value;
}

// SHA-512 of the parts and then the message as it passes; closed also when
// the message's making throws.
class MessageHash final : public TextSink {
public:
    MessageHash() : digest_(openSha512()) {}
    ~MessageHash() override {
        if (digest_) gcry_md_close(digest_);
    }
    MessageHash(const MessageHash&) = delete;
    MessageHash& operator=(const MessageHash&) = delete;

    void read(std::string_view bytes, std::uint64_t) override { gcry_md_write(digest_, bytes.data(), bytes.size()); }
    std::string finish() { return finished(std::exchange(digest_, nullptr)); }

private:
    gcry_md_hd_t digest_;
};

std::string hashOf(std::initializer_list<std::string_view> parts, RepeatableMessage& message) {
    MessageHash hash;
    for (std::string_view part : parts) hash.read(part, 0);
    message.passTo(hash);
    return hash.finish();
}

class HeldMessage final : public RepeatableMessage {
public:
    explicit HeldMessage(std::string_view bytes) : bytes_(bytes) {}
    void passTo(TextSink& sink) override { sink.read(bytes_, 0); }

private:
    std::string_view bytes_;
};

// y in little-endian order with the low bit of x in the top bit.
std::optional<std::string> encode(const Curve& curve, gcry_mpi_point_t point) {
    Mpi x, y;
    if (gcry_mpi_ec_get_affine(x.handle, y.handle, point, curve.context())) return std::nullopt;
    std::string bytes = littleEndian32(y.handle);
    if (gcry_mpi_test_bit(x.handle, 0)) bytes[31] = static_cast<char>(bytes[31] | 0x80);
    return bytes;
}

bool decode(const Curve& curve, std::string_view bytes, gcry_mpi_point_t point) {
    // An opaque value is read as the 32 bytes of the encoding as they stand.
    Mpi encoded(gcry_mpi_set_opaque_copy(nullptr, bytes.data(), 256));
    return gcry_mpi_ec_decode_point(point, encoded.handle, curve.context()) == 0;
}

std::optional<std::string> multipliedBase(const Curve& curve, gcry_mpi_t scalar) {
    Point result;
    gcry_mpi_ec_mul(result.handle, scalar, curve.base(), curve.context());
    return encode(curve, result.handle);
}

struct ExpandedSeed {
    Mpi scalar;
    std::string prefix;
};

ExpandedSeed expand(std::string_view seed) {
    std::string h = sha512({seed});
    std::string clamped = h.substr(0, 32);
    clamped[0] = static_cast<char>(clamped[0] & 248);
    clamped[31] = static_cast<char>((clamped[31] & 127) | 64);
    return {fromLittleEndian(clamped), h.substr(32)};
}

}  // namespace

namespace Ed25519 {

std::optional<std::string> publicKey(std::string_view seed) {
    if (seed.size() != seedSize) return std::nullopt;
    Curve curve;
    ExpandedSeed expanded = expand(seed);
    return multipliedBase(curve, expanded.scalar.handle);
}

std::optional<std::string> sign(std::string_view seed, std::string_view message) {
    HeldMessage held(message);
    return sign(seed, held);
}

std::optional<std::string> sign(std::string_view seed, RepeatableMessage& message) {
    if (seed.size() != seedSize) return std::nullopt;
    Curve curve;
    ExpandedSeed expanded = expand(seed);
    std::optional<std::string> a = multipliedBase(curve, expanded.scalar.handle);
    Mpi r = reduced(curve, hashOf({expanded.prefix}, message));
    std::optional<std::string> rEncoded = multipliedBase(curve, r.handle);
    if (!a || !rEncoded) return std::nullopt;
    Mpi k = reduced(curve, hashOf({*rEncoded, *a}, message));
    Mpi s;
    gcry_mpi_mulm(s.handle, k.handle, expanded.scalar.handle, curve.order());
    gcry_mpi_addm(s.handle, s.handle, r.handle, curve.order());
    return *rEncoded + littleEndian32(s.handle);
}

bool verify(std::string_view publicKey, std::string_view signature, std::string_view message) {
    StreamedVerification verification(publicKey, signature);
    verification.add(message);
    return verification.verified();
}

StreamedVerification::StreamedVerification(std::string_view publicKey, std::string_view signature)
    : publicKey_(publicKey), signature_(signature) {
    if (publicKey.size() != publicKeySize || signature.size() != signatureSize) return;
    gcry_md_hd_t digest = openSha512();
    gcry_md_write(digest, signature.data(), 32);
    gcry_md_write(digest, publicKey.data(), publicKey.size());
    digest_ = digest;
}

StreamedVerification::~StreamedVerification() {
    if (digest_) gcry_md_close(static_cast<gcry_md_hd_t>(digest_));
}

void StreamedVerification::add(std::string_view part) {
    if (digest_) gcry_md_write(static_cast<gcry_md_hd_t>(digest_), part.data(), part.size());
}

bool StreamedVerification::verified() {
    if (!digest_) return false;
    const std::string hash = finished(static_cast<gcry_md_hd_t>(digest_));
    digest_ = nullptr;
    const std::string_view publicKey = publicKey_, signature = signature_;
    Curve curve;
    std::string_view rEncoded = signature.substr(0, 32);
    Mpi s = fromLittleEndian(signature.substr(32));
    if (gcry_mpi_cmp(s.handle, curve.order()) >= 0) return false;
    Point a, r;
    if (!decode(curve, publicKey, a.handle) || !decode(curve, rEncoded, r.handle)) return false;
    Mpi k = reduced(curve, hash);

    // [S]B = R + [k]A
    Point left, kA, right;
    gcry_mpi_ec_mul(left.handle, s.handle, curve.base(), curve.context());
    gcry_mpi_ec_mul(kA.handle, k.handle, a.handle, curve.context());
    gcry_mpi_ec_add(right.handle, r.handle, kA.handle, curve.context());
    std::optional<std::string> leftEncoded = encode(curve, left.handle);
    return leftEncoded && leftEncoded == encode(curve, right.handle);
}

}  // namespace Ed25519
