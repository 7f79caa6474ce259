#include "app/main/DatasetOpening.h"

#include "common/Utf.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

#include <exception>
#include <fstream>
#include <iterator>

namespace DatasetOpening {

namespace {

MainView::Overlay::Message card(const StringKey& body, const std::vector<std::string>& arguments) {
    return {L10n::tr(StringKey::messageOpenTitle), L10n::tr(body, arguments)};
}

}  // namespace

std::string fileName(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream file(Utf::toPath(path), std::ios::binary);
    if (!file) return std::nullopt;
    // One read of the size the file has, not a byte at a time.
    std::string bytes;
    if (file.seekg(0, std::ios::end)) {
        const std::streamoff size = file.tellg();
        if (!file.seekg(0, std::ios::beg)) return std::nullopt;
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            file.read(bytes.data(), static_cast<std::streamsize>(size));
            bytes.resize(static_cast<std::size_t>(file.gcount()));
        }
    }
    if (file.bad()) return std::nullopt;
    // Whatever the block did not hold: a file that grew meanwhile, or one
    // whose size could not be told.
    file.clear();
    bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

MainView::Overlay::Message readFailedMessage(const std::string& name) {
    return card(StringKey::messageOpenReadFailed, {name});
}

MainView::Overlay::Message loadFailedMessage(const DatasetFile::FileError& error, const std::string& name) {
    using Reason = DatasetFile::FileError::Reason;
    switch (error.reason) {
        case Reason::notRVQ:
            return card(StringKey::messageOpenNotRVQ, {name});
        case Reason::otherProduct:
            if (error.detail.empty()) return card(StringKey::messageOpenOtherProductUnknown, {name});
            return card(StringKey::messageOpenOtherProduct, {name, error.detail});
        case Reason::unsupportedVersion:
            return card(StringKey::messageOpenNewerVersion, {name, error.detail});
        case Reason::empty:
        case Reason::malformed:
        case Reason::unsigned_:
            break;
    }
    return card(StringKey::messageOpenMalformed, {name});
}

Outcome open(const std::string& path, std::optional<Text> bytes, const Ed25519Verifier& verifier) {
    const std::string name = fileName(path);
    if (!bytes) return readFailedMessage(name);
    try {
        DatasetFile::Loaded loaded = DatasetFile::load(bytes->bytes(), verifier);
        bytes.reset();
        RecordView::Item item(std::move(loaded.dataset), std::nullopt, std::nullopt, name, path);
        return Opened{std::move(item), RecordView::Source::file(path, loaded.verification)};
    } catch (const DatasetFile::FileError& error) {
        return loadFailedMessage(error, name);
    } catch (const std::exception&) {
        // Whatever else went wrong with the bytes, the file cannot be shown.
        return card(StringKey::messageOpenMalformed, {name});
    }
}

}  // namespace DatasetOpening
