#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace DatasetFile {

// What writing or reading a dataset file raises, from the format's rules and
// from the reader of its text alike. A standard exception whose what() is
// the description.
struct FileError : std::runtime_error {
    // `unsigned` is a keyword, hence the underscore; nothing raises it.
    enum class Reason { empty, notRVQ, otherProduct, unsupportedVersion, malformed, unsigned_ };

    FileError(Reason reason, std::string detail);

    Reason reason;
    std::string detail;

    static std::string_view rawValue(Reason reason);
    // The reason's raw value, ": " and the detail.
    std::string description() const;

    friend bool operator==(const FileError& a, const FileError& b) {
        return a.reason == b.reason && a.detail == b.detail;
    }
};

// What loading a file read block by block raises when its bytes cannot be
// read as they stood when the load began: a read error, a file cut short,
// or bytes changed by another program while they were read. Not a fault of
// the format: the file could not be read.
struct ReadFailure : std::runtime_error {
    ReadFailure() : std::runtime_error("the file could not be read as it stood") {}
};

}  // namespace DatasetFile
