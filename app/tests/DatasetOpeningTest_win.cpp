// Opening a dataset file while another program writes it or cuts it short,
// and one too large to hold: what the open shows is what it verifies, and a
// file cut short or too large gives its message or the whole record, never a
// crash. The other programs are a writer with its own handle and Linux
// programs, which Wine's sharing rules do not hold back.
#include "app/main/DatasetOpening.h"

#include "TestPaths.h"
#include "Win32Kit/tests/DialogDriver.h"
#include "app/main/MainViewLayout.h"
#include "app/main/MainWindow_win.h"
#include "app/tests/PngHeader.h"
#include "app/tests/ProgramProcess_win.h"
#include "app/tests/RecordWindowWineFixture_win.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "common/WholeFile.h"
#include "core/benchmarks/LiveLogDataset.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/SignedJSON.h"

#include <windows.h>

#include <gdiplus.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;
using Verification = SignedJSON::Verification;
using Clock = std::chrono::steady_clock;

const Ed25519Signer signer("site-key", std::string(32, '\x05'));
const Ed25519Verifier trusted{{{"site-key", signer.publicKey()}}};

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A device-memory record whose title stands near the start of its file,
// before the levels that make up the rest.
std::string titledFile(std::size_t count, const std::string& title) {
    std::vector<SoundRecord> records;
    for (std::size_t i = 0; i < count; ++i)
        records.emplace_back(1.79e9 + static_cast<double>(i), 40.0 + i % 50);
    SoundDataset dataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC", 1.0, std::nullopt,
                         FrequencyWeighting::a, TimeWeighting::fast, std::nullopt, std::move(records), title,
                         "");
    return DatasetFile::encode(dataset, signer);
}

// Where Wine keeps the file on the Linux side.
std::string unixPath(const fs::path& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return {};
    char* found = toUnix(fs::absolute(path).c_str());
    if (!found) return {};
    std::string unix(found);
    HeapFree(GetProcessHeap(), 0, found);
    return unix;
}

// Starts a Linux program from this Wine process. Wine gives no handle to
// wait on, so the caller waits for what the program does.
bool startLinuxProgram(const std::string& program, const std::string& arguments) {
    std::wstring commandLine =
        L"\"" + ProgramProcess::windowsPath("Z:" + program) + L"\" " + Utf::toWide(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    if (info.hThread) CloseHandle(info.hThread);
    if (info.hProcess) CloseHandle(info.hProcess);
    return true;
}

template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

bool hasSize(const fs::path& path, std::uintmax_t size) {
    std::error_code error;
    return fs::file_size(path, error) == size && !error;
}

// Wine splits a Linux program's command line into its arguments as Windows
// does.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A file far larger than any machine's memory, sparse on the Linux side:
// made in an instant, it takes no disk. (The C runtime's resize stops at
// 2 GB.)
bool writeHugeFile(const fs::path& path) {
    writeFile(path, "{");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    size.QuadPart = std::int64_t{1} << 40;
    const bool made = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return made;
}

// The pixels of a PNG file inside a rectangle, row by row; empty when the
// file cannot be read.
std::vector<std::uint32_t> pixelsIn(const fs::path& path, const Rect& area) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::DllExports::GdipCreateBitmapFromFile(path.c_str(), &bitmap);
    if (!bitmap) return {};
    std::vector<std::uint32_t> pixels;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            Gdiplus::ARGB argb = 0;
            Gdiplus::DllExports::GdipBitmapGetPixel(bitmap, x, y, &argb);
            pixels.push_back(argb);
        }
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return pixels;
}

class DatasetOpeningWine : public RecordWindowWineFixture {
protected:
    DatasetOpeningWine() : RecordWindowWineFixture(L"zvr8-opening-\u8a18") {}
};

TEST_F(DatasetOpeningWine, ASecondWriterNeverGetsOneRecordShownAndAnotherVerified) {
    const fs::path path = folder / "street.rvq";
    const std::string genuine = titledFile(100'000, "Quiet street");
    const std::size_t title = genuine.find("Quiet street");
    writeFile(path, genuine);

    // Back and forth between the signed title and a forged one of the same
    // length, for as long as the opens run.
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        for (int k = 0; !stop; ++k) {
            // Opened for each change, as a program that saves now and then.
            HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE) {
                // An open holds the file: wait a little rather than spin against it.
                Sleep(1);
                continue;
            }
            OVERLAPPED place{};
            place.Offset = static_cast<DWORD>(title);
            DWORD written = 0;
            if (WriteFile(file, k % 2 ? "Quiet" : "Noisy", 5, &written, &place)) ++writes;
            CloseHandle(file);
            // Mostly closed, so that an open finds the file free of writers.
            Sleep(1);
        }
    });
    // Each open shows one of the two, or bytes caught halfway through a
    // change, and its verification is that of the bytes it shows.
    int opens = 0;
    for (int open = 0; open < 30; ++open) {
        // As the main window's open reads it.
        const DatasetOpening::Outcome outcome = DatasetOpening::open(Utf::fromPath(path), trusted);
        const auto* opened = std::get_if<DatasetOpening::Opened>(&outcome);
        EXPECT_NE(opened, nullptr) << "open " << open;
        if (!opened) continue;
        ++opens;
        const std::string& shown = opened->item.dataset.title;
        EXPECT_EQ(opened->source.file()->verification,
                  shown == "Quiet street" ? Verification::valid : Verification::failed)
            << "open " << open << " shows " << shown;
        // An open holds the file against the writer, which may find no gap
        // between two opens on a busy machine: it gets one before the next.
        waitUntil([&] { return writes.load() > open + 1; }, std::chrono::seconds(2));
    }
    stop = true;
    writer.join();
    EXPECT_GT(writes.load(), opens) << "the writer kept writing while the opens ran";
}

TEST_F(DatasetOpeningWine, AFileCutShortOnceReadOpensAsItWasRead) {
    const fs::path path = folder / "log.rvq";
    writeFile(path, DatasetFile::encode(liveLogDataset(100'000, 3, false), signer));
    ASSERT_GT(fs::file_size(path), 1u << 21);
    const auto text = WholeFile::read(path);
    ASSERT_TRUE(text);

    const std::string file = unixPath(path);
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(startLinuxProgram("/usr/bin/truncate", "-s 1048576 " + quoted(file)));
    ASSERT_TRUE(waitUntil([&] { return hasSize(path, 1u << 20); }));

    const DatasetOpening::Outcome outcome = DatasetOpening::open(Utf::fromPath(path), text, trusted);
    const auto* opened = std::get_if<DatasetOpening::Opened>(&outcome);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->source.file()->verification, Verification::valid);
    EXPECT_EQ(opened->item.dataset.records.size(), 100'000u);
}

// The languages shipped beside the program, not the run's empty folder,
// while it lives.
class ShippedLanguages {
public:
    ShippedLanguages() { Environment::setVariable(name, std::nullopt); }
    ~ShippedLanguages() { Environment::setVariable(name, saved_); }

private:
    static constexpr const char* name = "ZVR8_LANG_DIR";
    std::optional<std::string> saved_ = Environment::variable(name);
};

// The picture the program leaves of a file it was started with, in English.
bool shotOfOpening(const fs::path& file, const fs::path& picture) {
    return ProgramProcess::runToEnd(L"--lang en-US --com SIM --shot-open \"" + picture.wstring() + L"\" \"" +
                                        file.wstring() + L"\"",
                                    60000) == 0;
}

// What a picture of the main window shows on its message card, told apart by
// pictures the program left of files that gave the message for certain:
// one that is not there ("could not be read"), one that is not a dataset
// file, both under the file's name. The card is placed in the program's
// languages.
class MessageCards {
public:
    MessageCards(const fs::path& folder, const std::string& fileName) {
        card_ = MainView::overlayCardRect(1024, 720, DatasetOpening::readFailedMessage(fileName));
        const fs::path absent = folder / "absent" / Utf::toPath(fileName);
        const fs::path notDataset = folder / "not a dataset" / Utf::toPath(fileName);
        fs::create_directories(notDataset.parent_path());
        writeFile(notDataset, "{\"format\" : \"other\"}");
        for (const auto& [file, pixels] : {std::pair{absent, &readFailed_}, std::pair{notDataset, &notRVQ_}}) {
            const fs::path picture = folder / ("card of " + Utf::fromPath(file.parent_path().filename()) + ".png");
            if (card_ && shotOfOpening(file, picture)) *pixels = pixelsIn(picture, *card_);
        }
    }

    // The pictures to compare with were made and differ.
    bool ready() const { return card_ && !readFailed_.empty() && !notRVQ_.empty() && readFailed_ != notRVQ_; }
    bool showsReadFailed(const fs::path& picture) const { return pixelsIn(picture, *card_) == readFailed_; }
    bool showsNotRVQ(const fs::path& picture) const { return pixelsIn(picture, *card_) == notRVQ_; }

private:
    std::optional<Rect> card_;
    std::vector<std::uint32_t> readFailed_;
    std::vector<std::uint32_t> notRVQ_;
};

// A file too large to hold gives "could not be read" at once, opened from the
// open dialog in this process or named on the program's command line, where
// it ended in an allocation failure.
TEST_F(DatasetOpeningWine, AFileTooLargeToHoldCouldNotBeReadOnBothRoads) {
    bootProgramLanguages();
    const fs::path huge = folder / "huge.rvq";
    ASSERT_TRUE(writeHugeFile(huge));

    const auto main = std::make_shared<MainWindow>(AppPreferences{}, "SIM");
    const std::wstring typed = huge.wstring();
    {
        DialogDriver driver([typed](HWND dialog) {
            if (HWND edit = DialogDriver::firstEdit(dialog))
                SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
            DialogDriver::press(dialog, IDOK);
        });
        main->files().showOpenDialog();
        EXPECT_TRUE(driver.found());
    }
    fs::current_path(fs::temp_directory_path());
    const auto* card = main->controller().content().overlay.as<MainView::Overlay::Message>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->body, "huge.rvq could not be read.");
    EXPECT_TRUE(main->files().recordWindows->windows().empty());

    const ShippedLanguages languages;
    const MessageCards cards(folder, "huge.rvq");
    ASSERT_TRUE(cards.ready());
    const fs::path picture = folder / "shot of huge.png";
    ASSERT_TRUE(shotOfOpening(huge, picture));
    EXPECT_EQ(pngSize(picture), std::make_pair(1024u, 720u));
    EXPECT_TRUE(cards.showsReadFailed(picture));
}

// The program as a user starts it, with a Linux program that cuts its file
// of 10^6 samples to 1 MB the moment the program opens it, and 50 ms later,
// while the program reads or loads it. The program ends by itself with its
// picture: the record whole when it had read the file before the cut, else
// the main window with the message that the file could not be read, or,
// when the cut came before the program took the file's size, that the
// megabyte it found is not a dataset file.
TEST_F(DatasetOpeningWine, TheProgramSurvivesItsFileCutShortTheMomentItHoldsIt) {
    ASSERT_TRUE(fs::exists(Utf::toPath("Z:" ZVR_FILE_CUTTER)))
        << ZVR_FILE_CUTTER << ": build the native preset first";
    const ShippedLanguages languages;
    bootProgramLanguages();
    const MessageCards cards0(folder, "live 0.rvq"), cards50(folder, "live 50.rvq");
    ASSERT_TRUE(cards0.ready() && cards50.ready());
    const std::string log = DatasetFile::encode(liveLogDataset(1'000'000, 5, false),
                                                Ed25519Signer(installation.keyId, installation.seed));
    for (int delayMs : {0, 50}) {
        const fs::path path = folder / ("live " + std::to_string(delayMs) + ".rvq");
        const fs::path ready = folder / ("cutter ready " + std::to_string(delayMs));
        // Which of the two it shows depends on the moment of the cut, so
        // the picture stays out of the pictures kept for comparison.
        const fs::path picture = folder / ("shot " + std::to_string(delayMs) + ".png");
        writeFile(path, log);
        ASSERT_TRUE(startLinuxProgram(
            ZVR_FILE_CUTTER,
            quoted(unixPath(path)) + " 1048576 " + std::to_string(delayMs) + " " + quoted(unixPath(ready))));
        ASSERT_TRUE(waitUntil([&] { return fs::exists(ready); }));

        EXPECT_EQ(ProgramProcess::runToEnd(L"--lang en-US --com SIM --shot-open \"" + picture.wstring() +
                                               L"\" \"" + path.wstring() + L"\"",
                                           60000),
                  0u)
            << "cut after " << delayMs << " ms";
        EXPECT_TRUE(hasSize(path, 1u << 20)) << "cut after " << delayMs << " ms";
        const auto size = pngSize(picture);
        const MessageCards& cards = delayMs == 0 ? cards0 : cards50;
        if (size == std::make_pair(1024u, 720u))
            EXPECT_TRUE(cards.showsReadFailed(picture) || cards.showsNotRVQ(picture))
                << "cut after " << delayMs << " ms: another message";
        else
            EXPECT_EQ(size, std::make_pair(1120u, 740u)) << "cut after " << delayMs << " ms";
    }
}

}}  // namespace ZVR_UNIT_ID
