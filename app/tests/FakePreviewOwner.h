#pragma once

#include "app/print/PrintPreviewController.h"

#include <memory>
#include <string>
#include <vector>

// The one that opened a preview, as the preview sees it: it logs what it is
// told, in order.
class FakePreviewOwner : public PrintPreviewController::Owner {
public:
    // Made and set as the preview's owner, which holds it weakly.
    static std::shared_ptr<FakePreviewOwner> of(PrintPreviewController& preview) {
        auto owner = std::make_shared<FakePreviewOwner>();
        preview.owner = owner;
        return owner;
    }

    std::vector<PrintSettings> settings;  // each change told
    std::vector<bool> useA4;              // the paper choice told with each change
    std::vector<PrintSettings> printed;
    int closed = 0;
    std::vector<HelpTopic> help;
    std::vector<std::string> order;  // "settings", "print", "closed", "help"

    void previewSettingsChanged(const PrintSettings& changed, bool a4) override {
        settings.push_back(changed);
        useA4.push_back(a4);
        order.emplace_back("settings");
    }
    void previewPrintRequested(const PrintSettings& chosen) override {
        printed.push_back(chosen);
        order.emplace_back("print");
    }
    void previewClosed() override {
        ++closed;
        order.emplace_back("closed");
    }
    void helpRequested(HelpTopic topic) override {
        help.push_back(topic);
        order.emplace_back("help");
    }
};
