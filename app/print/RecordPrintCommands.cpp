#include "app/print/RecordPrintCommands.h"

#include "app/print/PrintDocumentBuilder.h"
#include "app/print/RecordPrintProgress.h"
#include "app/print/RecordPrinting.h"
#include "core/text/L10n.h"

namespace {

// What the printing of one record window holds and does, and the owner of
// its preview. Shared, so that a queued print and the preview can hold it
// weakly and fall silent when the window and its printing are gone.
class WindowPrinting final : public PrintPreviewController::Owner,
                             public std::enable_shared_from_this<WindowPrinting> {
public:
    WindowPrinting(RecordWindowController& window, std::shared_ptr<PrintSystem> system,
                   std::unique_ptr<PrintPreviewWindows> previews)
        : window_(window), system_(std::move(system)), previews_(std::move(previews)) {}

    void printCommand() {
        const PrintPreferences preferences = system_->loadPreferences();
        auto document = makePrintDocument(window_.state(), preferences.settings, &window_.caches());
        if (!document) return;
        window_.host().releaseCapture();
        queuePrint(std::move(*document));
    }

    void previewCommand() {
        const PrintPreferences preferences = system_->loadPreferences();
        auto document = makePrintDocument(window_.state(), preferences.settings, &window_.caches());
        if (!document) return;
        openPreview(std::move(*document), preferences);
    }

    void closePreview() {
        if (auto preview = preview_) preview->destroy();
    }

    void refreshPreview() {
        const auto preview = preview_;
        if (!preview) return;
        preview->preview().update(makePrintDocument(window_.state(), preview->preview().doc.settings, &window_.caches()));
    }

    // ---- What the preview tells its owner ----
    // Kept as the preferences at once; no window is involved.
    void previewSettingsChanged(const PrintSettings& settings, bool useA4) override {
        PrintPreferences stored = system_->loadPreferences();
        stored.settings = settings;
        stored.useA4 = useA4;
        system_->savePreferences(stored);
    }

    void previewPrintRequested(const PrintSettings& settings) override {
        PrintPreferences stored = system_->loadPreferences();
        stored.settings = settings;
        system_->savePreferences(stored);
        // The window's current view, not the preview's copy, is printed.
        if (auto rebuilt = makePrintDocument(window_.state(), settings, &window_.caches())) queuePrint(std::move(*rebuilt));
    }

    void previewClosed() override {
        if (!preview_) return;
        // The closing window is still inside its own message handling: let it
        // go on a later turn, never from within.
        auto closing = std::move(preview_);
        preview_.reset();
        window_.host().post([closing = std::move(closing)]() mutable { closing.reset(); });
    }

    void helpRequested(HelpTopic topic) override { window_.requestHelp(topic); }

private:
    // The one place a preview is joined to the rest: this printing is its
    // owner, the preview windows show it.
    void openPreview(PrintDocument document, const PrintPreferences& preferences) {
        if (auto old = preview_) old->destroy();
        const PrintPaper paper = RecordPrinting::printerPaper(preferences, *system_);
        auto preview = std::make_unique<PrintPreviewController>(std::move(document), paper, preferences.useA4);
        preview->owner = weak_from_this();
        preview_ = previews_->open(std::move(preview));
    }

    // Queued on the message loop: runs only while the window object exists.
    void queuePrint(PrintDocument document) {
        window_.host().post([weak = weak_from_this(), document = std::move(document)]() mutable {
            runPrint(weak, std::move(document));
        });
    }

    // The windows answer while the job runs, and the record window may close
    // then: the job holds its window weakly, never across a page.
    static void runPrint(const std::weak_ptr<WindowPrinting>& weak, PrintDocument document) {
        std::shared_ptr<PrintSystem> system;
        std::weak_ptr<RecordWindowController> window;
        if (const auto alive = weak.lock()) {
            system = alive->system_;
            // The window, held weakly through its printing, which goes with it.
            window = std::shared_ptr<RecordWindowController>(alive, &alive->window_);
        }
        if (!system) return;
        RecordPrintProgress progress(window);
        const RecordPrinting::Result result = RecordPrinting::print(std::move(document), *system, progress);
        progress.finish();
        const auto alive = window.lock();
        if (!alive || result == RecordPrinting::Result::dialogCancelled) return;
        if (result == RecordPrinting::Result::failed) {
            alive->showOverlay(RecordView::Overlay::message(L10n::tr(StringKey::messagePrintFailTitle),
                                                            L10n::tr(StringKey::messagePrintFailBody)));
        }
        alive->host().repaint();
    }

    RecordWindowController& window_;
    std::shared_ptr<PrintSystem> system_;
    std::unique_ptr<PrintPreviewWindows> previews_;
    std::shared_ptr<PrintPreviewHandle> preview_;
};

// The window's printing commands, over the shared part that outlives none of them.
class RecordPrintCommands final : public RecordWindowController::Printing {
public:
    explicit RecordPrintCommands(std::shared_ptr<WindowPrinting> printing) : printing_(std::move(printing)) {}

    void print() override { printing_->printCommand(); }
    void openPreview() override { printing_->previewCommand(); }
    void closePreview() override { printing_->closePreview(); }
    void refreshPreview() override { printing_->refreshPreview(); }

private:
    std::shared_ptr<WindowPrinting> printing_;
};

}  // namespace

std::unique_ptr<RecordWindowController::Printing> makeRecordPrinting(RecordWindowController& window,
                                                                     std::shared_ptr<PrintSystem> system,
                                                                     std::unique_ptr<PrintPreviewWindows> previews) {
    return std::make_unique<RecordPrintCommands>(
        std::make_shared<WindowPrinting>(window, std::move(system), std::move(previews)));
}
