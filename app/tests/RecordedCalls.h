#pragma once

#include "app/paint/Picture.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// What a view or painter drew, call for call, for the native tests to read
// back through the picture's own call types: which texts, which colours,
// which rectangles. It is handed to a paint as its draw target. Text is
// measured by the fixed estimate, bare or padded at both ends as the GDI+
// canvas pads it, or by a test's own measurer.
class RecordedCalls {
public:
    // One call as a test reads it, with how many withClip or withScale
    // bodies enclose it.
    struct Call {
        Picture::Call call;
        int clipDepth = 0;

        template <typename Kind>
        bool is() const {
            return std::holds_alternative<Kind>(call);
        }
        template <typename Kind>
        const Kind& as() const {
            return std::get<Kind>(call);
        }
    };

    // The area only bounds what the picture notes of each call's pixels,
    // which no test reads; big enough for any paint.
    explicit RecordedCalls(double width = 1 << 16, double height = 1 << 16)
        : width_(width), height_(height), measuring_(std::make_unique<Measuring>()), picture_(fresh()) {}

    operator DrawTarget&() { return picture_; }
    Picture& picture() { return picture_; }
    const Picture& picture() const { return picture_; }

    // Forgets the calls drawn so far.
    void reset() { picture_ = fresh(); }

    // From now on every measured text gets `fraction` × its size of padding
    // at each end (GDI+ puts a sixth there); spans keep it out of their
    // widths, as the canvas does. 0, the start, measures the bare estimate.
    void padMeasuredTexts(double fraction) {
        measuring_->measurer.padding = fraction;
        forgetMeasures();
    }
    // Measures with a test's own widths instead of the estimate; the
    // measurer must outlive this recording.
    void measureWith(TextMeasurer& measurer) {
        measuring_->measurer.custom = &measurer;
        forgetMeasures();
    }

    double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) {
        return picture_.measureText(text, size, bold, fontFamily);
    }
    TextMeasurer::Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size, bool bold,
                                   std::string_view fontFamily) {
        return picture_.measureSpan(text, begin, end, size, bold, fontFamily);
    }

    // Every call in order; the pop that ends a withClip or withScale body is
    // not a call of the paint's and is left out.
    std::vector<Call> calls() const {
        std::vector<Call> out;
        int depth = 0;
        for (const Picture::Entry& entry : picture_.entries()) {
            if (std::holds_alternative<Picture::Pop>(entry.call)) {
                --depth;
                continue;
            }
            out.push_back({entry.call, depth});
            if (std::holds_alternative<Picture::PushClip>(entry.call) ||
                std::holds_alternative<Picture::PushScale>(entry.call))
                ++depth;
        }
        return out;
    }

    // The calls of one kind, in order.
    template <typename Kind>
    std::vector<Kind> callsOf() const {
        std::vector<Kind> out;
        for (const Picture::Entry& entry : picture_.entries())
            if (const auto* call = std::get_if<Kind>(&entry.call)) out.push_back(*call);
        return out;
    }
    // A call of a known kind with how many withClip or withScale bodies
    // enclose it.
    template <typename Kind>
    struct Enclosed {
        Kind call;
        int clipDepth = 0;
    };
    template <typename Kind>
    std::vector<Enclosed<Kind>> enclosedCallsOf() const {
        std::vector<Enclosed<Kind>> out;
        for (const Call& call : calls())
            if (const auto* kind = std::get_if<Kind>(&call.call)) out.push_back({*kind, call.clipDepth});
        return out;
    }
    // The calls of one kind among calls kept from a paint.
    template <typename Kind>
    static std::vector<Kind> callsOf(const std::vector<Call>& calls) {
        std::vector<Kind> out;
        for (const Call& call : calls)
            if (const auto* kind = std::get_if<Kind>(&call.call)) out.push_back(*kind);
        return out;
    }

    // The first text drawn with these characters, while the recording
    // keeps it; null if none was.
    const Picture::Text* firstText(std::string_view characters) const {
        for (const Picture::Entry& entry : picture_.entries())
            if (const auto* text = std::get_if<Picture::Text>(&entry.call); text && text->text == characters)
                return text;
        return nullptr;
    }

    // The texts drawn, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Picture::Text& text : callsOf<Picture::Text>()) out.push_back(text.text);
        return out;
    }

    // What `read` takes from a call of a kind it can read; none for the others.
    template <class Field, class Read>
    static std::optional<Field> readOf(const Picture::Call& call, const Read& read) {
        return std::visit(
            [&](const auto& c) -> std::optional<Field> {
                if constexpr (std::is_invocable_v<const Read&, decltype(c)>)
                    return read(c);
                else
                    return std::nullopt;
            },
            call);
    }

    // The colour a drawing call draws in; none for a bitmap or a change of
    // the graphics state.
    static std::optional<Color> colorOf(const Picture::Call& call) {
        return readOf<Color>(call, [](const auto& c) -> decltype(c.color) { return c.color; });
    }

    // The rectangle a call fills, strokes, sets its text in or clips to; none
    // for a line, polygon or path.
    static std::optional<Rect> rectOf(const Picture::Call& call) {
        return readOf<Rect>(call, [](const auto& c) -> decltype(c.rect) { return c.rect; });
    }

private:
    class PaddedMeasurer final : public TextMeasurer {
    public:
        double padding = 0;
        TextMeasurer* custom = nullptr;

        double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) override {
            const double bare = measurer().measureText(text, size, bold, fontFamily);
            return text.empty() ? bare : bare + 2 * padding * size;
        }
        Span measureSpan(std::string_view text, std::size_t begin, std::size_t end, double size, bool bold,
                         std::string_view fontFamily) override {
            const Span bare = measurer().measureSpan(text, begin, end, size, bold, fontFamily);
            return {padding * size + bare.x, bare.width};
        }

    private:
        EstimatedTextMeasurer estimate_;
        TextMeasurer& measurer() { return custom != nullptr ? *custom : estimate_; }
    };
    // Where the picture measures; it stays put when the recording moves.
    struct Measuring {
        PaddedMeasurer measurer;
        Picture::MeasureCache cache;
    };

    Picture fresh() { return Picture(width_, height_, measuring_->measurer, measuring_->cache); }
    // The picture keeps what it measured; a new measure makes it stale.
    void forgetMeasures() { measuring_->cache = {}; }

    double width_;
    double height_;
    std::unique_ptr<Measuring> measuring_;
    Picture picture_;
};
