// Saves a record with a program as a user would, and checks the signature:
// starts the program on a record file, presses Save As in the record window,
// types the new path into the dialog, waits for the file and checks that it
// is signed with the key of the key file, which the program's settings
// folder holds; then asks for help with F1 and waits for the help viewer.
// The program runs in its own process and is ended after.
//   zvr-signed-save-driver PROGRAM RECORD SAVED KEYFILE
// Exit code 0 when the saved file's signature is valid under the key file's
// trusted keys and the help viewer showed; 1 with the reason on standard
// error otherwise.

#include "app/record/RecordViewToolbar.h"
#include "common/Utf.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Verifier.h"
#include "core/files/KeySettings.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int fail(const std::string& reason) {
    std::fprintf(stderr, "zvr-signed-save-driver: %s\n", reason.c_str());
    return 1;
}

// Asks `found` every 50 ms until it answers true or the seconds have passed.
bool waitFor(double seconds, const std::function<bool()>& found) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (found()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return found();
}

std::wstring windowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The first visible top-level window of the process that `wanted` accepts.
HWND processWindow(DWORD process, const std::function<bool(HWND)>& wanted) {
    struct Search {
        DWORD process;
        const std::function<bool(HWND)>* wanted;
        HWND found;
    } search{process, &wanted, nullptr};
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

// The file dialog's file-name box: its first visible edit control.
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

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ends the program at once: the check has seen what it needed, and a
// close would wait on the help viewer and the main window.
void endProgram(const PROCESS_INFORMATION& info) {
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 5000);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

int saveAndCheck(const PROCESS_INFORMATION& info, const fs::path& record, const fs::path& saved,
                 const fs::path& keyFile) {
    // The record window is titled after the file it opened.
    const std::wstring recordTitle = record.filename().wstring();
    HWND window = nullptr;
    if (!waitFor(30, [&] {
            window = processWindow(info.dwProcessId, [&](HWND w) { return windowText(w).rfind(recordTitle, 0) == 0; });
            return window != nullptr;
        }))
        return fail("no record window titled " + Utf::fromWide(recordTitle));

    const Rect button = RecordView::toolbarButton("rec:saveAs")->rect;
    const LPARAM at = MAKELPARAM(static_cast<int>(button.midX()), static_cast<int>(button.midY()));
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);

    HWND dialog = nullptr;
    if (!waitFor(20, [&] {
            dialog = processWindow(info.dwProcessId, [](HWND w) { return className(w) == L"#32770"; });
            return dialog != nullptr;
        }))
        return fail("Save As showed no dialog");
    HWND edit = nullptr;
    if (!waitFor(5, [&] { return (edit = firstEdit(dialog)) != nullptr; }))
        return fail("the Save As dialog has no file-name box");
    const std::wstring typed = saved.wstring();
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);

    // The window takes the new file's name once the file is written.
    const std::wstring savedTitle = saved.filename().wstring();
    if (!waitFor(20, [&] { return windowText(window).rfind(savedTitle, 0) == 0; }))
        return fail("the record window was not retitled " + Utf::fromWide(savedTitle) + ": " +
                    Utf::fromWide(windowText(window)));

    KeySettings keys;
    try {
        keys = KeySettings::load(keyFile);
    } catch (const KeySettings::Error& error) {
        return fail(error.description());
    }
    const DatasetFile::Loaded loaded = DatasetFile::load(readFile(saved), Ed25519Verifier{keys.trustedKeys});
    if (loaded.verification != SignedJSON::Verification::valid)
        return fail("the saved file's signature is not valid under " + Utf::fromPath(keyFile));
    std::printf("signed with %s: %s\n", keys.keyId.c_str(), Utf::fromPath(saved).c_str());

    // F1 in the record window: the help viewer shows the topic from the
    // program's own help folder; without one the main window only shows a card.
    PostMessageW(window, WM_KEYDOWN, VK_F1, 0);
    PostMessageW(window, WM_KEYUP, VK_F1, 0);
    HWND viewer = nullptr;
    if (!waitFor(20, [&] {
            viewer = processWindow(info.dwProcessId, [](HWND w) { return className(w) == L"HH Parent"; });
            return viewer != nullptr;
        }))
        return fail("F1 showed no help viewer");
    std::printf("help shown: %s\n", Utf::fromWide(windowText(viewer)).c_str());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) return fail("usage: zvr-signed-save-driver PROGRAM RECORD SAVED KEYFILE");
    const fs::path program = argv[1], record = argv[2], saved = argv[3], keyFile = argv[4];
    // On the simulated meter, so that the program's search does not open the
    // serial ports other tests of the same Wine prefix talk to meanwhile.
    std::wstring commandLine =
        L"\"" + program.wstring() + L"\" --lang en-US --com SIM \"" + record.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return fail("cannot start " + Utf::fromPath(program));
    const int result = saveAndCheck(info, record, saved, keyFile);
    endProgram(info);
    return result;
}
