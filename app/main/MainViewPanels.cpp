/*
 * Draws the main view's info panel, trend panel and status bar from one Content snapshot. Each
 * panel starts from drawPanelFace's shared card, title and rule, then lays its body out below the
 * 32-pixel title band. statusRows computes the label and value pairs the status panel draws. The
 * trend panel shows either the live trend of polled readings or the logging chart, depending on
 * the logger's state and on whether a chart exists.
 */
#include "app/main/MainViewDrawing.h"

#include "app/main/MainViewLayout.h"
#include "app/paint/ChartPainter.h"
#include "app/paint/ChartStyle.h"
#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "common/FormattedNumber.h"
#include "core/meter/MeterCatalog.h"
#include "core/records/SoundDataset.h"
#include "core/text/L10n.h"

#include <algorithm>
#include <cmath>

// The info panel, the trend panel and the status bar of the main view.
namespace MainView {
namespace {

constexpr std::string_view axisFont = "Segoe UI";

// Values are shown only when both hold: a connection that has no first reading yet still counts as
// no data.
bool connectedWithReading(const Content& content) {
    return content.connection.is<Connection::Connected>() && content.reading.has_value();
}

bool hasRecordingRow(const Content& content) {
    // With no model known the recording row is kept; otherwise the model's profile decides by
    // whether it has a logger.
    return !content.model || MeterCatalog::profile(*content.model).hasLogger;
}

std::string unitOf(const MeterStatus& status) {
    return status.weighting() == FrequencyWeighting::a ? "dBA" : "dBC";
}

std::string rangeText(LevelRange range) {
    switch (range) {
        case LevelRange::lo: return "Lo  (30\u201380 dB)";
        case LevelRange::med: return "Med  (50\u2013100 dB)";
        case LevelRange::hi: return "Hi  (80\u2013130 dB)";
        case LevelRange::auto_: break;
    }
    return "Auto  (30\u2013130 dB)";
}

// The panel face every panel of the view shares: card, title, rule.
void drawPanelFace(DrawTarget& canvas, double x, double y, double w, double h, const std::string& title,
                   double titleWidth, Color titleColor, const Palette& palette) {
    canvas.fillRoundedRect({x, y, w, h}, 6, palette.surface);
    canvas.strokeRoundedRect({x, y, w, h}, 6, palette.border, 1);
    canvas.drawText(title, {x + 14, y, titleWidth, 32}, 14, titleColor, true, HAlign::near, HAlign::center,
                    L10n::font(), true);
    canvas.drawLine(x + 1, y + 32, x + w - 1, y + 32, palette.border, 1);
}

void drawLiveTrend(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                   const Palette& palette) {
    // D is how many polls fit in 120 seconds and E is the span in seconds the axis shows. At a 0.5
    // s poll D = 240 and E = 120; at 0.7 s D = 171 and E = lround(119.7) = 120; at 100 s D = 1, E
    // falls back to 100 and nothing is plotted.
    const int D = static_cast<int>(std::lround(120 / content.pollInterval));
    const long E = D >= 2 ? std::lround(content.pollInterval * D) : std::lround(content.pollInterval);
    drawPanelFace(canvas, x, y, w, h, L10n::trFormat(StringKey::panelTrend, {std::to_string(E)}),
                  std::max(120.0, w - 288), palette.text, palette);
    const double x0 = x + 52, y0 = y + 56, cw = w - 70, ch = h - 84;
    if (!(cw > 40 && ch > 30)) return;
    // Maps a level to a y inside the plot, clamped to 30 ... 130 dB with 130 at the top, so 80 dB
    // lands halfway down.
    const auto yOf = [&](double v) { return y0 + ch - (std::clamp(v, 30.0, 130.0) - 30) / 100 * ch; };

    // The grid step keeps labels at least 16 pixels apart. ch = 200 gives 10 dB; ch = 100 gives 20
    // dB (30, 50 ... 110, then 130); ch = 60 gives 50 dB (30, 80, 130). The top line at 130 is
    // always appended.
    const int step = ch / 10 >= 16 ? 10 : ch / 5 >= 16 ? 20 : 50;
    std::vector<int> levels;
    for (int v = 30; v < 130; v += step) levels.push_back(v);
    levels.push_back(130);
    for (int v : levels) {
        canvas.drawLine(x0, yOf(v), x0 + cw, yOf(v), palette.grid, 1);
        canvas.drawText(std::to_string(v), {x + 4, yOf(v) - 9, 40, 18}, 11, palette.secondaryText, false,
                        HAlign::far, HAlign::center, axisFont, true);
    }
    if (connectedWithReading(content)) {
        const LevelRange range = content.reading->status.range();
        const double bounds[][2] = {{30, 80}, {50, 100}, {80, 130}};
        if (range != LevelRange::auto_) {
            // The lookup relies on lo, med and hi converting to 0, 1 and 2; auto gets no band.
            const auto& b = bounds[static_cast<int>(range)];
            canvas.fillRect({x0, yOf(b[1]), cw, yOf(b[0]) - yOf(b[1])}, palette.accent.withAlpha(0x0C));
        }
    }
    canvas.strokeRect({x0, y0, cw, ch}, palette.border, 1);
    const std::string unit = content.reading ? unitOf(content.reading->status) : "dB";
    canvas.drawText(unit, {x + 4, y + 35, 40, 14}, 11, palette.secondaryText, true, HAlign::far, HAlign::center,
                    axisFont, true);
    for (long j = 0; j <= 4; ++j) {
        // Five ticks from -E to 0 seconds, using integer division: E = 120 gives -120, -90, -60,
        // -30, 0; E = 100 gives -100, -75, -50, -25, 0.
        const long offset = j * E / 4 - E;
        const std::string label = offset == 0 ? "0 s" : std::to_string(offset) + " s";
        canvas.drawText(label, {x0 + j * cw / 4 - 40, y0 + ch + 4, 80, 18}, 11, palette.secondaryText, false,
                        HAlign::center, HAlign::center, axisFont, true);
    }
    // With fewer than two slots the spacing cw / (D - 1) below would divide by zero or go
    // negative, so only the axes are drawn.
    if (D < 2) return;
    const auto n = static_cast<long>(content.trend.size());
    std::vector<DrawTarget::Point> run;
    // Draws the gathered run of consecutive readings, as a polyline for two or more points or a
    // 3-pixel dot for a lone one, then empties the run.
    const auto flush = [&] {
        if (run.size() >= 2) {
            canvas.polyline(run, palette.accent, 1.6, DashStyle::solid);
        } else if (run.size() == 1) {
            canvas.fillEllipse({run[0].x - 1.5, run[0].y - 1.5, 3, 3}, palette.accent);
        }
        run.clear();
    };
    for (long k = 0; k < n; ++k) {
        const auto& entry = content.trend[static_cast<std::size_t>(k)];
        // A missing reading ends the current run, so gaps in polling show as breaks in the line.
        if (!entry) {
            flush();
            continue;
        }
        // The newest entry, k = n - 1, lands on the right edge x0 + cw, and each older one sits
        // one slot of cw / (D - 1) further left. When n > D the oldest entries fall left of x0.
        run.push_back({x0 + static_cast<double>(k + D - n) * cw / (D - 1), yOf(*entry)});
    }
    flush();
}

}  // namespace

std::vector<StatusRow> statusRows(const Content& content) {
    std::vector<StatusRow> rows{{L10n::tr(StringKey::infoWeighting), ""},  {L10n::tr(StringKey::infoTimeWeighting), ""},
                                {L10n::tr(StringKey::infoRange), ""},      {L10n::tr(StringKey::infoLive), ""},
                                {L10n::tr(StringKey::infoMaxMin), ""},     {L10n::tr(StringKey::infoClock), ""},
                                {L10n::tr(StringKey::infoAutoOff), ""}};
    if (hasRecordingRow(content)) rows.push_back({L10n::tr(StringKey::infoRecording), ""});
    if (!connectedWithReading(content)) {
        // Without a connected reading every row, the recording row included, reads no data.
        for (auto& row : rows) row.value = L10n::tr(StringKey::valueNoData);
        return rows;
    }
    const MeterReading& reading = *content.reading;
    const MeterStatus& status = reading.status;
    const std::string unit = unitOf(status);
    rows[0].value = std::string(status.weighting() == FrequencyWeighting::a ? "A" : "C") + "  (" + unit + ")";
    rows[1].value = std::string(status.timeWeighting() == TimeWeighting::fast ? "FAST" : "SLOW") +
                    (content.settling ? L10n::tr(StringKey::valueSettling) : "");
    rows[2].value = rangeText(status.range());
    rows[3].value = formattedNumber("%.1f", reading.live) + " " + unit;
    // Max / min is shown only in max-min mode with both values present; otherwise the
    // not-in-max-min text appears.
    rows[4].value = status.maxMinMode() && reading.maxValue && reading.minValue
                        ? formattedNumber("%.1f", *reading.maxValue) + " / " +
                              formattedNumber("%.1f", *reading.minValue) + " " + unit
                        : L10n::tr(StringKey::valueNotInMaxMin);
    rows[5].value = reading.clock.description();
    rows[6].value = L10n::tr(status.autoPowerOff() ? StringKey::valueOn : StringKey::valueOff);
    if (rows.size() > 7)
        rows[7].value = L10n::tr(status.recording() ? StringKey::valueRecording : StringKey::valueNotRecording);
    return rows;
}

void drawStatusPanel(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                     const Palette& palette) {
    drawPanelFace(canvas, x, y, w, h, L10n::tr(StringKey::panelStatus), w - 28, palette.text, palette);
    const auto rows = statusRows(content);
    if (rows.empty()) return;
    const double n = static_cast<double>(rows.size());
    // Rows are at most 32 pixels high and otherwise share the space below the title. h = 300 with
    // 8 rows gives min(32, 32) = 32; h = 200 gives 19.5.
    const double rh = std::min(32.0, (h - 44) / n);
    const double lw = std::min(0.42 * w, 170.0);
    // Only the last row, which is the recording row when present, turns to the alert colour, and
    // only while the connected meter reports that it is recording.
    const bool recordingRowLit = connectedWithReading(content) && content.reading->status.recording() &&
                                 hasRecordingRow(content);
    const std::string font = L10n::font();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double ry = y + 38 + static_cast<double>(i) * rh;
        if (i % 2 == 1) canvas.fillRect({x + 1, ry, w - 2, rh}, palette.background.withAlpha(0x96));
        canvas.drawText(rows[i].label, {x + 14, ry, lw, rh}, 13, palette.secondaryText, false, HAlign::near,
                        HAlign::center, font, true);
        const bool last = i + 1 == rows.size();
        canvas.drawText(rows[i].value, {x + 14 + lw, ry, w - lw - 28, rh}, 14,
                        last && recordingRowLit ? palette.alert : palette.text, true, HAlign::near, HAlign::center,
                        font, true);
    }
}

void drawTrendPanel(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                    const Palette& palette, Caches* caches) {
    // The live trend shows whenever the logger is stopped, and also while it runs or pauses
    // without a log chart.
    if (content.logState == LiveLogger::State::stopped || !content.logChart) {
        drawLiveTrend(canvas, x, y, w, h, content, palette);
        return;
    }
    const bool running = content.logState == LiveLogger::State::running;
    const std::string title =
        L10n::trFormat(running ? StringKey::logRunning : StringKey::logPaused,
                       {SoundDataset::durationText(content.logElapsed), std::to_string(content.logCount)});
    // A running log titles the panel in the alert colour, a paused one in the normal text colour.
    drawPanelFace(canvas, x, y, w, h, title, std::max(120.0, w - 288), running ? palette.alert : palette.text,
                  palette);
    // The plot must exceed 40 × 30 pixels or only the face is drawn; the max with 1 keeps the
    // sizes positive before that check.
    const double pw = std::max(1.0, w - 78), ph = std::max(1.0, h - 82);
    if (!(pw > 40 && ph > 30)) return;
    const SoundChartView view = content.logChart->view();
    const ChartGeometry geometry = drawChart(canvas, x + 56, y + 56, pw, ph, view, ChartStyle::standard(palette),
                                             caches ? &caches->logColumns : nullptr);
    drawChartCaption(canvas, view, geometry, ChartStyle::standard(palette));
}

void drawStatusBar(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                   const Palette& palette) {
    const bool connected = content.connection.is<Connection::Connected>();
    const std::string port = content.portName ? *content.portName : L10n::tr(StringKey::valueNoData);
    // Only the connection field changes colour, turning to the success colour while connected.
    const std::vector<Field> fields{
        {statusText(content.connection), connected ? palette.success : palette.text},
        {L10n::trFormat(StringKey::statusPort, {port}), palette.text},
        {L10n::trFormat(StringKey::statusModel, {modelText(content)}), palette.text},
        {L10n::trFormat(StringKey::statusPoll, {formattedNumber("%g", content.pollInterval)}), palette.text},
    };
    drawFieldRow(canvas, x, y, w, h, fields, {0}, palette);
}

}  // namespace MainView
