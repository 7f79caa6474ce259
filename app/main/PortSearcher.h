#pragma once

#include "core/meter/MeterModel.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// Cancels port searches by generation: each search belongs to the generation
// it was started with and stops as soon as it sees another one. Raising the
// generation (on the UI thread) is the only way to cancel; search threads
// only read it. The lock is held for single reads and increments, never
// across a probe, a sleep or a report.
class PortSearcher {
public:
    struct Result {
        // The first port whose probe named a model.
        struct Found {
            std::string port;
            MeterModel model = MeterModel::zvr821;
            bool operator==(const Found&) const = default;
        };
        // A whole round without a meter; the ports tried, in order.
        struct NotFound {
            std::vector<std::string> ports;
            bool operator==(const NotFound&) const = default;
        };

        using Kind = std::variant<Found, NotFound>;
        Kind kind;

        template <typename Case>
            requires std::is_constructible_v<Kind, Case>
        Result(Case value) : kind(std::move(value)) {}

        template <typename Case>
        const Case* as() const {
            return std::get_if<Case>(&kind);
        }

        bool operator==(const Result&) const = default;
    };

    // Raises the generation by one, which outdates every running search, and
    // answers the new generation.
    std::int64_t advance();
    std::int64_t generation() const;
    // True once the generation is no longer `generation`.
    bool isOutdated(std::int64_t generation) const;

private:
    mutable std::mutex lock_;
    std::int64_t generation_ = 0;
};
