#pragma once

#include <cstdint>

// How the printed table of samples splits into pages: each page holds up to
// a few blocks (columns of rows) side by side, filled top to bottom and then
// left to right. Pure arithmetic; the print document supplies the sizes.
// Pages and blocks are counted from 0, rows from the table's first row.
struct PrintTablePagination {
    // A half-open range of row indices; empty when start == end.
    struct RowRange {
        std::int64_t start = 0;
        std::int64_t end = 0;
        bool empty() const { return start == end; }
        std::int64_t size() const { return end - start; }
        bool operator==(const RowRange&) const = default;
    };

    std::int64_t count = 0;         // table rows, never negative
    std::int64_t rowsPerBlock = 1;  // at least 1
    std::int64_t blocks = 1;        // side by side on one page, at least 1

    // A negative count is taken as 0, a row height or block width below 1 as
    // 1; a height below one row still gives one row per block and a width
    // below one block one block. `blockWidth` is the pitch of a block with
    // the gap after it, so a caller wanting n blocks of width w with gaps g
    // between them passes the available width + g and w + g.
    PrintTablePagination(std::int64_t count, double availableHeight, double rowHeight, double availableWidth,
                         double blockWidth, std::int64_t maxBlocks);

    bool operator==(const PrintTablePagination&) const = default;

    std::int64_t rowsPerPage() const { return rowsPerBlock * blocks; }
    // 0 for an empty table.
    std::int64_t pageCount() const;
    // Empty for every block after the last row and on every page after the
    // last. A negative page or block is a programming error.
    RowRange rowRange(std::int64_t page, std::int64_t block) const;
    // The blocks of the page that hold a row; always its first ones.
    std::int64_t usedBlocks(std::int64_t page) const;
};
