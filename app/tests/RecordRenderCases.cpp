/*
 * Lists the record-view render cases the layout tests check. Each case has a name, command-line
 * options, a picture size, whether a dialog overlays the picture, and pixels expected to show a
 * given colour. renderCases builds a new list on each call and ends it with a copy of the
 * out-of-range case, which outOfRangeCase builds once and keeps.
 */
#include "app/tests/RecordRenderCases.h"

namespace RecordRenderCases {
namespace {

// The default palette whose colours the dialog probes expect.
const Palette palette;

// Every option is out of range or malformed (a reversed zoom, negative tops, a huge cursor, group
// 99, a non-numeric group count). The view must clamp them and show the third group selected.
RenderCase outOfRange() {
    return {"clamped",
            {"--zoom", "-3,7", "--table-top", "-9", "--list-top", "-2", "--cursor", "99999", "--hover-index",
             "-5", "--group", "99", "--band", "-500,9000", "--value-range", "60,60", "--groups", "x"},
            1120,
            740,
            false,
            {{270, 338, selectedRowTint, "third group selected"}}};
}

}  // namespace

// Built on the first call and kept in a function-local static, so the returned reference stays
// valid for the life of the program.
const RenderCase& outOfRangeCase() {
    static const RenderCase c = outOfRange();
    return c;
}

// In the dialog cases, probe points are written as a base point plus an offset. In the colour
// case, the preview probe is the --mark-color value 1E64C8 with an opaque FF alpha.
std::vector<RenderCase> renderCases() {
    return {
        {"groups", {}, 1120, 740, false, {{270, 198, selectedRowTint, "first group selected"}}},
        {"many-groups",
         {"--groups", "12", "--group", "11", "--list-top", "8", "--table-top", "30", "--hover", "group:9"},
         1120,
         740,
         false,
         {{270, 338, selectedRowTint, "eleventh group selected"}}},
        {"live",
         {"--live", "--group", "2", "--zoom", "0.2,0.6", "--cursor", "120", "--hover-index", "150", "--note",
          "Saved D:\\x.rvq"},
         1120,
         740,
         false,
         {{270, 268, selectedRowTint, "second segment selected"}}},
        {"live-close",
         {"--live", "--saved", "--overlay", "close", "--hover", "ov:confirm"},
         1120,
         740,
         true,
         {{320 + 300, 265 + 150, palette.surface, "dialog"},
          {320 + 364, 265 + 162, palette.accent, "cancel button"}}},
        {"file-valid", {"--file"}, 1120, 740, false, {{270, 216, selectedRowTint, "the file's row"}}},
        {"file-missing", {"--file", "--sig", "missing", "--table-top", "190"}, 1120, 740, false, {}},
        {"file-failed",
         {"--file", "--sig", "failed", "--overlay", "save-failed"},
         1120,
         740,
         true,
         {{320 + 300, 265 + 150, palette.surface, "dialog"},
          {320 + 364, 265 + 162, palette.accent, "OK button"}}},
        {"marks",
         {"--marks", "--select-mark", "box", "--tool", "box", "--draft", "box", "--hover-index", "40",
          "--value-range", "40,70", "--marks-dirty"},
         1120,
         740,
         false,
         {}},
        {"edit",
         {"--marks", "--edit-text", "Pile", "--composition", "driving", "--tool", "text", "--zoom", "0.5,1"},
         1120,
         740,
         false,
         {}},
        {"colour",
         {"--marks", "--color-panel", "--mark-color", "1E64C8", "--hover", "rec:zoomIn", "--can-undo",
          "--band", "500,700"},
         1120,
         740,
         false,
         {{488, 249, Color{0xFF1E64C8u}, "colour preview"}, {475, 277, Color{0xFFC81E1Eu}, "first preset"}}},
        {"small",
         {"--size", "860x560", "--marks", "--select-mark", "text", "--cursor", "5"},
         860,
         560,
         false,
         {}},
        outOfRangeCase(),
    };
}

}  // namespace RecordRenderCases
