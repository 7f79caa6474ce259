#pragma once

#include "core/chart/AnnotationHistory.h"
#include "core/chart/ChartAnnotation.h"
#include "core/chart/ChartEditing.h"
#include "core/chart/HSVColor.h"
#include "core/chart/TimeWindow.h"
#include "core/chart/ValueRange.h"
#include "core/files/SignedJSON.h"
#include "core/meter/MeterModel.h"
#include "core/records/ChartPoints.h"
#include "core/records/SoundChartModel.h"
#include "core/records/SoundDataset.h"
#include "core/records/SoundStats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The record window's visible state as one value, and the pure functions that
// derive texts, layout and hit tests from it (RecordView*.h beside this one).
// The window owns one Content, changes it in response to input and repaints;
// the print document and the render test work on copies of their own.
namespace RecordView {

// One record of the window, one group-list row. The main window and the
// render test build items; the record view only reads them.
struct Item {
    explicit Item(SoundDataset dataset, std::optional<int> groupIndex = std::nullopt,
                  std::optional<int> segmentIndex = std::nullopt, std::optional<std::string> fileName = std::nullopt,
                  std::optional<std::string> savedPath = std::nullopt, bool marksDirty = false);

    SoundDataset dataset;  // its records never change while a chart reads them
    SoundChartModel chart;  // the frame of the chart of the dataset's records
    std::optional<int> groupIndex;    // a downloaded group's number in the memory image
    std::optional<int> segmentIndex;  // counted from 1, for a live log of two or more segments
    std::optional<std::string> fileName;   // of a record opened from a file
    std::optional<std::string> savedPath;  // absent while never saved
    bool marksDirty = false;               // annotations changed since loaded or saved

    // The chart's points: the dataset's records, read in place.
    ChartPoints chartPoints() const { return ChartPoints(dataset.records); }
};

// Where the records of a window came from. Instants are seconds since
// 1970-01-01 00:00:00 UTC.
struct Source {
    struct Memory {
        MeterModel model;
        double downloadedAt;
        bool operator==(const Memory&) const = default;
    };
    struct File {
        std::string path;
        SignedJSON::Verification verification;
        bool operator==(const File&) const = default;
    };
    struct Live {
        MeterModel model;
        double startedAt;
        bool operator==(const Live&) const = default;
    };

    std::variant<Memory, File, Live> value;

    static Source memory(MeterModel model, double downloadedAt) { return {Memory{model, downloadedAt}}; }
    static Source file(std::string path, SignedJSON::Verification verification) {
        return {File{std::move(path), verification}};
    }
    static Source live(MeterModel model, double startedAt) { return {Live{model, startedAt}}; }

    const Memory* memory() const { return std::get_if<Memory>(&value); }
    const File* file() const { return std::get_if<File>(&value); }
    const Live* live() const { return std::get_if<Live>(&value); }

    bool operator==(const Source&) const = default;
};

// The in-window dialog.
struct Overlay {
    struct Message {
        std::string title;  // already in the UI language
        std::string body;
        bool operator==(const Message&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    // The unsaved-changes question before the window closes.
    struct ConfirmClose {
        bool operator==(const ConfirmClose&) const = default;
    };
    // The card of a job under way (a print at its page): its one button
    // cancels the job, and so do Esc and Enter, by taking the card away.
    struct Progress {
        std::string title;  // already in the UI language
        std::string body;
        bool operator==(const Progress&) const = default;
    };

    std::variant<Message, None, ConfirmClose, Progress> value = None{};

    static Overlay message(std::string title, std::string body) { return {Message{std::move(title), std::move(body)}}; }
    static Overlay none() { return {None{}}; }
    static Overlay confirmClose() { return {ConfirmClose{}}; }
    static Overlay progress(std::string title, std::string body) {
        return {Progress{std::move(title), std::move(body)}};
    }

    bool isNone() const { return std::holds_alternative<None>(value); }
    bool isConfirmClose() const { return std::holds_alternative<ConfirmClose>(value); }
    const Message* messageCase() const { return std::get_if<Message>(&value); }
    const Progress* progressCase() const { return std::get_if<Progress>(&value); }

    bool operator==(const Overlay&) const = default;
};

// The active annotation tool.
enum class Tool { select, line, box, text };

// "select", "line", "box", "text"
std::string_view rawValue(Tool tool);
// Exactly the four raw strings name a tool.
std::optional<Tool> toolFromRaw(std::string_view raw);

// The text mark being typed in place.
struct TextEdit {
    std::string id;           // the annotation's id
    std::string text;         // typed so far
    std::string composition;  // the input method's text not yet committed; empty when none
    std::optional<std::string> original;  // the mark's text before the edit began
    bool operator==(const TextEdit&) const = default;
};

// 0xRRGGBB of new marks before the user picks one; the first colour preset.
inline constexpr std::uint32_t initialMarkColor = 0xC81E1E;

// Everything a record window shows. A new value is the state of a new,
// empty window: a memory source of the first model, downloaded now.
struct Content {
    std::vector<Item> items;
    Source source = Source::memory(MeterModel::zvr821, currentInstant());
    // An index outside the items means no item is selected.
    std::int64_t selected = 0;
    // Replaces the chart's own window and override when drawing.
    TimeWindow window = TimeWindow::full;
    std::optional<ValueRange> valueOverride;
    std::optional<std::int64_t> cursor;      // the table cursor's record
    std::optional<std::int64_t> hoverIndex;  // the chart sample under the mouse
    std::optional<std::pair<double, double>> band;  // x of both ends of a time-band drag, pixels
    std::int64_t tableTop = 0;  // first record shown in the table
    std::int64_t listTop = 0;   // first item shown in the group list
    std::optional<std::string> hovered;  // element id under the mouse
    std::optional<std::string> pressed;  // element id shown pressed for a short flash
    std::string note;                    // transient status-bar note
    std::int64_t skipped = 0;            // memory groups that could not become datasets
    Overlay overlay;
    Tool tool = Tool::select;
    std::uint32_t markColor = initialMarkColor;
    double markWidth = 2.0;
    std::optional<std::string> selectedMark;
    bool colorPanelOpen = false;
    // The colour popup's state; the initial value is the initial mark colour's.
    HSVColor::HSV hsv{0, 0.85, 0.78};
    std::optional<ChartAnnotation> draft;  // the line or box being drawn
    std::optional<TextEdit> editing;
    // Undo and redo of the selected item's marks, which the toolbar asks
    // whether it can; cleared when another item is selected.
    AnnotationHistory history{ChartEditing::historyLimit};

    // Seconds since 1970-01-01 00:00:00 UTC, from the system clock.
    static double currentInstant();
};

}  // namespace RecordView
