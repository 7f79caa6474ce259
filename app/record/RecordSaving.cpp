#include "app/record/RecordSaving.h"

#include "app/record/RecordViewSelection.h"
#include "app/record/WriteFailureText.h"

#include "common/AtomicFile.h"
#include "common/LastPathComponent.h"
#include "common/Utf.h"
#include "core/files/CSVExporter.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/EmbeddedKeys.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

#include <exception>

namespace RecordSaving {

namespace {

std::string withoutExtension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Why an encode or a write failed, as one line.
template <typename Action>
std::optional<std::string> failureOf(Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (const AtomicFile::WriteError& error) {
        return writeFailureText(error);
    } catch (const std::exception& error) {
        // Every error of the file, key, signing and JSON writers says its own reason here.
        return std::string(error.what());
    } catch (...) {
        return std::string("unknown error");
    }
}

void showFailure(RecordView::Content& content, const std::string& path, const std::string& reason) {
    content.overlay =
        RecordView::Overlay::message(L10n::tr(StringKey::messageSaveFailedTitle),
                                     L10n::tr(StringKey::messageSaveFailedBody, {path, reason}));
}

// A window that shows one opened file now shows the file just written: its
// title, its group row and the status bar's path and signature state.
void followSavedFile(RecordView::Content& content, RecordView::Item& item, const std::string& path,
                     const std::string& bytes, Access& access) {
    const auto* file = content.source.file();
    if (!file || content.items.size() != 1) return;
    // The bytes were just made by encode, one JSON object with one signature
    // member, so checking that signature against the keys is all a reload
    // would learn of them; reading the whole text again would cost more than
    // the save.
    SignedJSON::Verification verification = SignedJSON::verifyReadObject(bytes, access.verifier(), 1);
    content.source = RecordView::Source::file(path, verification);
    item.fileName = std::string(lastPathComponent(path));
}

}  // namespace

std::unique_ptr<RVQSigner> Access::signer() {
    return std::make_unique<Ed25519Signer>(EmbeddedKeys::signer());
}

Ed25519Verifier Access::verifier() {
    return EmbeddedKeys::verifier();
}

void Access::write(const std::string& path, std::string_view bytes) {
    AtomicFile::write(Utf::toPath(path), bytes);
}

std::string proposedDatasetName(const RecordView::Content& content, bool saveAs) {
    const RecordView::Item& item = content.items.at(static_cast<std::size_t>(content.selected));
    if (!saveAs && item.savedPath) return std::string(lastPathComponent(*item.savedPath));
    return item.dataset.suggestedFileName() + "." + std::string(DatasetFile::fileExtension);
}

std::string proposedCSVName(const RecordView::Content& content) {
    const RecordView::Item& item = content.items.at(static_cast<std::size_t>(content.selected));
    const std::string base = item.savedPath ? withoutExtension(std::string(lastPathComponent(*item.savedPath)))
                                            : item.dataset.suggestedFileName();
    return base + ".csv";
}

Outcome save(RecordView::Content& content, bool saveAs, Access& access) {
    RecordView::Item* item = RecordView::selectedItem(content);
    if (!item) return Outcome::nothing;
    const std::string extension(DatasetFile::fileExtension);
    const std::optional<std::string> path =
        access.chooseSavePath(proposedDatasetName(content, saveAs),
                              FileFilter{L10n::tr(StringKey::fileFilterRvq), "*.rvq"}, extension);
    if (!path) return Outcome::nothing;

    std::string bytes;
    const std::optional<std::string> failure = failureOf([&] {
        const std::unique_ptr<RVQSigner> signer = access.signer();
        bytes = DatasetFile::encode(item->dataset, *signer);
        access.write(*path, bytes);
    });
    if (failure) {
        showFailure(content, *path, *failure);
        return Outcome::failed;
    }
    item->savedPath = *path;
    item->marksDirty = false;
    content.note = L10n::tr(StringKey::recordSaved, {*path});
    followSavedFile(content, *item, *path, bytes, access);
    return Outcome::written;
}

Outcome exportCSV(RecordView::Content& content, Access& access) {
    RecordView::Item* item = RecordView::selectedItem(content);
    if (!item) return Outcome::nothing;
    const std::optional<std::string> path = access.chooseSavePath(
        proposedCSVName(content), FileFilter{L10n::tr(StringKey::fileFilterCsv), "*.csv"}, "csv");
    if (!path) return Outcome::nothing;

    const std::optional<std::string> failure = failureOf([&] {
        const CSVExporter::Labels labels{L10n::tr(StringKey::csvTime), L10n::tr(StringKey::csvLevel),
                                         L10n::tr(StringKey::csvFlag)};
        access.write(*path, CSVExporter::export_(item->dataset, labels));
    });
    if (failure) {
        showFailure(content, *path, *failure);
        return Outcome::failed;
    }
    content.note = L10n::tr(StringKey::recordExported, {*path});
    return Outcome::written;
}

}  // namespace RecordSaving
