/*
 * Reads the port list on Windows from the SERIALCOMM registry key. Each value's data goes through
 * portFromRegistryValue, and the ports kept are sorted by number. RegistryKey closes the opened
 * key on every return path.
 */
#include "serial/PortScanner.h"

#include <windows.h>

namespace {

class RegistryKey {
public:
    explicit RegistryKey(HKEY key) : key_(key) {}
    ~RegistryKey() { RegCloseKey(key_); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_;
};

}  // namespace

std::vector<SerialPortInfo> PortScanner::list() {
    HKEY opened = nullptr;
    // A key that cannot be opened gives an empty list.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &opened) !=
            ERROR_SUCCESS ||
        opened == nullptr)
        return {};
    const RegistryKey key(opened);
    std::vector<SerialPortInfo> ports;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        BYTE data[512] = {};
        // Set again on each pass, because RegEnumValueW replaces them with the sizes it found.
        DWORD nameLength = 256;
        DWORD dataLength = sizeof data;
        DWORD type = 0;
        // A value whose name or data does not fit ends the list, as does the end.
        if (RegEnumValueW(key.get(), index, name, &nameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS)
            break;
        // The count never exceeds the buffer, whatever length the call reported.
        if (auto port = portFromRegistryValue(type, data, std::min<DWORD>(dataLength, sizeof data)))
            ports.push_back(std::move(*port));
    }
    sortByPortNumber(ports);
    return ports;
}
