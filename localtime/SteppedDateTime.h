#pragma once

#include "localtime/TimeZone.h"

#include <cstddef>
#include <cstdint>

// The texts of LocalTime::format in the style dateTime or dateTimeMillis for
// one instant after another, as the rows of a table take them: the date's
// text is kept from the instant before while the local day stays the same,
// so that a row costs the zone's offset and its clock's digits, with no
// calendar made and no text allocated.
class SteppedDateTime {
public:
    // The most bytes one text takes.
    static constexpr std::size_t largestSize = 48;

    SteppedDateTime(TimeZone zone, bool millis);

    // Writes the text of the instant at `out`, which has room for
    // largestSize bytes, and answers its end.
    char* write(char* out, double instant);

private:
    TimeZone zone_;
    bool millis_;
    std::int64_t day_;  // the local day whose date `date_` holds
    char date_[32];
    std::size_t dateSize_ = 0;
};
