// A saved file written to the disk in blocks as it is made: the signature
// its writer hashed beside the writing and read back from the disk checks
// out over the bytes on the disk, with the loader and with Ed25519 alone,
// and no changed byte does.
#include "core/files/DatasetFile.h"

#include "common/AtomicFile.h"
#include "common/HeldFile.h"
#include "common/tests/AtomicFileTestSupport.h"
#include "core/files/Base64.h"
#include "core/files/Ed25519Signer.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace { namespace ZVR_UNIT_ID {

const Ed25519Signer signer{"uyh2-1305-p7", std::string(32, '\x44')};
const Ed25519Verifier trusted{{{"uyh2-1305-p7", signer.publicKey()}}};

// About 1.2 MB of a live log.
SoundDataset liveLog() {
    std::mt19937 random(17);
    std::vector<SoundRecord> records;
    double t = LocalTime::parse("2026-03-14T09:30:00.250+08:00").value_or(0);
    for (std::size_t i = 0; i < 60'000; ++i) {
        t += 0.98 + static_cast<double>(random() % 41) / 1000.0;
        std::optional<double> level;
        if (i % 17 != 3) level = static_cast<double>(350 + random() % 750) / 10.0;
        records.emplace_back(t, level, i % 11 == 4, i % 13 == 6);
    }
    return SoundDataset(MeterModel::zvr821, DatasetSource::live, "Asia/Taipei", std::nullopt, 1.0,
                        FrequencyWeighting::a, TimeWeighting::fast, LevelRange::med, std::move(records), "Site", "");
}

TEST(DatasetFileStreamedWrite, AFileWrittenInBlocksVerifiesOverTheBytesOnTheDisk) {
    const auto folder = freshTestFolder("zvr8-streamed-save");
    const auto target = folder / "month.rvq";
    const SoundDataset dataset = liveLog();
    {
        AtomicFile::Writer file(target);
        DatasetFile::write(dataset, signer, file, 1 << 16);
        ASSERT_GT(file.writtenSize(), std::uint64_t{16} << 16) << "written in many blocks";
        file.commit();
    }
    const std::string bytes = readWholeFile(target);
    EXPECT_EQ(bytes, DatasetFile::encode(dataset, signer));

    {
        const std::unique_ptr<HeldFile> held = HeldFile::open(target);
        ASSERT_TRUE(held);
        EXPECT_EQ(DatasetFile::load(*held, trusted).verification, SignedJSON::Verification::valid);
    }  // closed, or Windows keeps the folder

    // Ed25519 itself over the signed part, without the loader.
    const std::size_t cut = *SignedJSON::signatureCut(bytes);
    const nlohmann::json tail = nlohmann::json::parse("{" + bytes.substr(cut + 1));
    const std::string signature = *Base64::decode(tail["signature"]["sig"].get<std::string>());
    EXPECT_TRUE(Ed25519::verify(signer.publicKey(), signature, std::string_view(bytes).substr(0, cut)));
    for (const std::size_t at : {std::size_t{0}, cut / 3, cut / 2 + 1, cut - 1}) {
        std::string changed = bytes.substr(0, cut);
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_FALSE(Ed25519::verify(signer.publicKey(), signature, changed)) << at;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}}  // namespace ZVR_UNIT_ID
