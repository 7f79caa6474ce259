#pragma once

#include "core/files/TextSink.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The pretty-printed JSON of the dataset file: every member and array
// element on its own line, two spaces per level, " : " between a key and its
// value, keys in ascending byte order, slashes unescaped. nlohmann-json reads
// it but prints another layout, so this writer is the program's own.
namespace PrettyJSON {

// A standard exception whose what() is the description.
struct WriteError : std::runtime_error {
    explicit WriteError(std::string detail);
    std::string detail;
    std::string description() const;
};

// The text ends with the closing brace or bracket of the value, without a
// line feed. Throws WriteError for a number that is not finite or a string
// that is not UTF-8, which no reader would take back.
std::string write(const nlohmann::json& value);

// A text made in a buffer and handed on to a sink a block at a time, so
// that a long text is never held whole.
class BlockText {
public:
    BlockText(TextSink& sink, std::size_t blockSize);

    // Where the writers append.
    std::string& buffer() { return buffer_; }
    // Hands the buffer on once it holds a block; the writers ask between
    // elements and members.
    void handOnFull() {
        if (buffer_.size() >= blockSize_) handOn();
    }
    // Hands on what remains.
    void finish() { handOn(); }

private:
    void handOn();

    TextSink& sink_;
    std::size_t blockSize_;
    std::string buffer_;
    std::uint64_t handedOn_ = 0;
};

// The elements of an array written straight into a text in the layout of
// write, so that a long array never becomes a tree first.
class ArrayWriter {
public:
    // The deepest level an array may be written at.
    static constexpr int largestLevel = 8;

    // Writes the opening bracket; `level` is the array's own level, at most
    // largestLevel.
    ArrayWriter(BlockText& out, int level);
    // Throws WriteError for a number that is not finite, as write does.
    void number(double value);
    void integer(std::uint64_t value);
    void null();
    // Writes the closing bracket, on its own line after any element.
    void close();

private:
    static constexpr std::size_t elementBuffer = 2 + 2 * (largestLevel + 1) + 24;
    // Writes the separator and indentation of the next element at `at`.
    char* next(char* at);
    void append(const char* from, const char* to);

    BlockText& out_;
    int level_;
    bool first_ = true;
};

// A member of the top-level object whose value the caller writes straight
// into the text, in its key's place among the object's own members.
struct StreamedMember {
    std::string key;
    // Appends the value as write would at level 1.
    std::function<void(BlockText& out)> write;
};

// The text of write for `object` with the streamed members added, but for
// its closing: the line feed and brace after the last member (or the brace
// alone, without members), where a signer puts its own member first. A
// streamed key that the object also holds is a programming error.
void writeOpenObject(const nlohmann::json& object, std::span<const StreamedMember> streamed, BlockText& out);

// The same text whole, closed.
std::string writeObject(const nlohmann::json& object, std::span<const StreamedMember> streamed);

// The body of a JSON string: quote and backslash escaped, control
// characters as \b \f \n \r \t or \u00XX, everything else as it is.
std::string escape(std::string_view text);

}  // namespace PrettyJSON
