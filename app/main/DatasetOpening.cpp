/*
 * Turns a dataset path into either an opened record item with its file source or a localized card
 * with the open-failure title. The path-only and in-memory overloads hand the main overload a
 * ByteSource, or null when nothing could be read. The main overload loads and verifies through
 * DatasetFile::load and maps each exception it catches to a card.
 */
#include "app/main/DatasetOpening.h"

#include "common/HeldFile.h"
#include "common/LastPathComponent.h"
#include "common/Utf.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

#include <exception>
#include <new>

namespace DatasetOpening {

namespace {

// The title is the same for every open failure; the body key is filled with the arguments, and
// every caller puts the file name first.
MainView::Overlay::Message card(const StringKey& body, const std::vector<std::string>& arguments) {
    return {L10n::tr(StringKey::messageOpenTitle), L10n::tr(body, arguments)};
}

}  // namespace

MainView::Overlay::Message readFailedMessage(const std::string& name) {
    return card(StringKey::messageOpenReadFailed, {name});
}

MainView::Overlay::Message loadFailedMessage(const DatasetFile::FileError& error, const std::string& name) {
    using Reason = DatasetFile::FileError::Reason;
    // Empty, malformed and unsigned files break out to the malformed card below, as does any
    // reason not listed here.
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

Outcome open(const std::string& path, ByteSource* file, const Ed25519Verifier& verifier) {
    // Cards and the item show only the last path component; the full path goes into the item and
    // its source.
    const std::string name(lastPathComponent(path));
    if (!file) return readFailedMessage(name);
    try {
        DatasetFile::Loaded loaded = DatasetFile::load(*file, verifier);
        RecordView::Item item(std::move(loaded.dataset), std::nullopt, std::nullopt, name, path);
        return Opened{std::move(item), RecordView::Source::file(path, loaded.verification)};
    } catch (const DatasetFile::FileError& error) {
        return loadFailedMessage(error, name);
    } catch (const DatasetFile::ReadFailure&) {
        return readFailedMessage(name);
    } catch (const std::bad_alloc&) {
        // A record too long for the memory left is a file that cannot be held.
        return readFailedMessage(name);
    } catch (const std::exception&) {
        // Whatever else went wrong with the bytes, the file cannot be shown.
        return card(StringKey::messageOpenMalformed, {name});
    }
}

// The held file lives until this call returns, so it stays open through the whole load.
Outcome open(const std::string& path, const Ed25519Verifier& verifier) {
    const std::unique_ptr<HeldFile> file = HeldFile::open(Utf::toPath(path));
    return open(path, file.get(), verifier);
}

Outcome open(const std::string& path, const std::optional<std::string>& bytes, const Ed25519Verifier& verifier) {
    // Absent bytes take the null-source path, so they get the same read-failed card as a file that
    // could not be opened.
    if (!bytes) return open(path, static_cast<ByteSource*>(nullptr), verifier);
    ByteView source(*bytes);
    return open(path, &source, verifier);
}

}  // namespace DatasetOpening
