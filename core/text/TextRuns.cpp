#include "core/text/TextRuns.h"

#include "common/Utf.h"
#include "core/text/CJKCharacters.h"
#include "core/text/GraphemeClusters.h"

std::vector<TextRun> textRuns(std::string_view text, std::string_view family, std::string_view cjkFamily) {
    std::vector<TextRun> runs;
    if (text.empty()) return runs;
    // Same families: one run covering every byte.
    if (family == cjkFamily) return {{0, text.size(), family}};
    for (const std::string_view cluster : GraphemeClusters::split(text)) {
        std::size_t at = 0;
        // A cluster's family follows its first scalar only.
        const std::string_view face = isCJK(Utf::nextScalar(cluster, at)) ? cjkFamily : family;
        // split returns views into text, so the pointer difference is the byte offset. Example:
        // "ab漢字c" gives [0,2) family, [2,8) cjkFamily, [8,9) family.
        const auto begin = static_cast<std::size_t>(cluster.data() - text.data());
        if (!runs.empty() && runs.back().family == face)
            runs.back().end = begin + cluster.size();
        else
            runs.push_back({begin, begin + cluster.size(), face});
    }
    return runs;
}
