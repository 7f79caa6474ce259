#include "core/files/DatasetFileReader.h"

#include "core/files/ByteScan.h"
#include "core/files/DatasetFileError.h"
#include "core/files/JSONNumber.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

using nlohmann::json;

namespace DatasetFileReader {

namespace {

// The text for the JSON reader, one character at a time, from the streamed
// text that the body reader shares: the body reader may take runs of it
// between two characters the JSON reader takes. The JSON reader keeps its
// own copies of its iterators, so every copy reads the one shared text, and
// an iterator is at the end where the text is.
class TextIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    explicit TextIterator(StreamedText* text, bool isEnd = false) : text_(text), isEnd_(isEnd) {}

    reference operator*() const { return text_->current(); }
    TextIterator& operator++() {
        text_->advance();
        return *this;
    }
    friend bool operator==(const TextIterator& a, const TextIterator& b) { return a.atEnd() == b.atEnd(); }

private:
    bool atEnd() const { return isEnd_ || text_->atEnd(); }

    StreamedText* text_;
    bool isEnd_;
};

// The elements of an array of numbers and nulls, counted from `at`, just
// after its "[", to its first "]". In an array that holds anything else, or
// in bytes that changed since, the count may be wrong, which costs only the
// fit of the reservation made from it: it never exceeds what a valid array
// as long can hold.
std::size_t plainElementCount(ByteSource& source, std::uint64_t at) {
    std::string block(1 << 16, '\0');
    std::size_t separators = 0;
    std::uint64_t length = 0;
    while (at < source.size()) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), source.size() - at));
        const std::optional<std::size_t> got = source.readAt(at, block.data(), wanted);
        if (!got || *got == 0 || *got > wanted) return 0;
        const char* const blockEnd = block.data() + *got;
        const char* const close = ByteScan::find(block.data(), blockEnd, ']');
        separators += ByteScan::count(block.data(), close, ',');
        length += static_cast<std::size_t>(close - block.data());
        if (close != blockEnd) return static_cast<std::size_t>(std::min<std::uint64_t>(separators + 1, (length + 1) / 2));
        at += *got;
    }
    return 0;
}

// What a "null," or "null" handed to the JSON reader stands for: the
// elements a run took, so that the JSON reader goes on after them with the
// grammar's state where the run left off.
constexpr std::string_view standInAfterComma = "null,";
constexpr std::string_view standInAfterElement = "null";

// The most characters of one number a run reads; a longer one (a long digit
// string) is left to the JSON reader.
constexpr std::size_t longestRunNumber = 64;

// Fills the body from the JSON reader's events.
class BodyReader : public Body {
public:
    BodyReader(ByteSource& source, StreamedText& text) : source_(source), text_(text) {}

    TextIterator begin() { return TextIterator(&text_); }
    TextIterator end() { return TextIterator(&text_, true); }

    bool null() {
        if (standIn_) {
            standIn_ = false;
            return true;
        }
        if (inSeries()) return inFlagList() ? seriesMismatch() : seriesElement(std::nullopt);
        return place(json(nullptr));
    }
    bool boolean(bool value) {
        if (inSeries()) return seriesMismatch();
        return place(json(value));
    }
    bool number_integer(json::number_integer_t value) {
        if (inSeries()) return seriesNumber(value);
        return place(json(value));
    }
    bool number_unsigned(json::number_unsigned_t value) {
        if (inSeries()) return seriesNumber(value);
        return place(json(value));
    }
    bool number_float(json::number_float_t value, const json::string_t&) {
        if (inSeries()) return seriesNumber(value);
        return place(json(value));
    }
    bool string(json::string_t& value) {
        if (inSeries()) return seriesMismatch();
        return place(json(std::move(value)));
    }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) {
        if (inSeries()) return seriesOpen();
        return open(json::object());
    }
    bool key(json::string_t& name) {
        if (series_) return true;
        candidate_ = nullptr;
        if (stack_.size() == 1) {
            if (name == "signature") ++signatureMembers;
            candidate_ = seriesNamed(name);
            if (candidate_) {
                *candidate_ = Series{};
                stack_.back()->erase(name);
            }
        }
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        if (inSeries()) return seriesOpen();
        if (candidate_ && stack_.size() == 1) {
            series_ = candidate_;
            candidate_ = nullptr;
            series_->present = true;
            // Made their full size at once, the records (by the first array)
            // and the index lists need no second, larger copy as they grow.
            if (inFlagList()) series_->indexes.reserve(plainElementCount(source_, text_.place()));
            else if (records.empty()) records.reserve(plainElementCount(source_, text_.place()));
            readRuns();
            return true;
        }
        return open(json::array());
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    ByteSource& source_;
    StreamedText& text_;
    bool standIn_ = false;  // the next null stands in for elements a run took
    std::vector<json*> stack_;
    std::string key_;
    Series* candidate_ = nullptr;
    Series* series_ = nullptr;
    int seriesDepth_ = 0;  // containers open inside a series

    Series* seriesNamed(const std::string& name) {
        if (name == "t") return &t;
        if (name == "values") return &values;
        if (name == "over") return &over;
        if (name == "under") return &under;
        return nullptr;
    }
    bool inSeries() const { return series_ != nullptr; }
    bool inFlagList() const { return series_ == &over || series_ == &under; }
    // The number as the tree would hold it, so a flag index is the integer
    // a tree element gives, exact beyond a double's integers.
    template <typename Number>
    bool seriesNumber(Number value) {
        if (!inFlagList()) return seriesElement(static_cast<double>(value));
        if (seriesDepth_ > 0) return true;
        std::optional<std::int64_t> index = asInteger(json(value));
        if (index) series_->indexes.push_back(*index);
        else series_->wellTyped = false;
        return true;
    }
    bool seriesElement(std::optional<double> value) {
        if (seriesDepth_ > 0) return true;
        if (series_ == &values) {
            recordAt(values.count++).value = value;
        } else if (value) {
            recordAt(t.count++).time = *value;
        } else {
            t.wellTyped = false;
        }
        return true;
    }
    SoundRecord& recordAt(std::size_t index) {
        if (index == records.size()) return records.emplace_back(0);
        return records[index];
    }
    bool seriesMismatch() {
        if (seriesDepth_ == 0) series_->wellTyped = false;
        return true;
    }
    bool seriesOpen() {
        seriesMismatch();
        ++seriesDepth_;
        return true;
    }

    // Takes the array's plain elements (numbers, and nulls but in a flag
    // list) a run at a time, from just after its "[", as the JSON reader
    // would take them, up to its "]" or to whatever else comes, which is left
    // to the JSON reader: it sees the "]" of an array it found empty, or a
    // stand-in for the elements taken, then the rest of the text.
    void readRuns() {
        bool afterComma = false;
        do {
            if (!inFlagList() && takeBufferedLevels()) afterComma = true;
        } while (readElement(afterComma));
    }
    // One element and what follows it; false where the run ends.
    bool readElement(bool& afterComma) {
        skipWhitespace();
        if (!takeElement()) {
            if (afterComma) standIn(standInAfterComma);
            return false;
        }
        skipWhitespace();
        if (text_.atEnd() || (text_.current() != ',' && text_.current() != ']')) {
            standIn(standInAfterElement);
            return false;
        }
        if (text_.current() == ']') return false;
        text_.advance();
        afterComma = true;
        return true;
    }
    // readElement for each element and its comma that lie wholly in the
    // buffered text, further than a number's longest run from its end, read
    // straight from the buffer: there readElement would read the same bytes,
    // refill nothing and take them alike. Stops before any other element
    // (the last, or one of another kind), which readElement then takes; true
    // when it took any.
    bool takeBufferedLevels() {
        const std::string_view buffered = text_.ahead(longestRunNumber);
        const char* p = buffered.data();
        const char* const end = p + buffered.size();
        const char* taken = p;
        for (;;) {
            while (p < end && isWhitespace(*p)) ++p;
            if (end - p <= static_cast<std::ptrdiff_t>(longestRunNumber)) break;
            // Not an optional: the halves of one written apart and read
            // whole would stall the loop on every element.
            const bool isNull = *p == 'n';
            double level = 0;
            const char* after = p + 4;
            if (isNull) {
                if (std::string_view(p, 4) != "null") break;
            } else {
                const std::optional<JSONNumber::Scanned> number =
                    JSONNumber::scanDouble({p, static_cast<std::size_t>(end - p)});
                if (!number) break;
                level = number->value;
                after = p + number->length;
            }
            while (after < end && isWhitespace(*after)) ++after;
            if (after == end || *after != ',') break;
            if (isNull) seriesElement(std::nullopt);
            else seriesElement(level);
            p = taken = after + 1;
        }
        text_.skip(static_cast<std::size_t>(taken - buffered.data()));
        return taken != buffered.data();
    }
    void skipWhitespace() {
        while (!text_.atEnd() && isWhitespace(text_.current())) text_.advance();
    }
    static bool isWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    void standIn(std::string_view elements) {
        text_.insert(elements);
        standIn_ = true;
    }
    bool takeElement() {
        const std::string_view ahead = text_.ahead(longestRunNumber);
        if (ahead.empty()) return false;
        if (ahead.front() == 'n') {
            if (inFlagList() || ahead.substr(0, 4) != "null") return false;
            seriesElement(std::nullopt);
            text_.skip(4);
            return true;
        }
        if (!inFlagList()) {
            const std::optional<JSONNumber::Scanned> number = JSONNumber::scanDouble(ahead);
            if (!number) return false;
            seriesElement(number->value);
            text_.skip(number->length);
            return true;
        }
        const std::optional<JSONNumber::Token> token = JSONNumber::scan(ahead);
        if (!token) return false;
        const std::optional<std::int64_t> index = JSONNumber::asIndex(ahead.substr(0, token->length), token->integer);
        if (!index) return false;
        series_->indexes.push_back(*index);
        text_.skip(token->length);
        return true;
    }

    json* insert(json&& value) {
        candidate_ = nullptr;
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool place(json&& value) {
        insert(std::move(value));
        return true;
    }
    bool open(json&& container) {
        stack_.push_back(insert(std::move(container)));
        return true;
    }
    bool close() {
        if (series_) {
            if (seriesDepth_ > 0) --seriesDepth_;
            else series_ = nullptr;
            return true;
        }
        stack_.pop_back();
        return true;
    }
};

}  // namespace

Body read(ByteSource& source, std::string_view end, TextSink& sink, std::size_t blockSize) {
    StreamedText text(source, end, sink, blockSize);
    BodyReader reader(source, text);
    // Strict, without comments.
    bool read = json::sax_parse(reader.begin(), reader.end(), &reader);
    if (!read || !reader.root.is_object())
        throw DatasetFile::FileError{DatasetFile::FileError::Reason::notRVQ, "not a JSON object"};
    text.finish();
    return std::move(static_cast<Body&>(reader));
}

Body read(std::string_view bytes) {
    class Unseen final : public TextSink {
        void read(std::string_view, std::uint64_t) override {}
    } unseen;
    ByteView source(bytes);
    return read(source, {}, unseen);
}

std::optional<std::int64_t> asInteger(const json& value) {
    // Above the signed range the cast would wrap (18446744073709551615 to -1).
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > largest) return std::nullopt;
        return value.get<std::int64_t>();
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (number == std::trunc(number) && std::fabs(number) < 9.2e18) return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

}  // namespace DatasetFileReader
