#pragma once

#include "app/record/RecordViewContent.h"
#include "app/render/RenderOptions.h"
#include "core/meter/MemoryGroup.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A whole record window faked from the render test's options: which records
// it shows (memory groups, a live log of two segments, or an opened file with
// a signature state), selection, zoom, scroll positions, highlights, note,
// dialog, tool, colour, sample marks, a text being typed and a mark being
// drawn. The result is an ordinary RecordView::Content that the window's own
// layout and drawing take as they are. Options that do not read count as
// absent; scroll positions below 0 count as 0 and a zoom is held to the
// record, so no option makes the view read outside its records.
namespace RenderTest {

// The most groups "--groups" makes; beyond it the list would only cost memory.
inline constexpr std::int64_t maxRenderGroups = 1000;

// The content the options describe.
RecordView::Content renderTestRecordContent(const Arguments& arguments);

// The tool, colour and width options, then, when the selected record's chart
// has two points or more, the sample marks, the edited text and the draft.
void renderTestMarks(RecordView::Content& content, const Arguments& arguments);

// A history that can undo, redo or both, as the options ask; the toolbar
// shows only whether it can, never its snapshots.
AnnotationHistory historyThatCan(bool undo, bool redo);

// The demo memory's groups; with "--groups" N above their number, N copies of
// them in turn, numbered 1 to N.
std::vector<MemoryGroup> renderTestGroups(const Arguments& arguments);

// "--mark-color": hexadecimal digits of either case after an optional "+",
// no prefix, within 32 bits.
std::optional<std::uint32_t> readHexColor(std::string_view text);

}  // namespace RenderTest
