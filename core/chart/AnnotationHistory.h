#pragma once

#include "core/chart/ChartEditing.h"

#include <functional>
#include <optional>

// Undo and redo of whole mark lists. The caller records the marks as they are
// before each change; a snapshot once recorded never changes.
class AnnotationHistory {
public:
    // A limit below 1 counts as 1.
    explicit AnnotationHistory(int limit);

    const std::vector<AnnotationList>& undoStack() const { return undo_; }  // oldest first
    const std::vector<AnnotationList>& redoStack() const { return redo_; }  // last undone last
    int limit() const { return limit_; }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // Pushes the marks from before a change, drops the oldest snapshots past
    // the limit and forgets everything that could be redone.
    void record(AnnotationList snapshot);

    // Drops the last snapshot when it equals the current marks, so that a drag
    // or text edit that changed nothing leaves no undo step.
    bool discardIfUnchanged(const AnnotationList& current);

    // The marks to restore, or nothing (and no change) when there is none.
    std::optional<AnnotationList> undo(AnnotationList current);
    std::optional<AnnotationList> redo(AnnotationList current);

    void clear();

    // The same snapshots with every mark replaced by transform(mark).
    AnnotationHistory remap(const std::function<ChartAnnotation(const ChartAnnotation&)>& transform) const;

    bool operator==(const AnnotationHistory&) const = default;

private:
    std::vector<AnnotationList> undo_;
    std::vector<AnnotationList> redo_;
    int limit_;
};
