/*
 * Turns a meter reading into what the LCD panel shows. The reading constructor copies the status
 * flags one by one and formats the value. lcdContentFor picks between that content and the
 * placeholder.
 */
#include "app/paint/SoundLCDContent.h"

#include "common/FormattedNumber.h"
#include "core/meter/MeterCatalog.h"

namespace {

std::string oneDecimal(double value) {
    return formattedNumber("%.1f", value);
}

}  // namespace

// noSignal is cleared here, so only the placeholder carries it true. The value text is the display
// value at one decimal, e.g. 65.24 gives "65.2". memoryFull is masked by hasLogger, so a model
// without a logger never reports it, whatever its status says.
SoundLCDContent::SoundLCDContent(const MeterReading& reading, bool hasLogger)
    : noSignal(false),
      valueText(oneDecimal(reading.displayValue())),
      weighting(reading.status.weighting()),
      timeWeighting(reading.status.timeWeighting()),
      range(reading.status.range()),
      live(reading.live),
      recording(reading.status.recording()),
      autoPowerOff(reading.status.autoPowerOff()),
      maxMin(reading.status.maxMinDisplay()),
      over(reading.status.over()),
      under(reading.status.under()),
      lo(reading.isLo()),
      lowBattery(reading.status.lowBattery()),
      memoryFull(hasLogger && reading.status.memoryFull()),
      clock(reading.clock.description()),
      hasLogger(hasLogger) {}

SoundLCDContent lcdContentFor(bool connected, const std::optional<MeterReading>& reading,
                              std::optional<MeterModel> model) {
    if (!connected || !reading) return SoundLCDContent::placeholder();
    // An unknown model counts as having a logger, so its memory-full flag passes straight through.
    const bool hasLogger = !model || MeterCatalog::profile(*model).hasLogger;
    return SoundLCDContent(*reading, hasLogger);
}
