#include "app/record/RecordViewContent.h"

#include "common/RawValue.h"

#include <array>
#include <chrono>
#include <utility>

namespace RecordView {

namespace {

constexpr std::array<Tool, 4> allTools{Tool::select, Tool::line, Tool::box, Tool::text};

}  // namespace

std::string_view rawValue(Tool tool) {
    switch (tool) {
        case Tool::select: return "select";
        case Tool::line: return "line";
        case Tool::box: return "box";
        case Tool::text: return "text";
    }
    return "select";
}

std::optional<Tool> toolFromRaw(std::string_view raw) {
    return caseWithRawValue(allTools, raw, [](Tool tool) { return rawValue(tool); });
}

Item::Item(SoundDataset dataset, std::optional<int> groupIndex, std::optional<int> segmentIndex,
           std::optional<std::string> fileName, std::optional<std::string> savedPath, bool marksDirty)
    : dataset(std::move(dataset)),
      chart(SoundChartModel::overRecords(this->dataset)),
      groupIndex(groupIndex),
      segmentIndex(segmentIndex),
      fileName(std::move(fileName)),
      savedPath(std::move(savedPath)),
      marksDirty(marksDirty) {}

Item::Item(const Item& other)
    : dataset(other.dataset),
      chart(other.chart),
      groupIndex(other.groupIndex),
      segmentIndex(other.segmentIndex),
      fileName(other.fileName),
      savedPath(other.savedPath),
      marksDirty(other.marksDirty),
      levels(other.levels),
      columns(other.columns) {
    chart.readRecordsOf(dataset.records);
}

Item::Item(Item&& other) noexcept
    : dataset(std::move(other.dataset)),
      chart(std::move(other.chart)),
      groupIndex(other.groupIndex),
      segmentIndex(other.segmentIndex),
      fileName(std::move(other.fileName)),
      savedPath(std::move(other.savedPath)),
      marksDirty(other.marksDirty),
      levels(std::move(other.levels)),
      columns(std::move(other.columns)) {
    chart.readRecordsOf(dataset.records);
}

Item& Item::operator=(const Item& other) {
    if (this != &other) *this = Item(other);
    return *this;
}

Item& Item::operator=(Item&& other) noexcept {
    if (this == &other) return *this;
    dataset = std::move(other.dataset);
    chart = std::move(other.chart);
    groupIndex = other.groupIndex;
    segmentIndex = other.segmentIndex;
    fileName = std::move(other.fileName);
    savedPath = std::move(other.savedPath);
    marksDirty = other.marksDirty;
    levels = std::move(other.levels);
    columns = std::move(other.columns);
    chart.readRecordsOf(dataset.records);
    return *this;
}

double Content::currentInstant() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace RecordView
