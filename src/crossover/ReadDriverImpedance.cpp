/*
 * Reads a driver's impedance at one or two frequencies by building a throwaway first-order
 * high-pass, running an impedance simulation into a scratch channel and interpolating the stored
 * impedance curve against that channel's x values. impedanceAt finds the two points around a
 * frequency, readAt turns that lookup into a formatted field or an error box, and
 * readDriverImpedance runs the build, the simulation and a cleanup that happens whatever the
 * outcome.
 */
#include "crossover/ReadDriverImpedance.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "diagram/ChannelOps.h"

#include <optional>

namespace voxtrel {
namespace {

constexpr int kScratchChannel = 6;

enum class Lookup { Found, OutOfRange, BelowFirst };

// The straight line through the two points around f.
Lookup impedanceAt(const tdata &channel, const SimulationStore &store, float f, float &ohm) {
  const int count = std::min<int>(store.impedanceCount, static_cast<int>(channel.DATAxCount));
  for (int i = 0; i < count; ++i) {
    if (f > channel.DATAx[i])
      continue;
    if (i == 0)
      return Lookup::BelowFirst;
    const float x0 = channel.DATAx[i - 1], x1 = channel.DATAx[i];
    const float z0 = store.impedance[i - 1], z1 = store.impedance[i];
    ohm = z0 + (z1 - z0) * (f - x0) / (x1 - x0);
    return Lookup::Found;
  }
  return Lookup::OutOfRange;
}

// Reads one cut-off frequency into `field`; false when reading must stop.
bool readAt(const tdata &channel, const SimulationStore &store, const QString &frequencyText, QString &field,
            const QString &noValueMessage) {
  float ohm = 0;
  // Text that cannot be parsed becomes -1, which lies below every sweep frequency and so reports
  // BelowFirst.
  switch (impedanceAt(channel, store, parseNumberText(NormalizeNumberText(frequencyText, 0)).value_or(-1), ohm)) {
  case Lookup::Found:
    field = FormatFixed(2, ohm);
    return true;
  // The field keeps its value (the driver impedance) and reading goes on.
  case Lookup::BelowFirst:
    ShowErrorBox(noValueMessage);
    return true;
  case Lookup::OutOfRange:
    ShowErrorBox(LookupText(QStringLiteral("Frequency out of range"), 1328));
    return false;
  }
  return false;
}

} // namespace

ImpedanceReading readDriverImpedance(AssistantRequest request, const QString &driverImpedanceText,
                                     CrossoverState &state, const QString &templateFolder, ChannelStore &channels) {
  ImpedanceReading reading;
  const uint8_t current = channels.xykanal;
  // Taken before the kind is forced to high-pass below.
  const bool bandPass = request.kind == FwKind::BandPass;
  if (request.f1.trimmed().isEmpty() || request.f1.trimmed() == QLatin1String("0"))
    request.f1 = QStringLiteral("1000");
  reading.f1 = request.f1;
  request.z1 = driverImpedanceText.trimmed().isEmpty() ? QStringLiteral("4") : driverImpedanceText;
  request.z2 = request.z1;
  // Both results start as the driver impedance, so a point that cannot be read leaves that value.
  reading.z1 = reading.z2 = request.z1;
  request.kind = FwKind::HighPass;
  request.order = 1;

  if (buildCrossover(request, state, templateFolder).built) {
    SimulationRequest simulation;
    simulation.output = SimulationOutput::Impedance;
    simulation.impedanceOption =
        request.correction == ImpedanceCorrection::None ? ImpedanceOption::DriverOnly : ImpedanceOption::WithCorrection;
    simulation.channel = kScratchChannel;
    if (StartSimu(state.design, simulation, channels, state.simulation).done) {
      const tdata &channel = channels.Data[kScratchChannel];
      if (state.simulation.impedanceCount == 0) {
        ShowErrorBox(LookupText(QStringLiteral("Missing impedance values!"), 1325) + QStringLiteral("\r\n") +
                     LookupText(QStringLiteral("a) Choose the impedance model \"Z\" in X-Over module "), 1326) +
                     QStringLiteral("\r\n") + LookupText(QStringLiteral("b) Re-start the simulation"), 1327));
      } else if (readAt(channel, state.simulation, request.f1, reading.z1,
                        QStringLiteral("Missing impedance values \"gg\""))) {
        // f2 is read only for a band-pass; a BelowFirst on either frequency still counts as done.
        reading.done =
            !bandPass || readAt(channel, state.simulation, request.f2, reading.z2,
                                LookupText(QStringLiteral("Missing impedance values to the frequency!"), 1325));
      }
    }
  }
  // Runs on every path: the scratch channel is deleted, the current channel restored and the
  // design emptied.
  del(channels, kScratchChannel);
  channels.xykanal = current;
  state.design.newDesign();
  channels.StdDaten();
  return reading;
}

} // namespace voxtrel
