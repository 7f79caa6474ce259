/*
 * Exercises WindowsSerialPort on Windows or Wine in three groups: open failures and calls on an
 * unopened port, PortScanner against a private registry key, and live traffic with a test meter
 * peer over a pseudo-terminal. The registry tests redirect HKEY_LOCAL_MACHINE to a per-process key
 * under HKEY_CURRENT_USER, so only values the test wrote are seen. The peer tests get a freshly
 * opened port in SetUp and skip when ZVR8_PTY_PORT is unset or empty. One test swaps the
 * GetCommState and SetCommState import slots while the port opens, then inspects the DCB the port
 * wrote.
 */
#include "serial/WindowsSerialPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "common/Environment.h"
#include "core/meter/AFrameCodec.h"
#include "core/meter/CommandFrame.h"
#include "serial/MeterLink.h"
#include "serial/MeterProbe.h"
#include "serial/PortScanner.h"
#include "serial/SerialError.h"

// The program's own import slots of two line-state calls (MinGW names them
// __imp_...). A test rewrites them for a while to stand for a driver.
extern "C" {
extern BOOL(WINAPI* __imp_GetCommState)(HANDLE, LPDCB);
extern BOOL(WINAPI* __imp_SetCommState)(HANDLE, LPDCB);
}

namespace { namespace ZVR_UNIT_ID {

// Points an import slot at a stand-in while it lives.
template <typename Function>
class ImportSlot {
public:
    // Saves the current pointer before writing, so the destructor puts back exactly what was
    // there; copying is deleted so that restore happens once.
    ImportSlot(Function& slot, Function standIn) : slot_(slot), original_(slot) { write(standIn); }
    ~ImportSlot() { write(original_); }
    ImportSlot(const ImportSlot&) = delete;
    ImportSlot& operator=(const ImportSlot&) = delete;
    Function original() const { return original_; }

private:
    void write(Function value) {
        DWORD protection = 0;
        // The page is made writable only for the store and then given back the protection it had
        // before.
        VirtualProtect(&slot_, sizeof slot_, PAGE_READWRITE, &protection);
        slot_ = value;
        VirtualProtect(&slot_, sizeof slot_, protection, &protection);
    }

    Function& slot_;
    Function original_;
};

// A driver whose line strips 0x00 bytes and replaces bytes with errors; the
// state the port sets is kept.
struct StrippingDriver {
    static inline BOOL(WINAPI* realGet)(HANDLE, LPDCB) = nullptr;
    static inline BOOL(WINAPI* realSet)(HANDLE, LPDCB) = nullptr;
    static inline std::optional<DCB> stateSet;

    // Reads the real state, then turns on NUL stripping and error-character replacement, so the
    // port sees a driver set up that way and must clear both itself.
    static BOOL WINAPI getCommState(HANDLE handle, LPDCB dcb) {
        if (!realGet(handle, dcb)) return FALSE;
        dcb->fNull = TRUE;
        dcb->fErrorChar = TRUE;
        dcb->ErrorChar = '?';
        return TRUE;
    }
    // Records the DCB before forwarding it, so the test can inspect exactly what the port asked
    // for.
    static BOOL WINAPI setCommState(HANDLE handle, LPDCB dcb) {
        stateSet = *dcb;
        return realSet(handle, dcb);
    }
};

// Opens a port expected to be absent and returns the thrown error; if open succeeds it records a
// failure and returns a default SerialError.
SerialError openError(const std::string& name) {
    WindowsSerialPort port(name, SerialConfig());
    try {
        port.open();
    } catch (const SerialError& error) {
        EXPECT_FALSE(port.isOpen());
        return error;
    }
    ADD_FAILURE() << name << " opened";
    return {};
}

TEST(WindowsSerialPort, MissingPortFailsToOpenWithFileNotFound) {
    EXPECT_EQ(openError("COM241"), (SerialError{SerialError::Reason::openFailed, "CreateFileW COM241", 2}));
}

TEST(WindowsSerialPort, UnopenedPortIsNotOpenAndPurgeAndCloseDoNothing) {
    WindowsSerialPort port("COM241", SerialConfig());
    // A port that was never opened reports notOpen with empty text and code 0, unlike the
    // openFailed error of a real attempt.
    const SerialError notOpen{SerialError::Reason::notOpen, "", 0};
    struct Call {
        const char* what;
        std::function<void()> call;
    };
    const Call calls[] = {
        {"write", [&] { port.write({0x02, 0x41, 0x03}); }},
        {"read", [&] { port.read(15, 0); }},
    };
    for (const auto& c : calls) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " succeeded";
        } catch (const SerialError& error) {
            EXPECT_EQ(error, notOpen) << c.what;
        }
    }
    port.purge();
    port.close();
    // The second close checks that closing an already closed port neither throws nor fails.
    port.close();
}

// HKEY_LOCAL_MACHINE of this process stands for a key of its own under
// HKEY_CURRENT_USER while this lives, so the test lists values it wrote
// itself, apart from the ports that Wine and the tests beside it keep in the
// prefix. The key goes again at the end.
class PrivateLocalMachine {
public:
    // The process id in the path keeps concurrent test processes apart, and any tree left under
    // the same path is deleted before the key is created.
    PrivateLocalMachine() : path_(L"Software\\ZVR8 test machine " + std::to_wstring(GetCurrentProcessId())) {
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_,
                            nullptr) != ERROR_SUCCESS)
            root_ = nullptr;
        // If the override fails, the key is closed and root_ cleared, so ready() is false and the
        // destructor does nothing.
        if (root_ && RegOverridePredefKey(HKEY_LOCAL_MACHINE, root_) != ERROR_SUCCESS) {
            RegCloseKey(root_);
            root_ = nullptr;
        }
    }
    // Undoes the override before deleting the tree, so later HKEY_LOCAL_MACHINE lookups reach the
    // real hive again.
    ~PrivateLocalMachine() {
        if (!root_) return;
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(root_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    }
    PrivateLocalMachine(const PrivateLocalMachine&) = delete;
    PrivateLocalMachine& operator=(const PrivateLocalMachine&) = delete;

    bool ready() const { return root_ != nullptr; }

    // HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM in the private key.
    void addSerialComm(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
        HKEY key = nullptr;
        // Created through HKEY_LOCAL_MACHINE, so with the override in place the subkey lands under
        // the private key; the ASSERT returns from this function only, not from the test.
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void addPort(const wchar_t* name, const std::wstring& port, DWORD type = REG_SZ) {
        // The data length is in bytes and counts the terminating NUL, so COM10 gives (5 + 1) * 2 =
        // 12 bytes.
        addSerialComm(name, type, port.c_str(), static_cast<DWORD>((port.size() + 1) * sizeof(wchar_t)));
    }

private:
    std::wstring path_;
    HKEY root_ = nullptr;
};

TEST(PortScanner, WithoutTheSerialCommKeyThereAreNoPorts) {
    PrivateLocalMachine machine;
    ASSERT_TRUE(machine.ready());
    EXPECT_TRUE(PortScanner::list().empty());
}

TEST(PortScanner, ListsTheStringValuesOfTheRegistryByPortNumber) {
    PrivateLocalMachine machine;
    ASSERT_TRUE(machine.ready());
    machine.addPort(L"\\Device\\Serial10", L"COM10");
    machine.addPort(L"\\Device\\Serial3", L"COM3");
    machine.addPort(L"\\Device\\Serial1", L"COM1");
    machine.addPort(L"\\Device\\Empty", L"");
    const DWORD number = 5;
    // This REG_DWORD value, like the empty string and the REG_EXPAND_SZ value, is expected to be
    // left out of the list.
    machine.addSerialComm(L"\\Device\\Number", REG_DWORD, &number, sizeof number);
    machine.addPort(L"\\Device\\Expanded", L"COM4", REG_EXPAND_SZ);
    machine.addPort(L"\\Device\\BthModem0", L"BTHMODEM");
    std::vector<std::string> names;
    for (const auto& port : PortScanner::list()) {
        names.push_back(port.name);
        EXPECT_EQ(port.friendlyName, std::nullopt);
    }
    // The expected order is by port number, COM3 before COM10 rather than text order, with the
    // numberless BTHMODEM first.
    EXPECT_EQ(names, (std::vector<std::string>{"BTHMODEM", "COM1", "COM3", "COM10"}));
}

// These run only under tools/wine-pty-run, which serves tools' test meter
// peer on a pseudo-terminal and names its COM port in ZVR8_PTY_PORT.
class WindowsSerialPortPty : public ::testing::Test {
protected:
    void SetUp() override {
        const auto name = Environment::variable("ZVR8_PTY_PORT");
        if (!name || name->empty()) GTEST_SKIP() << "no peer port (run through tools/wine-pty-run)";
        port = std::make_unique<WindowsSerialPort>(*name, SerialConfig());
        port->open();
    }

    std::unique_ptr<WindowsSerialPort> port;
};

TEST_F(WindowsSerialPortPty, ReadingFrameWithXonAndXoffBytesArrivesIntact) {
    ASSERT_TRUE(port->isOpen());
    // The peer's fixed reading frame: every data byte is 0x11 or 0x13, so software flow control on
    // the line would drop some of them.
    const Bytes expected{0x02, 0x11, 0x13, 0x01, 0x11, 0x01, 0x13, 0x13, 0x11, 0x11, 0x13, 0x11, 0x13, 0x11, 0x03};
    for (int round = 0; round < 3; ++round) {
        port->purge();
        port->write(CommandFrame::build(MeterCommand::read, 8));
        EXPECT_EQ(port->read(15, 2000), expected) << "round " << round;
    }
    const auto reading = AFrameCodec::decode(expected);
    EXPECT_EQ(reading.status, MeterStatus(0x11, 0x13));
    EXPECT_EQ(reading.clock, (DeviceClock{11, 13, 11}));
}

TEST_F(WindowsSerialPortPty, ProbeAndLinkTalkToTheMeterOverThePort) {
    // Probes frame lengths 8 and 10; the peer answers either one, and the expected result has 8.
    const auto found = MeterProbe::probe(*port, {8, 10});
    ASSERT_TRUE(found);
    // The carriage return survives too: the line does no CR/LF translation.
    EXPECT_EQ(*found, (MeterProbe::Result{MeterModel::zvr821, 8, {'3', '2', '2', 0x0D}}));

    MeterLink link(*port, found->frameLength);
    const auto reading = link.readReading(1);
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(reading->live, 27.3);
    EXPECT_TRUE(link.sendEchoed(MeterCommand::weighting, 1000));
    // Switching to 10-byte frames checks that the link builds commands of the new length and that
    // the peer still echoes them.
    link.frameLength = 10;
    EXPECT_TRUE(link.sendEchoed(MeterCommand::record, 1000));
}

TEST_F(WindowsSerialPortPty, ReadOfASilentLineEndsNearItsDeadline) {
    const auto start = std::chrono::steady_clock::now();
    // Nothing is sent, so the read gets no bytes and returns empty once its 400 ms deadline
    // passes; the upper bound leaves room for slow scheduling.
    EXPECT_EQ(port->read(15, 400), Bytes{});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(400));
    EXPECT_LT(elapsed, std::chrono::milliseconds(1500));
    // Zero bytes wanted: no wait at all.
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(port->read(0, 400), Bytes{});
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(100));
}

// A NUL stripped from a memory block or a byte replaced would break its
// checksum or shift its samples: the port clears both, whatever the driver had.
TEST_F(WindowsSerialPortPty, OpenClearsNullStrippingAndErrorReplacement) {
    // Closed first so that the next open runs while both slots are swapped; the slots are restored
    // at the end of the block, before the checks and traffic.
    port->close();
    {
        ImportSlot get(__imp_GetCommState, &StrippingDriver::getCommState);
        ImportSlot set(__imp_SetCommState, &StrippingDriver::setCommState);
        StrippingDriver::realGet = get.original();
        StrippingDriver::realSet = set.original();
        StrippingDriver::stateSet.reset();
        port->open();
    }
    ASSERT_TRUE(StrippingDriver::stateSet.has_value());
    const DCB& dcb = *StrippingDriver::stateSet;
    EXPECT_EQ(dcb.fNull, 0u);
    EXPECT_EQ(dcb.fErrorChar, 0u);
    EXPECT_EQ(dcb.fOutX, 0u);
    EXPECT_EQ(dcb.fInX, 0u);
    // 9600 baud is expected from the default SerialConfig, showing the port's own settings still
    // apply alongside the cleared flags.
    EXPECT_EQ(dcb.BaudRate, 9600u);
    port->write(CommandFrame::build(MeterCommand::model, 8));
    EXPECT_EQ(port->read(4, 2000), (Bytes{'3', '2', '2', 0x0D}));
}

TEST_F(WindowsSerialPortPty, CloseReleasesThePortForTheNextOpen) {
    // Reopening the same port after close, followed by a model query, checks that close released
    // the device and that the new handle carries bytes.
    port->close();
    EXPECT_FALSE(port->isOpen());
    port->open();
    port->write(CommandFrame::build(MeterCommand::model, 8));
    EXPECT_EQ(port->read(4, 2000), (Bytes{'3', '2', '2', 0x0D}));
}

}}  // namespace ZVR_UNIT_ID
