/*
 * Installs a resolved zone into the zone library and reports what the library then answers.
 * install and refresh force a fresh resolution and pass it to apply. apply narrows the zone with
 * safeZone, sets the default zone and/or re-reads the system zone as the options ask, then reads
 * back each default the program relies on.
 */
#include "localtime/LocalTime.h"

#include "localtime/LocalTimeState.h"
#include "localtime/TzVariable.h"

namespace LocalTime {

std::string InstallReport::description() const {
    std::string out = "install(" + applied.identifier() + ")：";
    out += "TimeZone::current=" + timeZoneCurrent;
    out += " TimeZone::system=" + timeZoneAutoupdating;
    out += " DateFormatter=" + dateFormatterDefault;
    out += " Calendar=" + calendarCurrent;
    out += " formatStyle=" + formatStyleDefault;
    const std::string& id = applied.identifier();
    bool all = timeZoneCurrent == id && timeZoneAutoupdating == id && dateFormatterDefault == id &&
               calendarCurrent == id && formatStyleDefault == id;
    // The line ends with one marker when every read-back identifier equals the applied one, and
    // with the other marker otherwise.
    out += all ? "（全部跟上）" : "（未全部跟上）";
    for (const std::string& note : notes) out += "；" + note;
    return out;
}

InstallReport apply(const Resolution& resolution, InstallOptions options) {
    InstallReport report;
    // safeZone judges the offset at this moment, so a replaced zone is fixed at the current
    // offset.
    report.applied = safeZone(resolution.zone, detail::system()->now());
    report.options = options;
    if (report.applied.identifier() != resolution.zone.identifier()) {
        report.notes.push_back(resolution.zone.identifier() + " 不在日期格式器的安全名單，改交固定偏移 " +
                               report.applied.identifier());
    }
    if (options.contains(InstallOptions::processDefault)) TimeZone::setDefault(report.applied);
    if (options.contains(InstallOptions::systemTimeZone)) {
        // Two applications at once must not interleave their set and restore,
        // or the second would "restore" the first one's value.
        TzVariable::Override tz(report.applied.identifier());
        TimeZone::resetSystem();
        TimeZone::system();
    }
    // Read after the options took effect, so a field that differs from applied shows a default the
    // install did not reach.
    report.timeZoneCurrent = TimeZone::current().identifier();
    report.timeZoneAutoupdating = TimeZone::system().identifier();
    report.dateFormatterDefault = DateFormatter("yyyy").timeZone().identifier();
    report.calendarCurrent = Calendar().timeZone().identifier();
    // The zone library has no format styles of its own; the program's styles
    // format in a calendar of the current zone.
    report.formatStyleDefault = Calendar(TimeZone::current()).timeZone().identifier();
    return report;
}

InstallReport install(InstallOptions options) {
    Resolution resolution = resolveNow(true);
    // Saved before applying, so a later refresh, or an unforced change, re-applies these same
    // options.
    detail::saveOptions(options);
    return apply(resolution, options);
}

Resolution refresh() {
    Resolution resolution = resolveNow(true);
    // The report is dropped; only the resolution is returned.
    apply(resolution, detail::savedOptions());
    return resolution;
}

}  // namespace LocalTime
