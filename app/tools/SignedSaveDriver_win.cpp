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

#include "app/tools/ProgramDriving_win.h"
#include "common/Utf.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Verifier.h"
#include "core/files/KeySettings.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace ProgramDriving;

constexpr const char* driver = "zvr-signed-save-driver";

int fail(const std::string& reason) { return ProgramDriving::fail(driver, reason); }

int saveAndCheck(const PROCESS_INFORMATION& info, const fs::path& record, const fs::path& saved,
                 const fs::path& keyFile) {
    // The record window is titled after the file it opened.
    const std::wstring recordTitle = record.filename().wstring();
    HWND window = nullptr;
    if (!waitFor(30, [&] {
            window = windowTitled(info.dwProcessId, recordTitle);
            return window != nullptr;
        }))
        return fail("no record window titled " + Utf::fromWide(recordTitle));

    if (const auto failure = saveAsThroughDialog(info.dwProcessId, window, saved)) return fail(*failure);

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
    PROCESS_INFORMATION info{};
    if (!start(program, L"--lang en-US --com SIM \"" + record.wstring() + L"\"", info))
        return fail("cannot start " + Utf::fromPath(program));
    const int result = saveAndCheck(info, record, saved, keyFile);
    // At once: the check has seen what it needed, and a close would wait on
    // the help viewer and the main window.
    end(info);
    return result;
}
