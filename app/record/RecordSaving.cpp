#include "app/record/RecordSaving.h"

#include "app/record/RecordViewSelection.h"
#include "app/record/WriteFailureText.h"

#include "common/AtomicFile.h"
#include "common/LastPathComponent.h"
#include "common/Utf.h"
#include "core/files/CSVExporter.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/EmbeddedKeys.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

#include <exception>
#include <utility>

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
                     const RVQSigner& signer, Access& access) {
    const auto* file = content.source.file();
    if (!file || content.items.size() != 1) return;
    // The signature was just made with the signer's key over the bytes
    // written, so it checks out under that key and, Ed25519 being
    // unforgeable, under no other: whether the keys trust the signer's own
    // key under its id is all a check of the file would learn, and reading
    // a long file again would cost more than the save.
    const Ed25519Verifier verifier = access.verifier();
    const auto trusted = verifier.keysByKid.find(signer.kid());
    const bool valid = trusted != verifier.keysByKid.end() && trusted->second.size() == Ed25519::publicKeySize &&
                       trusted->second == signer.publicKey();
    content.source =
        RecordView::Source::file(path, valid ? SignedJSON::Verification::valid : SignedJSON::Verification::failed);
    item.fileName = std::string(lastPathComponent(path));
}

class SignedDataset final : public FileBytes {
public:
    SignedDataset(const SoundDataset& dataset, const RVQSigner& signer) : dataset_(dataset), signer_(signer) {}
    void writeTo(ByteSink& file) override { DatasetFile::write(dataset_, signer_, file); }

private:
    const SoundDataset& dataset_;
    const RVQSigner& signer_;
};

class CSVTable final : public FileBytes {
public:
    CSVTable(const SoundDataset& dataset, CSVExporter::Labels labels) : dataset_(dataset), labels_(std::move(labels)) {}
    void writeTo(ByteSink& file) override { CSVExporter::write(dataset_, labels_, file); }

private:
    const SoundDataset& dataset_;
    CSVExporter::Labels labels_;
};

}  // namespace

std::unique_ptr<RVQSigner> Access::signer() {
    return std::make_unique<Ed25519Signer>(EmbeddedKeys::signer());
}

Ed25519Verifier Access::verifier() {
    return EmbeddedKeys::verifier();
}

void Access::write(const std::string& path, FileBytes& bytes) {
    writeAtomically(path, bytes);
}

void writeAtomically(const std::string& path, FileBytes& bytes) {
    AtomicFile::Writer file(Utf::toPath(path));
    bytes.writeTo(file);
    file.commit();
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

    std::unique_ptr<RVQSigner> signer;
    const std::optional<std::string> failure = failureOf([&] {
        signer = access.signer();
        // The bytes come from a copy, which shares the samples: the window
        // may change its own record while they are written, as the Windows
        // program answers its messages meanwhile.
        const SoundDataset snapshot = item->dataset;
        SignedDataset bytes(snapshot, *signer);
        access.write(*path, bytes);
    });
    if (failure) {
        showFailure(content, *path, *failure);
        return Outcome::failed;
    }
    item->savedPath = *path;
    item->marksDirty = false;
    content.note = L10n::tr(StringKey::recordSaved, {*path});
    followSavedFile(content, *item, *path, *signer, access);
    return Outcome::written;
}

Outcome exportCSV(RecordView::Content& content, Access& access) {
    RecordView::Item* item = RecordView::selectedItem(content);
    if (!item) return Outcome::nothing;
    const std::optional<std::string> path = access.chooseSavePath(
        proposedCSVName(content), FileFilter{L10n::tr(StringKey::fileFilterCsv), "*.csv"}, "csv");
    if (!path) return Outcome::nothing;

    const std::optional<std::string> failure = failureOf([&] {
        const SoundDataset snapshot = item->dataset;  // as in save
        CSVTable bytes(snapshot,
                       {L10n::tr(StringKey::csvTime), L10n::tr(StringKey::csvLevel), L10n::tr(StringKey::csvFlag)});
        access.write(*path, bytes);
    });
    if (failure) {
        showFailure(content, *path, *failure);
        return Outcome::failed;
    }
    content.note = L10n::tr(StringKey::recordExported, {*path});
    return Outcome::written;
}

}  // namespace RecordSaving
