/*
 * Picks the record window's help page: chart or any "axis:" element gives chart, else records.
 */
#include "app/help/HelpTopicFor.h"

namespace HelpTopicFor {

HelpTopic recordWindow(const std::optional<std::string>& hovered) {
    if (hovered && (*hovered == "chart" || hovered->starts_with("axis:"))) return HelpTopic::chart;
    return HelpTopic::records;
}

}  // namespace HelpTopicFor
