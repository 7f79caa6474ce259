/*
 * Declares the toolbar's buttons once and derives their fixed positions. toolbarGroups and
 * toolbarLayout each build their value on first call into a function-local static. Because of
 * that, the pointers that toolItem and toolbarButton return stay valid for the rest of the
 * program; both find their target by a linear scan on id. The layout ignores the window's size: x
 * simply runs left to right across all the groups.
 */
#include "app/record/RecordViewToolbar.h"

namespace RecordView {

namespace {

constexpr double toolbarLeft = 12;
constexpr double buttonGap = 6;
// Between two groups the gap is therefore 6 + 12 = 18 pixels.
constexpr double groupGap = 12;  // added to the button gap between groups

std::vector<std::vector<ToolItem>> makeToolbarGroups() {
    return {
        {
            {"rec:open", "open", StringKey::tipOpen, 36},
            {"rec:save", "save", StringKey::tipSave, 36},
            {"rec:saveAs", "saveAs", StringKey::tipSaveAs, 36},
            {"rec:csv", "csv", StringKey::tipCsv, 36},
            {"rec:print", "print", StringKey::tipPrint, 36},
            {"rec:preview", "preview", StringKey::tipPreview, 36},
        },
        {
            {"tool:select", "tool:select", StringKey::tipToolSelect, 36, ToolFace::icon, Tool::select},
            {"tool:line", "tool:line", StringKey::tipToolLine, 36, ToolFace::icon, Tool::line},
            {"tool:box", "tool:box", StringKey::tipToolBox, 36, ToolFace::icon, Tool::box},
            {"tool:text", "tool:text", StringKey::tipToolText, 36, ToolFace::icon, Tool::text},
        },
        {
            {"mark:color", "", StringKey::tipColor, 52, ToolFace::markColor},
            {"mark:width", "", StringKey::tipLineWidth, 36, ToolFace::markWidth},
        },
        {
            {"rec:undo", "undo", StringKey::tipUndo, 36},
            {"rec:redo", "redo", StringKey::tipRedo, 36},
            {"rec:delete", "delete", StringKey::tipDelete, 36},
        },
        {
            {"rec:zoomOut", "zoomOut", StringKey::tipZoomOut, 36},
            {"rec:zoomIn", "zoomIn", StringKey::tipZoomIn, 36},
            {"rec:zoomReset", "zoomReset", StringKey::tipZoomReset, 36},
        },
    };
}

ToolbarLayout makeToolbarLayout() {
    ToolbarLayout layout;
    double x = toolbarLeft;
    bool firstGroup = true;
    for (const auto& group : toolbarGroups()) {
        if (!firstGroup) {
            // Here x already sits 6 pixels past the last button, so x + 3 is the middle of the
            // 18-pixel gap. For example, after the first group's six 36-pixel buttons, x is 12 + 6
            // × 42 = 264, the separator falls at 267 and the next group starts at 276.
            layout.separators.push_back(x + 3);
            x += groupGap;
        }
        firstGroup = false;
        for (const ToolItem& item : group) {
            // Every button shares one top and one height; only the width varies, 52 for the colour
            // swatch and 36 for the rest.
            layout.buttons.push_back({item, Rect{x, toolbarButtonTop, item.width, toolbarButtonHeight}});
            x += item.width + buttonGap;
        }
    }
    return layout;
}

}  // namespace

const std::vector<std::vector<ToolItem>>& toolbarGroups() {
    static const std::vector<std::vector<ToolItem>> groups = makeToolbarGroups();
    return groups;
}

const ToolItem* toolItem(const std::string& id) {
    for (const auto& group : toolbarGroups())
        for (const ToolItem& item : group)
            if (item.id == id) return &item;
    return nullptr;
}

const ToolbarLayout& toolbarLayout() {
    static const ToolbarLayout layout = makeToolbarLayout();
    return layout;
}

const ToolbarButton* toolbarButton(const std::string& id) {
    for (const ToolbarButton& button : toolbarLayout().buttons)
        if (button.item.id == id) return &button;
    return nullptr;
}

}  // namespace RecordView
