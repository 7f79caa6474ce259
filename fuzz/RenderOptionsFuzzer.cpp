// The render test's options as the program reads them before it draws: the
// view, the image size, the main window's and the record window's faked
// state and the print preview built from them. Nothing is drawn (that needs
// the Windows canvas); what is built holds the options to the view's limits.
#include "app/main/CommandLine.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/PreviewRenderState.h"
#include "app/render/RecordViewRenderState.h"
#include "app/render/RenderOptions.h"
#include "app/render/RenderTestDriver.h"
#include "fuzz/FuzzArguments.h"
#include "fuzz/FuzzCheck.h"

#include <cctype>
#include <cmath>

namespace {

using namespace RenderTest;

// Each pair option that parses gives finite numbers, and each chosen size is drawable. A mark
// color that readHexColor accepts must be hex digits only, after at most one leading '+'.
void checkPairs(const Arguments& arguments) {
    for (const auto* name : {"--zoom", "--band", "--value-range", "--paper"})
        if (const auto pair = parsePairOption(arguments, name))
            FUZZ_CHECK(std::isfinite(pair->first) && std::isfinite(pair->second));
    if (const auto size = chosenSize(arguments, viewOption(arguments))) FUZZ_CHECK(isDrawableSize(*size));
    if (const auto size = brandImageSize(arguments)) FUZZ_CHECK(isDrawableSize(*size));
    if (const auto color = CommandLine::optionValue(arguments, "--mark-color")) {
        if (const auto parsed = readHexColor(*color)) {
            // One leading '+' is dropped before the digits are checked: "+ff00aa" leaves "ff00aa",
            // and "+" alone would leave nothing and fail the empty check.
            const std::string_view digits = color->starts_with('+') ? std::string_view(*color).substr(1) : *color;
            FUZZ_CHECK(!digits.empty());
            for (const char c : digits) FUZZ_CHECK(std::isxdigit(static_cast<unsigned char>(c)));
        }
    }
}

// The record window stays within the 0 to 1 span and is no narrower than minSpan.
void checkRecord(const Arguments& arguments) {
    const auto content = renderTestRecordContent(arguments);
    FUZZ_CHECK(content.window.lo >= 0 && content.window.hi <= 1);
    // The factor 1 - 1e-9 lets a span that equals minSpan but lost its last bit in floating point
    // still pass.
    FUZZ_CHECK(content.window.hi - content.window.lo >= TimeWindow::minSpan * (1 - 1e-9));
    FUZZ_CHECK(content.tableTop >= 0 && content.listTop >= 0);
    // The selection is checked only when there are items; an empty list may hold any selected
    // value.
    if (!content.items.empty())
        FUZZ_CHECK(content.selected >= 0 && content.selected < static_cast<std::int64_t>(content.items.size()));
    FUZZ_CHECK(renderTestGroups(arguments).size() <= static_cast<std::size_t>(maxRenderGroups));
}

void checkPreview(const Arguments& arguments) {
    const auto settings = renderTestPrintSettings(arguments);
    (void)settings.hasContent();
    const auto preview = renderTestPreview(arguments);
    // Options that build no preview end the check here. A preview that is built has at least one
    // page, and its current page is one of them.
    if (!preview) return;
    const auto pages = preview->pageCount();
    FUZZ_CHECK(pages >= 1);
    FUZZ_CHECK(preview->page >= 0 && preview->page < pages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto arguments = fuzzArguments(data, size);
    checkPairs(arguments);
    if (const auto reading = renderTestReading(arguments)) {
        FUZZ_CHECK(std::isfinite(reading->value) && std::isfinite(reading->live));
    }
    // The interval must stay within 0.001 and 1e6 whatever the arguments give.
    const double interval = renderLogInterval(arguments);
    FUZZ_CHECK(interval >= 0.001 && interval <= 1e6);
    (void)renderTestMainContent(arguments);
    checkRecord(arguments);
    checkPreview(arguments);
    return 0;
}
