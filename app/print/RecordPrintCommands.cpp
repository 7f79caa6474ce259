#include "app/print/RecordPrintCommands.h"

#include "app/print/PrintDocumentBuilder.h"
#include "app/print/RecordPrintProgress.h"
#include "app/print/RecordPrinting.h"
#include "core/text/L10n.h"

namespace {

// What the printing of one record window holds; the preview's callbacks see it
// weakly, so they fall silent when the window and its printing are gone.
struct PrintSlot {
    RecordWindowController* window;
    std::shared_ptr<PrintSystem> system;
    PrintPreviewOpener openPreview;
    std::shared_ptr<PrintPreviewHandle> preview;
};

// The windows answer while the job runs, and the record window may close
// then: the job holds its window weakly, never across a page.
void runPrint(const std::weak_ptr<PrintSlot>& weak, PrintDocument document) {
    std::shared_ptr<PrintSystem> system;
    if (const auto alive = weak.lock()) system = alive->system;
    if (!system) return;
    RecordPrintProgress progress([weak]() -> RecordWindowController* {
        const auto alive = weak.lock();
        return alive ? alive->window : nullptr;
    });
    const RecordPrinting::Result result = RecordPrinting::print(std::move(document), *system, progress);
    progress.finish();
    const auto alive = weak.lock();
    if (!alive || result == RecordPrinting::Result::dialogCancelled) return;
    if (result == RecordPrinting::Result::failed) {
        alive->window->state.content.overlay = RecordView::Overlay::message(
            L10n::tr(StringKey::messagePrintFailTitle), L10n::tr(StringKey::messagePrintFailBody));
    }
    alive->window->host().repaint();
}

// Queued on the message loop: runs only while the window object exists.
void queuePrint(const std::shared_ptr<PrintSlot>& slot, PrintDocument document) {
    std::weak_ptr<PrintSlot> weak = slot;
    slot->window->host().post([weak, document = std::move(document)]() mutable {
        runPrint(weak, std::move(document));
    });
}

void printCommand(const std::shared_ptr<PrintSlot>& slot) {
    const PrintPreferences preferences = slot->system->loadPreferences();
    auto document = makePrintDocument(slot->window->state, preferences.settings);
    if (!document) return;
    slot->window->host().releaseCapture();
    queuePrint(slot, std::move(*document));
}

void openPreview(const std::shared_ptr<PrintSlot>& slot, PrintDocument document,
                 const PrintPreferences& preferences) {
    if (auto old = slot->preview) old->destroy();
    const PrintPaper paper = RecordPrinting::printerPaper(preferences, *slot->system);
    auto preview = std::make_unique<PrintPreviewController>(std::move(document), paper, preferences.useA4);
    const std::weak_ptr<PrintSlot> weak = slot;
    const std::weak_ptr<PrintSystem> system = slot->system;
    preview->onSettingsChanged = [system](const PrintSettings& settings, bool useA4) {
        const auto alive = system.lock();
        if (!alive) return;
        PrintPreferences stored = alive->loadPreferences();
        stored.settings = settings;
        stored.useA4 = useA4;
        alive->savePreferences(stored);
    };
    preview->onPrint = [weak](const PrintSettings& settings) {
        const auto alive = weak.lock();
        if (!alive) return;
        PrintPreferences stored = alive->system->loadPreferences();
        stored.settings = settings;
        alive->system->savePreferences(stored);
        // The window's current view, not the preview's copy, is printed.
        if (auto rebuilt = makePrintDocument(alive->window->state, settings))
            queuePrint(alive, std::move(*rebuilt));
    };
    preview->onHelp = [weak](HelpTopic topic) {
        if (const auto alive = weak.lock()) alive->window->requestHelp(topic);
    };
    preview->onClosed = [weak] {
        const auto alive = weak.lock();
        if (!alive || !alive->preview) return;
        // The closing window is still inside its own message handling: let it
        // go on a later turn, never from within.
        auto closing = std::move(alive->preview);
        alive->preview.reset();
        alive->window->host().post([closing = std::move(closing)]() mutable { closing.reset(); });
    };
    slot->preview = slot->openPreview(std::move(preview));
}

void previewCommand(const std::shared_ptr<PrintSlot>& slot) {
    const PrintPreferences preferences = slot->system->loadPreferences();
    auto document = makePrintDocument(slot->window->state, preferences.settings);
    if (!document) return;
    openPreview(slot, std::move(*document), preferences);
}

class RecordPrintCommands final : public RecordWindowController::Printing {
public:
    explicit RecordPrintCommands(std::shared_ptr<PrintSlot> slot) : slot_(std::move(slot)) {}

    void print() override { printCommand(slot_); }
    void openPreview() override { previewCommand(slot_); }
    void closePreview() override {
        if (auto preview = slot_->preview) preview->destroy();
    }
    void refreshPreview() override {
        const auto preview = slot_->preview;
        if (!preview) return;
        preview->preview().update(makePrintDocument(slot_->window->state, preview->preview().doc.settings));
    }

private:
    std::shared_ptr<PrintSlot> slot_;
};

}  // namespace

std::unique_ptr<RecordWindowController::Printing> makeRecordPrinting(RecordWindowController& window,
                                                                     std::shared_ptr<PrintSystem> system,
                                                                     PrintPreviewOpener openPreview) {
    return std::make_unique<RecordPrintCommands>(
        std::make_shared<PrintSlot>(PrintSlot{&window, std::move(system), std::move(openPreview), nullptr}));
}
