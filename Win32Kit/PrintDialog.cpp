/*
 * Wraps the Win32 print dialog, the spooler's printer lookups and the device-context print calls
 * for the portable print job. A printer name is checked by opening it, with the default printer as
 * fallback; its current settings are read as a DEVMODEW with the orientation set and handed either
 * to PRINTDLGW in global memory or to CreateDCW. The resulting device context goes into a
 * PrinterTarget that owns it. printJob also registers an abort procedure that reaches the job's
 * AnsweringProgress through a file-level pointer, set only while that job runs.
 */
#include "Win32Kit/PrintDialog.h"

#include <commdlg.h>
#include <winspool.h>

#include <cstring>

#include "Win32Kit/UiThread.h"
#include "Win32Kit/Win32App.h"
#include "common/Trap.h"
#include "common/Utf.h"
#include "core/ui/PrintJob.h"
#include "core/ui/PrinterSelection.h"

namespace PrintDialog {
namespace {

static_assert(sizeof(PRINTDLGW) == 120 && sizeof(DOCINFOW) == 40, "print structures of a 64-bit program");

// Movable and zero-filled, as PRINTDLGW wants its hDevMode and hDevNames.
HGLOBAL globalCopy(const std::vector<std::uint8_t>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (block == nullptr) return nullptr;
    void* at = GlobalLock(block);
    // A block that cannot be locked is freed here, so callers get either a filled block or null.
    if (at == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(at, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::string deviceNameOf(HGLOBAL devNames) {
    if (devNames == nullptr) return "";
    const void* at = GlobalLock(devNames);
    if (at == nullptr) return "";
    // The block's own size bounds how far the names are parsed.
    const std::string name = PrinterSelection::deviceName(static_cast<const std::uint8_t*>(at), GlobalSize(devNames));
    GlobalUnlock(devNames);
    return name;
}

class DeviceContextJob : public PrintJobDevice {
public:
    explicit DeviceContextJob(HDC dc) : dc_(dc) {}
    int startDoc(const std::string& documentName) override {
        const std::wstring name = Utf::toWide(documentName);
        DOCINFOW info{};
        info.cbSize = sizeof(info);
        info.lpszDocName = name.c_str();
        const int result = StartDocW(dc_, &info);
        // Read at once: a cancelled print-to-file prompt leaves ERROR_CANCELLED.
        cancelled_ = result <= 0 && GetLastError() == ERROR_CANCELLED;
        return result;
    }
    int startPage() override { return StartPage(dc_); }
    int endPage() override { return EndPage(dc_); }
    int endDoc() override { return EndDoc(dc_); }
    int abortDoc() override { return AbortDoc(dc_); }
    bool startCancelled() const override { return cancelled_; }

private:
    HDC dc_;
    bool cancelled_ = false;
};

// The user's side of a running job: the windows answer while it runs, and a
// quit or the progress's cancel stops it.
class AnsweringProgress final : public PrintJobProgress {
public:
    explicit AnsweringProgress(PrintJobProgress& shown) : shown_(shown) {}
    void pageStarting(int pageIndex, int pageCount) override { shown_.pageStarting(pageIndex, pageCount); }
    bool cancelled() override {
        // The spooler may call the abort procedure from inside a window's
        // handling that this dispatch began; that call only reads the answer.
        if (!dispatching_) {
            dispatching_ = true;
            // dispatchWaiting answering false is taken as a quit, and quit_ stays set for the rest
            // of the job.
            if (!Win32App::dispatchWaiting()) quit_ = true;
            dispatching_ = false;
        }
        // A nested call from the abort procedure skips the dispatch but still sees a quit already
        // taken and the shown progress's cancel.
        return quit_ || shown_.cancelled();
    }

private:
    PrintJobProgress& shown_;
    bool dispatching_ = false;
    bool quit_ = false;
};

// The abort procedure gets only the device context: the one running job,
// on the UI thread.
AnsweringProgress* runningJob = nullptr;

BOOL CALLBACK answerWhilePrinting(HDC, int) {
    // Returning FALSE tells the spooler to stop the job; with no running job, printing goes on.
    return runningJob == nullptr || !runningJob->cancelled() ? TRUE : FALSE;
}

}  // namespace

std::optional<std::string> validatedPrinterName(const std::optional<std::string>& name) {
    // No name and the empty name are turned away before the thread check.
    if (!name || name->empty()) return std::nullopt;
    UiThread::require("PrintDialog::validatedPrinterName");
    std::wstring wide = Utf::toWide(*name);
    HANDLE printer = nullptr;
    // Opening is the whole test: the handle is closed at once and the name kept as given.
    if (!OpenPrinterW(wide.data(), &printer, nullptr) || printer == nullptr) return std::nullopt;
    ClosePrinter(printer);
    return name;
}

std::optional<std::string> defaultPrinterName() {
    UiThread::require("PrintDialog::defaultPrinterName");
    DWORD length = 0;
    // The first call only reports the length needed in characters, terminator included; under 2
    // leaves no room for a name.
    GetDefaultPrinterW(nullptr, &length);
    if (length < 2) return std::nullopt;
    std::vector<wchar_t> buffer(length, L'\0');
    if (!GetDefaultPrinterW(buffer.data(), &length)) return std::nullopt;
    // The conversion stops at the first NUL, so the terminator does not become part of the name.
    return Utf::fromUtf16UntilNul(
        std::u16string_view(reinterpret_cast<const char16_t*>(buffer.data()), buffer.size()));
}

std::optional<std::vector<std::uint8_t>> devModeBytes(const std::string& name, bool landscape) {
    UiThread::require("PrintDialog::devModeBytes");
    std::wstring wide = Utf::toWide(name);
    HANDLE printer = nullptr;
    if (!OpenPrinterW(wide.data(), &printer, nullptr) || printer == nullptr) return std::nullopt;
    // With no output buffer this call returns the size the driver's full DEVMODEW needs, its
    // private part included.
    const LONG size = DocumentPropertiesW(nullptr, printer, wide.data(), nullptr, nullptr, 0);
    // Never less than the structure itself, which the orientation is written into.
    if (size <= 0 || static_cast<std::size_t>(size) < offsetof(DEVMODEW, dmOrientation) + sizeof(short)) {
        ClosePrinter(printer);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
    auto* mode = reinterpret_cast<DEVMODEW*>(bytes.data());
    // DM_OUT_BUFFER fills the buffer with the printer's current settings; anything but IDOK is a
    // failure.
    if (DocumentPropertiesW(nullptr, printer, wide.data(), mode, nullptr, DM_OUT_BUFFER) != IDOK) {
        ClosePrinter(printer);
        return std::nullopt;
    }
    // dmFields names the members that hold settings, so the orientation is flagged as well as
    // written.
    mode->dmFields |= PrinterSelection::orientationField;
    mode->dmOrientation = PrinterSelection::orientationFor(landscape);
    ClosePrinter(printer);
    return bytes;
}

HGLOBAL globalDevMode(const std::string& name, bool landscape) {
    const auto bytes = devModeBytes(name, landscape);
    if (!bytes) return nullptr;
    return globalCopy(*bytes);
}

HGLOBAL globalDevNames(const std::string& name) {
    return globalCopy(PrinterSelection::devNames(name));
}

std::shared_ptr<PrinterTarget> show(HWND owner, const std::optional<std::string>& printerName, bool landscape) {
    UiThread::require("PrintDialog::show");
    std::optional<std::string> name = validatedPrinterName(printerName);
    // An unusable requested name falls back to the default printer; with neither, the dialog opens
    // without preset blocks.
    if (!name) name = defaultPrinterName();
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    dialog.nCopies = 1;
    if (name) {
        dialog.hDevMode = globalDevMode(*name, landscape);
        dialog.hDevNames = globalDevNames(*name);
    }
    // The dialog may replace the blocks it was given with its own, so whatever the structure holds
    // at the end is freed, once, on each path.
    const auto freeBlocks = [&dialog] {
        if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
    };
    if (!PrintDlgW(&dialog) || dialog.hDC == nullptr) {
        freeBlocks();
        return nullptr;
    }
    // Read from the hDevNames the dialog returned, before that block is freed.
    std::string deviceName = deviceNameOf(dialog.hDevNames);
    freeBlocks();
    return std::make_shared<PrinterTarget>(dialog.hDC, std::move(deviceName), true);
}

std::shared_ptr<PrinterTarget> createTarget(const std::string& name, bool landscape) {
    UiThread::require("PrintDialog::createTarget");
    auto mode = devModeBytes(name, landscape);
    const std::wstring wide = Utf::toWide(name);
    HDC dc = CreateDCW(nullptr, wide.c_str(), nullptr,
                       mode ? reinterpret_cast<const DEVMODEW*>(mode->data()) : nullptr);
    if (dc == nullptr) return nullptr;
    return std::make_shared<PrinterTarget>(dc, name, true);
}

std::shared_ptr<PrinterTarget> target(const std::optional<std::string>& printerName, bool landscape) {
    std::optional<std::string> name = validatedPrinterName(printerName);
    if (!name) name = defaultPrinterName();
    if (!name) return nullptr;
    return createTarget(*name, landscape);
}

std::shared_ptr<PrinterTarget> defaultTarget(bool landscape) {
    const auto name = defaultPrinterName();
    if (!name) return nullptr;
    return createTarget(*name, landscape);
}

bool print(const PrinterTarget& target, const std::string& documentName, int pageCount,
           const PageCallback& drawPage) {
    UiThread::require("PrintDialog::print");
    DeviceContextJob job(target.hdc());
    return PrintJob::run(job, documentName, pageCount, [&](int index) { return drawPage(target.hdc(), index); });
}

PrintJob::Outcome printJob(const PrinterTarget& target, const std::string& documentName, int pageCount,
                           const PageCallback& drawPage, PrintJobProgress& progress) {
    UiThread::require("PrintDialog::printJob");
    // Only one job at a time, since the abort procedure finds it through the single runningJob
    // pointer.
    ZVR_REQUIRE(runningJob == nullptr, "PrintDialog::printJob: a job inside a running job");
    AnsweringProgress answering(progress);
    // Clears runningJob on every way out, thrown exceptions included, so a later job may start.
    struct Running {
        explicit Running(AnsweringProgress& job) { runningJob = &job; }
        ~Running() { runningJob = nullptr; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(answering);
    // Registered before the document starts, so the spooler can ask for a cancel from StartDoc
    // onward.
    SetAbortProc(target.hdc(), answerWhilePrinting);
    DeviceContextJob job(target.hdc());
    return PrintJob::perform(
        job, documentName, pageCount, [&](int index) { return drawPage(target.hdc(), index); }, answering);
}

}  // namespace PrintDialog
