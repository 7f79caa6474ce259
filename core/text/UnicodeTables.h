#pragma once

#include <cstddef>
#include <cstdint>

// Tables generated at build time from the Unicode Character Database (see
// GenerateUnicodeTables.cmake). Every table is sorted by its first code point.
namespace UnicodeTables {

enum class GraphemeProperty : std::uint8_t {
    other,
    cr,
    lf,
    control,
    extend,
    zwj,
    regionalIndicator,
    prepend,
    spacingMark,
    l,
    v,
    t,
    lv,
    lvt,
    extendedPictographic,
};

struct BreakRange {
    std::uint32_t first;
    std::uint32_t last;
    GraphemeProperty property;
};

// first, first + stride, ... up to last all map to themselves plus delta.
struct UpperRun {
    std::uint32_t first;
    std::uint32_t last;
    std::uint8_t stride;
    std::int32_t delta;
};

// A full mapping of up to three code points; unused places are 0.
struct UpperSpecial {
    std::uint32_t code;
    std::uint32_t upper[3];
};

extern const BreakRange breakRanges[];
extern const std::size_t breakRangeCount;
extern const UpperRun upperRuns[];
extern const std::size_t upperRunCount;
extern const UpperSpecial upperSpecials[];
extern const std::size_t upperSpecialCount;

}  // namespace UnicodeTables
