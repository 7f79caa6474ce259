/*
 * Maps each help topic to its raw name and back, and builds the page's file name from that name.
 * Parsing searches allHelpTopics for the topic whose raw value matches exactly, so the switch here
 * and that array must stay in step.
 */
#include "core/settings/HelpTopic.h"

#include "common/RawValue.h"

std::string_view rawValue(HelpTopic topic) {
    switch (topic) {
        case HelpTopic::index: return "index";
        case HelpTopic::quickstart: return "quickstart";
        case HelpTopic::models: return "models";
        case HelpTopic::connect: return "connect";
        case HelpTopic::display: return "display";
        case HelpTopic::toolbar: return "toolbar";
        case HelpTopic::live: return "live";
        case HelpTopic::download: return "download";
        case HelpTopic::records: return "records";
        case HelpTopic::chart: return "chart";
        case HelpTopic::files: return "files";
        case HelpTopic::print: return "print";
        case HelpTopic::settings: return "settings";
        case HelpTopic::shortcuts: return "shortcuts";
        case HelpTopic::faq: return "faq";
    }
    // Reached only for a value outside the named enumerators; such a value falls back to the index
    // page.
    return "index";
}

std::optional<HelpTopic> helpTopicFromRaw(std::string_view raw) {
    return caseWithRawValue(allHelpTopics, raw, [](HelpTopic topic) { return rawValue(topic); });
}

std::string helpTopicFileName(HelpTopic topic) { return std::string(rawValue(topic)) + ".htm"; }
