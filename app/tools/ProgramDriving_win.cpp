/*
 * Drives another program from outside through the Win32 window calls. start launches the program
 * with CreateProcessW. waitFor polls every 50 ms until a window of that process appears. The
 * lookups search the process's visible top-level windows by class or title prefix through
 * EnumWindows. postClick and the WM_COMMAND messages press its controls. saveAsThroughDialog
 * chains these steps: it clicks the toolbar's Save As button, waits for a dialog and its edit box,
 * sets the path and posts OK. Callers pass the process id from start to every lookup and finish
 * with end, which closes both handles in PROCESS_INFORMATION.
 */
#include "app/tools/ProgramDriving_win.h"

#include "app/record/RecordViewToolbar.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace ProgramDriving {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// Returns 1 so that a driver can return fail(...) straight from main as its exit code.
int fail(const char* driver, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", driver, reason.c_str());
    return 1;
}

bool waitFor(double seconds, const std::function<bool()>& found) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (found()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last check after the deadline, so a condition that turns true during the final sleep
    // still counts; with 0 seconds the loop is skipped and found is asked once.
    return found();
}

std::wstring windowText(HWND window) {
    wchar_t text[512] = {};
    // The zeroed buffer gives an empty string when the call fails, and titles longer than 511
    // characters come back cut.
    GetWindowTextW(window, text, 512);
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

HWND processWindow(DWORD process, const std::function<bool(HWND)>& wanted) {
    struct Search {
        DWORD process;
        const std::function<bool(HWND)>* wanted;
        HWND found;
    } search{process, &wanted, nullptr};
    // The search state reaches the callback through LPARAM, and returning FALSE stops the
    // enumeration, so the result is the first match in enumeration order, or null when none
    // matches.
    EnumWindows(
        [](HWND window, LPARAM out) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(out);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != search.process || !IsWindowVisible(window) || !(*search.wanted)(window)) return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND windowTitled(DWORD process, const std::wstring& title) {
    // rfind at position 0 is a prefix test: a title "big.rvq - view" matches "big.rvq", and an
    // empty title matches any visible window of the process.
    return processWindow(process, [&](HWND w) { return windowText(w).rfind(title, 0) == 0; });
}

HWND firstEdit(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM out) -> BOOL {
            if (className(child) != L"Edit" || !IsWindowVisible(child)) return TRUE;
            *reinterpret_cast<HWND*>(out) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void postClick(HWND window, double x, double y) {
    // Client coordinates are rounded to whole pixels, so 10.5 becomes 11, and each is packed into
    // 16 bits.
    const LPARAM at = MAKELPARAM(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    // Posted, not sent, so this returns before the window handles the click; move, down and up go
    // in the order a real pointer produces them.
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

std::optional<std::string> saveAsThroughDialog(DWORD process, HWND record, const std::filesystem::path& typed) {
    const Rect button = RecordView::toolbarButton("rec:saveAs")->rect;
    postClick(record, button.midX(), button.midY());
    HWND dialog = nullptr;
    if (!waitFor(20, [&] {
            dialog = processWindow(process, [](HWND w) { return className(w) == L"#32770"; });
            return dialog != nullptr;
        }))
        return "Save As showed no dialog";
    HWND edit = nullptr;
    if (!waitFor(5, [&] { return (edit = firstEdit(dialog)) != nullptr; }))
        return "the Save As dialog has no file-name box";
    const std::wstring text = typed.wstring();
    // Sent rather than posted because the message carries a pointer into text, which lives only
    // until this function returns.
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Nothing wrong means only that OK was posted; whether the file was written is for the caller
    // to check.
    return std::nullopt;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string, since a failed stream gives an empty
    // range.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool start(const std::filesystem::path& program, const std::wstring& arguments, PROCESS_INFORMATION& info) {
    // The program path is quoted so that spaces do not split it; CreateProcessW needs a writable
    // command line, hence data() of a local string.
    std::wstring commandLine = L"\"" + program.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Cleared first so that a failed start leaves null handles behind.
    info = {};
    return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info) != 0;
}

void end(const PROCESS_INFORMATION& info) {
    // The process gets no chance to clean up; the wait lasts at most 5 s, and both handles are
    // closed whether or not it has gone.
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 5000);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

}  // namespace ProgramDriving
