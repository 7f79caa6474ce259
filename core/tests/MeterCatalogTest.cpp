/*
 * Tests how a reply to K names a meter model, what each model's profile holds, and the exact-match
 * model names used as raw values.
 */
#include "core/meter/MeterCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

TEST(MeterCatalog, IdentifiesTheModelFromTheReplyToK) {
    struct Case {
        Bytes reply;
        std::optional<MeterModel> expected;
    };
    // The three-digit code must end the reply or be followed by a carriage return, after which
    // anything is ignored; a line feed, an unknown code, a short reply or non-ASCII bytes give
    // nothing.
    const Case cases[] = {
        {{'3', '2', '2'}, MeterModel::zvr821},
        {{'3', '2', '1', 0x0D}, MeterModel::zvr820K},
        {{'3', '2', '2', 0x0D, 'x', 0xFF}, MeterModel::zvr821},
        {{'3', '2', '1', 0x0A}, std::nullopt},
        {{'3', '2', '3'}, std::nullopt},
        {{'3', '2'}, std::nullopt},
        {{}, std::nullopt},
        {{0xE3, 0x82, 0xA2, 0x0D}, std::nullopt},
        {{'3', '2', 0xFF}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeterCatalog::identify(c.reply), c.expected) << std::string(c.reply.begin(), c.reply.end());
}

TEST(MeterCatalog, ProfilesHoldWhatDiffersBetweenTheModels) {
    // Two profiles: only the 821 has a logger, is verified on a device and lists six controls,
    // while the 820K takes frames of 8 or 10 bytes and lists no record control.
    ASSERT_EQ(MeterCatalog::profiles().size(), 2u);
    const auto& k = MeterCatalog::profile(MeterModel::zvr820K);
    EXPECT_EQ(k.modelCode, "321");
    EXPECT_EQ(k.frameLengths, (std::vector<int>{8, 10}));
    EXPECT_FALSE(k.hasLogger);
    EXPECT_FALSE(k.verifiedOnDevice);
    EXPECT_EQ(std::count(k.controls.begin(), k.controls.end(), MeterCommand::record), 0);
    const auto& m = MeterCatalog::profile(MeterModel::zvr821);
    EXPECT_EQ(m.modelCode, "322");
    EXPECT_EQ(m.frameLengths, std::vector<int>{8});
    EXPECT_TRUE(m.hasLogger);
    EXPECT_TRUE(m.verifiedOnDevice);
    EXPECT_EQ(m.controls.size(), 6u);
    for (auto command : m.controls) EXPECT_TRUE(isControl(command));
    EXPECT_NE(m, k);
}

TEST(MeterModel, RawValuesNeedAnExactMatch) {
    // Names round-trip, but a changed case or a trailing space gives nothing.
    for (auto model : allMeterModels) EXPECT_EQ(meterModelFromRaw(rawValue(model)), model);
    EXPECT_EQ(rawValue(MeterModel::zvr820K), "ZVR-820K");
    EXPECT_EQ(meterModelFromRaw("ZVR-820k"), std::nullopt);
    EXPECT_EQ(meterModelFromRaw("ZVR-821 "), std::nullopt);
}

}}  // namespace ZVR_UNIT_ID
