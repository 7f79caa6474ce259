// The main window against the simulated meter behind a COM port. Runs only
// under tools/wine-pty-run with zvr-unpluggable-meter-peer, which falls silent
// while its flag file exists (the meter unplugged).
#include "app/tests/LiveMainWindow_win.h"
#include "app/tests/ProgramProcess_win.h"

#include "Win32Kit/Win32App.h"
#include "common/Environment.h"
#include "serial/PortScanner.h"
#include "TestPaths.h"

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

using namespace LiveWindow;
using namespace std::chrono_literals;

const wchar_t* const deviceMapKey = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
const wchar_t* const deviceName = L"\\Device\\ZvrPtyMeter";

class MeterOnPort : public Fixture {
protected:
    void SetUp() override {
        const auto name = Environment::variable("ZVR8_PTY_PORT");
        if (!name || name->empty()) GTEST_SKIP() << "no peer port (run through tools/wine-pty-run)";
        port = *name;
        Fixture::SetUp();
        plugIn();
    }
    void TearDown() override {
        if (port.empty()) return;
        plugIn();
        unlist();
        Fixture::TearDown();
    }

    // The port in the device map, as Windows lists a plugged-in USB meter.
    void list() {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, deviceMapKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_SET_VALUE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const std::wstring value = Utf::toWide(port);
        RegSetValueExW(key, deviceName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    // The port out of the device map, as when the USB meter is pulled out:
    // every value that names it goes, since Wine's mount manager lists the
    // terminal's port under a name of its own too, and a port still listed
    // is reconnected, not searched for.
    void unlist() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, deviceMapKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
            ERROR_SUCCESS)
            return;
        const std::wstring wanted = Utf::toWide(port);
        std::vector<std::wstring> naming;
        for (DWORD index = 0;; ++index) {
            wchar_t name[256] = {};
            wchar_t data[256] = {};
            DWORD nameLength = 256;
            DWORD dataSize = sizeof data - sizeof(wchar_t);
            DWORD type = 0;
            if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                              &dataSize) != ERROR_SUCCESS)
                break;
            if (type == REG_SZ && wanted == data) naming.emplace_back(name, nameLength);
        }
        for (const std::wstring& name : naming) RegDeleteValueW(key, name.c_str());
        RegCloseKey(key);
    }
    bool unlisted() const {
        for (const auto& listed : PortScanner::list())
            if (listed.name == port) return false;
        return true;
    }
    static void plugIn() { DeleteFileW(Utf::toWide(ZVR_PEER_UNPLUG_FLAG).c_str()); }
    static void pullOut() { std::ofstream(Utf::toPath(ZVR_PEER_UNPLUG_FLAG)) << "unplugged\n"; }

    std::string port;
};

TEST_F(MeterOnPort, AFixedPortConnectsAndShowsReadings) {
    auto window = open({"--com", port});
    ASSERT_TRUE(window->start());
    auto& c = window->controller();
    ASSERT_TRUE(pumpUntil([&] { return showsReadings(c); }, 15s)) << "no live readings on " << port;
    EXPECT_EQ(c.content().portName, port);
    EXPECT_EQ(c.content().model, MeterModel::zvr821);
    EXPECT_LT(closeAndWait(*window), 3s);
}

TEST_F(MeterOnPort, TheSearchFindsTheMeterAKeyChangesItAndAnUnplugSearchesAgain) {
    list();
    auto window = open({});
    ASSERT_TRUE(window->start());
    auto& c = window->controller();
    ASSERT_TRUE(pumpUntil([&] { return showsReadings(c); }, 30s)) << "the search found no meter";
    EXPECT_EQ(c.content().portName, port);
    saveScreenshot(*window, "main-live-port.png");

    const auto before = c.content().reading->status.weighting();
    clickToolbar(*window, "key:C");
    EXPECT_TRUE(pumpUntil([&] { return c.content().reading && c.content().reading->status.weighting() != before; }, 10s))
        << "the key's command did not reach the meter";

    pullOut();
    unlist();
    EXPECT_TRUE(unlisted()) << "the port is still listed, so the watchdog reconnects it";
    EXPECT_TRUE(pumpUntil(
        [&] { return c.content().connection.is<MainView::Connection::NoResponse>() && !c.content().reading; }, 10s))
        << "no signal not shown";
    saveScreenshot(*window, "main-no-signal.png");
    // The silence must last ten seconds first, and a reply already under way
    // when the meter went can start it again on a busy machine.
    EXPECT_TRUE(pumpUntil([&] { return c.content().connection.is<MainView::Connection::Searching>(); }, 35s))
        << "no new search after the silence";
    EXPECT_FALSE(c.session());

    plugIn();
    list();
    EXPECT_TRUE(pumpUntil([&] { return showsReadings(c); }, 30s)) << "the meter plugged in again was not found";
    EXPECT_LT(closeAndWait(*window), 3s);
}

// ---- The program -------------------------------------------------------------

TEST_F(MeterOnPort, TheProgramQuitsAtOnceWhenClosedDuringAProbe) {
    pullOut();  // a listed port that stays silent: each probe takes its whole time
    list();
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(ProgramProcess::start(L"", info));
    const HWND found = ProgramProcess::waitForMainWindow(info);
    ASSERT_NE(found, nullptr) << "no main window appeared";
    std::this_thread::sleep_for(1500ms);  // the search is probing by now

    const auto closed = std::chrono::steady_clock::now();
    PostMessageW(found, WM_CLOSE, 0, 0);
    const DWORD waited = WaitForSingleObject(info.hProcess, 8000);
    const auto took = std::chrono::steady_clock::now() - closed;
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the program did not end after the close";
    if (waited != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 99);
    EXPECT_LT(took, 5s);
    DWORD exitCode = 99;
    GetExitCodeProcess(info.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(info.hProcess);
}

}}  // namespace ZVR_UNIT_ID
