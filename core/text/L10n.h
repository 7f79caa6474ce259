#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/LanguageCatalog.h"
#include "core/text/StringKey.h"

// The process's text service: the language catalog, the language shown,
// the fallback language and the observers of language changes. One mutex
// guards it; files are read before it is taken and observers run after it
// is released, on the thread that switched the language.
class L10n {
public:
    // Names one observer registration: a random 128-bit identifier.
    struct ObserverId {
        std::array<std::uint64_t, 2> bits{};
        bool operator==(const ObserverId&) const = default;
    };

    static constexpr std::string_view fallbackCode = "en-US";
    static constexpr std::string_view defaultFont = "Segoe UI";
    // The language whose file names a family with Latin and CJK glyphs alike.
    static constexpr std::string_view cjkCode = "zh-Hant";

    // The one instance of the program, made on first use. (Tests make their own.)
    static L10n& shared();

    L10n();
    L10n(const L10n&) = delete;
    L10n& operator=(const L10n&) = delete;

    // Chooses the catalog (discovered when none is given), the fallback and
    // the current language: the preferred code when a file has it, else the
    // system's choice. Returns the current language's code as its file
    // spells it, or none when no language file was found.
    std::optional<std::string> boot(const std::optional<std::string>& preferredCode = std::nullopt,
                                    const std::optional<LanguageCatalog>& catalog = std::nullopt);

    LanguageCatalog catalog() const;
    std::optional<std::string> currentCode() const;
    // The key's text in the current language, else the fallback's, else the
    // key itself. Boots the service first if nothing has.
    std::string lookup(const StringKey& key);
    // True when a file has the code (ignoring case) and it was not already
    // shown; the observers have then run.
    bool setLanguage(std::string_view code);
    ObserverId addObserver(std::function<void()> observer);
    void removeObserver(const ObserverId& id);
    std::string fontName() const;
    // The UI font that the language file of `code` names, whatever language
    // is shown; none when the catalog holds no such file.
    std::optional<std::string> fontOf(std::string_view code) const;
    // The family a text asked for in `family` is measured and drawn in:
    // `family`, but for a text that holds CJK characters the font of the
    // Chinese language file (`family` while the catalog has none), whatever
    // language is shown. A Latin family has no CJK glyphs, and those that
    // the system fills in from a linked font need not come out at that
    // font's own widths: Wine's GDI+ scales them to the Latin font's average
    // character width, about half of theirs.
    std::string fontHolding(std::string_view text, std::string_view family) const;

    // The text of a key on the shared service with its placeholders filled.
    static std::string tr(const StringKey& key, const std::vector<std::string>& arguments = {});
    static std::string trFormat(const StringKey& key, const std::vector<std::string>& arguments = {});
    // Replaces each placeholder "{n}" (n a decimal index from 0) that names
    // an argument; every other brace stays as written. Braces cannot be escaped.
    static std::string format(std::string_view text, const std::vector<std::string>& arguments);
    static std::string font();

private:
    mutable std::mutex lock_;
    LanguageCatalog catalog_;
    std::optional<LanguageBundle> current_;
    std::optional<LanguageBundle> fallback_;
    std::vector<std::pair<ObserverId, std::function<void()>>> observers_;
    bool booted_ = false;
};
