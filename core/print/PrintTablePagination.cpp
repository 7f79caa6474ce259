#include "core/print/PrintTablePagination.h"

#include <algorithm>
#include <cmath>

#include "common/Trap.h"

namespace {

// Sizes that are not finite (the report never passes one) must not reach a
// conversion to an integer, and the counts stay small enough that the rows
// of a page cannot overflow.
constexpr std::int64_t largestCount = std::int64_t{1} << 31;

std::int64_t wholePart(double quotient) {
    if (std::isnan(quotient) || quotient <= 0) return 0;
    if (quotient >= static_cast<double>(largestCount)) return largestCount;
    return static_cast<std::int64_t>(quotient);
}

}  // namespace

PrintTablePagination::PrintTablePagination(std::int64_t count, double availableHeight, double rowHeight,
                                           double availableWidth, double blockWidth, std::int64_t maxBlocks)
    : count(std::max<std::int64_t>(count, 0)),
      rowsPerBlock(std::max<std::int64_t>(wholePart(availableHeight / std::max(1.0, rowHeight)), 1)),
      blocks(std::max<std::int64_t>(std::min(wholePart(availableWidth / std::max(1.0, blockWidth)), maxBlocks), 1)) {}

std::int64_t PrintTablePagination::pageCount() const {
    return count == 0 ? 0 : (count - 1) / rowsPerPage() + 1;
}

PrintTablePagination::RowRange PrintTablePagination::rowRange(std::int64_t page, std::int64_t block) const {
    ZVR_REQUIRE(page >= 0 && block >= 0, "PrintTablePagination::rowRange: negative page or block");
    // start = page × rows per page + block × rows per block, lowered to the
    // count; compared by division so that a far page cannot overflow.
    std::int64_t start = count;
    if (page <= count / rowsPerPage()) {
        const std::int64_t pageStart = page * rowsPerPage();
        if (block <= (count - pageStart) / rowsPerBlock) start = pageStart + block * rowsPerBlock;
    }
    return {start, start + std::min(rowsPerBlock, count - start)};
}

std::int64_t PrintTablePagination::usedBlocks(std::int64_t page) const {
    const RowRange first = rowRange(page, 0);
    if (first.empty()) return 0;
    return std::min(blocks, (count - first.start - 1) / rowsPerBlock + 1);
}
