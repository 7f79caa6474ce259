#pragma once

#include "app/main/MainViewContent.h"
#include "app/record/RecordViewContent.h"
#include "common/ByteSource.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Verifier.h"

#include <optional>
#include <string>
#include <variant>

// The road from a dataset file to the record a new window shows: read, load,
// verify. A file that loads opens whatever its signature state; a file that
// does not becomes the main window's message card.
namespace DatasetOpening {

struct Opened {
    RecordView::Item item;
    RecordView::Source source;  // the file with its verification
};

using Outcome = std::variant<Opened, MainView::Overlay::Message>;

// The card for a file that did not load.
MainView::Overlay::Message readFailedMessage(const std::string& fileName);
MainView::Overlay::Message loadFailedMessage(const DatasetFile::FileError& error,
                                             const std::string& fileName);

// The outcome for a path and its file held open (none: it could not be
// opened), read once from its start a block at a time: what is shown and
// what is verified are the same bytes, and a long file's text is never held
// beside its records. A file that cannot be read to the size it had when
// opened, or that changes while it is read, could not be read.
Outcome open(const std::string& path, ByteSource* file, const Ed25519Verifier& verifier);

// The same for the file at the path, held open while it loads.
Outcome open(const std::string& path, const Ed25519Verifier& verifier);

// The same for bytes in memory (none: they could not be read).
Outcome open(const std::string& path, const std::optional<std::string>& bytes, const Ed25519Verifier& verifier);

}  // namespace DatasetOpening
