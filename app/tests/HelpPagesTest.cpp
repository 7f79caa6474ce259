// The help that ships: the loose pages and the compiled file that the build
// stages beside this test program, found the way the program finds them.
#include "common/Utf.h"
#include "core/settings/HelpLocator.h"
#include "core/settings/HelpTopic.h"
#include "core/text/LanguageCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;

// The help file's languages: the codes the program passes for them.
const std::vector<std::string> helpLanguages{"en-US", "zh-Hant"};

// Falls back to "." when the executable's folder is unknown, so every path below is then taken
// from the working directory.
std::string programFolder() {
    return LanguageCatalog::executableDirectory().value_or(".");
}

// Turns each backslash into a slash, so "help\\topics\\a.htm" becomes "help/topics/a.htm".
std::string forwardSlashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A relative path with "/" between its parts, as the pages and the help file name them.
std::string generic(const fs::path& path) {
    return forwardSlashed(Utf::fromPath(path));
}

// Reads in binary mode, so line endings stay as stored; a file that cannot be opened yields an
// empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "help/topics/…" below the program folder, for every staged file.
std::set<std::string> stagedHelpFiles() {
    std::set<std::string> files;
    const fs::path base = Utf::toPath(programFolder());
    std::error_code error;
    // Any error stops the walk, and a missing "help" folder gives an empty set, which SetUp then
    // reports for every test.
    for (auto it = fs::recursive_directory_iterator(base / "help", error); !error && it != fs::end(it);
         it.increment(error))
        if (it->is_regular_file()) files.insert(generic(it->path().lexically_relative(base)));
    return files;
}

// The names in a compiled help file's directory, read from its listing
// chunks ("PMGL"); empty when the file is not a help file.
std::set<std::string> compiledHelpNames(const std::string& bytes) {
    std::set<std::string> names;
    // Reads four bytes with the first as least significant: bytes 01 02 00 00 give 0x201, that is
    // 513. Past the end it gives 0, so a short file yields zero offsets and counts rather than
    // reads outside the string.
    const auto u32 = [&](std::size_t at) -> std::uint32_t {
        if (at + 4 > bytes.size()) return 0;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const auto u64 = [&](std::size_t at) -> std::uint64_t {
        // Joins two 32-bit halves, the lower first, into one 64-bit value.
        return u32(at) | std::uint64_t{u32(at + 4)} << 32;
    };
    // Returns the empty set for anything that does not begin with "ITSF", including an empty
    // string from a missing file.
    if (bytes.compare(0, 4, "ITSF") != 0) return names;
    // The 64-bit value at 0x48 is used as the offset of the "ITSP" directory header.
    const std::uint64_t directory = u64(0x48);
    // Checks that the directory header lies in the file before its length, chunk size and chunk
    // count are read from it.
    if (directory + 0x54 > bytes.size() || bytes.compare(directory, 4, "ITSP") != 0) return names;
    const std::uint32_t headerLength = u32(directory + 8);
    const std::uint32_t chunkSize = u32(directory + 0x10);
    const std::uint32_t chunks = u32(directory + 0x2C);
    for (std::uint32_t c = 0; c < chunks; ++c) {
        // Chunks follow the directory header back to back: with directory 0x78, header length 0x54
        // and chunk size 0x1000, chunk 1 starts at 0x78 + 0x54 + 0x1000 = 0x10CC.
        const std::size_t chunk = directory + headerLength + std::size_t{c} * chunkSize;
        // Skips chunks that are not listing chunks or run past the file, and keeps reading the
        // rest.
        if (chunk + chunkSize > bytes.size() || bytes.compare(chunk, 4, "PMGL") != 0) continue;
        // The value four bytes into the chunk is taken as unused space at its tail, so entries are
        // read only up to that point.
        const std::size_t end = chunk + chunkSize - u32(chunk + 4);
        // A chunk's entries begin 20 bytes in.
        std::size_t at = chunk + 20;
        // Numbers are 7 bits a byte, most significant first; a set top bit means more follow.
        const auto number = [&]() -> std::uint64_t {
            std::uint64_t v = 0;
            // Stops at the listing's end even when the last byte still has its top bit set. For
            // example, bytes 0x81 0x05 give (1 << 7) | 5 = 133.
            while (at < end) {
                const auto b = static_cast<unsigned char>(bytes[at++]);
                v = (v << 7) | (b & 0x7F);
                if ((b & 0x80) == 0) break;
            }
            return v;
        };
        while (at < end) {
            const std::uint64_t length = number();
            // A zero length or a name running past the listing ends this chunk's entries.
            if (length == 0 || at + length > end) break;
            names.insert(bytes.substr(at, length));
            at += length;
            // The three numbers after each name are read only to step past them, so that `at`
            // lands on the next entry's length.
            number();  // section
            number();  // offset
            number();  // length
        }
    }
    return names;
}

// Reads the staged files and the compiled help's names once for all its tests, then shares them
// through the static pointers.
class ShippedHelp : public testing::Test {
protected:
    static void SetUpTestSuite() {
        files = new std::set<std::string>(stagedHelpFiles());
        // Only the first candidate from HelpLocator is read. If it does not exist, readAll gives
        // an empty string and `compiled` stays empty.
        const auto candidate = HelpLocator::chmCandidates(programFolder(), ".", {}).front();
        compiled =
            new std::set<std::string>(compiledHelpNames(readAll(Utf::toPath(forwardSlashed(candidate)))));
    }
    static void TearDownTestSuite() {
        delete files;
        delete compiled;
    }
    // A failed assertion here ends the test before its body, so no test runs its checks against an
    // empty staging.
    void SetUp() override { ASSERT_FALSE(files->empty()) << "no help staged beside " << programFolder(); }

    // The staged files that end in ".htm"; they come in the set's sorted order.
    static std::vector<std::string> pages() {
        std::vector<std::string> out;
        for (const std::string& file : *files)
            if (file.ends_with(".htm")) out.push_back(file);
        return out;
    }

    // Both sets are allocated in SetUpTestSuite and freed in TearDownTestSuite; they stay null
    // outside that span.
    static inline std::set<std::string>* files = nullptr;
    static inline std::set<std::string>* compiled = nullptr;
};

// Fails on a topic missing its page in either language, and on any staged page that belongs to no
// topic.
TEST_F(ShippedHelp, EveryTopicHasAPageInBothLanguagesAndNoPageIsWithoutTopic) {
    std::set<std::string> topicPages;
    for (const std::string& code : helpLanguages)
        for (HelpTopic topic : allHelpTopics) {
            const std::string page = HelpLocator::looseTopicPath(code, topic);
            topicPages.insert(page);
            EXPECT_TRUE(files->contains(page)) << page;
        }
    for (const std::string& page : pages())
        EXPECT_TRUE(topicPages.contains(page)) << page << " is no topic's page";
}

TEST_F(ShippedHelp, EveryLinkLeadsToAFileThatShipsAndStaysInsideTheHelp) {
    // Captures only double-quoted href and src values, in any letter case; single-quoted or
    // unquoted attributes are not matched.
    const std::regex reference(R"re((?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    for (const std::string& page : pages()) {
        const std::string text = readAll(Utf::toPath(programFolder()) / Utf::toPath(page));
        int links = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), reference);
             it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[1];
            ++links;
            // Any colon fails the link, since a scheme or a drive letter would contain one.
            EXPECT_EQ(target.find(':'), std::string::npos) << page << ": " << target << " leaves the help";
            const std::string resolved =
                generic((Utf::toPath(page).parent_path() / Utf::toPath(target)).lexically_normal());
            EXPECT_TRUE(files->contains(resolved))
                << page << " links to " << target << ", which does not ship";
            // Dropping the four letters "help" keeps the leading slash, so "help/topics/x.htm" is
            // looked up as "/topics/x.htm", the form the compiled names take.
            EXPECT_TRUE(resolved.starts_with("help/") && compiled->contains(resolved.substr(4)))
                << page << " links to " << target << ", which the help file lacks";
        }
        // Fewer than three matched links in a page fails it.
        EXPECT_GE(links, 3) << page << ": its contents, the other language and the style";
    }
}

TEST_F(ShippedHelp, TheCompiledFileHoldsEveryPageWhereTheProgramAddressesIt) {
    // Without this check, an absent help file would show up only as a failure for every name
    // below.
    ASSERT_FALSE(compiled->empty()) << "no help file "
                                    << HelpLocator::chmCandidates(programFolder(), ".", {}).front();
    for (const std::string& file : *files) {
        // Only files under "help/topics/" must be in the compiled file.
        if (!file.starts_with("help/topics/")) continue;
        EXPECT_TRUE(compiled->contains(file.substr(4))) << file;  // "/topics/…"
    }
    for (const std::string& code : helpLanguages) {
        for (HelpTopic topic : allHelpTopics) {
            const std::string url = HelpLocator::chmTopic(code, topic);  // "::/topics/…"
            // Dropping the first two characters removes "::", which leaves the "/topics/…" name.
            EXPECT_TRUE(compiled->contains(url.substr(2))) << url;
        }
    }
}

TEST_F(ShippedHelp, TheMessagesPageOfEachLanguageExplainsEveryCardByItsTitle) {
    // Loads the catalog from the first directory the search yields.
    const LanguageCatalog catalog = LanguageCatalog::load(
        LanguageCatalog::searchDirectories(std::nullopt, LanguageCatalog::executableDirectory(), ".")
            .front());
    ASSERT_FALSE(catalog.isEmpty());
    for (const std::string& code : helpLanguages) {
        const LanguageBundle* bundle = catalog.bundle(code);
        ASSERT_NE(bundle, nullptr) << code;
        const std::string page = readAll(Utf::toPath(programFolder()) /
                                         Utf::toPath(HelpLocator::looseTopicPath(code, HelpTopic::faq)));
        for (const auto& [key, text] : bundle->strings) {
            // Only keys of the form "message.….title" are checked. Each title must appear byte for
            // byte in the FAQ page, so a title written in the page with an HTML entity would not
            // be found.
            if (!key.starts_with("message.") || !key.ends_with(".title")) continue;
            EXPECT_NE(page.find(text), std::string::npos) << code << ": " << key << " \"" << text << "\"";
        }
    }
}

}}  // namespace ZVR_UNIT_ID
