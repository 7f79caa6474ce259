#pragma once

#include "app/paint/ChartColumnMemo.h"
#include "app/paint/CommandRow.h"
#include "core/print/PrintDocument.h"
#include "core/print/PrintPaper.h"
#include "core/print/PrintSettings.h"
#include "core/settings/HelpTopic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace PrintPreviewCommands {
struct Row;
}  // namespace PrintPreviewCommands

// The print preview's state and decisions without Windows: the document
// shown with the settings being edited, the paper choice, the page, and what
// presses, hover, the wheel and keys do to them. The Win32 window forwards
// its hooks here; the render test paints one that has no window; native
// tests drive it with a fake host. It stores nothing on disk and never
// prints: changes, the Print button, the close and help go to its owner.
// UI thread only.
class PrintPreviewController {
public:
    class Host {
    public:
        virtual ~Host() = default;
        virtual void repaint() = 0;
        virtual void setTitle(const std::string& title) = 0;
        // Destroys the system window; its destruction then reaches windowDestroyed.
        virtual void destroyWindow() = 0;
        // The client width and height in pixels.
        virtual std::pair<double, double> windowSize() const = 0;
    };

    // What the preview tells the one that opened it, and asks of it: the
    // record window's printing in the program (app/print/RecordPrintCommands),
    // a fake in the tests.
    class Owner {
    public:
        virtual ~Owner() = default;
        // After every change of the settings or of the paper choice, so that
        // nothing is lost when the window closes.
        virtual void previewSettingsChanged(const PrintSettings& settings, bool useA4) = 0;
        // The Print button, just before the window destroys itself.
        virtual void previewPrintRequested(const PrintSettings& settings) = 0;
        // The system window is being destroyed, whatever the reason; told once.
        virtual void previewClosed() = 0;
        // F1.
        virtual void helpRequested(HelpTopic topic) = 0;
    };

    // Virtual keys the preview answers.
    static constexpr int keyEscape = 27, keyPageUp = 33, keyPageDown = 34, keyLeft = 37, keyRight = 39,
                         keyF1 = 112;

    // Without a paper choice, small printer paper (a side below 120 mm) is shown on A4.
    PrintPreviewController(PrintDocument document, PrintPaper printerPaper,
                           std::optional<bool> useA4 = std::nullopt);

    // The window that shows the preview; none paints offscreen only.
    void attach(Host* host) { host_ = host; }

    PrintDocument doc;
    const PrintPaper printerPaper;
    bool useA4;
    std::int64_t page = 0;
    std::optional<std::string> hovered;

    // Set by the one that opens the preview and held weakly: a preview that
    // outlives its record window's printing tells no one. None in the render
    // test, which only paints.
    std::weak_ptr<Owner> owner;

    PrintPaper currentPaper() const { return useA4 ? PrintPaper::a4() : printerPaper; }
    // The chart page's series as the last paint of this document drew it,
    // for the next paint to draw again while the page, paper and settings
    // stay (a hover, the page turned back); a paint, which only reads the
    // rest, writes it. The document given to update starts it afresh: its
    // records may lie where the last one's did.
    ChartColumnMemo& chartColumns() const { return chartColumns_; }
    std::int64_t pageCount() const { return doc.pageCount(currentPaper()); }

    // Whether the element takes clicks and is drawn enabled, as its row in
    // PrintPreviewCommands says.
    bool isEnabled(const std::string& id) const;
    // A margin or the scale by its key, as PrintPreview::adjustable finds it.
    double adjustableValue(const std::string& key) const;
    // Held to the key's range (a scale on its step), then applied.
    void setAdjustableValue(const std::string& key, double value);
    // Nothing when equal to the current settings; otherwise taken, the page
    // kept within the new count, and reported.
    void applySettings(const PrintSettings& settings);
    // A rebuilt document (none: only retitle), then a repaint.
    void update(const std::optional<PrintDocument>& document);

    std::optional<std::string> hitTest(double x, double y, double W, double H) const;
    // "close" on the title bar's close square.
    std::optional<std::string> captionButton(double x, double y, double W, double H) const;

    void mouseDown(double x, double y);
    void mouseMove(double x, double y);
    void mouseLeave();
    void mouseWheel(double notches);
    void keyDown(const KeyPress& press);
    // The system window is being destroyed: reports the close once.
    void windowDestroyed();

    // ---- What the rows of PrintPreviewCommands run ----
    void toggleChart();
    void toggleTable();
    void toggleHeader();
    void togglePageNumber();
    void setLandscape(bool landscape);
    void choosePaper(bool a4);
    void previousPage();
    void nextPage();
    // The Print button: the owner prints with the settings shown, and the window closes.
    void printAndClose();
    void close();
    void requestHelp();
    // Whether a step button (direction -1 or +1) can still move the value of the key.
    bool canStepAdjustable(const std::string& key, int direction) const;
    void stepAdjustable(const std::string& key, int direction);

private:
    void run(const PrintPreviewCommands::Row& row, std::string_view id);
    void toggle(bool PrintSettings::*flag);
    void clampPage();
    // Tells the owner the settings and the paper choice as they are now.
    void reportSettings();
    void showPage(std::int64_t newPage);
    void repaint();

    Host* host_ = nullptr;
    bool closed_ = false;
    mutable ChartColumnMemo chartColumns_;
};
