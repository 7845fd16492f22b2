/*
 * Runs the crossover simulation and writes its curves into the diagram channels. SetzeSimuDaten
 * loads the grid's inductors, capacitors and resistors into a LadderNetwork by branch number.
 * StartSimu sweeps the fixed frequency list through SolveSweep using the driver load's admittance.
 * It turns the driver node voltage into an impedance or into an acoustic level with phase, checks
 * the values for finiteness and only then writes phase, impedance and curve. AddKomplexAmpl sums
 * channels 1 to 5 as complex pressures into channel 6. ZeigeSummenFrequenzganz simulates into
 * channel 6 and, on success, replaces it with that sum.
 */
#include "crossover/NetworkSimulation.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "crossover/DriverLoad.h"
#include "diagram/ChannelOps.h"
#include "diagram/ChannelUnits.h"
#include "diagram/DiagramAxes.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

constexpr float kImpedanceRg = 10000.0f; // nearly a current source: |V4| * Rg is the impedance
constexpr int kSumChannel = 6;
// 20 log10(1e-7), the level of channel arithmetic where nothing is left.
constexpr float kSilenceDb = -140.0f;

} // namespace

// PhaseData has one row for each channel index 0..6, each kMaxPoints long, so a channel number
// indexes it directly.
SimulationStore::SimulationStore() : PhaseData(7, std::vector<float>(kMaxPoints, 0.0f)), impedance(kMaxPoints, 0.0f) {}

const std::vector<double> &sweepFrequencies() {
  // Built once, on first use. It runs 20..101 in 1 Hz steps, then 111, 121 ... 1001 in 10 Hz
  // steps, then 100 Hz steps up to 20101, because the step only changes after v has passed 100 or
  // 1000.
  static const std::vector<double> frequencies = [] {
    std::vector<double> f;
    for (double v = 20; v < 20200;) {
      f.push_back(v);
      v += v <= 100 ? 1 : (v <= 1000 ? 10 : 100);
    }
    return f;
  }();
  return frequencies;
}

bool SetzeSimuDaten(float rg, const tfwtype &grid, LadderNetwork &ladder) {
  // Every branch starts from its default with generator resistance rg, so only cells holding a
  // component change a branch. Several cells on one branch combine as SetBranchValue describes.
  ladder.ResetBranches(rg);
  QStringList outside;
  for (int x = 1; x <= kFwColumns; ++x) {
    for (int y = 1; y <= kFwRows; ++y) {
      const FWCell &cell = grid.at(x, y);
      const bool simulated = isInductor(cell.Bauteil) || isCapacitor(cell.Bauteil) || cell.Bauteil == FwType::Resistor;
      if (!simulated)
        continue;
      // Branch numbers above 10 have no place in the ladder. They are collected for a single
      // warning rather than used as an index.
      if (cell.G > kDriverBranch) {
        outside << QStringLiteral("%1 (%2/%3, %4)").arg(cellName(cell)).arg(x).arg(y).arg(cell.G);
        continue;
      }
      if (isInductor(cell.Bauteil)) {
        // Both the inductance and its wire resistance are scaled by 1e-3. The wire resistance
        // joins the branch's resistor slot.
        ladder.SetBranchValue(cell.G, BranchSlot::L, cell.Wert * 0.001);
        ladder.SetBranchValue(cell.G, BranchSlot::R, cell.Wert2 * 0.001);
      } else if (isCapacitor(cell.Bauteil)) {
        // Capacitance is scaled by 1e-6, and resistors are taken unscaled.
        ladder.SetBranchValue(cell.G, BranchSlot::C, cell.Wert * 1e-6);
      } else {
        ladder.SetBranchValue(cell.G, BranchSlot::R, cell.Wert);
      }
    }
  }
  if (!outside.isEmpty())
    showWarning(LookupText(QStringLiteral("These components carry a branch number above 10 and are left out of the "
                                          "simulation: %1"),
                           5702)
                    .arg(outside.join(QStringLiteral(", "))));
  return true;
}

SimulationOutcome StartSimu(const CrossoverDesign &design, const SimulationRequest &request, ChannelStore &channels,
                            SimulationStore &store) {
  SimulationOutcome outcome;
  // A channel outside 1..6, or a refusal by mayReplaceCurve, returns the outcome untouched.
  if (request.channel < 1 || request.channel > 6 || !mayReplaceCurve(channels, request.channel))
    return outcome;
  const bool impedanceOutput = request.output == SimulationOutput::Impedance;
  // For impedance output the generator is 10 kohm, so the current hardly depends on the load and
  // |V4| * Rg reads as ohm: |V4| = 0.0008 gives 8 ohm.
  const float rg = impedanceOutput ? kImpedanceRg : kResponseRg;
  LadderNetwork ladder;
  ladder.useReferenceSolver(request.referenceSolver);
  SetzeSimuDaten(rg, design.grid, ladder);
  const std::optional<DriverLoad> load = prepareDriverLoad(design.driverModel);
  if (!load)
    return outcome;
  const std::optional<float> splValue = parseNumberText(design.driverModel.SPL);
  outcome.splValid = splValue.has_value();
  // A measured response carries its own level: the offset is not added.
  const bool measured = load->model == DriverModelType::Measured;
  // For a measured driver the SPL text is still parsed to set splValid, but it contributes 0 dB.
  const float spl = measured ? 0.0f : splValue.value_or(0.0f);

  const std::vector<double> &frequencies = sweepFrequencies();
  std::vector<float> xs(frequencies.size());
  std::vector<float> ys(frequencies.size());
  std::vector<float> phase(frequencies.size());
  // The impedance at the driver terminals: without the filter, and with or
  // without the corrections across the driver.
  if (impedanceOutput) {
    // The filter was loaded first and is removed here. WithCorrection resets only branches 1..4
    // and keeps the corrections. Otherwise every branch returns to its default with the 10 kohm
    // generator.
    if (request.impedanceOption == ImpedanceOption::WithCorrection)
      ladder.ResetFilterBranches();
    else
      ladder.ResetBranches(rg);
  }
  std::vector<ComplexF> driver(frequencies.size()), v4s(frequencies.size());
  for (size_t i = 0; i < frequencies.size(); ++i)
    driver[i] = load->admittance(frequencies[i]);
  // The return value is not used. The finite check below decides whether anything is written.
  ladder.SolveSweep(frequencies, driver, v4s);
  std::vector<PolarF> polar(frequencies.size());
  toPolar(v4s, polar);
  for (size_t i = 0; i < frequencies.size(); ++i) {
    const double f = frequencies[i];
    const PolarF &v4 = polar[i];
    xs[i] = static_cast<float>(f);
    float degrees = v4.phaseDeg;
    if (impedanceOutput) {
      ys[i] = v4.magnitude * kImpedanceRg;
    } else {
      // The driver turns its terminal voltage into sound: times its response.
      // A shorted driver gets nothing: the silence level, not -inf.
      const LevelPhase driver = load->acousticResponse(f);
      // The level is 20 log10|V4| plus the driver response plus SPL. |V4| = 0.5 adds about -6.02
      // dB, so an 88 dB SPL with a flat 0 dB response reads 81.98 dB.
      ys[i] =
          v4.magnitude > 0 ? static_cast<float>(20.0 * std::log10(v4.magnitude) + driver.levelDb + spl) : kSilenceDb;
      degrees += static_cast<float>(driver.phaseDeg);
    }
    // Polung 1 inverts the driver polarity: 180 degrees are added, without wrapping.
    phase[i] = design.basis.Polung == 1 ? degrees + 180 : degrees;
  }
  // A network without a solution (a branch of value 0 beside a singular
  // one) gives no numbers: nothing is written then.
  for (size_t i = 0; i < frequencies.size(); ++i) {
    // Every point is checked before anything is stored, so a failure leaves the previous run's
    // channel, phase and impedance as they were.
    if (!std::isfinite(ys[i]) || !std::isfinite(phase[i])) {
      ShowErrorBox(LookupText(QStringLiteral("The simulation has no finite result at %1 Hz. A component value of 0 "
                                             "shorts or opens its branch: check the values."),
                              8514)
                       .arg(frequencies[i]));
      return outcome;
    }
  }
  // The sweep must not exceed kMaxPoints, the length of each PhaseData row and of the impedance
  // buffer.
  std::copy(phase.begin(), phase.end(), store.PhaseData[static_cast<size_t>(request.channel)].begin());
  if (impedanceOutput) {
    std::copy(ys.begin(), ys.end(), store.impedance.begin());
    store.impedanceCount = static_cast<int>(ys.size());
  }

  channels.xAchse.LOGMODE = true;
  channels.xAchse.Lines = 3;
  channels.Intervall[1].DATAVISIBLE = false;
  channels.Intervall[2].DATAVISIBLE = false;
  tachse &y1 = channels.YAchse[1];
  const float top = measured ? static_cast<float>(load->measured->response->peakLevel()) : spl;
  // The response axis spans 40 dB below to 10 dB above the SPL, or the measured response's peak.
  // Impedance uses 0..100 ohm.
  y1.MIN = impedanceOutput ? 0 : top - 40;
  y1.MAX = impedanceOutput ? 100 : top + 10;
  y1.INFO = impedanceOutput ? QStringLiteral("Z/Ohm") : QStringLiteral("Vu/dB");
  CurveInfo curve;
  curve.name = impedanceOutput ? QStringLiteral("Z Impedance") : QStringLiteral("Resp. filter");
  curve.xUnit = kUnitHz;
  curve.yUnit = impedanceOutput ? kUnitOhm : kUnitDb;
  curve.phase = std::span<const float>(phase.data(), std::min(phase.size(), xs.size()));
  writeChannel(channels, request.channel, xs, ys, curve);
  // done is set before the optional import, so a failed import does not fail the simulation.
  outcome.done = true;
  fitYAxis(channels, request.autoY);
  // The import targets the simulation channel, so the measurement goes to the next channel and the
  // sum to the one after. The axis is fitted again for the new curves.
  if (request.autoImport && Pw5Messung(request.channel, request.measurementChannel, request.channel,
                                       design.driverModel.SPL, channels, request.autoImport))
    fitYAxis(channels, request.autoY);
  return outcome;
}

void fitYAxis(ChannelStore &channels, bool autoY) {
  if (autoY && yautostart(channels))
    channels.StdDaten();
}

void AddKomplexAmpl(ChannelStore &channels, SimulationStore &store, bool autoY) {
  tdata &sum = channels.Data[kSumChannel];
  std::vector<float> &sumPhase = store.PhaseData[kSumChannel];
  // -999 dB is a pressure of about 10^-50, so the first way added practically becomes the sum.
  sum.DATAy.fill(-999.0f);
  std::fill(sumPhase.begin(), sumPhase.end(), 0.0f);
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  // Ways are added point by point by index, not by frequency. Channels with one point or none are
  // skipped.
  for (int k = 1; k <= 5; ++k) {
    const tdata &way = channels.Data[static_cast<size_t>(k)];
    if (way.DATAxCount <= 1)
      continue;
    const std::vector<float> &wayPhase = store.PhaseData[static_cast<size_t>(k)];
    for (uint32_t i = 0; i < way.DATAxCount; ++i) {
      const double a = std::pow(10.0, way.DATAy[i] / 20.0);
      const double e = std::pow(10.0, sum.DATAy[i] / 20.0);
      // Example: two ways at 0 dB with phases 0 and 90 degrees give re = 1 and im = 1, a magnitude
      // of 1.414, and a sum of 3.01 dB at 45 degrees.
      const double re = e * std::cos(sumPhase[i] * kDegree) + a * std::cos(wayPhase[i] * kDegree);
      const double im = e * std::sin(sumPhase[i] * kDegree) + a * std::sin(wayPhase[i] * kDegree);
      const double magnitude = std::sqrt(re * re + im * im);
      // Ways that cancel exactly leave nothing: the silence level, not -inf.
      sum.DATAy[i] = magnitude > 0 ? static_cast<float>(20.0 * std::log10(magnitude)) : kSilenceDb;
      sumPhase[i] = static_cast<float>(std::atan2(im, re) / kDegree);
      sum.DATAx[i] = way.DATAx[i];
    }
    // The point count follows the last way added.
    sum.DATAxCount = way.DATAxCount;
    sum.DATASHORTTXT = QStringLiteral("Sum ");
    sum.phase.assign(sumPhase.begin(), sumPhase.begin() + std::min<qsizetype>(sumPhase.size(), way.DATAxCount));
    sum.xUnit = kUnitHz;
    sum.dataeinheit = kUnitDb;
    sum.imported = false;
  }
  // Channel 6 becomes the active channel and is drawn visible with pen width 2.
  channels.xykanal = kSumChannel;
  sum.DATAVISIBLE = true;
  sum.DATAPENwidth = 2;
  channels.StdDaten();
  fitYAxis(channels, autoY);
}

SimulationOutcome ZeigeSummenFrequenzganz(const CrossoverDesign &design, SimulationRequest request,
                                          ChannelStore &channels, SimulationStore &store) {
  // Forced to channel 6, so StartSimu writes there. AddKomplexAmpl then overwrites that channel
  // with the sum of ways 1..5 only when the simulation succeeded.
  request.channel = kSumChannel;
  const SimulationOutcome outcome = StartSimu(design, request, channels, store);
  if (outcome.done)
    AddKomplexAmpl(channels, store, request.autoY);
  return outcome;
}

} // namespace voxtrel
