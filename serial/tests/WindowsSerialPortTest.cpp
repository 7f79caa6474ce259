/*
 * Checks that, without Windows, open throws the error a missing COM port gives, the port stays
 * closed, write and read throw, purge and close pass quietly, and the scanner finds no ports.
 */
#include "serial/WindowsSerialPort.h"

#include <gtest/gtest.h>

#include "serial/PortScanner.h"
#include "serial/SerialError.h"

// Without Windows every port behaves as a missing one.
namespace { namespace ZVR_UNIT_ID {

TEST(WindowsSerialPortNative, OpenFailsAsForAMissingPortAndTheRestIsNotOpen) {
    WindowsSerialPort port("COM7", SerialConfig());
    try {
        port.open();
        FAIL() << "opened";
    } catch (const SerialError& error) {
        EXPECT_EQ(error, (SerialError{SerialError::Reason::openFailed, "CreateFileW COM7", 2}));
    }
    EXPECT_FALSE(port.isOpen());
    EXPECT_THROW(port.write({0x00}), SerialError);
    EXPECT_THROW(port.read(15, 0), SerialError);
    port.purge();
    port.close();
    EXPECT_TRUE(PortScanner::list().empty());
}

}}  // namespace ZVR_UNIT_ID
