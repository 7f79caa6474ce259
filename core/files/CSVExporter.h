#pragma once

#include <cstddef>
#include <string>

class ByteSink;
struct SoundDataset;

// A dataset as comma-separated values for spreadsheets: UTF-8 with a
// byte-order mark, CRLF after every line, a header line and one line per
// record with the local date-time, the level and an OVER/UNDER flag.
namespace CSVExporter {

// The header texts in the UI language.
struct Labels {
    std::string time;
    std::string level;
    std::string flag;
};

// The bytes of the whole file. The times are shown in the dataset's zone
// with the offset it has at the first record (or now, without records) in
// the time column's header. `export` is a keyword, hence the underscore.
std::string export_(const SoundDataset& dataset, const Labels& labels);

// The same bytes written to `out` in blocks of about `blockSize` as the
// lines are made, never held whole; passes on the sink's errors.
void write(const SoundDataset& dataset, const Labels& labels, ByteSink& out, std::size_t blockSize = 1 << 20);

// "UTC+05:45" for 20700 seconds east; seconds of the offset are dropped.
std::string utcOffsetText(int secondsEast);

}  // namespace CSVExporter
