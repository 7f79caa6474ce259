// The program's arguments as read at start: every option takes the argument
// after its first mention, the numbers only in their allowed ranges, and the
// file to open is one of the arguments, ending in ".rvq".
#include "app/main/CommandLine.h"
#include "app/main/StartOptions.h"
#include "core/records/LogIntervals.h"
#include "fuzz/FuzzArguments.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>

namespace {

bool endsWithDatasetExtension(const std::string& argument) {
    if (argument.size() < 4) return false;
    std::string tail = argument.substr(argument.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".rvq";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto arguments = fuzzArguments(data, size);
    const auto options = StartOptions::read(arguments);

    for (const auto& [name, value] : {std::pair{"--lang", &options.language}, {"--com", &options.fixedPort},
                                      {"--render-test", &options.renderTest}, {"--shot-log", &options.shotLogPath}}) {
        const auto first = std::find(arguments.begin(), arguments.end(), name);
        if (first == arguments.end() || std::next(first) == arguments.end()) {
            FUZZ_CHECK(!*value);
        } else {
            FUZZ_CHECK(*value == *std::next(first));
        }
    }
    if (options.shotLogSeconds) FUZZ_CHECK(std::isfinite(*options.shotLogSeconds) && *options.shotLogSeconds >= 0);
    if (options.logInterval) FUZZ_CHECK(isLogIntervalChoice(*options.logInterval));
    if (options.openAtStart) {
        FUZZ_CHECK(endsWithDatasetExtension(*options.openAtStart));
        FUZZ_CHECK(std::find(arguments.begin(), arguments.end(), *options.openAtStart) != arguments.end());
    } else {
        FUZZ_CHECK(std::none_of(arguments.begin(), arguments.end(), endsWithDatasetExtension));
    }
    return 0;
}
