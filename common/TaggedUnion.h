#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// A value that is exactly one of its cases, over std::variant: any case
// converts to the union, is<Case>() asks which it holds, as<Case>() gives
// that case or null, and two unions are equal when they hold equal cases.
//
// A record lists its cases in a struct of their own and derives from both,
// so that the cases keep their names inside the record:
//
//     struct ShapeCases {
//         struct Circle { double r; bool operator==(const Circle&) const = default; };
//         struct Empty { bool operator==(const Empty&) const = default; };
//     };
//     struct Shape : ShapeCases, TaggedUnion<ShapeCases::Circle, ShapeCases::Empty> {
//         using TaggedUnion::TaggedUnion;
//     };
//
// The record declares no operator== of its own (a defaulted one would also
// compare the cases' struct, which has none).
template <typename... Cases>
struct TaggedUnion {
    using Kind = std::variant<Cases...>;
    Kind kind;

    // Any case stands for its union.
    template <typename Case>
        requires std::is_constructible_v<Kind, Case>
    TaggedUnion(Case value) : kind(std::move(value)) {}

    template <typename Case>
    bool is() const {
        return std::holds_alternative<Case>(kind);
    }
    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&kind);
    }
    template <typename Case>
    Case* as() {
        return std::get_if<Case>(&kind);
    }

    bool operator==(const TaggedUnion&) const = default;
};
