#pragma once

#include "app/main/MainViewContent.h"
#include "app/record/RecordViewContent.h"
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

// The outcome for a path and its bytes (none: they could not be read), read
// once into memory of their own: what is shown and what is verified are
// these same bytes. They are let go once loaded, before the chart is made,
// so that a long file's text and its chart are never held at once.
Outcome open(const std::string& path, std::optional<std::string> bytes, const Ed25519Verifier& verifier);

}  // namespace DatasetOpening
