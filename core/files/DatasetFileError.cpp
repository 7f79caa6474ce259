/*
 * Gives each file error reason its raw text, and builds the error's message from that text and the
 * detail.
 */
#include "core/files/DatasetFileError.h"

#include "common/Trap.h"

#include <utility>

namespace DatasetFile {

std::string_view FileError::rawValue(Reason reason) {
    switch (reason) {
    case Reason::empty: return "empty";
    case Reason::notRVQ: return "notRVQ";
    case Reason::otherProduct: return "otherProduct";
    case Reason::unsupportedVersion: return "unsupportedVersion";
    case Reason::malformed: return "malformed";
    case Reason::unsigned_: return "unsigned";
    }
    trap("unknown file error reason");
}

// A malformed error whose detail is "t count" reads "malformed: t count" from what() and from
// description() alike.
FileError::FileError(Reason reason, std::string detail)
    : std::runtime_error(std::string(rawValue(reason)) + ": " + detail), reason(reason), detail(std::move(detail)) {}

std::string FileError::description() const { return what(); }

}  // namespace DatasetFile
