#pragma once

#include "app/record/RecordViewContent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts a record window derives from its content: titles, the
// statistics rows, tool hints and tooltips. Keyed texts come from the
// shared text service in its current language.
namespace RecordView {

// "ZVR-821" / "ZVR-820K", as titles show a model.
std::string modelName(MeterModel model);

// The record window's own title; its system window adds the program's.
std::string windowTitle(const Content& content);
// The system window's title: the window's own, then " — " and the program's name.
std::string systemWindowTitle(const Content& content);
// The title of one record in the group list, the chart panel and the report.
std::string itemTitle(const Item& item);

struct StatsRow {
    std::string label;
    std::string value;
    bool operator==(const StatsRow&) const = default;
};

// The eight rows of the statistics panel and the printed statistics: count,
// duration, Lmax, Lmin, Leq, L10, L50, L90. The count and the levels are
// those of `stats`, the statistics of the visible range, not computed here.
std::vector<StatsRow> statsRows(const Content& content, const std::optional<SoundStats>& stats);

// The status-bar hint of a tool.
std::string toolHint(Tool tool);

// The tooltip of a toolbar button; none for an id no button has.
std::optional<std::string> tooltipText(const std::string& id, const Content& content);

// A number as "%g" writes it: 2 for 2.0, 1.5 for 1.5.
std::string compactNumber(double value);
// A level with one decimal ("%.1f").
std::string oneDecimal(double value);

}  // namespace RecordView
