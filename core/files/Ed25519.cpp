#include "core/files/Ed25519.h"

#include "common/Trap.h"

#include <gcrypt.h>

#include <mutex>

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

struct Sexp {
    gcry_sexp_t handle = nullptr;
    Sexp() = default;
    Sexp(const Sexp&) = delete;
    Sexp& operator=(const Sexp&) = delete;
    ~Sexp() { gcry_sexp_release(handle); }
};

struct Context {
    gcry_ctx_t handle = nullptr;
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { gcry_ctx_release(handle); }
};

struct Mpi {
    gcry_mpi_t handle = nullptr;
    Mpi() = default;
    Mpi(const Mpi&) = delete;
    Mpi& operator=(const Mpi&) = delete;
    ~Mpi() { gcry_mpi_release(handle); }
};

int length(std::string_view bytes) { return static_cast<int>(bytes.size()); }

// The parts r and s of an EdDSA signature are 32-byte little-endian strings;
// an S-expression may drop leading zero bytes, which belong in front again.
std::optional<std::string> signaturePart(gcry_sexp_t signature, const char* name) {
    Sexp token;
    token.handle = gcry_sexp_find_token(signature, name, 0);
    if (!token.handle) return std::nullopt;
    size_t size = 0;
    const char* data = gcry_sexp_nth_data(token.handle, 1, &size);
    if (!data || size > 32) return std::nullopt;
    return std::string(32 - size, '\0') + std::string(data, size);
}

}  // namespace

namespace Ed25519 {

std::optional<std::string> publicKey(std::string_view seed) {
    if (seed.size() != seedSize) return std::nullopt;
    ensureInitialised();
    Sexp key;
    if (gcry_sexp_build(&key.handle, nullptr, "(private-key (ecc (curve Ed25519) (flags eddsa) (d %b)))",
                        length(seed), seed.data()))
        return std::nullopt;
    Context context;
    if (gcry_mpi_ec_new(&context.handle, key.handle, nullptr)) return std::nullopt;
    // "q@eddsa" derives the point from the seed when the key holds none and
    // hands it back in the 32-byte encoding of RFC 8032.
    Mpi point;
    point.handle = gcry_mpi_ec_get_mpi("q@eddsa", context.handle, 1);
    if (!point.handle) return std::nullopt;
    unsigned int bits = 0;
    const void* data = gcry_mpi_get_opaque(point.handle, &bits);
    if (!data || bits != publicKeySize * 8) return std::nullopt;
    return std::string(static_cast<const char*>(data), publicKeySize);
}

std::optional<std::string> sign(std::string_view seed, std::string_view message) {
    std::optional<std::string> q = publicKey(seed);
    if (!q) return std::nullopt;
    Sexp key;
    if (gcry_sexp_build(&key.handle, nullptr, "(private-key (ecc (curve Ed25519) (flags eddsa) (q %b) (d %b)))",
                        length(*q), q->data(), length(seed), seed.data()))
        return std::nullopt;
    Sexp data;
    if (gcry_sexp_build(&data.handle, nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                        length(message), message.data()))
        return std::nullopt;
    Sexp signature;
    if (gcry_pk_sign(&signature.handle, data.handle, key.handle)) return std::nullopt;
    std::optional<std::string> r = signaturePart(signature.handle, "r");
    std::optional<std::string> s = signaturePart(signature.handle, "s");
    if (!r || !s) return std::nullopt;
    return *r + *s;
}

bool verify(std::string_view publicKey, std::string_view signature, std::string_view message) {
    if (publicKey.size() != publicKeySize || signature.size() != signatureSize) return false;
    ensureInitialised();
    Sexp key;
    if (gcry_sexp_build(&key.handle, nullptr, "(public-key (ecc (curve Ed25519) (flags eddsa) (q %b)))",
                        length(publicKey), publicKey.data()))
        return false;
    Sexp sig;
    if (gcry_sexp_build(&sig.handle, nullptr, "(sig-val (eddsa (r %b) (s %b)))", 32, signature.data(), 32,
                        signature.data() + 32))
        return false;
    Sexp data;
    if (gcry_sexp_build(&data.handle, nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                        length(message), message.data()))
        return false;
    return gcry_pk_verify(sig.handle, data.handle, key.handle) == 0;
}

std::string randomBytes(std::size_t count) {
    ensureInitialised();
    std::string bytes(count, '\0');
    gcry_randomize(bytes.data(), bytes.size(), GCRY_VERY_STRONG_RANDOM);
    return bytes;
}

}  // namespace Ed25519
