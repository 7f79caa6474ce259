/*
 * Keeps the print preferences as a JSON file in the configuration folder and reads them back. load
 * reads the whole file and parses it without exceptions. It then decodes it with helpers that
 * throw Malformed on any missing or mistyped member, and load turns that into the default
 * preferences. save encodes the same members, serializes them with the program's own JSON writer
 * and replaces the file atomically, creating the folder first when needed.
 */
#include "core/print/PrintPreferences.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "common/AtomicFile.h"
#include "common/Utf.h"
#include "core/files/PrettyJSON.h"
#include "core/settings/AppPreferences.h"

namespace {

using Json = nlohmann::json;

constexpr const char* fileName = "print-settings.json";

// Any fault of the file: the caller falls back to the whole defaults.
struct Malformed {};

// Members are looked up by key only, so keys that the decoder never asks for are ignored.
const Json& member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Malformed{};
    return *found;
}

bool boolean(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (!value.is_boolean()) throw Malformed{};
    return value.get<bool>();
}

double number(const Json& object, const char* key) {
    const Json& value = member(object, key);
    // is_number admits integers too, so a margin written as 15 reads as 15.0.
    if (!value.is_number()) throw Malformed{};
    return value.get<double>();
}

// All ten members are required, so one absent member discards the whole file rather than falling
// back member by member.
PrintSettings decodeSettings(const Json& object) {
    if (!object.is_object()) throw Malformed{};
    PrintSettings settings;
    settings.includeChart = boolean(object, "includeChart");
    settings.includeTable = boolean(object, "includeTable");
    settings.showHeader = boolean(object, "showHeader");
    settings.showPageNumber = boolean(object, "showPageNumber");
    settings.landscape = boolean(object, "landscape");
    settings.marginTop = number(object, "marginTop");
    settings.marginLeft = number(object, "marginLeft");
    settings.marginBottom = number(object, "marginBottom");
    settings.marginRight = number(object, "marginRight");
    settings.scale = number(object, "scale");
    return settings;
}

PrintPreferences decode(const Json& document) {
    if (!document.is_object()) throw Malformed{};
    PrintPreferences preferences;
    preferences.settings = decodeSettings(member(document, "settings"));
    preferences.useA4 = boolean(document, "useA4");
    // Only the printer name may be absent or null, and both mean no printer; any other value that
    // is not a string is malformed.
    if (const auto printer = document.find("printerName"); printer != document.end() && !printer->is_null()) {
        if (!printer->is_string()) throw Malformed{};
        preferences.printerName = printer->get<std::string>();
    }
    return preferences;
}

Json encode(const PrintPreferences& preferences) {
    const PrintSettings& s = preferences.settings;
    Json document = {
        {"settings",
         {{"includeChart", s.includeChart},
          {"includeTable", s.includeTable},
          {"showHeader", s.showHeader},
          {"showPageNumber", s.showPageNumber},
          {"landscape", s.landscape},
          {"marginTop", s.marginTop},
          {"marginLeft", s.marginLeft},
          {"marginBottom", s.marginBottom},
          {"marginRight", s.marginRight},
          {"scale", s.scale}}},
        {"useA4", preferences.useA4},
    };
    // An absent printer name writes no key at all, which decode reads back as absent.
    if (preferences.printerName) document["printerName"] = *preferences.printerName;
    return document;
}

}  // namespace

std::string PrintPreferences::settingsURL(const std::optional<std::string>& folder) {
    return Utf::fromPath(Utf::toPath(AppPreferences::configDirectory(folder)) / fileName);
}

PrintPreferences PrintPreferences::load(const std::optional<std::string>& folder) {
    std::ifstream file(Utf::toPath(settingsURL(folder)), std::ios::binary);
    if (!file) return {};
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An error partway through the read gives the defaults rather than parsing a partial text.
    if (file.bad()) return {};
    // With exceptions turned off, invalid JSON comes back marked as discarded instead of throwing.
    const Json document = Json::parse(bytes, nullptr, false);
    if (document.is_discarded()) return {};
    try {
        PrintPreferences preferences = decode(document);
        // Out-of-range values are clamped only in memory; the file keeps them as written until the
        // next save.
        preferences.settings.normalize();
        return preferences;
    } catch (const Malformed&) {
        return {};
    }
}

bool PrintPreferences::save(const std::optional<std::string>& folder) const {
    std::string bytes;
    try {
        // The program's own writer refuses what nlohmann-json would quietly
        // write as null (a number that is not finite), which no load takes back.
        bytes = PrettyJSON::write(encode(*this));
    } catch (const PrettyJSON::WriteError&) {
        return false;
    }
    const std::filesystem::path directory = Utf::toPath(AppPreferences::configDirectory(folder));
    std::error_code error;
    // If the existence check itself fails, the folder is still attempted, and only an error from
    // create_directories stops the save.
    if (!std::filesystem::exists(directory, error)) {
        std::filesystem::create_directories(directory, error);
        if (error) return false;
    }
    try {
        AtomicFile::write(directory / fileName, bytes);
    } catch (const AtomicFile::WriteError&) {
        return false;
    }
    return true;
}
