#include "core/files/DatasetFileReader.h"

#include "core/files/DatasetFileError.h"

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

// Where the JSON reader stands in the text, kept where the body reader can
// see it, so that the body reader can look ahead over an array before taking
// it in.
struct TextPlace {
    const char* at;  // just after the last character the JSON reader took
    const char* end;
};

// The text for the JSON reader, one character at a time. The reader keeps
// its iterator to itself, so each step leaves where it stands in the place;
// the iterator reads its own copy of the place, never the shared one.
class PlacedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    PlacedIterator(const char* at, TextPlace* place) : at_(at), place_(place) {}

    reference operator*() const { return *at_; }
    PlacedIterator& operator++() {
        place_->at = ++at_;
        return *this;
    }
    friend bool operator==(const PlacedIterator& a, const PlacedIterator& b) { return a.at_ == b.at_; }

private:
    const char* at_;
    TextPlace* place_;
};

// The elements of an array of numbers and nulls, counted from just after
// its "[". In an array that holds anything else the count may be wrong,
// which costs only the fit of the reservation made from it: it never
// exceeds what a valid array as long can hold.
std::size_t plainElementCount(const char* at, const char* end) {
    auto length = static_cast<std::size_t>(end - at);
    const void* close = std::memchr(at, ']', length);
    if (!close) return 0;
    length = static_cast<std::size_t>(static_cast<const char*>(close) - at);
    std::size_t separators = 0;
    for (std::size_t i = 0; i < length; ++i) separators += at[i] == ',';
    return std::min(separators + 1, (length + 1) / 2);
}

// Fills the body from the JSON reader's events.
class BodyReader : public Body {
public:
    explicit BodyReader(std::string_view text) : readerPlace_{text.data(), text.data() + text.size()} {}

    // The text for the JSON reader, from the place this reader sees.
    PlacedIterator begin() { return {readerPlace_.at, &readerPlace_}; }
    PlacedIterator end() { return {readerPlace_.end, &readerPlace_}; }

    bool null() {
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
            if (inFlagList()) series_->indexes.reserve(plainElementCount(readerPlace_.at, readerPlace_.end));
            else if (records.empty()) records.reserve(plainElementCount(readerPlace_.at, readerPlace_.end));
            return true;
        }
        return open(json::array());
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    TextPlace readerPlace_;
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

Body read(std::string_view bytes) {
    // The JSON reader takes a NUL byte for the end of the text, so bytes after
    // it would pass unseen; no JSON text holds one anywhere.
    const auto notAnObject = [] {
        throw DatasetFile::FileError{DatasetFile::FileError::Reason::notRVQ, "not a JSON object"};
    };
    if (bytes.find('\0') != std::string_view::npos) notAnObject();
    BodyReader reader(bytes);
    // Strict, without comments.
    bool read = json::sax_parse(reader.begin(), reader.end(), &reader);
    if (!read || !reader.root.is_object()) notAnObject();
    return std::move(static_cast<Body&>(reader));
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
