/*
 * Tests RecordSaving's save and CSV export against a fake Access whose dialog answer, key state
 * and disk room each test sets. SetUp boots a small English catalog and builds two memory items,
 * selects the second, gives it a text mark and a box mark, and marks both items dirty. Each test
 * calls save or exportCSV and checks the Outcome, the bytes on disk, and what the call left in the
 * content: note, overlay message, savedPath and marksDirty. The fake keeps every dialog request,
 * so tests can check the proposed name and the filter, and failures are checked for keeping the
 * old file and leaving no temporary beside it.
 */
#include "app/record/RecordSaving.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"
#include "app/record/WriteFailureText.h"
#include "common/AtomicFile.h"
#include "app/tests/RecordViewSamples.h"
#include "core/files/CSVExporter.h"
#include "core/files/DatasetFile.h"
#include "core/files/Ed25519Signer.h"
#include "core/files/KeySettings.h"
#include "core/tests/ScratchFolder.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using RecordSaving::Outcome;

namespace {

// The dialog answers with a set path (none: cancelled) and remembers what it
// was asked; the key is a test key, or missing, or one that cannot sign.
class FakeAccess : public RecordSaving::Access {
public:
    // One chooseSavePath call as it arrived: the suggested name, the filter's name and pattern,
    // and the default extension.
    struct Asked {
        std::string name;
        std::string filterName, pattern, extension;
    };
    // good signs with the generated seed; missing makes signer() throw KeySettings::Error;
    // cannotSign hands Ed25519Signer the seed "short", which the failure test expects the save to
    // end on.
    enum class Key { good, missing, cannotSign };

    // Returned as it stands on every call; nullopt plays a cancelled dialog.
    std::optional<std::string> answer;
    Key key = Key::good;
    std::vector<Asked> asked;
    // Generated once per fixture under the id "test-key"; verifier() trusts its trustedKeys, so
    // files signed with the good seed load as valid.
    KeySettings keys = KeySettings::generated("test-key");

    // The request is stored before the answer goes back, so a test sees what was asked even when
    // the answer is a cancel.
    std::optional<std::string> chooseSavePath(const std::string& suggestedName, const FileFilter& filter,
                                              const std::string& defaultExtension) override {
        asked.push_back({suggestedName, filter.name, filter.pattern, defaultExtension});
        return answer;
    }
    std::unique_ptr<RVQSigner> signer() override {
        if (key == Key::missing) throw KeySettings::Error{"no key file"};
        return std::make_unique<Ed25519Signer>(keys.keyId,
                                               key == Key::good ? keys.seed : std::string("short"));
    }
    // Built from the current trustedKeys, so a copy of this fake with other trusted keys judges
    // the same file differently.
    Ed25519Verifier verifier() override { return Ed25519Verifier{keys.trustedKeys}; }

    // With room set, the disk fills once that many bytes are on it: the
    // write that would pass it fails as a full disk's does, after the
    // blocks before it went to the temporary file.
    std::optional<std::uint64_t> diskRoom;
    // Added to through FillingDisk's reference, so it outlives each write; tests set it to 0
    // before a run they count.
    std::size_t blocksWritten = 0;
    // Without diskRoom the write is Access's own. With it, the blocks go through an
    // AtomicFile::Writer behind FillingDisk, and commit is reached only when writeTo returns; a
    // thrown diskFull skips it, and the tests expect the old file kept and no temporary left.
    void write(const std::string& path, RecordSaving::FileBytes& bytes) override {
        if (!diskRoom) return Access::write(path, bytes);
        AtomicFile::Writer file(Utf::toPath(path));
        FillingDisk disk(file, *diskRoom, blocksWritten);
        bytes.writeTo(disk);
        file.commit();
    }

private:
    // A sink that passes each block to the Writer until the running total would pass the room.
    class FillingDisk final : public ByteSink {
    public:
        FillingDisk(AtomicFile::Writer& file, std::uint64_t room, std::size_t& blocks)
            : file_(file), room_(room), blocks_(blocks) {}
        void write(std::string_view bytes) override {
            // Checked before the write, so the failing block never reaches the file: with room
            // 2,621,440, 2,000,000 bytes written and a 1,000,000-byte block, 3,000,000 exceeds the
            // room and the throw comes first.
            if (file_.writtenSize() + bytes.size() > room_) throw diskFull();
            file_.write(bytes);
            ++blocks_;
        }
        // Both reads go to the Writer, so whoever reads this sink sees exactly what the temporary
        // file holds.
        std::uint64_t writtenSize() const override { return file_.writtenSize(); }
        std::optional<std::size_t> readWritten(std::uint64_t offset, char* into, std::size_t wanted) override {
            return file_.readWritten(offset, into, wanted);
        }

    private:
        AtomicFile::Writer& file_;
        std::uint64_t room_;
        // Refers to FakeAccess::blocksWritten; only blocks that were written count.
        std::size_t& blocks_;
    };

public:
    // The error a full disk gives on each platform, so a test can build the expected reason with
    // writeFailureText.
    static AtomicFile::WriteError diskFull() {
#ifdef _WIN32
        return AtomicFile::WriteError{"WriteFile", 112};  // ERROR_DISK_FULL
#else
        return AtomicFile::WriteError{"write", ENOSPC};
#endif
    }
};

// Each test starts from the content and fake built here; tests that loop over cases call SetUp
// again to start each case afresh.
class RecordSavingTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // Only the keys these tests read; the failure body "{0} | {1}" gives "path | reason",
        // which the tests split at " | ".
        LanguageBundle english{"en-US",
                               "English",
                               "Segoe UI",
                               1,
                               {
                                   {"record.saved", "Saved to {0}"},
                                   {"record.exported", "Exported to {0}"},
                                   {"message.saveFailed.title", "Could not save"},
                                   {"message.saveFailed.body", "{0} | {1}"},
                                   {"file.filter.rvq", "Records"},
                                   {"file.filter.csv", "Tables"},
                                   {"csv.time", "When"},
                                   {"csv.level", "Level"},
                                   {"csv.flag", "Flag"},
                               }};
        L10n::shared().boot("en-US", LanguageCatalog({english}, "lang"));
        // Two items, the second with 8 records; selecting index 1 makes that second item the one
        // saved and exported.
        content = RecordViewSamples::memoryContent({5, 8});
        content.selected = 1;
        // One mark of each kind, so a round trip compares a text mark and a box mark.
        content.items[1].dataset.annotations = {
            ChartAnnotation(ChartAnnotation::Kind::text, 2, 55, 2, 55, 0xC81E1E, 14,
                            std::string("Peak \xE2\x86\x91")),
            ChartAnnotation(ChartAnnotation::Kind::box, 1, 50, 3, 60, 0x0000FF, 2)};
        // Both dirty, so a test can tell that a save clears only the selected item's flag.
        content.items[0].marksDirty = true;
        content.items[1].marksDirty = true;
    }

    // The dataset's own name, which the dialog proposes before any save.
    std::string suggested() const { return content.items[1].dataset.suggestedFileName(); }

    RecordView::Content content;
    FakeAccess access;
};

TEST_F(RecordSavingTest, ASavedRecordLoadsWithItsMarksAndVerifies) {
    access.answer = path("b.rvq");
    // save-as false with no savedPath still asks the dialog, as the asked check below shows.
    EXPECT_EQ(RecordSaving::save(content, false, access), Outcome::written);

    // Loaded with the same trusted keys the fake signs for, so valid means the signature matches
    // the written bytes.
    const DatasetFile::Loaded loaded = DatasetFile::load(readWholeFile(Utf::toPath(*access.answer)),
                                                         Ed25519Verifier{access.keys.trustedKeys});
    EXPECT_EQ(loaded.verification, SignedJSON::Verification::valid);
    EXPECT_EQ(loaded.dataset.annotations, content.items[1].dataset.annotations);
    EXPECT_EQ(loaded.dataset.records.size(), 8u);

    EXPECT_EQ(content.items[1].savedPath, *access.answer);
    EXPECT_FALSE(content.items[1].marksDirty);
    EXPECT_TRUE(content.items[0].marksDirty) << "only the selected item was saved";
    EXPECT_EQ(content.note, "Saved to " + *access.answer);
    EXPECT_TRUE(content.overlay.isNone());
    ASSERT_EQ(access.asked.size(), 1u);
    EXPECT_EQ(access.asked[0].filterName, "Records");
    EXPECT_EQ(access.asked[0].pattern, "*.rvq");
    EXPECT_EQ(access.asked[0].extension, "rvq");
}

// Once saved to b.rvq, save and export propose the saved file's name with their own extension,
// while save-as keeps proposing the suggested name.
TEST_F(RecordSavingTest, TheDialogProposesTheSavedNameOrTheSuggestedOne) {
    struct Case {
        bool saveAs;
        bool csv;
        std::string before, after;  // proposed before and after saving to .../b.rvq
    };
    const std::vector<Case> cases = {
        {false, false, suggested() + ".rvq", "b.rvq"},
        {true, false, suggested() + ".rvq", suggested() + ".rvq"},
        {false, true, suggested() + ".csv", "b.csv"},
    };
    for (const Case& c : cases) {
        // Resets content and the fake, so each row starts with no savedPath and an empty asked
        // list.
        SetUp();
        const auto propose = [&] {
            access.asked.clear();
            if (c.csv)
                RecordSaving::exportCSV(content, access);
            else
                RecordSaving::save(content, c.saveAs, access);
            // asked was cleared just before, so index 0 is this proposal's own request.
            return access.asked.at(0).name;
        };
        EXPECT_EQ(propose(), c.before);
        // A save-as to b.rvq gives the item the savedPath the second proposal is made from; the
        // answer is reset after it so the proposal itself cancels.
        access.answer = path("b.rvq");
        RecordSaving::save(content, true, access);
        access.answer.reset();
        EXPECT_EQ(propose(), c.after);
    }
}

// answer stays unset, so both commands meet a cancelled dialog.
TEST_F(RecordSavingTest, ACancelledDialogChangesNothing) {
    content.note = "earlier";
    const RecordView::Content before = content;
    EXPECT_EQ(RecordSaving::save(content, true, access), Outcome::nothing);
    EXPECT_EQ(RecordSaving::exportCSV(content, access), Outcome::nothing);
    EXPECT_EQ(content.note, "earlier");
    EXPECT_TRUE(content.items[1].marksDirty);
    EXPECT_FALSE(content.items[1].savedPath);
    EXPECT_TRUE(content.overlay.isNone());
}

TEST_F(RecordSavingTest, WithoutASelectedItemNothingIsAsked) {
    // Index 7 lies past the two items, so there is no selected item and neither command opens the
    // dialog.
    content.selected = 7;
    access.answer = path("x.rvq");
    EXPECT_EQ(RecordSaving::save(content, false, access), Outcome::nothing);
    EXPECT_EQ(RecordSaving::exportCSV(content, access), Outcome::nothing);
    EXPECT_TRUE(access.asked.empty());
}

TEST_F(RecordSavingTest, AFailedSaveKeepsTheOldFileAndTheUnsavedState) {
    struct Case {
        const char* name;
        FakeAccess::Key key;
        std::string target;
        // An empty start only checks that some reason follows the path.
        std::string reasonStart;
    };
    const std::vector<Case> cases = {
        {"no key", FakeAccess::Key::missing, "old.rvq", "signing keys: no key file"},
        {"a key that cannot sign", FakeAccess::Key::cannotSign, "old.rvq", ""},
        {"a folder that is not there", FakeAccess::Key::good, "missing/b.rvq", ""},
    };
    for (const Case& c : cases) {
        SetUp();
        // The old file sits in the folder before the save, and the item's savedPath points
        // elsewhere, so both can be checked unchanged afterwards.
        write("old.rvq", "the old file");
        content.items[1].savedPath = path("elsewhere.rvq");
        access.key = c.key;
        access.answer = path(c.target);
        EXPECT_EQ(RecordSaving::save(content, true, access), Outcome::failed) << c.name;

        const auto* message = content.overlay.messageCase();
        ASSERT_TRUE(message) << c.name;
        EXPECT_EQ(message->title, "Could not save");
        // The body must start with "path | " and carry a reason after it.
        const std::string prefix = *access.answer + " | ";
        EXPECT_EQ(message->body.substr(0, prefix.size()), prefix) << c.name;
        EXPECT_GT(message->body.size(), prefix.size()) << c.name << ": the reason is given";
        EXPECT_EQ(message->body.substr(prefix.size(), c.reasonStart.size()), c.reasonStart) << c.name;
        EXPECT_EQ(readWholeFile(root_ / "old.rvq"), "the old file") << c.name;
        // Only old.rvq is left: no temporary from the failed write.
        EXPECT_EQ(countEntries(root_), 1u) << c.name << ": no temporary is left";
        EXPECT_TRUE(content.items[1].marksDirty) << c.name;
        EXPECT_EQ(content.items[1].savedPath, path("elsewhere.rvq")) << c.name;
        EXPECT_EQ(content.note, "") << c.name;
    }
}

// A record long enough for its file and its table to go to the disk in
// several blocks, on a disk that fills after the first ones: the message
// says the disk is full, the older file keeps its bytes and the folder
// holds nothing else, and the record stays unsaved.
TEST_F(RecordSavingTest, AWriteThatFailsAfterSomeBlocksKeepsTheOldFileAndTheFolder) {
    // 400,000 records, so both the signed file and the table go to the disk in several blocks.
    content = RecordViewSamples::memoryContent({400'000});
    content.items[0].marksDirty = true;
    for (const bool csv : {false, true}) {
        const std::string name = csv ? "old.csv" : "old.rvq";
        write(name, "the old file");
        access.answer = path(name);
        // 5 << 19 is 2,621,440 bytes of room.
        access.diskRoom = std::uint64_t{5} << 19;
        access.blocksWritten = 0;
        EXPECT_EQ(csv ? RecordSaving::exportCSV(content, access) : RecordSaving::save(content, true, access),
                  Outcome::failed)
            << name;
        EXPECT_GE(access.blocksWritten, 2u) << name << ": blocks went to the disk before it filled";
        ASSERT_TRUE(content.overlay.messageCase()) << name;
        EXPECT_EQ(content.overlay.messageCase()->body,
                  *access.answer + " | " + writeFailureText(FakeAccess::diskFull()))
            << name;
        EXPECT_EQ(readWholeFile(root_ / name), "the old file") << name;
        // In the CSV round old.rvq from the first round is still there, hence 2.
        EXPECT_EQ(countEntries(root_), csv ? 2u : 1u) << name << ": no temporary is left";
        EXPECT_TRUE(content.items[0].marksDirty) << name;
        EXPECT_FALSE(content.items[0].savedPath) << name;
        // Cleared so the next round's message check sees only that round's message.
        content.overlay = RecordView::Overlay::none();
    }

    // With room enough, the same writes go through.
    access.diskRoom = std::uint64_t{1} << 30;
    // With 1 << 30, that is 1,073,741,824 bytes of room, the save goes through the same
    // FillingDisk path.
    access.answer = path("old.rvq");
    EXPECT_EQ(RecordSaving::save(content, true, access), Outcome::written);
    // The file must hold exactly what DatasetFile::encode gives for this dataset and signer.
    EXPECT_EQ(readWholeFile(root_ / "old.rvq"), DatasetFile::encode(content.items[0].dataset, *access.signer()));
    // old.rvq and old.csv, and nothing left over from the failed rounds.
    EXPECT_EQ(countEntries(root_), 2u);
}

// The largest finite double saves and loads back unchanged; infinity fails with the JSON writer's
// reason in the message.
TEST_F(RecordSavingTest, AnyRecordThatOpenedSavesAndAWriterFailureSaysWhy) {
    // The largest value a file can hold would overflow when rounded to a tenth.
    content.items[1].dataset.records.edit()[0].value = 1.7976931348623157e308;
    access.answer = path("huge.rvq");
    EXPECT_EQ(RecordSaving::save(content, true, access), Outcome::written);
    EXPECT_TRUE(content.overlay.isNone());
    const auto loaded = DatasetFile::load(readWholeFile(root_ / "huge.rvq"), access.verifier());
    EXPECT_EQ(loaded.dataset.records[0].value, 1.7976931348623157e308);

    content.items[1].dataset.records.edit()[0].value = INFINITY;
    access.answer = path("infinite.rvq");
    EXPECT_EQ(RecordSaving::save(content, true, access), Outcome::failed);
    ASSERT_TRUE(content.overlay.messageCase());
    EXPECT_EQ(content.overlay.messageCase()->body, *access.answer + " | JSON writer: a number is not finite");
}

TEST_F(RecordSavingTest, CSVHoldsEverySampleWhateverTheZoomAndLeavesTheSavedState) {
    // A zoomed window; the export still equals the exporter's output over the whole dataset.
    content.window = TimeWindow(0.4, 0.6);
    access.answer = path("levels.csv");
    EXPECT_EQ(RecordSaving::exportCSV(content, access), Outcome::written);
    // The column names come from the catalog's csv keys, in this order.
    const std::string expected = CSVExporter::export_(content.items[1].dataset, {"When", "Level", "Flag"});
    EXPECT_EQ(readWholeFile(Utf::toPath(*access.answer)), expected);
    EXPECT_EQ(access.asked.at(0).filterName, "Tables");
    EXPECT_EQ(access.asked.at(0).pattern, "*.csv");
    EXPECT_EQ(access.asked.at(0).extension, "csv");
    EXPECT_EQ(content.note, "Exported to " + *access.answer);
    // An export leaves the saved state as it was: still dirty, no savedPath.
    EXPECT_TRUE(content.items[1].marksDirty);
    EXPECT_FALSE(content.items[1].savedPath);

    // A folder that does not exist makes the export fail.
    access.answer = path("missing/levels.csv");
    EXPECT_EQ(RecordSaving::exportCSV(content, access), Outcome::failed);
    ASSERT_TRUE(content.overlay.messageCase());
    // rfind from position 0 checks that the body starts with the path.
    EXPECT_EQ(content.overlay.messageCase()->body.rfind(*access.answer + " | ", 0), 0u);
}

// A file window whose verification failed; after save-as it shows the new file's path, name and a
// valid signature.
TEST_F(RecordSavingTest, AfterSaveAsAnOpenedFileWindowShowsTheNewFile) {
    content = RecordViewSamples::fileContent(6, SignedJSON::Verification::failed);
    content.items[0].marksDirty = true;
    access.answer = path("renamed.rvq");
    ASSERT_EQ(RecordSaving::save(content, true, access), Outcome::written);
    EXPECT_EQ(RecordView::windowTitle(content), "renamed.rvq");
    ASSERT_TRUE(content.source.file());
    EXPECT_EQ(content.source.file()->path, *access.answer) << "the status bar's path";
    EXPECT_EQ(content.source.file()->verification, SignedJSON::Verification::valid)
        << "the status bar's signature state is that of the new file";
    EXPECT_EQ(content.items[0].fileName, "renamed.rvq");
    EXPECT_EQ(RecordView::itemTitle(content.items[0]), "renamed.rvq");
    EXPECT_EQ(content.note, "Saved to " + *access.answer);
    EXPECT_FALSE(RecordView::hasUnsavedChanges(content));

    // The state is the one an open of the file would show.
    struct Case {
        const char* name;
        std::map<std::string, std::string> trusted;
    };
    // A second key pair generated under the same id.
    const KeySettings other = KeySettings::generated("test-key");
    const Case cases[] = {
        {"the key itself", access.keys.trustedKeys},
        {"another key under the id", other.trustedKeys},
        {"no key", {}},
        {"a key cut short", {{access.keys.keyId, access.keys.trustedKeys.at(access.keys.keyId).substr(1)}}},
    };
    // Each row signs with access's seed but trusts only that row's keys; the window's verification
    // after save must equal what a load with the same verifier reports.
    for (const Case& c : cases) {
        FakeAccess trusting;
        trusting.keys = access.keys;
        trusting.keys.trustedKeys = c.trusted;
        trusting.answer = path(std::string("again ") + c.name + ".rvq");
        ASSERT_EQ(RecordSaving::save(content, true, trusting), Outcome::written) << c.name;
        const auto opened = DatasetFile::load(readWholeFile(Utf::toPath(*trusting.answer)), trusting.verifier());
        EXPECT_EQ(content.source.file()->verification, opened.verification) << c.name;
    }
}

// The saved path shows only in the note; the window's title stays as it was.
TEST_F(RecordSavingTest, ADownloadWindowKeepsItsTitleAndShowsTheFileInTheNote) {
    const std::string title = RecordView::windowTitle(content);
    access.answer = path("g2.rvq");
    ASSERT_EQ(RecordSaving::save(content, true, access), Outcome::written);
    EXPECT_EQ(RecordView::windowTitle(content), title);
    EXPECT_EQ(content.note, "Saved to " + *access.answer);
}

}  // namespace

}}  // namespace ZVR_UNIT_ID
