/*
 * Returns readWholeFile's bytes as the text, with no mapping involved.
 */
#include "app/main/DatasetOpeningText.h"

#include "app/main/DatasetOpening.h"

namespace DatasetOpening {

std::optional<Text> mapWholeFile(const std::string& path) {
    return readWholeFile(path);
}

}  // namespace DatasetOpening
