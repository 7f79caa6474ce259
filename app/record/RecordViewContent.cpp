/*
 * Converts the annotation tools to and from their raw strings, builds an Item with a chart model
 * derived from its own dataset, and reads the system clock in seconds for Content's default source
 * instant.
 */
#include "app/record/RecordViewContent.h"

#include "common/RawValue.h"

#include <array>
#include <chrono>
#include <utility>

namespace RecordView {

namespace {

// The four tools in declaration order; toolFromRaw searches this array by each tool's raw string,
// so a tool missing here could never be read back.
constexpr std::array<Tool, 4> allTools{Tool::select, Tool::line, Tool::box, Tool::text};

}  // namespace

std::string_view rawValue(Tool tool) {
    switch (tool) {
        case Tool::select: return "select";
        case Tool::line: return "line";
        case Tool::box: return "box";
        case Tool::text: return "text";
    }
    // Reached only by a Tool value outside the four enumerators, which falls back to the select
    // tool's string.
    return "select";
}

std::optional<Tool> toolFromRaw(std::string_view raw) {
    return caseWithRawValue(allTools, raw, [](Tool tool) { return rawValue(tool); });
}

// The chart is built from this->dataset, the already moved-in member, not from the moved-from
// parameter; this works because dataset is declared before chart in Item, so it is initialised
// first.
Item::Item(SoundDataset dataset, std::optional<int> groupIndex, std::optional<int> segmentIndex,
           std::optional<std::string> fileName, std::optional<std::string> savedPath, bool marksDirty)
    : dataset(std::move(dataset)),
      chart(SoundChartModel::fromDataset(this->dataset)),
      groupIndex(groupIndex),
      segmentIndex(segmentIndex),
      fileName(std::move(fileName)),
      savedPath(std::move(savedPath)),
      marksDirty(marksDirty) {}

double Content::currentInstant() {
    using namespace std::chrono;
    // A double count of seconds since the system clock's epoch, keeping the fraction of a second.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace RecordView
