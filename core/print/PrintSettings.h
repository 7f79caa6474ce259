#pragma once

// What a printed report contains and how it sits on the paper. The preview
// edits it; the page layout reads it from the document it lays out.
struct PrintSettings {
    // Both ends included.
    struct Range {
        double lower;
        double upper;
    };
    static constexpr Range marginRange{3, 50};  // millimetres
    static constexpr Range scaleRange{0.5, 1.5};
    static constexpr double scaleStep = 0.05;

    bool includeChart = true;    // a chart page (chart, annotations, statistics) comes first
    bool includeTable = true;    // table pages of the samples follow
    bool showHeader = true;      // every page starts with title, date line and meta rows
    bool showPageNumber = true;  // every page ends with the footer rule and page text
    bool landscape = false;      // the long side of the page is horizontal
    double marginTop = 15.0;     // millimetres
    double marginLeft = 15.0;
    double marginBottom = 15.0;
    double marginRight = 15.0;
    double scale = 1.0;          // content scale; 1 is 100 %

    // A margin or scale that is not a number never compares equal.
    bool operator==(const PrintSettings&) const = default;

    bool hasContent() const { return includeChart || includeTable; }

    // Brings the margins and the scale into their ranges; a value that is not
    // finite lands on the upper end of its range, not on the default.
    void normalize();
};
