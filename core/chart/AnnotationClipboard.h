#pragma once

#include "core/chart/ChartEditing.h"

#include <functional>

// The marks last copied, and how often they were pasted since. Each paste
// lands one offset further away, with new ids.
class AnnotationClipboard {
public:
    // The data offset (seconds, dB on the mark's axis) of one
    // ChartEditing::pasteOffset at the zoom of the moment.
    struct Offset {
        double dt = 0;
        double dv = 0;
    };

    const AnnotationList& items() const { return items_; }
    int pasteCount() const { return pasteCount_; }
    bool isEmpty() const { return items_.empty(); }

    // Replaces the items and restarts the paste count.
    void copy(AnnotationList marks);

    // Copies of the items with new ids, moved by pasteCount offsets; empty
    // (and the count unchanged) when nothing was copied.
    AnnotationList paste(const std::function<Offset(const ChartAnnotation&)>& offset);

    bool operator==(const AnnotationClipboard&) const = default;

private:
    AnnotationList items_;
    int pasteCount_ = 0;
};
