/*
 * Implements the shared text service and its static helpers. boot fills the catalog, the fallback
 * and the current bundle; lookup boots on first use, then searches current before fallback. Every
 * member that reads state takes `lock_`, but the catalog is discovered and observers are called
 * outside it, so that an observer can call back into the service. format fills "{n}" placeholders
 * by scanning for braces and leaves every other brace as written.
 */
#include "core/text/L10n.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "core/text/CJKCharacters.h"
#include "i18n/NovarkLanguage.h"

namespace {

// The index of a placeholder: an optional sign and decimal digits, nothing
// else, within a signed 64-bit integer; absent for anything else.
std::optional<std::int64_t> placeholderIndex(std::string_view text) {
    // A sign alone, or an empty string, is no index. from_chars accepts no sign, so the sign is
    // removed here first.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) {
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) return std::nullopt;
        // Negating `magnitude - 1` and then subtracting 1 reaches INT64_MIN without overflow:
        // "-9223372036854775808" gives -(2^63 - 1) - 1. "-0" gives 0, so "{-0}" names the first
        // argument.
        return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    }
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

// One generator is seeded once for the whole process; its own mutex lets registrations from
// several threads draw numbers without taking `lock_`.
L10n::ObserverId newObserverId() {
    static std::mutex generatorLock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard guard(generatorLock);
    return L10n::ObserverId{{generator(), generator()}};
}

}  // namespace

// A function-local static is created once, on first call, and the language makes that creation
// thread-safe.
L10n& L10n::shared() {
    static L10n service;
    return service;
}

L10n::L10n() : catalog_(LanguageCatalog::empty()) {}

std::optional<std::string> L10n::boot(const std::optional<std::string>& preferredCode,
                                      const std::optional<LanguageCatalog>& catalog) {
    // Discovering the catalog reads files, so it happens before the lock is taken.
    LanguageCatalog chosen = catalog ? *catalog : LanguageCatalog::discover();
    std::lock_guard guard(lock_);
    booted_ = true;
    catalog_ = std::move(chosen);
    const LanguageBundle* fallback = catalog_.bundle(fallbackCode);
    // With no en-US file, the catalog's first bundle serves as fallback; with no file at all,
    // there is no fallback.
    if (!fallback && !catalog_.isEmpty()) fallback = &catalog_.bundles().front();
    fallback_ = fallback ? std::optional(*fallback) : std::nullopt;

    const LanguageBundle* current = preferredCode ? catalog_.bundle(*preferredCode) : nullptr;
    if (!current && !catalog_.isEmpty()) {
        const std::string choice = NovarkLanguage::choose(
            NovarkLanguage::systemUILanguage(), NovarkLanguage::homeRegion(), catalog_.codes(), LanguageRule::uiOrRegion);
        current = catalog_.bundle(choice);
    }
    // A preferred code that no file has falls through to the system's choice, and a choice with no
    // file falls to the fallback.
    current_ = current ? std::optional(*current) : fallback_;
    if (!current_) return std::nullopt;
    return current_->code;
}

LanguageCatalog L10n::catalog() const {
    std::lock_guard guard(lock_);
    return catalog_;
}

std::optional<std::string> L10n::currentCode() const {
    std::lock_guard guard(lock_);
    if (!current_) return std::nullopt;
    return current_->code;
}

// `booted_` is read under the lock, but boot runs outside it, because boot takes `lock_` itself
// and a std::mutex cannot be locked twice by one thread.
std::string L10n::lookup(const StringKey& key) {
    bool booted = false;
    {
        std::lock_guard guard(lock_);
        booted = booted_;
    }
    if (!booted) boot();
    std::lock_guard guard(lock_);
    // Searches the current bundle, then the fallback; either may be absent.
    for (const auto* bundle : {&current_, &fallback_}) {
        if (!*bundle) continue;
        const auto found = (*bundle)->strings.find(key.rawValue);
        if (found != (*bundle)->strings.end()) return found->second;
    }
    return key.rawValue;
}

bool L10n::setLanguage(std::string_view code) {
    std::vector<std::function<void()>> toCall;
    {
        std::lock_guard guard(lock_);
        const LanguageBundle* found = catalog_.bundle(code);
        if (!found) return false;
        // Choosing the language already shown changes nothing and calls no observer.
        if (current_ && current_->code == found->code) return false;
        current_ = *found;
        // Copies the observers under the lock and calls them after releasing it, so one may call
        // lookup or removeObserver without deadlocking.
        for (const auto& [id, observer] : observers_) toCall.push_back(observer);
    }
    for (const auto& observer : toCall) observer();
    return true;
}

L10n::ObserverId L10n::addObserver(std::function<void()> observer) {
    // The identifier is drawn before `lock_` is taken, since the generator has its own lock.
    const ObserverId id = newObserverId();
    std::lock_guard guard(lock_);
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void L10n::removeObserver(const ObserverId& id) {
    std::lock_guard guard(lock_);
    std::erase_if(observers_, [&](const auto& entry) { return entry.first == id; });
}

std::string L10n::fontName() const {
    std::lock_guard guard(lock_);
    return current_ ? current_->font : std::string(defaultFont);
}

std::optional<std::string> L10n::fontOf(std::string_view code) const {
    std::lock_guard guard(lock_);
    const LanguageBundle* bundle = catalog_.bundle(code);
    if (!bundle) return std::nullopt;
    return bundle->font;
}

// Takes no lock itself: fontOf locks for its own lookup.
std::string L10n::fontHolding(std::string_view text, std::string_view family) const {
    if (holdsCJK(text))
        if (std::optional<std::string> cjk = fontOf(cjkCode)) return *std::move(cjk);
    return std::string(family);
}

std::string L10n::tr(const StringKey& key, const std::vector<std::string>& arguments) {
    std::string text = shared().lookup(key);
    // Without arguments the text is returned as stored, braces included.
    if (arguments.empty()) return text;
    return format(text, arguments);
}

std::string L10n::trFormat(const StringKey& key, const std::vector<std::string>& arguments) {
    return tr(key, arguments);
}

// For example "{0} of {1}" with ["a", "b"] gives "a of b". "{x}" keeps "{" and resumes after it,
// so "x}" is copied as text; "{5}" with two arguments is copied whole; an unclosed "{" is kept as
// written.
std::string L10n::format(std::string_view text, const std::vector<std::string>& arguments) {
    if (arguments.empty() || text.find('{') == std::string_view::npos) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) break;
        result.append(text.substr(at, open - at));
        const std::size_t close = text.find('}', open + 1);
        const auto index = close == std::string_view::npos
                               ? std::nullopt
                               : placeholderIndex(text.substr(open + 1, close - open - 1));
        if (!index || *index < 0) {
            result += '{';
            at = open + 1;
        } else if (static_cast<std::uint64_t>(*index) < arguments.size()) {
            result += arguments[static_cast<std::size_t>(*index)];
            at = close + 1;
        } else {
            result.append(text.substr(open, close - open + 1));
            at = close + 1;
        }
    }
    // After the last placeholder, the rest of the text is copied; `at` equals the size when a
    // placeholder ended the text.
    result.append(text.substr(std::min(at, text.size())));
    return result;
}

std::string L10n::font() { return shared().fontName(); }
