// One mark of a dataset file's "annotations" array: reading throws only
// JSONError, and a mark read writes an object that reads back to it.
#include "core/chart/ChartAnnotation.h"
#include "fuzz/FuzzCheck.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto object = nlohmann::json::parse(fuzzText(data, size), nullptr, false);
    if (object.is_discarded()) return 0;
    std::optional<ChartAnnotation> mark;
    try {
        mark = ChartAnnotation::fromJSON(object);
    } catch (const ChartAnnotation::JSONError& error) {
        FUZZ_CHECK(!error.description().empty());
        return 0;
    }
    for (int i = -1; i <= mark->handleCount(); ++i) (void)mark->movingHandle(i, 1, 1);
    (void)mark->timeBounds();
    (void)mark->valueBounds();
    // Through the text, as a file holds it.
    const auto written = nlohmann::json::parse(mark->toJSON().dump());
    FUZZ_CHECK(ChartAnnotation::fromJSON(written) == *mark);
    return 0;
}
