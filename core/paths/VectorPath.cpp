/*
 * Parses SVG path data into moves, lines, cubic curves and closes, and rescales such a list into a
 * target rectangle. parse converts the UTF-8 text to UTF-16 and hands it to a Parser. The Parser
 * reads command letters and their numbers in turn, tracking the current point, the start of the
 * figure and the last control point, which the smooth S and T forms need. Quadratic curves become
 * cubic ones as they are read, so fit only has to map three kinds of segment that carry points.
 * Text that the parser cannot take in full gives no list at all.
 */
#include "core/paths/VectorPath.h"

#include "common/Utf.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace VectorPath {
namespace {

// The double nearest to 2/3: how far a quadratic control point pulls the
// control points of the equivalent cubic curve.
constexpr double quadraticToCubic = 2.0 / 3.0;

// The arc letters are listed so that an arc is recognised as a command and then stops the parse in
// execute.
constexpr std::u16string_view commandLetters = u"MmLlHhVvCcSsQqTtAaZz";

// The Unicode White_Space characters; all of them lie in the BMP, so a
// surrogate unit is never a separator.
bool isWhitespace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Commas and white space are interchangeable, whether between numbers or between commands.
bool isSeparator(char16_t c) { return c == u',' || isWhitespace(c); }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double k, Point p) { return {k * p.x, k * p.y}; }

// from_chars answers out_of_range for both overflow and underflow. Only an
// overflow is a failure (an infinite coordinate would poison every later
// point); a number too small to represent is zero. The two are told apart by
// the decimal exponent of the leading significant digit, which lies far
// above zero for an overflow and far below it for an underflow.
bool overflows(std::string_view number) {
    // For 1.5e400 the leading digit sits at exponent 0 and the sum is 400, which is an overflow.
    // For 0.0012e-400 the leading digit sits at -3 and the sum is -403, which is an underflow.
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    std::int64_t leadingExponent = 0;
    bool seenSignificant = false;
    bool inFraction = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            inFraction = true;
        } else if (!inFraction) {
            if (seenSignificant || c != '0') {
                // Each integer digit after the first significant one raises the exponent by one,
                // so in 123 the leading digit sits at 2.
                if (seenSignificant) ++leadingExponent;
                seenSignificant = true;
            }
        } else if (!seenSignificant) {
            // Each fraction digit up to and including the first nonzero one lowers the exponent,
            // so in 0.05 the 5 sits at -2.
            --leadingExponent;
            if (c != '0') seenSignificant = true;
        }
    }
    std::int64_t exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        for (; i < number.size(); ++i) {
            // Growth stops once the exponent passes the int32 limit, so a very long exponent
            // cannot overflow the int64 sum while its sign still decides the result.
            if (exponent < std::numeric_limits<std::int32_t>::max()) exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return leadingExponent + exponent > 0;
}

// run moves its segment list out when it finishes, so each Parser serves a single run over its
// text.
class Parser {
public:
    explicit Parser(std::u16string text) : text_(std::move(text)) {}

    // A letter sets the command, and numbers without a letter repeat the last command. Numbers
    // after a move repeat as lines of the same case. Numbers before any command, or after a close,
    // are rejected.
    std::optional<std::vector<Segment>> run() {
        for (;;) {
            skipSeparators();
            // The end is checked only between commands, so text that stops partway through a
            // command's numbers fails inside execute instead.
            if (atEnd()) return std::move(segments_);
            const char16_t c = text_[pos_];
            if (commandLetters.find(c) != std::u16string_view::npos) {
                command_ = c;
                ++pos_;
            } else if (command_ == 0 || command_ == u'Z' || command_ == u'z') {
                return std::nullopt;
            } else if (command_ == u'M') {
                command_ = u'L';
            } else if (command_ == u'm') {
                command_ = u'l';
            }
            if (!execute()) return std::nullopt;
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }

    void skipSeparators() {
        while (!atEnd() && isSeparator(text_[pos_])) ++pos_;
    }

    std::optional<double> number() {
        skipSeparators();
        // Without a digit the position is restored, so nothing is consumed, not even a sign.
        const std::size_t start = pos_;
        std::string taken;
        // Only ASCII signs, digits, dots and e letters are ever taken, so narrowing each unit to
        // char loses nothing.
        auto take = [&] { taken.push_back(static_cast<char>(text_[pos_++])); };
        if (!atEnd() && (text_[pos_] == u'+' || text_[pos_] == u'-')) take();
        std::size_t digits = 0;
        while (!atEnd() && isDigit(text_[pos_])) take(), ++digits;
        // A second dot ends the number, so 0.5.5 reads as 0.5 followed by .5. A sign is accepted
        // only at the start, so 10-5 reads as 10 and -5.
        if (!atEnd() && text_[pos_] == u'.') {
            take();
            while (!atEnd() && isDigit(text_[pos_])) take(), ++digits;
        }
        if (digits == 0) {
            pos_ = start;
            return std::nullopt;
        }
        // An e becomes an exponent only when digits follow it, after an optional sign. Otherwise
        // the e stays for the next token, so 2e reads as the number 2 followed by e.
        if (!atEnd() && (text_[pos_] == u'e' || text_[pos_] == u'E')) {
            std::size_t ahead = pos_ + 1;
            if (ahead < text_.size() && (text_[ahead] == u'+' || text_[ahead] == u'-')) ++ahead;
            if (ahead < text_.size() && isDigit(text_[ahead])) {
                while (pos_ < ahead) take();
                while (!atEnd() && isDigit(text_[pos_])) take();
            }
        }
        // from_chars takes no leading plus sign.
        const std::string_view digitsText =
            taken.front() == '+' ? std::string_view(taken).substr(1) : std::string_view(taken);
        double value = 0;
        const auto [end, error] = std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), value);
        if (error == std::errc::result_out_of_range) {
            if (overflows(taken)) return std::nullopt;
            // An underflow keeps the sign of the text, so -1e-999 gives negative zero.
            return taken.front() == '-' ? -0.0 : 0.0;
        }
        // from_chars must consume the whole scanned text; any leftover character fails the number.
        if (error != std::errc() || end != digitsText.data() + digitsText.size()) return std::nullopt;
        return value;
    }

    // Reads `count` numbers into `out`; false when any of them is missing.
    bool numbers(double* out, int count) {
        for (int i = 0; i < count; ++i) {
            const auto value = number();
            if (!value) return false;
            out[i] = *value;
        }
        return true;
    }

    // Reads the numbers the current command needs and appends its segment. A lower-case command
    // offsets every coordinate by the current point, and an upper-case one by the origin.
    bool execute() {
        const bool relative = command_ >= u'a' && command_ <= u'z';
        const Point origin = relative ? current_ : Point{};
        double n[6] = {};
        auto point = [&](int i) { return origin + Point{n[i], n[i + 1]}; };

        switch (command_) {
        case u'M':
        case u'm':
            if (!numbers(n, 2)) return false;
            current_ = figureStart_ = point(0);
            segments_.push_back(Move{current_});
            invalidateControls();
            return true;
        case u'L':
        case u'l':
            if (!numbers(n, 2)) return false;
            lineTo(point(0));
            return true;
        case u'H':
        case u'h':
            if (!numbers(n, 1)) return false;
            // H keeps the current y and moves only x; with h, n[0] is added to the current x.
            lineTo({n[0] + origin.x, current_.y});
            return true;
        case u'V':
        case u'v':
            if (!numbers(n, 1)) return false;
            lineTo({current_.x, n[0] + origin.y});
            return true;
        case u'C':
        case u'c':
            if (!numbers(n, 6)) return false;
            cubicTo(point(0), point(2), point(4));
            return true;
        case u'S':
        case u's': {
            if (!numbers(n, 4)) return false;
            // The first control point mirrors the previous cubic's second one about the current
            // point. After a curve ending at (10, 0) with c2 at (8, 2), it is (12, -2). Without a
            // preceding cubic it is the current point.
            const Point c1 = lastCubicControl_ ? 2.0 * current_ - *lastCubicControl_ : current_;
            cubicTo(c1, point(0), point(2));
            return true;
        }
        case u'Q':
        case u'q':
            if (!numbers(n, 4)) return false;
            quadraticTo(point(0), point(2));
            return true;
        case u'T':
        case u't': {
            if (!numbers(n, 2)) return false;
            // T mirrors the previous quadratic control in the same way, and otherwise falls back
            // to the current point.
            const Point q = lastQuadraticControl_ ? 2.0 * current_ - *lastQuadraticControl_ : current_;
            quadraticTo(q, point(0));
            return true;
        }
        case u'Z':
        case u'z':
            segments_.push_back(Close{});
            // A close returns the pen to where the figure began, so that a
            // relative command after it is measured from there.
            current_ = figureStart_;
            invalidateControls();
            return true;
        default:  // A and a: elliptical arcs are not supported
            return false;
        }
    }

    // A move, a line or a close breaks any chain of smooth S or T commands.
    void invalidateControls() {
        lastCubicControl_.reset();
        lastQuadraticControl_.reset();
    }

    void lineTo(Point p) {
        segments_.push_back(Line{p});
        current_ = p;
        invalidateControls();
    }

    void cubicTo(Point c1, Point c2, Point p) {
        segments_.push_back(Cubic{c1, c2, p});
        current_ = p;
        lastCubicControl_ = c2;
        lastQuadraticControl_.reset();
    }

    void quadraticTo(Point q, Point p) {
        segments_.push_back(
            Cubic{current_ + quadraticToCubic * (q - current_), p + quadraticToCubic * (q - p), p});
        current_ = p;
        // The quadratic control is kept, not the derived cubic ones, because T reflects the
        // control point of the quadratic form.
        lastQuadraticControl_ = q;
        lastCubicControl_.reset();
    }

    std::u16string text_;
    std::size_t pos_ = 0;
    // Zero until the first letter is read, and numbers met in that state are rejected.
    char16_t command_ = 0;
    Point current_;
    // The point set by the latest Move; Close returns the pen here.
    Point figureStart_;
    std::optional<Point> lastCubicControl_;
    std::optional<Point> lastQuadraticControl_;
    std::vector<Segment> segments_;
};

}  // namespace

std::optional<std::vector<Segment>> parse(std::string_view pathData) {
    return Parser(Utf::toUtf16(pathData)).run();
}

std::vector<Segment> fit(const std::vector<Segment>& segments, double boxWidth, double boxHeight, double x,
                         double y, double w, double h) {
    // The negated tests also catch a width or height that is not a number.
    if (!(boxWidth > 0) || !(boxHeight > 0)) return segments;
    // The smaller ratio keeps the whole box inside the target. A 100×50 box in a 200×200 rectangle
    // scales by 2 and is shifted 50 down to centre it.
    const double scale = std::min(w / boxWidth, h / boxHeight);
    const Point offset{x + (w - boxWidth * scale) / 2, y + (h - boxHeight * scale) / 2};
    auto place = [&](Point p) { return Point{p.x * scale + offset.x, p.y * scale + offset.y}; };

    std::vector<Segment> fitted;
    fitted.reserve(segments.size());
    for (const Segment& segment : segments) {
        fitted.push_back(std::visit(
            [&](const auto& seg) -> Segment {
                using S = std::decay_t<decltype(seg)>;
                // Close carries no point, so it passes through unchanged.
                if constexpr (std::is_same_v<S, Move>) return Move{place(seg.to)};
                else if constexpr (std::is_same_v<S, Line>) return Line{place(seg.to)};
                else if constexpr (std::is_same_v<S, Cubic>) return Cubic{place(seg.c1), place(seg.c2), place(seg.to)};
                else return seg;
            },
            segment));
    }
    return fitted;
}

}  // namespace VectorPath
