/*
 * Checks the small value types of the serial layer: how SerialError formats itself, how
 * SerialPortInfo labels, compares and hashes, what SerialConfig defaults to, and that
 * NullTransport's read waits out its time-out and returns no bytes, on both a fake and the real
 * clock.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "serial/NullTransport.h"
#include "serial/SerialConfig.h"
#include "serial/SerialError.h"
#include "serial/SerialPortInfo.h"
#include "serial/tests/FakeTiming.h"

namespace { namespace ZVR_UNIT_ID {

TEST(SerialError, DescribesReasonDetailAndOsError) {
    EXPECT_EQ((SerialError{SerialError::Reason::openFailed, "CreateFileW COM7", 2}.description()),
              "openFailed CreateFileW COM7 (os error 2)");
    // An empty detail still leaves both spaces around it.
    EXPECT_EQ((SerialError{SerialError::Reason::notOpen, "", 0}.description()), "notOpen  (os error 0)");
    // The OS error prints as an unsigned value, so its full 32-bit range appears without a sign.
    EXPECT_EQ((SerialError{SerialError::Reason::configFailed, "SetCommState", 4294967295u}.description()),
              "configFailed SetCommState (os error 4294967295)");
    EXPECT_EQ(rawValue(SerialError::Reason::readFailed), "readFailed");
}

TEST(SerialPortInfo, LabelAndEqualityCoverTheFriendlyName) {
    const SerialPortInfo plain{"COM3", std::nullopt};
    const SerialPortInfo friendly{"COM3", "USB Serial (COM3)"};
    EXPECT_EQ(plain.label(), "COM3");
    EXPECT_EQ(friendly.label(), "USB Serial (COM3)");
    EXPECT_NE(plain, friendly);
    // Hashing agrees with equality: the duplicate plain entry collapses, while the friendly name
    // keeps the two apart.
    EXPECT_EQ(std::unordered_set<SerialPortInfo>({plain, friendly, plain}).size(), 2u);
}

TEST(SerialConfig, DefaultIs9600EightNoneOneWithDtrAndRts) {
    EXPECT_EQ(SerialConfig(), SerialConfig(9600, 8, 1, true, true, true));
    // The fifth argument is optional, and an empty value differs from true.
    EXPECT_NE(SerialConfig(), SerialConfig(9600, 8, 1, true, std::nullopt, true));
}

TEST(NullTransport, ReadWaitsOutItsTimeOutAndReturnsNothing) {
    FakeTiming clock;
    NullTransport fake(clock);
    fake.open();
    fake.write({0x02, 0x41, 0x03});
    EXPECT_EQ(fake.read(15, 400), Bytes{});
    // On the fake clock the read advances time by exactly its 400 ms time-out.
    EXPECT_EQ(clock.elapsedMs(), 400);
    fake.purge();
    fake.close();
    EXPECT_EQ(fake.portName(), "NO-SERIAL-PORT");

    // Without a clock the transport sleeps in real time, so at least 40 ms must pass.
    NullTransport real;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(real.read(15, 40), Bytes{});
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

}}  // namespace ZVR_UNIT_ID
