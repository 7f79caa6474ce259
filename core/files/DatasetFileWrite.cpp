#include "core/files/DatasetFile.h"

#include "core/files/BackgroundTextSink.h"
#include "core/files/DatasetFileRules.h"
#include "core/files/PrettyJSON.h"
#include "core/files/RepeatableMessage.h"
#include "core/records/MillisecondTimes.h"
#include "localtime/LocalTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writing a dataset file: its text made, signed and written in one stream.

using nlohmann::json;
using namespace DatasetFileRules;

namespace {

double roundedTo(double value, double scale) { return std::round(value * scale) / scale; }

// Doubles from 2^49 up lie more than 0.1 dB apart, so such a value already
// has no finer digits to round away; scaling it by ten could overflow to
// infinity near the top of the range, which no file can carry.
double roundedToTenths(double value) {
    constexpr double coarserThanTenths = 0x1p49;
    if (std::abs(value) >= coarserThanTenths) return value;
    return roundedTo(value, 10);
}

// The signed part of the file (all but its closing) as the signer reads
// it: made and written to the file as it passes the first time, and read
// back from the file after that, which costs less than making it again. The
// first hash of a long text runs on a thread of its own, beside the making.
class SignedMessage final : public RepeatableMessage {
public:
    SignedMessage(const json& root, std::span<const PrettyJSON::StreamedMember> streamed, ByteSink& out,
                  std::size_t blockSize)
        : root_(root),
          streamed_(streamed),
          out_(out),
          blockSize_(std::max<std::size_t>(blockSize, 1)),
          start_(out.writtenSize()) {}

    void passTo(TextSink& hash) override {
        if (end_) return readBack(hash);
        ToFile toFile(out_, hash);
        PrettyJSON::BlockText text(toFile, blockSize_);
        PrettyJSON::writeOpenObject(root_, streamed_, text);
        text.finish();
        toFile.finish();
        end_ = out_.writtenSize();
    }

    // Makes the text once if the signer did not read it (it signs a
    // message of its own).
    void writeIfUnread() {
        if (end_) return;
        Unread unread;
        passTo(unread);
    }

private:
    class Unread final : public TextSink {
    public:
        void read(std::string_view, std::uint64_t) override {}
    };

    // Each block to the file, then to the hash: the first block at once,
    // the rest through a thread once the text proves longer than a block.
    class ToFile final : public TextSink {
    public:
        ToFile(ByteSink& out, TextSink& hash) : out_(out), hash_(hash) {}
        void read(std::string_view bytes, std::uint64_t at) override {
            out_.write(bytes);
            if (at == 0) return hash_.read(bytes, at);
            if (!alongside_) alongside_.emplace(hash_);
            alongside_->read(bytes, at);
        }
        void finish() {
            if (alongside_) alongside_->finish();
        }

    private:
        ByteSink& out_;
        TextSink& hash_;
        std::optional<BackgroundTextSink> alongside_;
    };

    void readBack(TextSink& hash) {
        std::string block(static_cast<std::size_t>(std::min<std::uint64_t>(blockSize_, *end_ - start_)), '\0');
        for (std::uint64_t at = start_; at < *end_;) {
            const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), *end_ - at));
            const std::optional<std::size_t> got = out_.readWritten(at, block.data(), wanted);
            if (!got || *got == 0 || *got > wanted) throw DatasetFile::ReadFailure();
            hash.read(std::string_view(block.data(), *got), at - start_);
            at += *got;
        }
    }

    const json& root_;
    std::span<const PrettyJSON::StreamedMember> streamed_;
    ByteSink& out_;
    std::size_t blockSize_;
    std::uint64_t start_;
    std::optional<std::uint64_t> end_;  // once written
};

}  // namespace

namespace DatasetFile {

void write(const SoundDataset& dataset, const RVQSigner& signer, ByteSink& out, std::size_t blockSize) {
    const std::vector<SoundRecord>& records = dataset.records;
    if (records.empty()) fail(Reason::empty, "no records");
    TimeZone zone = zoneOrCurrent(dataset.timeZoneIdentifier);
    bool fixedInterval = dataset.intervalSec && *dataset.intervalSec > 0;

    // What is saved must open again: the loader refuses times it could not
    // show, so they are refused here before anything is written.
    if (!isRepresentable(records.front().time, zone)) malformed("record time");
    std::string start = LocalTime::format(records.front().time,
                                          fixedInterval ? LocalTime::Style::iso8601 : LocalTime::Style::iso8601Millis, zone);
    double reference = LocalTime::parse(start).value_or(records.front().time);

    json root = json::object();
    std::vector<PrettyJSON::StreamedMember> streamed;
    root["format"] = format;
    root["product"] = product;
    root["version"] = currentVersion;
    root["model"] = rawValue(dataset.model);
    root["source"] = rawValue(dataset.source);
    root["start"] = start;
    root["timeZone"] = zone.identifier();
    if (fixedInterval) {
        double interval = *dataset.intervalSec;
        double last = reference + static_cast<double>(records.size() - 1) * interval;
        if (!std::isfinite(interval) || !isRepresentable(last, zone)) malformed("intervalSec");
        root["intervalSec"] = interval;
    } else {
        // Checked in a pass of their own, as the writer meets them after
        // members whose own faults a bad time must come before.
        double previous = -INFINITY;
        for (const SoundRecord& record : records) {
            double offset = MillisecondTimes::offset(record.time, reference);
            if (!std::isfinite(offset)) malformed("record time");
            if (offset < previous) malformed("t order");
            previous = offset;
        }
        if (!isRepresentable(reference + previous, zone)) malformed("record time");
        streamed.push_back({"t", [&records, reference](PrettyJSON::BlockText& out) {
                                PrettyJSON::ArrayWriter offsets(out, 1);
                                for (const SoundRecord& record : records)
                                    offsets.number(MillisecondTimes::offset(record.time, reference));
                                offsets.close();
                            }});
        if (dataset.logIntervalSec) {
            if (!(*dataset.logIntervalSec > 0) || !std::isfinite(*dataset.logIntervalSec)) malformed("logIntervalSec");
            root["logIntervalSec"] = *dataset.logIntervalSec;
        }
    }
    root["weighting"] = ::rawValue(dataset.weighting);
    root["timeWeighting"] = ::rawValue(dataset.timeWeighting);
    if (dataset.range) root["range"] = label(*dataset.range);
    root["unit"] = dataset.unit();

    // The per-record arrays hold nearly all of a long file: they go straight
    // into the text instead of through a tree.
    streamed.push_back({"values", [&records](PrettyJSON::BlockText& out) {
                            PrettyJSON::ArrayWriter values(out, 1);
                            for (const SoundRecord& record : records) {
                                if (record.value) values.number(roundedToTenths(*record.value));
                                else values.null();
                            }
                            values.close();
                        }});
    std::size_t overCount = 0, underCount = 0;
    for (const SoundRecord& record : records) {
        overCount += record.over ? 1 : 0;
        underCount += record.under ? 1 : 0;
    }
    const auto flagIndexes = [&records](bool SoundRecord::*flag) {
        return [&records, flag](PrettyJSON::BlockText& out) {
            PrettyJSON::ArrayWriter indexes(out, 1);
            for (std::size_t i = 0; i < records.size(); ++i)
                if (records[i].*flag) indexes.integer(i);
            indexes.close();
        };
    };
    if (overCount > 0) streamed.push_back({"over", flagIndexes(&SoundRecord::over)});
    if (underCount > 0) streamed.push_back({"under", flagIndexes(&SoundRecord::under)});
    if (!dataset.title.empty()) root["title"] = dataset.title;
    if (!dataset.note.empty()) root["note"] = dataset.note;
    if (!dataset.annotations.empty()) {
        json annotations = json::array();
        for (const ChartAnnotation& annotation : dataset.annotations) annotations.push_back(annotation.toJSON());
        root["annotations"] = std::move(annotations);
    }

    SignedMessage text(root, streamed, out, blockSize);
    const std::string signature = signer.sign(text);
    text.writeIfUnread();
    out.write(SignedJSON::signatureMember(signature, signer.kid(), " : "));
}

std::string encode(const SoundDataset& dataset, const RVQSigner& signer) {
    std::string bytes;
    StringSink sink(bytes);
    write(dataset, signer, sink);
    return bytes;
}

}  // namespace DatasetFile
