#include "app/benchmarks/RenderTimingRecords_win.h"

#include "app/benchmarks/AnswerWatch_win.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/Win32App.h"
#include "app/main/DatasetOpening.h"
#include "app/main/RecordWindowWiring_win.h"
#include "app/print/PrintPreviewWindow_win.h"
#include "app/print/RecordWindowPrinting_win.h"
#include "app/record/RecordSaving.h"
#include "app/record/RecordSavingDialog_win.h"
#include "app/record/RecordWindow_win.h"
#include "common/AtomicFile.h"
#include "core/benchmarks/LiveLogDataset.h"
#include "core/files/DatasetFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <windows.h>

#include <psapi.h>

namespace RenderTimingRecords {

// Runs the message loop and the main thread's work queue for a while.
void pumpFor(std::chrono::milliseconds span) {
    const auto until = Clock::now() + span;
    while (Clock::now() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MainThreadQueue::drainReady();
        const HANDLE wake = MainThreadQueue::wakeHandle();
        MsgWaitForMultipleObjectsEx(1, &wake, 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

const Ed25519Signer recordSigner("timing-key-01", std::string(32, '\x21'));

Ed25519Verifier recordVerifier() { return Ed25519Verifier{{{"timing-key-01", recordSigner.publicKey()}}}; }

// Made once and kept for later runs: a file of 10^7 samples takes a while to
// make.
std::filesystem::path recordFile(std::size_t count) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zvr-record-timing-" + std::to_string(count) + ".rvq");
    if (!std::filesystem::exists(path))
        AtomicFile::write(path, DatasetFile::encode(liveLogDataset(count, 29, true), recordSigner));
    return path;
}

// A record window opened from the file as the open command does it, shown
// and painted once; null when the file did not open.
std::shared_ptr<RecordWindowController> openRecordFile(const std::string& path) {
    auto outcome = DatasetOpening::open(path, recordVerifier());
    auto* opened = std::get_if<DatasetOpening::Opened>(&outcome);
    if (!opened) return nullptr;
    std::vector<RecordView::Item> items;
    items.push_back(std::move(opened->item));
    auto controller = makeWiredRecordWindow(std::move(items), opened->source, 0);
    if (!controller->host().openWindow("timing", 1100, 760)) return nullptr;
    UpdateWindow(RecordWindow::of(*controller).hwnd());
    return controller;
}

void closeRecordWindow(const std::shared_ptr<RecordWindowController>& controller) {
    controller->closeSequence();
    pumpFor(std::chrono::milliseconds(100));
}

std::size_t peakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return counters.PeakWorkingSetSize;
}

// The exit code of a fresh process of this tool with these arguments
// divided by 100, bytes per sample from a child; 0 when it failed.
double childFigure(const std::wstring& arguments) {
    wchar_t self[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH)) return 0;
    std::wstring command = L"\"" + std::wstring(self) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 0;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code / 100.0;
}

namespace {

// The print preview window on the screen, or null.
std::shared_ptr<PrintPreviewWindow> shownPreview() {
    for (const auto& window : Win32App::windows())
        if (auto preview = std::dynamic_pointer_cast<PrintPreviewWindow>(window)) return preview;
    return nullptr;
}

struct PreviewTimes {
    double openSeconds = 1e300;     // the fastest of a few record window opens
    double previewSeconds = 1e300;  // the fastest of as many previews to their first paint
    double previewWait = 1e300;     // the shortest of the previews' longest waits for the window's answer
};

// The record window opened from the file, then its preview command and the
// preview window's first paint, a few times; opens and previews take turns.
PreviewTimes previewTimes(const std::string& path, int runs) {
    PreviewTimes times;
    for (int k = 0; k < runs; ++k) {
        auto start = Clock::now();
        const auto controller = openRecordFile(path);
        if (!controller) return {};
        times.openSeconds = std::min(times.openSeconds, std::chrono::duration<double>(Clock::now() - start).count());
        wireRecordWindowPrinting(RecordWindow::of(*controller));
        pumpFor(std::chrono::milliseconds(200));
        AnswerWatch watch(RecordWindow::of(*controller).hwnd());
        start = Clock::now();
        controller->printing()->openPreview();
        const auto preview = shownPreview();
        if (!preview) return {};
        UpdateWindow(preview->hwnd());
        times.previewSeconds =
            std::min(times.previewSeconds, std::chrono::duration<double>(Clock::now() - start).count());
        times.previewWait = std::min(times.previewWait, watch.finish());
        closeRecordWindow(controller);
    }
    return times;
}

// The dialog answers with a set path; the key is the one the record files
// were signed with.
class TimingSaveAccess final : public RecordSaving::Access {
public:
    explicit TimingSaveAccess(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> chooseSavePath(const std::string&, const FileFilter&, const std::string&) override {
        return path_;
    }
    std::unique_ptr<RVQSigner> signer() override { return std::make_unique<Ed25519Signer>(recordSigner); }
    Ed25519Verifier verifier() override { return recordVerifier(); }
    // The program's own write, so that the figures are the user's.
    void write(const std::string& path, RecordSaving::FileBytes& bytes) override {
        RecordSavingDialog::writeAnswering(path, bytes);
    }

private:
    std::string path_;
};

// Seconds of one write through the window's command; 0 when it failed.
double writeSeconds(RecordView::Content& content, bool csv) {
    const std::filesystem::path target =
        std::filesystem::temp_directory_path() / (csv ? "zvr-write-timing.csv" : "zvr-write-timing.rvq");
    TimingSaveAccess access(target.string());
    const auto start = Clock::now();
    const RecordSaving::Outcome outcome =
        csv ? RecordSaving::exportCSV(content, access) : RecordSaving::save(content, true, access);
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    std::filesystem::remove(target);
    return outcome == RecordSaving::Outcome::written ? spent : 0;
}

double writePeakPerSample(std::size_t count, bool csv) {
    return childFigure(L"write-peak " + std::to_wstring(count) + (csv ? L" csv" : L" rvq"));
}

}  // namespace

void previewFigures() {
    const std::size_t counts[] = {1'000, 1'000'000, 10'000'000};
    PreviewTimes times[std::size(counts)];
    for (std::size_t k = 0; k < std::size(counts); ++k)
        times[k] = previewTimes(recordFile(counts[k]).string(), k == 0 ? 10 : 3);
    const PreviewTimes& small = times[0];
    std::printf("print preview to its first paint: 10^3 %.1f ms (the record window's open %.1f ms)\n",
                1000 * small.previewSeconds, 1000 * small.openSeconds);
    for (std::size_t k = 1; k < std::size(counts); ++k) {
        const PreviewTimes& large = times[k];
        const double preview = large.previewSeconds - small.previewSeconds;
        const double open = large.openSeconds - small.openSeconds;
        std::printf("print preview of %s samples: %.1f ms, %.1f ms beyond 10^3; the open %.1f ms, %.1f ms "
                    "beyond 10^3; the preview beyond %.2f x the open beyond (goal <= 0.25)\n",
                    k == 1 ? "10^6" : "10^7", 1000 * large.previewSeconds, 1000 * preview,
                    1000 * large.openSeconds, 1000 * open, open > 0 ? preview / open : 0.0);
        std::printf("print preview of %s samples: the record window's longest wait for an answer %.2f s "
                    "(goal <= 2)\n",
                    k == 1 ? "10^6" : "10^7", large.previewWait);
    }
}

// The peak working set that a write adds beyond the record it writes, per
// sample, in hundredths of a byte as this process's exit code (0: it
// failed). Run in a fresh process, with the record made rather than opened:
// the open's own peak would hide a smaller one.
int writePeakChild(std::size_t count, bool csv) {
    RecordView::Content content;
    content.items.emplace_back(liveLogDataset(count, 29, true));
    const std::size_t before = peakWorkingSet();
    if (writeSeconds(content, csv) <= 0) return 0;
    const std::size_t after = peakWorkingSet();
    return static_cast<int>(std::lround(100.0 * static_cast<double>(after - before) / static_cast<double>(count)));
}

// Save As and the CSV export of a record opened from its file, each beside
// the open of the same file, taking turns: the fastest of a few of each.
// The writes run as the program's do, the window answering meanwhile; the
// answer watch tells how long it kept from that.
void writeFigures() {
    const std::size_t counts[] = {1'000, 1'000'000, 10'000'000};
    struct Times {
        double open = 1e300, save = 1e300, csv = 1e300;
        double saveWait = 1e300, csvWait = 1e300;  // the shortest of the longest waits for the window's answer
    } times[std::size(counts)];
    for (std::size_t k = 0; k < std::size(counts); ++k) {
        const std::string path = recordFile(counts[k]).string();
        for (int round = 0; round < (k == 0 ? 5 : 3); ++round) {
            const auto start = Clock::now();
            const auto controller = openRecordFile(path);
            const double open = std::chrono::duration<double>(Clock::now() - start).count();
            if (!controller) return;
            times[k].open = std::min(times[k].open, open);
            const HWND window = RecordWindow::of(*controller).hwnd();
            // The window's record as a copy, which shares its samples: written as the window would write it.
            RecordView::Content written = controller->state().content;
            for (const bool csv : {false, true}) {
                AnswerWatch watch(window);
                const double spent = writeSeconds(written, csv);
                const double wait = watch.finish();
                (csv ? times[k].csv : times[k].save) = std::min(csv ? times[k].csv : times[k].save, spent);
                (csv ? times[k].csvWait : times[k].saveWait) =
                    std::min(csv ? times[k].csvWait : times[k].saveWait, wait);
            }
            closeRecordWindow(controller);
        }
        std::printf("writes of %zu samples: open %.1f ms, Save As %.1f ms, CSV export %.1f ms\n", counts[k],
                    1000 * times[k].open, 1000 * times[k].save, 1000 * times[k].csv);
    }
    for (std::size_t k = 1; k < std::size(counts); ++k) {
        const Times& small = times[0];
        const Times& large = times[k];
        const double open = large.open - small.open;
        std::printf("writes of %s beyond 10^3: open %.1f ms, Save As %.1f ms (%.2fx the open, goal <= 1.5), "
                    "CSV export %.1f ms (%.2fx, goal <= 1.0)\n",
                    k == 1 ? "10^6" : "10^7", 1000 * open, 1000 * (large.save - small.save),
                    open > 0 ? (large.save - small.save) / open : 0.0, 1000 * (large.csv - small.csv),
                    open > 0 ? (large.csv - small.csv) / open : 0.0);
    }
    for (std::size_t k = 1; k < std::size(counts); ++k)
        std::printf("writes of %s: the record window's longest wait for an answer, Save As %.2f s, CSV export "
                    "%.2f s (goal <= 2)\n",
                    k == 1 ? "10^6" : "10^7", times[k].saveWait, times[k].csvWait);
    for (std::size_t k = 1; k < std::size(counts); ++k)
        std::printf("writes of %s: peak working set added, Save As %.1f, CSV export %.1f bytes per sample "
                    "(goal <= 8)\n",
                    k == 1 ? "10^6" : "10^7", writePeakPerSample(counts[k], false), writePeakPerSample(counts[k], true));
}

}  // namespace RenderTimingRecords
