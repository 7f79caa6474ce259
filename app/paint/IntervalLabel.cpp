/*
 * Formats a live-log interval with %g: in seconds below a minute, in minutes from 60 up.
 */
#include "app/paint/IntervalLabel.h"

#include "common/FormattedNumber.h"
#include "core/text/L10n.h"

namespace {

std::string formatG(double value) {
    return formattedNumber("%g", value);
}

}  // namespace

std::string intervalLabel(double seconds) {
    // For example, 45 stays as seconds; 90 becomes formatG(1.5) under unitMinutes.
    if (seconds < 60) return L10n::tr(StringKey::unitSeconds, {formatG(seconds)});
    return L10n::tr(StringKey::unitMinutes, {formatG(seconds / 60)});
}
