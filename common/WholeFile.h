#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A whole file read once into memory of the caller's own. Whatever parses
// the bytes and whatever checks them afterwards then see the same bytes,
// which no other program can change or cut short once read: a view of the
// file itself would follow every later write, and fault where the file was
// cut short.
namespace WholeFile {

// None when the file cannot be opened or read, when it is too large to be
// held (`HeldFile::canHold`), or when it ends before the size it had when
// opened: it was cut short while it was read. A file that grows meanwhile is
// read to the size it had when opened.
std::optional<std::string> read(const std::filesystem::path& path);

}  // namespace WholeFile
