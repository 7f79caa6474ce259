#pragma once

// A sheet of paper in millimetres. Page layout reads only the size; the
// offsets of the printable area travel along for the preview and the printer.
struct PrintPaper {
    double widthMM = 210;
    double heightMM = 297;
    double offsetXMM = 0;  // printable area's left edge from the paper's edge
    double offsetYMM = 0;  // printable area's top edge from the paper's edge

    static constexpr PrintPaper a4() { return {210, 297, 0, 0}; }

    bool operator==(const PrintPaper&) const = default;
};
