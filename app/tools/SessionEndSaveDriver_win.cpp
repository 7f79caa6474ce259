// Ends the Windows session while the program writes a Save As, as the system
// ends it for a user who ends it anyway: WM_QUERYENDSESSION, then
// WM_ENDSESSION (TRUE) to the main window, and the process ended as soon as
// that is answered. The program opens a large record, and Save As is
// pressed in its record window with a target that holds an older file.
// Afterwards the target must hold that older file byte for byte or the whole
// new file, which opens and verifies, and no temporary file may be left.
//   zvr-session-end-save-driver PROGRAM FOLDER SAMPLES
// FOLDER is made afresh; SAMPLES is the record's length, which must keep the
// write going until the end comes. Exit code 0 when all holds, 1 with the
// reason on standard error otherwise.

#include "app/tools/ProgramDriving_win.h"
#include "common/Utf.h"
#include "core/files/DatasetFile.h"
#include "core/files/EmbeddedKeys.h"
#include "core/files/KeySettings.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ProgramDriving;

constexpr const char* driver = "zvr-session-end-save-driver";

int fail(const std::string& reason) { return ProgramDriving::fail(driver, reason); }

const std::string olderBytes = "the older file, kept until the new one is whole";

// The temporary files that a write of the target leaves beside it.
std::vector<fs::path> temporaries(const fs::path& target) {
    std::vector<fs::path> found;
    const std::wstring prefix = target.filename().wstring() + L".tmp";
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        if (entry.path().filename().wstring().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

void writeRecord(const fs::path& file, int samples) {
    std::vector<SoundRecord> records;
    records.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) records.emplace_back(1'790'000'000.0 + i, 60.0 + 8 * std::sin(i / 9.0));
    const SoundDataset dataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC", 1.0, std::nullopt,
                               FrequencyWeighting::a, TimeWeighting::fast, std::nullopt, std::move(records), "", "");
    std::ofstream(file, std::ios::binary) << DatasetFile::encode(dataset, EmbeddedKeys::signer());
}

int endDuringTheSave(const PROCESS_INFORMATION& info, const fs::path& target, int samples) {
    HWND record = nullptr;
    if (!waitFor(120, [&] { return (record = windowTitled(info.dwProcessId, L"big.rvq")) != nullptr; }))
        return fail("no record window titled big.rvq");
    HWND main = processWindow(info.dwProcessId, [](HWND w) { return windowText(w) == L"NOVARK ZVR-8"; });
    if (main == nullptr) return fail("no main window");

    if (const auto failure = saveAsThroughDialog(info.dwProcessId, record, target)) return fail(*failure);

    // The target exists: the dialog asks whether to replace it.
    bool confirmed = false;
    if (!waitFor(30, [&] {
            if (!temporaries(target).empty()) return true;
            if (confirmed) return false;
            HWND prompt = processWindow(info.dwProcessId, [](HWND w) {
                return className(w) == L"#32770" && GetDlgItem(w, IDYES) != nullptr;
            });
            if (prompt != nullptr) confirmed = PostMessageW(prompt, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
            return false;
        }))
        return fail("the save never began writing " + Utf::fromPath(target));

    DWORD_PTR mayEnd = TRUE;
    if (!SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &mayEnd))
        return fail("the main window left the session's end unanswered for 5 s");
    const bool askedDuringTheWrite = !temporaries(target).empty();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 120'000, &ignored);
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 10'000);

    if (!askedDuringTheWrite)
        return fail("the write of " + std::to_string(samples) + " samples ended before the session did: take more");
    if (const auto left = temporaries(target); !left.empty())
        return fail("a temporary file is left: " + Utf::fromPath(left.front()));
    if (mayEnd) return fail("the main window let the session end while a save was being written");
    const std::string bytes = readFile(target);
    if (bytes == olderBytes) {
        std::printf("the older file is kept\n");
        return 0;
    }
    try {
        const DatasetFile::Loaded loaded = DatasetFile::load(bytes, EmbeddedKeys::verifier());
        if (loaded.verification != SignedJSON::Verification::valid) return fail("the new file does not verify");
        if (loaded.dataset.records.size() != static_cast<std::size_t>(samples))
            return fail("the new file holds " + std::to_string(loaded.dataset.records.size()) + " samples");
    } catch (const DatasetFile::FileError& error) {
        return fail("the target is neither the older file nor a record: " + error.description());
    }
    std::printf("the new file is whole\n");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return fail("usage: zvr-session-end-save-driver PROGRAM FOLDER SAMPLES");
    // The dialog takes no forward slashes in a typed path.
    const fs::path program = fs::path(argv[1]).make_preferred(), folder = fs::path(argv[2]).make_preferred();
    const int samples = std::stoi(argv[3]);
    fs::remove_all(folder);
    fs::create_directories(folder / "config");
    // The program and this driver sign and verify with one key file.
    std::ofstream(folder / "config" / Utf::toPath(KeySettings::fileName), std::ios::binary)
        << KeySettings::generated("session-end").encode();
    SetEnvironmentVariableW(L"ZVR8_CONFIG_DIR", (folder / "config").c_str());
    const fs::path record = folder / "big.rvq", target = folder / "target.rvq";
    writeRecord(record, samples);
    std::ofstream(target, std::ios::binary) << olderBytes;

    PROCESS_INFORMATION info{};
    if (!start(program, L"--lang en-US --com SIM \"" + record.wstring() + L"\"", info))
        return fail("cannot start " + Utf::fromPath(program));
    const int result = endDuringTheSave(info, target, samples);
    end(info);
    return result;
}
