/*
 * Checks how dataset files are opened, first on their own and then through the main window.
 * `DatasetOpening::open` turns a path and optional bytes into either an `Opened` result, which
 * carries a file source with its signature verification, or a `Message` card whose body names the
 * file. `MainWindowFiles` gives each opened file its own record window in the `recordWindows`
 * list, and it also drives the open dialog, closing, quitting, the language switch and the
 * start-up screenshot. Every file is built from one titled dataset, signed by a trusted or a
 * stranger Ed25519 signer, and some are then altered. Fake hosts record dialogs, repaints,
 * captures, saved preferences and delayed steps so the tests can check them afterwards.
 */
#include "app/main/MainWindowFiles.h"

#include "app/main/DatasetOpening.h"
#include "app/main/MainWindowController.h"
#include "app/tests/FakeFilesHost.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowTestHost.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/SignedJSON.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;
using Verification = SignedJSON::Verification;
using Reason = DatasetFile::FileError::Reason;

// Texts that show which message was chosen and where each argument went.
void bootTwoLanguages() {
    // Each English text is a short tag plus its placeholders, so a body such as "other run 1.rvq
    // by ZVR-9" shows both which message was chosen and the order of its arguments.
    const std::map<std::string, std::string> english{
        {"message.open.title", "Cannot open"},
        {"message.open.readFailed", "unreadable {0}"},
        {"message.open.notRVQ", "notRVQ {0}"},
        {"message.open.otherProduct", "other {0} by {1}"},
        {"message.open.otherProductUnknown", "other {0}"},
        {"message.open.newerVersion", "newer {0} needs {1}"},
        {"message.open.malformed", "malformed {0}"},
        {"file.filter.rvq", "Datasets"},
        {"record.title.download", "{0} download of {1}"},
    };
    // The German bundle holds only the download title, so that is the one text that visibly
    // changes after a switch.
    const std::map<std::string, std::string> german{
        {"record.title.download", "{0} Auslesung von {1}"},
    };
    L10n::shared().boot("en-US", LanguageCatalog({LanguageBundle{"en-US", "English", "Segoe UI", 1, english},
                                                  LanguageBundle{"de-DE", "Deutsch", "Segoe UI", 2, german}},
                                                 "lang"));
}

// The two signers differ in key name and seed. The verifier trusts only "site-key" with the
// trusted signer's public key, so a file signed by the stranger verifies as failed.
const Ed25519Signer trustedSigner("site-key", std::string(32, '\x05'));
const Ed25519Signer strangerSigner("stranger", std::string(32, '\x09'));
const Ed25519Verifier trusted{{{"site-key", trustedSigner.publicKey()}}};

// Uses 20 memory points, which the opened-item checks count back through `chartPoints`. The title
// gives the tamper case text to change.
SoundDataset titledDataset() {
    SoundDataset dataset = memoryDataset(20);
    dataset.title = "Quiet street";
    return dataset;
}

std::string signedBytes(const RVQSigner& signer = trustedSigner) {
    return DatasetFile::encode(titledDataset(), signer);
}

// The same file with its signature member cut off.
std::string unsignedBytes() {
    // `signatureCut` gives the offset where the signature member begins. The text before that
    // offset, closed with a brace, is the same JSON without a signature, which opens as `missing`.
    const std::string bytes = signedBytes();
    return bytes.substr(0, *SignedJSON::signatureCut(bytes)) + "\n}\n";
}

// Only the first occurrence is replaced.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

// Returns "(opened)" instead of a message body, so a failed comparison shows that the file opened
// when a card was expected.
std::string bodyOf(const DatasetOpening::Outcome& outcome) {
    const auto* message = std::get_if<MainView::Overlay::Message>(&outcome);
    return message ? message->body : "(opened)";
}

class DatasetOpeningTest : public testing::Test {
protected:
    void SetUp() override { bootTwoLanguages(); }
};

// Without bytes the file reads as unreadable. Every body names only the last part of the backslash
// path, here "run 1.rvq".
TEST_F(DatasetOpeningTest, EachFailureGetsItsMessageWithTheFileName) {
    const std::string path = "C:\\data\\run 1.rvq";
    EXPECT_EQ(bodyOf(DatasetOpening::open(path, std::nullopt, trusted)), "unreadable run 1.rvq");

    // Empty or binary bytes give notRVQ, and the right format with product ZVR-9 gives the
    // other-product text with that product. Without a product the unknown-product text is used,
    // version 2 gives "newer" with the required version, and a renamed "values" key gives
    // malformed.
    const std::pair<std::string, std::string> files[] = {
        {"", "notRVQ run 1.rvq"},
        {"\x01\x02garbage", "notRVQ run 1.rvq"},
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-9\"}", "other run 1.rvq by ZVR-9"},
        {"{\"format\" : \"NOVARK-RVQ\"}", "other run 1.rvq"},
        {"{\"format\" : \"NOVARK-RVQ\", \"product\" : \"ZVR-8\", \"version\" : 2}",
         "newer run 1.rvq needs 2"},
        {replaced(signedBytes(), "\"values\"", "\"valuez\""), "malformed run 1.rvq"},
    };
    for (const auto& [bytes, body] : files)
        EXPECT_EQ(bodyOf(DatasetOpening::open(path, bytes, trusted)), body);

    // Reasons that no file above produces, straight from the error.
    for (Reason reason : {Reason::empty, Reason::malformed, Reason::unsigned_})
        EXPECT_EQ(DatasetOpening::loadFailedMessage({reason, "x"}, "f.rvq").body, "malformed f.rvq");
    // The card's title stays "Cannot open" even when the error detail is empty.
    const auto card = DatasetOpening::loadFailedMessage({Reason::notRVQ, ""}, "f.rvq");
    EXPECT_EQ(card.title, "Cannot open");
}

// Each signature state still opens: valid, stranger-signed (failed), a changed title (failed), no
// signature (missing), and a '*' at the start of the signature value (badEncoding). Each opened
// item takes the last part of a forward-slash path as its file name, keeps the full path as its
// saved path, has no group index and is not dirty.
TEST_F(DatasetOpeningTest, EverySignatureStateOpensWithItsVerification) {
    const std::string sig = "\"sig\" : \"";
    const std::string signedFile = signedBytes();
    const std::pair<std::string, Verification> files[] = {
        {signedFile, Verification::valid},
        {signedBytes(strangerSigner), Verification::failed},
        {replaced(signedFile, "Quiet street", "Noisy street"), Verification::failed},
        {unsignedBytes(), Verification::missing},
        {replaced(signedFile, sig, sig + "*"), Verification::badEncoding},
    };
    for (const auto& [bytes, verification] : files) {
        const auto outcome = DatasetOpening::open("D:/x/rec.rvq", bytes, trusted);
        const auto* opened = std::get_if<DatasetOpening::Opened>(&outcome);
        // The message body is reported if the file did not open, so a failure shows why.
        ASSERT_NE(opened, nullptr) << bodyOf(outcome);
        EXPECT_EQ(opened->source, RecordView::Source::file("D:/x/rec.rvq", verification));
        EXPECT_EQ(opened->item.fileName, "rec.rvq");
        EXPECT_EQ(opened->item.savedPath, "D:/x/rec.rvq");
        EXPECT_FALSE(opened->item.groupIndex);
        EXPECT_FALSE(opened->item.marksDirty);
        EXPECT_EQ(opened->item.chartPoints().count(), 20u);
    }
}

// ---- The main window's side -------------------------------------------------

class FakeMainHost : public MainWindowController::Host {
public:
    // `open` mirrors whether the main window exists. `openWindow` always succeeds and sets it, and
    // `destroyWindow` clears it, so tests read it to see the app quit.
    bool open = false;

    bool openWindow(const std::string&, int, int) override { return open = true; }
    bool hasWindow() const override { return open; }
    WindowBox box() override { return {}; }
    void destroyWindow() override { open = false; }
};

// The fake host holds a trusted-signed file, a stranger-signed file and one that is not a dataset.
// "missing.rvq" is left out so that reading it fails.
class MainWindowFilesTest : public testing::Test {
protected:
    void SetUp() override {
        bootTwoLanguages();
        host.trusted = trusted;
        host.files["C:\\data\\good.rvq"] = signedBytes();
        host.files["C:\\data\\stranger.rvq"] = signedBytes(strangerSigner);
        host.files["C:\\data\\garbage.rvq"] = "garbage";
    }

    // Returns the live list held by the record-window registry, so its contents change as windows
    // open and close.
    const std::vector<std::shared_ptr<RecordWindowController>>& windows() {
        return files.recordWindows->windows();
    }

    FakeMainHost mainHost;
    FakeFilesHost host;
    // The controller is declared after both hosts so they already exist when it is built. `files`
    // refers into the controller, so it must follow it.
    MainWindowController main{mainHost, host, host, host, AppPreferences{}, std::nullopt};
    MainWindowFiles& files = main.files();
};

// Opening the same file twice gives two separate windows. Each is titled with the file name and
// the app name, sized 1120 by 740, shows its statistics before the first paint, and carries a
// valid file source. The main window repaints once per open.
TEST_F(MainWindowFilesTest, AnOpenedFileGetsItsOwnRegisteredTitledWindow) {
    files.openFile("C:\\data\\good.rvq");
    files.openFile("C:\\data\\good.rvq");
    ASSERT_EQ(windows().size(), 2u) << "the same file twice opens two windows";
    EXPECT_NE(windows()[0], windows()[1]);
    auto& window = *windows()[0];
    auto& windowHost = FakeRecordWindow::hostOf(window);
    EXPECT_TRUE(windowHost.open);
    EXPECT_EQ(windowHost.title, "good.rvq \u2014 NOVARK ZVR-8");
    EXPECT_EQ(windowHost.size, (std::pair<double, double>{1120, 740}));
    EXPECT_TRUE(window.shownStats()) << "statistics before the first paint";
    EXPECT_EQ(window.state().content.source,
              RecordView::Source::file("C:\\data\\good.rvq", Verification::valid));
    EXPECT_EQ(host.mainRepaints, 2);
    EXPECT_TRUE(main.content().overlay.isNone());

    files.openFile("C:\\data\\stranger.rvq");
    ASSERT_EQ(windows().size(), 3u);
    EXPECT_EQ(windows()[2]->state().content.source.file()->verification, Verification::failed);
}

// Neither file opens a window. The last failure's card replaces the first, so the card names the
// missing file, and each attempt repaints the main window once.
TEST_F(MainWindowFilesTest, AFileThatDoesNotOpenLeavesOnlyTheCard) {
    files.openFile("C:\\data\\garbage.rvq");
    files.openFile("C:\\data\\missing.rvq");
    EXPECT_TRUE(windows().empty());
    const auto* card = main.content().overlay.as<MainView::Overlay::Message>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Cannot open");
    EXPECT_EQ(card->body, "unreadable missing.rvq");
    EXPECT_EQ(host.mainRepaints, 2);
}

// The dialog closes the file menu and the interval menu before it opens, and offers one "Datasets"
// filter for "*.rvq". With no answer set, nothing opens.
TEST_F(MainWindowFilesTest, TheOpenDialogClosesMenusAndOpensWhatWasChosen) {
    MainWindowProbe(main).content().menuOpen = "menu:file";
    MainWindowProbe(main).content().intervalMenuOpen = true;
    files.showOpenDialog();
    EXPECT_FALSE(main.anyMenuOpen());
    ASSERT_EQ(host.dialogFilters.size(), 1u);
    EXPECT_EQ(host.dialogFilters[0].name, "Datasets");
    EXPECT_EQ(host.dialogFilters[0].pattern, "*.rvq");
    EXPECT_EQ(host.dialogExtension, "rvq");
    EXPECT_TRUE(windows().empty()) << "cancelled";

    host.dialogAnswer = "C:\\data\\good.rvq";
    main.files().showOpenDialog();
    ASSERT_EQ(windows().size(), 1u);

    // A record window's open button and Ctrl+O reach the same dialog.
    auto& window = *windows()[0];
    // Ctrl+O is posted rather than run at once, so `runPosted` is needed before the dialog count
    // reaches 3: two dialogs come from the main window and one from the record window.
    window.keyDown('O');  // without Ctrl: nothing
    FakeRecordWindow::hostOf(window).ctrl = true;
    window.keyDown('O');
    FakeRecordWindow::hostOf(window).runPosted();
    EXPECT_EQ(host.dialogs, 3);
    EXPECT_EQ(windows().size(), 2u);
}

// Closing the middle window removes only that window, keeps the order of the others and destroys
// it exactly once.
TEST_F(MainWindowFilesTest, ClosingOneWindowRemovesOnlyItAndKeepsTheOrder) {
    for (int i = 0; i < 3; ++i) files.openFile("C:\\data\\good.rvq");
    const auto first = windows()[0];
    const auto second = windows()[1];
    const auto third = windows()[2];
    second->closeRequested();
    EXPECT_EQ(windows(), (std::vector{first, third}));
    EXPECT_EQ(FakeRecordWindow::hostOf(*second).destroyed, 1);

    // The list may hold the last reference: the window closes from inside itself.
    files.openFile("C:\\data\\good.rvq");
    // A raw pointer is used so the test holds no reference of its own: the list's reference may be
    // the last one while the window closes itself.
    RecordWindowController* only = windows().back().get();
    only->closeRequested();
    EXPECT_EQ(windows(), (std::vector{first, third}));

    // A window that outlives its owner closes without calling into it.
    std::shared_ptr<RecordWindowController> kept;
    {
        // This owner and its host go out of scope at the closing brace, so the window kept outside
        // must close and ask for help without calling back into them.
        FakeFilesHost otherHost;
        otherHost.files["a.rvq"] = signedBytes();
        otherHost.trusted = trusted;
        MainWindowFiles other{otherHost, otherHost, main};
        other.openFile("a.rvq");
        kept = other.recordWindows->windows()[0];
    }
    kept->closeRequested();
    kept->requestHelp(HelpTopic::records);
    EXPECT_EQ(FakeRecordWindow::hostOf(*kept).destroyed, 1);
}

// A window whose host cannot open it never enters the list. Its unsaved live log therefore does
// not count as guarded work.
TEST_F(MainWindowFilesTest, AWindowTheSystemCouldNotMakeIsNotListed) {
    auto live = FakeRecordWindow::make({segmentItem(5, std::nullopt)},
                                       RecordView::Source::live(MeterModel::zvr821, start));
    FakeRecordWindow::hostOf(*live).canOpen = false;
    files.recordWindows->add(live);
    EXPECT_TRUE(windows().empty());
    EXPECT_FALSE(main.hasGuardedWork()) << "its unsaved log cannot hold the main window back";
}

// One window marked dirty makes `hasGuardedWork` true, yet quitting still destroys every window
// without asking and empties the list.
TEST_F(MainWindowFilesTest, QuittingDestroysEveryRecordWindowWithoutCallbacks) {
    files.openFile("C:\\data\\good.rvq");
    files.openFile("C:\\data\\good.rvq");
    const auto first = windows()[0];
    RecordWindowProbe(*windows()[1]).state().content.items[0].marksDirty = true;
    EXPECT_TRUE(main.hasGuardedWork());
    main.quit();
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(FakeRecordWindow::hostOf(*first).destroyed, 1);
    EXPECT_FALSE(first->isOpen());
}

// The download window's title is built from the model and the group count, here 2 groups. The file
// window's title does not use any translated text, so the switch does not change it.
TEST_F(MainWindowFilesTest, LanguageSwitchRetitlesEveryWindowAndIsSaved) {
    files.openFile("C:\\data\\good.rvq");
    auto download = files.recordWindows->add(FakeRecordWindow::make(
        {groupItem(5, 1), groupItem(6, 2)}, RecordView::Source::memory(MeterModel::zvr821, start)));
    std::vector<std::string> previews;
    download->usePrinting(std::make_unique<LoggingPrinting>(previews));
    EXPECT_EQ(FakeRecordWindow::hostOf(*download).title, "ZVR-821 download of 2 \u2014 NOVARK ZVR-8");

    const int repaints = FakeRecordWindow::hostOf(*download).repaints;
    // The mixed-case code is normalised to "de-DE". It is then saved once, stored in the
    // preferences and applied to the main title.
    files.setLanguage("DE-de");
    EXPECT_EQ(L10n::shared().currentCode(), "de-DE");
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved[0].languageCode, "de-DE");
    EXPECT_EQ(main.prefs().languageCode, "de-DE");
    EXPECT_EQ(host.mainTitle, "NOVARK ZVR-8");
    EXPECT_EQ(FakeRecordWindow::hostOf(*download).title, "ZVR-821 Auslesung von 2 \u2014 NOVARK ZVR-8");
    EXPECT_EQ(FakeRecordWindow::hostOf(*windows()[0]).title, "good.rvq \u2014 NOVARK ZVR-8");
    // The switch repaints each window once and refreshes the print preview once.
    EXPECT_EQ(FakeRecordWindow::hostOf(*download).repaints, repaints + 1);
    EXPECT_EQ(FakeRecordWindow::hostOf(*windows()[0]).repaints, 1);
    EXPECT_EQ(previews, std::vector<std::string>{"refreshPreview"});
    // What the window paints next is in the new language too.
    RecordedCalls canvas;
    download->paint(canvas, 1120, 740);
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ZVR-821 Auslesung von 2"), texts.end());

    // The current language again, or one without a file: nothing saved, titles set again.
    host.mainTitle.clear();
    main.files().setLanguage("de-DE");
    files.setLanguage("fr-FR");
    EXPECT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.mainTitle, "NOVARK ZVR-8");
    EXPECT_EQ(previews.size(), 3u);
}

TEST_F(MainWindowFilesTest, StartOpensTheNamedFileAndTheShotPicturesItsWindow) {
    // The named file opens during `start`. The screenshot is a step delayed by 0.5 s, which the
    // test finds and runs by hand.
    main.prepareStart(std::nullopt, "C:\\data\\good.rvq");
    main.shots().useOptions({.shotOpenPath = "out.png"});
    ASSERT_TRUE(main.start());
    ASSERT_EQ(windows().size(), 1u);
    const auto shot = std::find_if(host.delayed.begin(), host.delayed.end(),
                                   [](const auto& step) { return step.first == 0.5; });
    ASSERT_NE(shot, host.delayed.end());
    shot->second();
    // The fake records each capture as the captured window's title followed by the path. After the
    // picture the app quits and the record window is gone.
    EXPECT_EQ(host.captures, std::vector<std::string>{"good.rvq \u2014 NOVARK ZVR-8 out.png"});
    EXPECT_FALSE(mainHost.open) << "quit after the picture";
    EXPECT_TRUE(windows().empty());
}

// If the named file fails, only the card is shown, and `saveOpenShot` pictures the main window,
// recorded as "main" plus the path.
TEST_F(MainWindowFilesTest, AShotOfAFileThatFailedPicturesTheMainWindow) {
    main.prepareStart(std::nullopt, "C:\\data\\garbage.rvq");
    main.shots().useOptions({.shotOpenPath = "out.png"});
    ASSERT_TRUE(main.start());
    EXPECT_TRUE(windows().empty());
    EXPECT_NE(main.content().overlay.as<MainView::Overlay::Message>(), nullptr);
    main.shots().saveOpenShot("out.png");
    EXPECT_EQ(host.captures, std::vector<std::string>{"main out.png"});
    EXPECT_FALSE(mainHost.open);
}

TEST_F(MainWindowFilesTest, AnOpenedFilePictureThatWasNotWrittenFailsTheRun) {
    // For a file that opens and one that fails, each with its picture written or not, one capture
    // is made and the run quits every time. Only an unwritten picture marks the run failed.
    for (const char* opened : {"C:\\data\\good.rvq", "C:\\data\\garbage.rvq"}) {
        for (const bool written : {true, false}) {
            SCOPED_TRACE(std::string(opened) + (written ? " written" : " not written"));
            FakeMainHost runHost;
            FakeFilesHost runFiles;
            runFiles.files = host.files;
            runFiles.trusted = trusted;
            runFiles.picturesWritten = written;
            MainWindowController run{runHost, runFiles, runFiles, runFiles, AppPreferences{}, std::nullopt};
            const ScreenshotRuns& shots = run.shots();
            run.prepareStart(std::nullopt, opened);
            run.shots().useOptions({.shotOpenPath = "unwritable/out.png"});
            ASSERT_TRUE(run.start());
            const auto shot = std::find_if(runFiles.delayed.begin(), runFiles.delayed.end(),
                                           [](const auto& step) { return step.first == 0.5; });
            ASSERT_NE(shot, runFiles.delayed.end());
            shot->second();
            EXPECT_EQ(runFiles.captures.size(), 1u);
            EXPECT_FALSE(runHost.open) << "the run still quits";
            EXPECT_EQ(shots.failed(), !written);
        }
    }
}

}}  // namespace ZVR_UNIT_ID
