// Writes seed inputs for the fuzz targets into <folder>/<target>/, made by
// the program's own writers: reading frames, command frames, memory images,
// a download's replies, a meter's replies to the link and the probe,
// registry port values, dataset files, settings, print settings and key
// files, language files, annotation objects and date texts.
#include "core/chart/ChartAnnotation.h"
#include "core/files/Base64.h"
#include "core/files/DatasetFile.h"
#include "core/files/KeySettings.h"
#include "core/meter/AFrameCodec.h"
#include "core/meter/CommandFrame.h"
#include "core/meter/MemoryImage.h"
#include "core/meter/MeterCatalog.h"
#include "core/print/PrintPreferences.h"
#include "core/settings/AppPreferences.h"
#include "core/text/LanguageBundle.h"
#include "fuzz/TestKey.h"
#include "localtime/LocalTime.h"
#include "serial/MemoryDownload.h"
#include "serial/PortScanner.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Set from the single command-line argument in main before any write; every seed file lands under
// it.
std::filesystem::path root;

// Makes the target's folder on each call, so no folder has to exist beforehand. Writes in binary
// so the bytes land unchanged. A failed create or write is not reported.
void write(const std::string& target, const std::string& name, std::string_view bytes) {
    const auto folder = root / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Passes the same bytes, read as chars, to the string_view overload.
void write(const std::string& target, const std::string& name, const Bytes& bytes) {
    write(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The values run 40 + (i * 7) % 60 + 0.1 * (i % 10): i = 3 gives 40 + 21 + 0.3 = 61.3. They always
// stay between 40 and 99.9.
MemoryGroup group(int samples, int seconds, std::uint8_t flags) {
    MemoryGroup g;
    g.flags = flags;
    g.start = DeviceDateTime{2026, 11, 19, 9, 0, 0};
    g.interval = RecordInterval(seconds);
    for (int i = 0; i < samples; ++i) g.values.push_back(40.0 + (i * 7) % 60 + 0.1 * (i % 10));
    return g;
}

// One reply of the scripted meter (fuzz/ScriptedReplies.h): its header
// byte, then its bytes.
void appendReply(Bytes& input, const Bytes& reply, bool flagged = false) {
    // The length takes the low seven bits and the flag takes bit 7, so a reply must stay under 128
    // bytes. A flagged 64-byte reply gets the header 0x40 | 0x80 = 0xC0.
    input.push_back(static_cast<std::uint8_t>(reply.size() | (flagged ? 0x80 : 0)));
    input.insert(input.end(), reply.begin(), reply.end());
}

// The replies of a meter that is not recording and sends its memory.
Bytes downloadReplies(const Bytes& image, int frameLength, bool checkRecording, bool oneBadBlock) {
    // Bit 0 is set for 10-byte frames and bit 1 when the status is read before the download.
    Bytes input{static_cast<std::uint8_t>((frameLength == 10 ? 1 : 0) | (checkRecording ? 2 : 0))};
    // The reading is scripted only when the status is checked, so that each reply still meets the
    // frame it answers.
    if (checkRecording) appendReply(input, AFrameCodec::encode(MeterStatus(0x18, 0x01), 52.3, 52.3, 80, 40, 9, 5, 0));
    // The meter echoes the download command before sending blocks.
    appendReply(input, CommandFrame::build(MeterCommand::download, frameLength));
    // The image is sent in steps of payloadLength, and each block is 64 bytes copied from that
    // offset.
    for (std::size_t at = 0; at < image.size(); at += MemoryDownload::payloadLength) {
        const Bytes payload(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at) + 64);
        // Only the block at offset 64 first comes with one extra zero byte, then again correctly,
        // so the download sees one failed block followed by its resend.
        if (oneBadBlock && at == 64) {
            Bytes bad = payload;
            bad.push_back(0);  // a wrong sum, answered with "n"
            appendReply(input, bad);
        }
        appendReply(input, payload, true);  // with its checksum
    }
    return input;
}

// The file a configuration folder holds after `save` wrote it there.
template <typename Preferences>
std::string savedFile(const Preferences& preferences) {
    // Saves into a scratch folder under the system temp path, reads the file back and removes the
    // folder. The result of save is not checked; a file that was not written gives an empty seed.
    const auto folder = std::filesystem::temp_directory_path() / "zvr-fuzz-seeds-settings";
    preferences.save(folder.string());
    std::ifstream file(Preferences::settingsURL(folder.string()), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    std::filesystem::remove_all(folder);
    return bytes;
}

// UTF-16 code units, low byte first, as the registry stores them.
Bytes utf16(std::u16string_view text) {
    // Two bytes per unit: u"COM3" becomes 43 00 4F 00 4D 00 33 00.
    Bytes bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the output folder, is taken; anything else exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    root = argv[1];

    // Each status gives two files, the frame alone and the frame with stray bytes before and after
    // it, so n runs from 0 to 7 and scan has to find the frame inside noise.
    const MeterStatus statuses[] = {{0x18, 0x01}, {0x1D, 0x05}, {0x5A, 0x12}, {0x9C, 0x0B}};
    int n = 0;
    for (const auto status : statuses) {
        const auto frame = AFrameCodec::encode(status, 52.3, 61.7, 99.9, 30.0, 23, 59, 58);
        write("reading-frame", "frame-" + std::to_string(n++), frame);
        Bytes noisy{0x00, 0x02, 0xFF};
        noisy.insert(noisy.end(), frame.begin(), frame.end());
        noisy.push_back(0x02);
        write("reading-frame", "frame-" + std::to_string(n++), noisy);
    }

    for (const int length : {8, 10}) {
        for (const char letter : std::string_view("AKCFLMNEPyn")) {
            // The first byte is the length minus 3: 5 for 8-byte frames and 7 for 10-byte frames.
            // The built frame follows it.
            Bytes input{static_cast<std::uint8_t>(length - 3)};
            const auto frame = CommandFrame::build(static_cast<std::uint8_t>(letter), length);
            input.insert(input.end(), frame.begin(), frame.end());
            write("command-frame", std::string(1, letter) + "-" + std::to_string(length), input);
        }
    }

    // For each profile there are three seeds: the bare code, the code followed by a carriage
    // return, and the raw model name.
    for (const auto& profile : MeterCatalog::profiles()) {
        write("model-identification", profile.modelCode, profile.modelCode);
        write("model-identification", profile.modelCode + "-cr", profile.modelCode + "\r");
        write("model-identification", std::string(rawValue(profile.model)), rawValue(profile.model));
    }

    // Three memories: one empty, one with a single group, and one with three groups of different
    // sizes, intervals and flags.
    const std::vector<std::vector<MemoryGroup>> memories = {
        {}, {group(3, 1, 0x18)}, {group(40, 2, 0x1A), group(1, 60, 0x00), group(70, 5999, 0x08)}};
    n = 0;
    for (const auto& memory : memories) {
        // Each image also gives two download scripts. One uses 8-byte frames and the recording
        // check. The other uses 10-byte frames without it, and the last memory also has a bad
        // block.
        const auto image = MemoryImage::build(memory, RecordInterval(2), MemoryDirectory::defaultModelTag());
        write("memory-image", "image-" + std::to_string(n), image);
        write("memory-download", "download-" + std::to_string(n) + "-8", downloadReplies(image, 8, true, false));
        write("memory-download", "download-" + std::to_string(n) + "-10", downloadReplies(image, 10, false, n == 2));
        ++n;
    }

    // The text is a fixed one that parses, and it is dereferenced without a check.
    const double t0 = *LocalTime::parse("2026-03-14T09:30:00.250+08:00");
    // The records include one with only a time, two with extra flags, and values at both ends of
    // the scale. The name holds a slash, and the note holds quotes, a newline and non-ASCII UTF-8.
    SoundDataset live(MeterModel::zvr821, DatasetSource::live, "Asia/Taipei", std::nullopt, 1.0,
                      FrequencyWeighting::a, TimeWeighting::fast, LevelRange::med,
                      {SoundRecord(t0, 65.26), SoundRecord(t0 + 1.0004), SoundRecord(t0 + 2.5, 130.04, true),
                       SoundRecord(t0 + 3, 29.96, false, true)},
                      "Site A/B", "note \"quoted\"\nsecond line \xE5\x99\xAA\xE9\x9F\xB3");
    // One annotation of each kind (text, box and line), with differing axes and optional fields.
    live.annotations.push_back(ChartAnnotation("id-1", ChartAnnotation::Kind::text, 1, 60, 1, 60, 0xFF0000, 14,
                                               std::string("peak"), ChartAxis::left, 1.2));
    live.annotations.push_back(ChartAnnotation("id-2", ChartAnnotation::Kind::box, 0.5, 40, 2.5, 70, 0x00FF00, 2));
    live.annotations.push_back(
        ChartAnnotation("id-3", ChartAnnotation::Kind::line, 0, 30, 3, 90, 0x0000FF, 1.5, std::nullopt, ChartAxis::right));
    std::vector<SoundRecord> records;
    for (int i = 0; i < 6; ++i) records.emplace_back(t0 + 2.0 * i, 50.0 + i / 10.0);
    // A memory dataset with a fixed-offset zone name, a different weighting, and empty name and
    // note.
    const SoundDataset memory(MeterModel::zvr820K, DatasetSource::deviceMemory, "GMT+0530", 2.0, std::nullopt,
                              FrequencyWeighting::c, TimeWeighting::slow, std::nullopt, std::move(records), "", "");
    // The same two signed files seed all three targets.
    for (const auto* target : {"dataset-file", "dataset-file-untrusted", "signed-json"}) {
        write(target, "live.rvq", DatasetFile::encode(live, testSigner()));
        write(target, "memory.rvq", DatasetFile::encode(memory, testSigner()));
    }
    // Each annotation's JSON is written under its id, indented by two spaces.
    for (const auto& mark : live.annotations) write("annotation-json", mark.id, mark.toJSON().dump(2));

    // Each preferences object lacks a different field. The file is named by the language code, or
    // "none" when there is no code.
    for (const auto& preferences : {AppPreferences{"zh-Hant", 5.0}, AppPreferences{"en-US", std::nullopt},
                                    AppPreferences{std::nullopt, 0.5}}) {
        write("settings-file", "settings-" + preferences.languageCode.value_or("none") + ".json",
              savedFile(preferences));
    }
    PrintPreferences print;
    // The defaults are saved before the settings below change them, so both files come from one
    // object.
    write("print-preferences", "defaults.json", savedFile(print));
    print.settings = {false, true, false, true, true, 3, 50, 12.5, 20, 1.45};
    print.printerName = "Office \xE5\x8D\xB0\xE8\xA1\xA8\xE6\xA9\x9F";
    print.useA4 = true;
    write("print-preferences", "landscape-a4.json", savedFile(print));

    // The seed is the test signer's seed, and its public key is trusted under keyId next to a
    // second key.
    KeySettings keys;
    keys.seed = std::string(32, '\x5a');
    keys.trustedKeys[keys.keyId] = testSigner().publicKey();
    keys.trustedKeys["old-key"] = std::string(32, '\x01');
    write("key-file", "signing-keys.json", keys.encode());
    // A seed that cannot sign leaves the trusted keys in use.
    keys.seed = std::string(16, '\x5a');
    write("key-file", "short-seed.json", keys.encode());
    // The public key and a signature, each in base64.
    write("base64", "public-key", Base64::encode(testSigner().publicKey()));
    write("base64", "signature", Base64::encode(testSigner().sign("message")));

    LanguageBundle bundle;
    bundle.code = "de-DE";
    bundle.name = "Deutsch";
    bundle.order = 30;
    // The strings carry an '&' accelerator and a "%1$@" placeholder.
    bundle.strings = {{"menu.file", "&Datei"}, {"status.connected", "Verbunden mit %1$@"}};
    write("language-file", "de-DE.json", bundle.encode());

    // Three styles by three zones give nine date texts, date-0 to date-8.
    n = 0;
    for (const auto style : {LocalTime::Style::iso8601, LocalTime::Style::iso8601Millis, LocalTime::Style::iso8601UTC}) {
        for (const char* zone : {"Asia/Taipei", "America/St_Johns", "GMT"})
            write("date-parse", "date-" + std::to_string(n++), LocalTime::format(t0, style, LocalTime::zone(zone)));
    }

    // The probe: a model reply per profile at each length, and one that names no model.
    for (const auto& profile : MeterCatalog::profiles()) {
        const Bytes code(profile.modelCode.begin(), profile.modelCode.end());
        Bytes reply = code;
        reply.push_back('\r');
        // A leading 0 tries 8 then 10 and a leading 1 tries 10 then 8. The empty first reply
        // leaves the first frame unanswered, and the model reply answers the second. The reply
        // carries a carriage return at 8 and none at 10.
        Bytes at8{0};
        appendReply(at8, {});
        appendReply(at8, reply);
        write("meter-probe", profile.modelCode + "-8", at8);
        Bytes at10{1};
        appendReply(at10, {});
        appendReply(at10, code);
        write("meter-probe", profile.modelCode + "-10", at10);
    }
    // A reply with a carriage return that names no profile's code.
    Bytes unknown{0};
    appendReply(unknown, {});
    appendReply(unknown, {'X', 'Y', 'Z', '\r'});
    write("meter-probe", "unknown-model", unknown);

    // The link: a reading, a control the meter applies, the model, an echo.
    for (const int length : {8, 10}) {
        // Two readings that differ in status, level and clock, taken before and after the control.
        const auto before = AFrameCodec::encode(MeterStatus(0x1A, 0x01), 52.3, 52.3, 80, 40, 9, 5, 0);
        const auto after = AFrameCodec::encode(MeterStatus(0x12, 0x01), 55.1, 55.1, 80, 40, 9, 5, 1);
        // Exchanges: a reading; the weighting control (detail 36: control 0, last
        // status known); the model; the echo of the record command (detail 7).
        Bytes input{static_cast<std::uint8_t>(length == 10 ? 1 : 0), 0, 1 + 5 * 36, 3, 4 + 5 * 7};
        // The replies follow the frames written in order: the reading, the control's echo, the
        // reading after it, the model reply and the record command's echo.
        appendReply(input, before);
        appendReply(input, CommandFrame::build(MeterCommand::weighting, length));
        appendReply(input, after);
        appendReply(input, {'3', '2', '1', '\r'});
        appendReply(input, CommandFrame::build(MeterCommand::record, length));
        write("meter-link", "exchanges-" + std::to_string(length), input);
        // Two reads of two attempts, a wake and a read: a reading that comes
        // late, stray bytes, then a whole reading.
        Bytes late{static_cast<std::uint8_t>(length == 10 ? 1 : 0), 5, 5, 2, 0};
        // Exchange bytes 5, 5, 2, 0 give two reads of two attempts, a wake and a read of one
        // attempt. The flagged first reply comes after the link's waits, so a later read finds it.
        appendReply(late, before, true);
        appendReply(late, {0x00, 0x02});
        appendReply(late, before);
        write("meter-link", "late-and-stray-" + std::to_string(length), late);
    }

    // The registry's port values: strings with and without their NUL, another type.
    Bytes values;
    // A lone high surrogate ahead of the name, which the reader has to replace.
    const std::u16string loneSurrogate{char16_t(0xD800), u'C', u'O', u'M', u'1'};
    // "COM10" carries its NUL within the given length of 6, so the name must end there; the third
    // name holds a non-ASCII unit.
    for (const std::u16string_view name : {std::u16string_view(u"COM3"), std::u16string_view(u"COM10\0", 6),
                                           std::u16string_view(u"COM\x0663"), std::u16string_view(loneSurrogate)}) {
        const Bytes bytes = utf16(name);
        values.push_back(static_cast<std::uint8_t>(PortScanner::registryStringType));
        // The length byte is the byte count, 2 per unit; these names stay far below 256 bytes.
        values.push_back(static_cast<std::uint8_t>(bytes.size()));
        values.insert(values.end(), bytes.begin(), bytes.end());
    }
    // A value whose type is not the string type: type 4, length 4, then four data bytes. It must
    // give no port.
    values.insert(values.end(), {4, 4, 1, 0, 0, 0});
    write("registry-port", "ports", values);
    return 0;
}
