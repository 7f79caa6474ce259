#pragma once

#include "app/record/RecordViewContent.h"
#include "core/text/StringKey.h"
#include "core/ui/Rect.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The record window's toolbar: its buttons in five groups, where they sit,
// and the colour presets of the mark-colour popup.
namespace RecordView {

// How a toolbar button shows itself.
enum class ToolFace {
    icon,       // its vector icon; flashes when pressed, latched while its tool is chosen
    markColor,  // the mark colour's swatch; opens its popup instead of flashing, latched while it is open
    markWidth,  // a line as wide as marks are drawn, with the width; never latched
};

// One toolbar button.
struct ToolItem {
    std::string id;    // its element id
    std::string icon;  // vector icon name; empty for the buttons that draw their own face
    StringKey tip;     // its tooltip text
    double width;      // pixels
    ToolFace face = ToolFace::icon;
    std::optional<Tool> tool = std::nullopt;  // the drawing tool it chooses, latched while chosen
    bool operator==(const ToolItem&) const = default;
};

// The five groups of buttons, in toolbar order: file and print, tools, mark
// colour and width, editing, zoom. Built on first use, never changed.
const std::vector<std::vector<ToolItem>>& toolbarGroups();

// The toolbar item with this id, or null.
const ToolItem* toolItem(const std::string& id);

struct ToolbarButton {
    ToolItem item;
    Rect rect;
    bool operator==(const ToolbarButton&) const = default;
};

// Where the buttons sit, whatever the window's size: in one band, 6 pixels
// apart within a group and 18 between groups, with a separator in the middle
// of each group gap that runs 4 pixels inside the band at each end.
inline constexpr double toolbarButtonTop = 54;
inline constexpr double toolbarButtonHeight = 30;
inline constexpr double toolbarSeparatorTop = toolbarButtonTop + 4;
inline constexpr double toolbarSeparatorBottom = toolbarButtonTop + toolbarButtonHeight - 4;

struct ToolbarLayout {
    std::vector<ToolbarButton> buttons;  // toolbar order
    std::vector<double> separators;      // x of each separator line
};

const ToolbarLayout& toolbarLayout();

// The rectangle of the toolbar button with this id, or none.
const ToolbarButton* toolbarButton(const std::string& id);

// The colour popup's ten fixed colours, 0xRRGGBB; the first is the initial
// mark colour.
inline constexpr std::array<std::uint32_t, 10> colorPresets{0xC81E1E, 0xD97A00, 0xE5C100, 0x1B8A3A, 0x0E9AA7,
                                                            0x1E5AD0, 0x6B3FA0, 0xD14E9C, 0x202020, 0x8A8F96};

}  // namespace RecordView
