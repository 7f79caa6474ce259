#include "app/main/DatasetOpeningText.h"

#include "app/main/DatasetOpening.h"
#include "common/Utf.h"

#include <windows.h>

namespace DatasetOpening {

std::optional<Text> mapWholeFile(const std::string& path) {
    // A file that another program holds open for writing, an empty one (the
    // system maps no empty file) or one it will not map is read instead.
    HANDLE file = CreateFileW(Utf::toPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return readWholeFile(path);
    LARGE_INTEGER size{};
    HANDLE mapping = nullptr;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
        mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    // The mapping keeps the file, and the view keeps the mapping.
    CloseHandle(file);
    const void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (mapping) CloseHandle(mapping);
    if (!view) return readWholeFile(path);
    std::shared_ptr<const void> keeper(view, [](const void* mapped) { UnmapViewOfFile(mapped); });
    return Text(std::move(keeper),
                std::string_view(static_cast<const char*>(view), static_cast<std::size_t>(size.QuadPart)));
}

}  // namespace DatasetOpening
