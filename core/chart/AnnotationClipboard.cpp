/*
 * Keeps the last copied marks and a paste counter, and offsets each paste by the counter times the
 * per-mark offset, so repeated pastes fan out instead of stacking.
 */
#include "core/chart/AnnotationClipboard.h"

void AnnotationClipboard::copy(AnnotationList marks) {
    items_ = std::move(marks);
    pasteCount_ = 0;
}

AnnotationList AnnotationClipboard::paste(const std::function<Offset(const ChartAnnotation&)>& offset) {
    if (items_.empty()) return {};
    // The counter is incremented before it is used, so the first paste moves by one offset and the
    // third by three.
    const int n = ++pasteCount_;
    AnnotationList copies;
    copies.reserve(items_.size());
    for (const ChartAnnotation& item : items_) {
        const Offset step = offset(item);
        ChartAnnotation copy = item.translated(step.dt * n, step.dv * n);
        copy.id = ChartAnnotation::newID();
        copies.push_back(std::move(copy));
    }
    return copies;
}
