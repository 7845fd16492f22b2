/*
 * Combines a simulated channel with a curve fetched from the measurement program. The measurement
 * is first written to a channel of its own. Simulation plus measurement minus SPL is then sampled
 * on a stepped frequency grid and written to the channel after it. Channel numbers cycle through 1
 * to 6.
 */
#include "crossover/MeasurementCombination.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "diagram/ChannelOps.h"
#include "diagram/Interpolation.h"

#include <cmath>
#include <memory>
#include <vector>

namespace voxtrel {
namespace {

// Cycles through 1..6: 3 gives 4, and 6 wraps to 1.
int nextChannel(int channel) { return channel % 6 + 1; }

} // namespace

bool Pw5Messung(int simulation, int measured, int target, const QString &splText, ChannelStore &channels,
                const MeasurementImport &import) {
  const tdata &simulated = channels.Data[static_cast<size_t>(simulation)];
  if (simulated.DATAxCount < 2) {
    ShowErrorBox(LookupText(QStringLiteral("No simulation data available. Press first the button \"Calculation\" "
                                           "from the main menu."),
                            1173));
    return false;
  }
  // Text that does not parse as a number counts as an SPL of 0.
  const float spl = parseNumberText(splText).value_or(0.0f);
  auto fetched = std::make_unique<tdata>();
  if (!import || !import(measured, *fetched) || fetched->DATAxCount < 2) {
    ShowErrorBox(LookupText(QStringLiteral("Can not read measurement data from Pw5, channel: "), 1174) +
                 QString::number(measured) + QStringLiteral(".\r\n") +
                 LookupText(QStringLiteral("Load first a measurement within Pw5 or change the source channel."), 1175));
    return false;
  }

  // The simulation channel is never overwritten: when target is the simulation channel, the
  // measurement goes to the next one.
  const int measurementChannel = target == simulation ? nextChannel(target) : target;
  writeChannel(channels, measurementChannel, *fetched, LookupText(QStringLiteral("Pw5 meas."), 1176));
  const tdata &measurement = channels.Data[static_cast<size_t>(measurementChannel)];

  const auto first = [](const tdata &c) { return std::round(c.DATAx[0]); };
  const auto last = [](const tdata &c) { return std::round(c.DATAx[c.DATAxCount - 1]); };
  // Only the overlap of both curves inside 20 Hz to 20 kHz is sampled, between rounded end points.
  const float start = std::max({first(simulated), first(measurement), 20.0f});
  const float end = std::min({last(simulated), last(measurement), 20000.0f});
  // Sampled before writing: the result channel may be the simulation channel.
  std::vector<float> xs, ys;
  for (float v = start; v <= end;) {
    xs.push_back(v);
    ys.push_back(GetyValuexTDATA(simulated, v) + GetyValuexTDATA(measurement, v) - spl);
    // The step is 1 Hz up to 100, then 10 Hz, then 100 Hz above 1000 and 500 Hz above 10000. At
    // exactly 100 the step is still 1, giving 101, and from 101 it is 10, giving 111, 121 and so
    // on.
    v += v > 10000 ? 500 : (v > 1000 ? 100 : (v > 100 ? 10 : 1));
  }
  // The result channel follows the measurement channel, so with target 6 the measurement is in 6
  // and the result wraps to 1.
  writeChannel(channels, nextChannel(measurementChannel), xs, ys, LookupText(QStringLiteral("Result"), 1146));
  return true;
}

} // namespace voxtrel
