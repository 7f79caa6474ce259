#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The pages of the help file; a topic's raw value is its page's base name.
enum class HelpTopic {
    index,
    quickstart,
    models,
    connect,
    display,
    toolbar,
    live,
    download,
    records,
    chart,
    files,
    print,
    settings,
    shortcuts,
    faq,
};

inline constexpr std::array<HelpTopic, 15> allHelpTopics{
    HelpTopic::index,   HelpTopic::quickstart, HelpTopic::models, HelpTopic::connect,  HelpTopic::display,
    HelpTopic::toolbar, HelpTopic::live,       HelpTopic::download, HelpTopic::records, HelpTopic::chart,
    HelpTopic::files,   HelpTopic::print,      HelpTopic::settings, HelpTopic::shortcuts, HelpTopic::faq,
};

std::string_view rawValue(HelpTopic topic);
// Only the exact raw value, case included, names a topic.
std::optional<HelpTopic> helpTopicFromRaw(std::string_view raw);
// The raw value followed by ".htm".
std::string helpTopicFileName(HelpTopic topic);
