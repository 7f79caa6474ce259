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

}  // namespace DatasetFile
