#pragma once

#include "common/ByteSource.h"
#include "core/files/StreamedText.h"
#include "core/records/SoundRecord.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The one reading of a dataset file's text, once from its start, a block at
// a time. The per-record arrays hold nearly all of a long file, and the flag
// lists may hold an index for every record: they are read straight into
// what the loader keeps of them, their plain numbers a run at a time beside
// the JSON reader, while the rest of the text becomes a small JSON tree, so
// opening a file costs less than building a tree of it all, and it never
// holds the whole text. What the arrays hold is judged later, by the loader.
namespace DatasetFileReader {

// One of the top-level arrays read past the tree.
struct Series {
    bool present = false;   // given as an array
    bool wellTyped = true;  // every element of the kind the array holds
    std::size_t count = 0;  // of the times or levels, elements read into the records
    std::vector<std::int64_t> indexes;  // of a flag list
};

// The times (seconds after the start, "t") and the levels ("values") go into
// the records: whichever comes first makes them, the other fills its field
// in place. Duplicate keys behave as in a tree: the last one wins, and a
// record's field from an earlier array stays only where no later one
// reaches, which the loader refuses or cuts off.
struct Body {
    nlohmann::json root;  // the top-level object, without the four arrays
    std::vector<SoundRecord> records;  // as many as the longer array read
    Series t;
    Series values;
    Series over;
    Series under;
    std::size_t signatureMembers = 0;  // of the top-level object
};

inline constexpr std::size_t defaultBlockSize = 1 << 20;

// Reads the source's text, handing every byte to the sink as it goes.
// Throws DatasetFile::FileError (notRVQ) for a text that is not one JSON
// object, and DatasetFile::ReadFailure when the source fails or ends before
// its size, or when its last bytes differ from `end`, read from it before.
Body read(ByteSource& source, std::string_view end, TextSink& sink, std::size_t blockSize = defaultBlockSize);

// The same for bytes in memory, which nothing needs to see.
Body read(std::string_view bytes);

// The integer that a number of the tree stands for, exact beyond a double's
// integers; none for a fraction, a string or a number out of range.
std::optional<std::int64_t> asInteger(const nlohmann::json& value);

}  // namespace DatasetFileReader
