#include "app/print/PrintPreviewCommands.h"

#include "app/paint/Palette.h"
#include "app/print/PrintPreviewController.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/print/PrintPreviewHitTest.h"
#include "app/print/PrintPreviewLayout.h"
#include "app/tests/FakePreviewOwner.h"
#include "app/tests/HoverLook.h"
#include "app/tests/PreviewWindowHost.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/RecordedCalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace { namespace ZVR_UNIT_ID {

using PrintPreviewCommands::Row;
using PrintSamples::memoryDocument;

constexpr double W = PrintPreview::defaultWidth, H = PrintPreview::defaultHeight;

// The preview's elements where the hit test tries them: the close square,
// the side panel's controls, the bottom bar.
LayoutRegions elements() {
    LayoutRegions elements;
    for (const auto& r : PrintPreview::regions(W, H)) elements.push_back(r.region);
    return elements;
}

class PrintPreviewCommandsTest : public PrintSamples::WithPrintTexts {
protected:
    struct Situation {
        const char* name;
        std::function<void(PrintPreviewController&)> reach;
    };
    static std::vector<Situation> situations() {
        return {
            {"the first page", [](PrintPreviewController&) {}},
            {"the last page", [](PrintPreviewController& p) { p.page = p.pageCount() - 1; }},
            {"nothing to print",
             [](PrintPreviewController& p) {
                 PrintSettings settings = p.doc.settings;
                 settings.includeChart = settings.includeTable = settings.showHeader = false;
                 p.applySettings(settings);
             }},
            {"the narrowest margins and the smallest scale",
             [](PrintPreviewController& p) {
                 for (const char* key : {"top", "left", "right", "bottom", "scale"}) p.setAdjustableValue(key, 0);
             }},
            {"the widest margins and the largest scale",
             [](PrintPreviewController& p) {
                 for (const char* key : {"top", "left", "right", "bottom", "scale"}) p.setAdjustableValue(key, 1e9);
             }},
        };
    }
};

TEST_F(PrintPreviewCommandsTest, EveryElementHasARowAndEveryRowAnElement) {
    std::set<const Row*> reached;
    for (const LayoutRegion& region : elements()) {
        const Row* row = PrintPreviewCommands::rowFor(region.id);
        EXPECT_NE(row, nullptr) << region.id << " has no row";
        reached.insert(row);
    }
    for (const Row& row : PrintPreviewCommands::rows()) {
        if (row.id.text.empty()) continue;
        EXPECT_TRUE(reached.contains(&row)) << row.id.text << " answers no element";
    }
}

// Each element is hit where it lies while its row enables it, and an enabled
// button is drawn there under the mouse: its hover look, and nothing of it
// elsewhere.
TEST_F(PrintPreviewCommandsTest, EveryRowIsHitAndDrawnWhereItsElementLies) {
    const Palette palette;
    for (const Situation& situation : situations()) {
        SCOPED_TRACE(situation.name);
        PrintPreviewController preview(memoryDocument(400), PrintPaper::a4());
        situation.reach(preview);
        for (const LayoutRegion& region : elements()) {
            const bool enabled = PrintPreviewCommands::isEnabled(region.id, preview);
            EXPECT_EQ(preview.isEnabled(region.id), enabled);
            EXPECT_EQ(preview.hitTest(region.midX(), region.midY(), W, H),
                      enabled || region.id == "win:close" ? std::optional(region.id) : std::nullopt)
                << region.id;

            // The page's "Printed" line at one time: a second passing between
            // the two paints would show as a look away from the control.
            const double printedAt = 1.8e9;
            RecordedCalls plain;
            PrintPreview::paint(plain, W, H, preview, palette, printedAt);
            preview.hovered = region.id;
            RecordedCalls calls;
            PrintPreview::paint(calls, W, H, preview, palette, printedAt);
            expectLookOnlyWithin(hoverLookBounds(calls.picture(), plain.picture()), region, enabled);
            bool drawnThere = false;
            for (const auto& call : calls.calls()) {
                const Rect* at = call.is<Picture::FillRoundedRect>()     ? &call.as<Picture::FillRoundedRect>().rect
                                 : call.is<Picture::StrokeRoundedRect>() ? &call.as<Picture::StrokeRoundedRect>().rect
                                 : call.is<Picture::FillRect>()          ? &call.as<Picture::FillRect>().rect
                                                                         : nullptr;
                if (at && *at == region.rect()) drawnThere = true;
            }
            preview.hovered.reset();
            // A check box draws its box inside its row; a disabled button only its faint parts.
            if (enabled && !region.id.starts_with("chk:")) {
                EXPECT_TRUE(drawnThere) << region.id << " is not drawn at its element";
            }
        }
    }
}

// A key of a row does what a press of its button does, wherever the button
// is enabled, and nothing where it is not: the page keys page as the page
// buttons do, Esc closes as Close does.
TEST_F(PrintPreviewCommandsTest, AKeyDoesWhatItsButtonDoes) {
    for (const Row& row : PrintPreviewCommands::rows()) {
        if (row.id.text.empty()) continue;
        for (const CommandKey& key : row.keys) {
            for (const Situation& situation : situations()) {
                SCOPED_TRACE(std::string(row.id.text) + " in " + situation.name);
                PrintPreviewController byKey(memoryDocument(400), PrintPaper::a4());
                PrintPreviewController byPress(memoryDocument(400), PrintPaper::a4());
                situation.reach(byKey);
                situation.reach(byPress);
                PreviewWindowHost keyHost(byKey), pressHost(byPress);
                const auto keyOwner = FakePreviewOwner::of(byKey);
                const auto pressOwner = FakePreviewOwner::of(byPress);
                const std::int64_t before = byKey.page;

                byKey.keyDown({key.code});
                const std::string id(row.id.text);
                if (!PrintPreviewCommands::isEnabled(id, byPress)) {
                    EXPECT_EQ(byKey.page, before);
                    EXPECT_EQ(keyOwner->closed, 0);
                    continue;
                }
                const auto at = PrintPreview::controlRect(id, elements());
                ASSERT_TRUE(at.has_value());
                byPress.mouseDown(at->midX(), at->midY());
                EXPECT_EQ(byKey.page, byPress.page);
                EXPECT_EQ(keyOwner->closed, pressOwner->closed);
                EXPECT_EQ(keyHost.repaints, pressHost.repaints);
            }
        }
    }
}

// A page or step button is enabled exactly while its press moves what it
// steps: a button drawn enabled that does nothing, or one held off that
// would have moved, is a row whose condition is wrong.
TEST_F(PrintPreviewCommandsTest, APageOrStepButtonIsEnabledExactlyWhileItsPressMovesItsValue) {
    for (const Situation& situation : situations()) {
        for (const LayoutRegion& region : elements()) {
            const std::string& id = region.id;
            if (!id.starts_with("page:") && !id.starts_with("m-:") && !id.starts_with("m+:")) continue;
            SCOPED_TRACE(id + " in " + situation.name);
            PrintPreviewController preview(memoryDocument(400), PrintPaper::a4());
            situation.reach(preview);
            PreviewWindowHost host(preview);
            const bool enabled = preview.isEnabled(id);
            const auto value = [&] {
                return id.starts_with("page:") ? static_cast<double>(preview.page)
                                               : preview.adjustableValue(id.substr(3));
            };
            const double before = value();
            // Pressed as if the button took the click, whatever its state.
            PrintPreviewCommands::rowFor(id)->run(preview, id);
            EXPECT_EQ(value() != before, enabled);
        }
    }
}

}}  // namespace ZVR_UNIT_ID
