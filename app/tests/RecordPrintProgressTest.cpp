// The card a record window shows while it prints: the page under way, and one
// button that stops the print, labelled as a button that stops something is,
// in the program's own language files.
#include "app/print/RecordPrintProgress.h"

#include "app/paint/Palette.h"
#include "app/paint/Picture.h"
#include "app/record/RecordViewDrawing.h"
#include "app/record/RecordViewLayout.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordWindowTestHost.h"
#include "app/tests/RenderTestStates.h"
#include "app/tests/TestTexts.h"
#include "core/text/L10n.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;

// The texts drawn inside the rectangle, in order.
std::vector<std::string> textsIn(const Picture& picture, const Rect& rect) {
    // Only Text calls are kept, and only those whose rectangle equals the given one exactly; every
    // other draw call is skipped, so a button drawn with no label yields an empty vector.
    std::vector<std::string> texts;
    for (const Picture::Entry& entry : picture.entries())
        if (const auto* text = std::get_if<Picture::Text>(&entry.call); text && text->rect == rect)
            texts.push_back(text->text);
    return texts;
}

// One language the card is checked in: the catalog code to boot, the expected "title | body"
// string, and the expected button label.
struct Language {
    const char* code;
    const char* card;    // the card's title and body at page 3 of 11113
    const char* button;  // its one button
};

// The three ways the test stops the print: a click at the button's centre, the Enter key, or
// Escape.
enum class Press { button, enter, escape };

TEST(RecordPrintProgress, TheCardsOneButtonReadsCancelAndItAndBothKeysStopThePrint) {
    const Language languages[] = {
        {"en-US", "ZVR-8 report | Page 3 of 11113", "Cancel"},
        {"zh-Hant", "ZVR-8 \u5831\u8868 | \u7b2c 3 \u9801\uff0c\u5171 11113 \u9801", "\u53d6\u6d88"},
    };
    for (const Language& language : languages) {
        // Boots the process-wide localization from the program's language files for each language,
        // so the card and button texts come from those files rather than from test texts.
        L10n::shared().boot(language.code, LanguageCatalog::load(RenderTestStates::sourcePath(
                                               ZVR_TEST_DATA_DIR "/../../../Resources/lang")));
        for (const Press press : {Press::button, Press::enter, Press::escape}) {
            SCOPED_TRACE(testing::Message() << language.code << ", press " << static_cast<int>(press));
            // A fresh window and progress for each press, so a cancel from one press cannot carry
            // over into the next.
            FakeRecordWindow window({groupItem(300, 1)}, RecordView::Source::memory(MeterModel::zvr821, start));
            RecordWindowController& controller = window.controller;
            const auto life = std::make_shared<int>();
            // The aliasing shared_ptr shares ownership of life but points at the controller, which
            // stays owned by window on the stack.
            RecordPrintProgress progress(std::shared_ptr<RecordWindowController>(life, &controller));
            // The page index is zero-based: index 2 of 11113 must read as page 3 in the expected
            // card text.
            progress.pageStarting(2, 11113);
            const auto* card = RecordWindowProbe(controller).state().content.overlay.progressCase();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->title + " | " + card->body, language.card);

            const auto [w, h] = window.host.size;
            const auto buttons =
                RecordView::overlayButtons(w, h, RecordWindowProbe(controller).state().content.overlay).all();
            // Exactly one button must be laid out; buttons[0] is then the one whose label and
            // centre the test uses.
            ASSERT_EQ(buttons.size(), 1u);
            EstimatedTextMeasurer measurer;
            Picture::MeasureCache measured;
            Picture picture(w, h, measurer, measured);
            RecordView::draw(picture, w, h, RecordWindowProbe(controller).state().content, Palette{});
            EXPECT_EQ(textsIn(picture, buttons[0].rect()), std::vector<std::string>{language.button});

            EXPECT_FALSE(progress.cancelled());
            const Rect button = buttons[0].rect();
            // Clicks the button's centre: for a rectangle at x 100 with width 80, the click lands
            // at x 140.
            if (press == Press::button) controller.mouseDown(button.x + button.w / 2, button.y + button.h / 2);
            if (press == Press::enter) controller.keyDown(RecordWindowController::Keys::enter);
            if (press == Press::escape) controller.keyDown(RecordWindowController::Keys::escape);
            // Each of the three presses must both dismiss the card and mark the progress
            // cancelled.
            EXPECT_TRUE(controller.state().content.overlay.isNone());
            EXPECT_TRUE(progress.cancelled());
            // The next page brings no card back.
            progress.pageStarting(3, 11113);
            EXPECT_TRUE(controller.state().content.overlay.isNone());
        }
    }
    // Restores English for the tests that follow, since the localization booted above is shared by
    // the whole process.
    TestTexts::bootEnglish();
}

}}  // namespace ZVR_UNIT_ID
