// A downloaded logger memory: its directory and its groups, then the image
// built again from the groups parses to the same groups.
#include "core/meter/MemoryImage.h"
#include "fuzz/FuzzCheck.h"
#include "localtime/TimeZone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The directory is read on its own from the same bytes, independent of whether the full parse
    // succeeds.
    if (const auto directory = MemoryDirectory::initFromRaw(bytes)) {
        FUZZ_CHECK(directory->raw.size() == 64);
        FUZZ_CHECK(directory->blockCount() >= 1);
        (void)directory->modelTag();
    }

    std::optional<MemoryImage> image;
    try {
        image = MemoryImage::parse(bytes);
    } catch (const MemoryImageError& error) {
        // A parse failure must carry a non-negative offset, a description, and a reason that
        // survives conversion to its raw value and back.
        FUZZ_CHECK(error.offset >= 0);
        FUZZ_CHECK(!error.description().empty());
        FUZZ_CHECK(MemoryImageError::reasonFromRawValue(MemoryImageError::rawValue(error.reason)) == error.reason);
        return 0;
    }

    // A parsed image holds exactly as many groups as its directory states.
    FUZZ_CHECK(static_cast<int>(image->groups.size()) == image->directory.groupCount);
    const auto gmt = TimeZone::gmt();
    for (const auto& group : image->groups) {
        // No group may end past the end address the directory gives.
        FUZZ_CHECK(group.endAddress() <= image->directory.endAddress);
        (void)group.duration();
        (void)group.start.date(gmt);
        (void)group.start.description();
    }

    // The rebuild uses the directory's current interval, or RecordInterval(1) when there is none,
    // and its model tag. After parsing the rebuilt image, only the groups and, when there are
    // groups, the end address are compared.
    const auto rebuilt = MemoryImage::build(image->groups, image->directory.currentInterval.value_or(RecordInterval(1)),
                                            image->directory.modelTag());
    const auto again = MemoryImage::parse(rebuilt);
    FUZZ_CHECK(again.groups == image->groups);
    // Without groups the directory's end address is not read.
    if (!image->groups.empty()) FUZZ_CHECK(again.directory.endAddress == image->directory.endAddress);
    return 0;
}
