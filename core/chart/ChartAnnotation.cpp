/*
 * Builds, queries and converts single chart marks. The constructors fill every field, and newID
 * draws a random UUID when no id is given. The bounds, translation and handle helpers work on the
 * two stored points, with handle and movingHandle using one corner order. toJSON writes the object
 * stored in dataset files, and fromJSON reads it back through small helpers that throw JSONError
 * at the first bad key.
 */
#include "core/chart/ChartAnnotation.h"

#include "common/Trap.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <random>

using nlohmann::json;

ChartAnnotation::ChartAnnotation(std::string id, Kind kind, double t0, double v0, double t1,
                                 double v1, std::uint32_t color, double width,
                                 std::optional<std::string> text, ChartAxis axis, double stretch)
    : id(std::move(id)),
      kind(kind),
      t0(t0),
      v0(v0),
      t1(t1),
      v1(v1),
      color(color),
      width(width),
      text(std::move(text)),
      axis(axis),
      stretch(stretch) {}

ChartAnnotation::ChartAnnotation(Kind kind, double t0, double v0, double t1, double v1,
                                 std::uint32_t color, double width,
                                 std::optional<std::string> text, ChartAxis axis, double stretch)
    : ChartAnnotation(newID(), kind, t0, v0, t1, v1, color, width, std::move(text), axis,
                      stretch) {}

std::string ChartAnnotation::newID() {
    // Ids must stay unique across runs and windows, so they come from the
    // system's random source rather than from a seeded generator.
    static thread_local std::random_device device;
    // Four 32-bit draws fill the 16 bytes, each spread low byte first over four places.
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // Two uppercase hex digits per byte, with hyphens before bytes 4, 6, 8 and 10, give the
    // 8-4-4-4-12 grouping: 32 digits and 4 hyphens fill the 36 characters reserved.
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

std::string_view ChartAnnotation::rawValue(Kind kind) {
    switch (kind) {
        case Kind::line: return "line";
        case Kind::box: return "box";
        case Kind::text: return "text";
    }
    // Reached only for a value outside the three enumerators.
    trap("ChartAnnotation: kind out of range");
}

std::optional<ChartAnnotation::Kind> ChartAnnotation::kindFromRaw(std::string_view raw) {
    if (raw == "line") return Kind::line;
    if (raw == "box") return Kind::box;
    if (raw == "text") return Kind::text;
    return std::nullopt;
}

std::pair<double, double> ChartAnnotation::timeBounds() const {
    // Min and max written as comparisons: with t0 = 5 and t1 = 2 the pair is (2, 5).
    return {t1 < t0 ? t1 : t0, t0 <= t1 ? t1 : t0};
}

std::pair<double, double> ChartAnnotation::valueBounds() const {
    return {v1 < v0 ? v1 : v0, v0 <= v1 ? v1 : v0};
}

ChartAnnotation ChartAnnotation::translated(double dt, double dv) const {
    // The copy keeps the id, so a caller that wants a separate mark must assign a new one, as the
    // clipboard's paste does.
    ChartAnnotation copy = *this;
    copy.t0 += dt;
    copy.t1 += dt;
    copy.v0 += dv;
    copy.v1 += dv;
    return copy;
}

int ChartAnnotation::handleCount() const {
    switch (kind) {
        case Kind::line: return 2;
        case Kind::box: return 4;
        case Kind::text: return 0;
    }
    trap("ChartAnnotation: kind out of range");
}

std::optional<ChartAnnotation::Point> ChartAnnotation::handle(int index) const {
    switch (kind) {
        case Kind::line:
            if (index == 0) return Point{t0, v0};
            if (index == 1) return Point{t1, v1};
            return std::nullopt;
        case Kind::box:
            switch (index) {
                case 0: return Point{t0, v0};
                case 1: return Point{t1, v0};
                case 2: return Point{t1, v1};
                case 3: return Point{t0, v1};
                default: return std::nullopt;
            }
        case Kind::text:
            if (index == 0) return Point{t0, v0};
            return std::nullopt;
    }
    trap("ChartAnnotation: kind out of range");
}

ChartAnnotation ChartAnnotation::movingHandle(int index, double t, double v) const {
    ChartAnnotation copy = *this;
    // Each handle owns one time field and one value field; a box corner
    // shares them with its neighbours, which is what keeps it rectangular.
    double* time = nullptr;
    double* value = nullptr;
    switch (kind) {
        case Kind::line:
            if (index == 0) time = &copy.t0, value = &copy.v0;
            if (index == 1) time = &copy.t1, value = &copy.v1;
            break;
        case Kind::box:
            // Corners 1 and 3 mix the two points: moving corner 1 sets t1 and v0, so corner 2
            // follows in time and corner 0 in value.
            if (index == 0) time = &copy.t0, value = &copy.v0;
            if (index == 1) time = &copy.t1, value = &copy.v0;
            if (index == 2) time = &copy.t1, value = &copy.v1;
            if (index == 3) time = &copy.t0, value = &copy.v1;
            break;
        case Kind::text:
            break;
    }
    // A text mark or an unknown index leaves both pointers null, and the copy comes back
    // unchanged.
    if (time) {
        *time = t;
        *value = v;
    }
    return copy;
}

json ChartAnnotation::toJSON() const {
    json object = json::object();
    object["id"] = id;
    object["kind"] = std::string(rawValue(kind));
    object["t0"] = t0;
    object["v0"] = v0;
    object["t1"] = t1;
    object["v1"] = v1;
    // Widened so the JSON holds a plain non-negative integer, which fromJSON reads back within
    // 0...0xFFFFFFFF.
    object["color"] = static_cast<std::uint64_t>(color);
    object["width"] = width;
    if (text) object["text"] = *text;
    // The global rawValue for ChartAxis, not the member overload for Kind, hence the qualifier.
    object["axis"] = ::rawValue(axis);
    // A missing stretch reads back as 1 in fromJSON, so leaving it out loses nothing.
    if (stretch != 1.0) object["stretch"] = stretch;
    return object;
}

namespace {

using JSONError = ChartAnnotation::JSONError;

// Returns a reference into object and throws, naming the key, when the key is absent.
const json& member(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw JSONError{std::string("missing \"") + key + "\""};
    return *found;
}

double number(const json& object, const char* key) {
    const json& value = member(object, key);
    if (!value.is_number()) throw JSONError{std::string("\"") + key + "\" is not a number"};
    return value.get<double>();
}

// An integral JSON number within [min, max]. A float that holds a whole
// number is accepted, since a writer may print 1 as 1.0.
std::optional<std::int64_t> integral(const json& value, std::int64_t min, std::int64_t max) {
    // Only the upper bound is checked here, which suffices while min is not above 0, as in both
    // calls below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < min || i > max) return std::nullopt;
        return i;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The negated form also rejects NaN, which fails every comparison; 2.5 fails the floor
        // test, while 2.0 passes and becomes 2.
        if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)) || std::floor(d) != d)
            return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

}  // namespace

ChartAnnotation ChartAnnotation::fromJSON(const json& object) {
    // Keys are read in a fixed order and the first problem throws, so the error names a single
    // key.
    if (!object.is_object()) throw JSONError{"not an object"};

    const json& id = member(object, "id");
    if (!id.is_string()) throw JSONError{"\"id\" is not a string"};

    const json& kindValue = member(object, "kind");
    if (!kindValue.is_string()) throw JSONError{"\"kind\" is not a string"};
    const auto kind = kindFromRaw(kindValue.get_ref<const std::string&>());
    if (!kind) throw JSONError{"unknown \"kind\" " + kindValue.dump()};

    const double t0 = number(object, "t0");
    const double v0 = number(object, "v0");
    const double t1 = number(object, "t1");
    const double v1 = number(object, "v1");

    // 0xFFFFFFFF is the largest std::uint32_t, so the cast in the return cannot truncate.
    const auto color = integral(member(object, "color"), 0, 0xFFFFFFFFll);
    if (!color) throw JSONError{"\"color\" is not an integer in 0...4294967295"};

    const double width = number(object, "width");

    std::optional<std::string> text;
    // A present but null text counts as absent, the same as a missing key.
    if (const auto found = object.find("text"); found != object.end() && !found->is_null()) {
        if (!found->is_string()) throw JSONError{"\"text\" is not a string"};
        text = found->get<std::string>();
    }

    // Only 0 or 1 (1.0 included) pass; the number is then mapped to a ChartAxis by
    // chartAxisFromRaw.
    const auto axisRaw = integral(member(object, "axis"), 0, 1);
    if (!axisRaw) throw JSONError{"\"axis\" is neither 0 nor 1"};

    double stretch = 1.0;
    if (const auto found = object.find("stretch"); found != object.end() && !found->is_null()) {
        if (!found->is_number()) throw JSONError{"\"stretch\" is not a number"};
        stretch = found->get<double>();
    }

    return ChartAnnotation(id.get<std::string>(), *kind, t0, v0, t1, v1,
                           static_cast<std::uint32_t>(*color), width, std::move(text),
                           *chartAxisFromRaw(*axisRaw), stretch);
}
