/*
 * Runs one simulation of the page's box into a diagram channel. GehSimulation checks the page
 * volume and the T-S fields, builds the driver model in the simulator and passes control to
 * simulateClosed, simulateVented or simulatePassive. Each of these initialises its box, sweeps the
 * circuit with the probe its mode needs and returns a Curve with kind, name and optional limit.
 * Only after a curve exists are the maximum SPL field, the limit line, the axes, the channel data
 * and the titles written. writeCurve reads the result of the last sweep, so the sweep must come
 * first.
 */
#include "enclosure/CalcSimulation.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "diagram/DiagramAxes.h"
#include "enclosure/CalcMessages.h"
#include "enclosure/CalcNumbers.h"
#include "enclosure/CalcPassive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voxtrel {
namespace {

enum class CurveKind { Level, Excursion, AirSpeed, Step };

// The kind picks the axes and whether every point is kept; a limit above 0 draws the limit line
// and adds the power to the name.
struct Curve {
  CurveKind kind = CurveKind::Level;
  QString name;
  double limit = 0; // limit line value; 0 = none
};

// Passed as Rg when the adjustment is off or the typed Rg is not positive, a tiny value instead of
// zero.
constexpr double kNoSeriesResistor = 1e-6;
// The Le handed to the model; no Le field is read.
constexpr float kNegligibleLe = 1e-9f;
constexpr StoredColor kLimitColour = storedColor(255, 0, 255);
constexpr uint8_t kDotPen = 2;
constexpr int kNameLength = 100;

// An unreadable field counts as 0, and the later checks and model initialisations refuse it.
float field(const QString &text, int digits) { return readField(text, digits).value_or(0); }
// A T-S field, read so that its significant digits survive.
float driverValue(const QString &text, int digits) { return readDriverField(text, digits).value_or(0); }

QString pageCaption(EnclosurePage page) {
  switch (page) {
  case EnclosurePage::Sealed:
    return LookupText(QStringLiteral("Sealed"), 5360);
  case EnclosurePage::Vented:
    return LookupText(QStringLiteral("Vented"), 5361);
  case EnclosurePage::Radiator:
    return LookupText(QStringLiteral("Radiator"), 5362);
  case EnclosurePage::TransmissionLine:
    break;
  }
  return LookupText(QStringLiteral("Transmission-Line"), 5363);
}

// The box block could not be derived from the results on the page.
void showExecuteFirst() { ShowErrorBox(LookupText(QStringLiteral("Execute first the calculation!"), 1717)); }

QString stepName(EnclosurePage page) {
  // The sealed page gets the long label, and the other pages the short one.
  return page == EnclosurePage::Sealed ? LookupText(QStringLiteral("Step response"), 1718)
                                       : LookupText(QStringLiteral("Step resp."), 1718);
}

// Mode 1 is the step response, mode 2 the cone excursion with Xmax as limit, and any other mode
// the level. A failed initialisation means the page's results are missing.
std::optional<Curve> simulateClosed(CalculatorFields &f, EnclosureSimulator &sim) {
  if (!sim.InitClosedBox(field(f.netVolume, 2))) {
    showExecuteFirst();
    return std::nullopt;
  }
  const CircuitBuilder circuit = sim.closedCircuit();
  switch (f.mode) {
  case 1:
    if (!sim.StepResponse(circuit))
      return std::nullopt;
    return Curve{CurveKind::Step, stepName(f.page)};
  case 2:
    if (!sim.SweepExcursion(circuit, sim.driver().Sd))
      return std::nullopt;
    return Curve{CurveKind::Excursion, LookupText(QStringLiteral("Excursion"), 1719), driverValue(f.ts[kTsXmax], 4)};
  default:
    if (!sim.SweepLevel(circuit))
      return std::nullopt;
    return Curve{CurveKind::Level, pageCaption(f.page) + ' ' + f.netVolume.trimmed() + 'l'};
  }
}

std::optional<Curve> simulateVented(CalculatorFields &f, EnclosureSimulator &sim, int maxAirSpeed) {
  const double area = field(f.portArea, 4);
  // The port diameter follows from its area as √(4A/π); an area of 50 gives about 7.98.
  const float diameter = static_cast<float>(std::sqrt(4 * area / std::numbers::pi));
  if (!sim.InitVentedBox(diameter, field(f.ventedVolume, 4), field(f.tuning, 4), f.portResonance)) {
    showExecuteFirst();
    return std::nullopt;
  }
  // Mode 3 sweeps the port's air speed over the port area Ap, with the caller's maxAirSpeed as
  // limit line.
  switch (f.mode) {
  case 1:
    if (!sim.StepResponse(sim.ventedCircuit(VentedProbe::Radiated)))
      return std::nullopt;
    return Curve{CurveKind::Step, stepName(f.page)};
  case 2:
    if (!sim.SweepExcursion(sim.ventedCircuit(VentedProbe::Cone), sim.driver().Sd))
      return std::nullopt;
    return Curve{CurveKind::Excursion, LookupText(QStringLiteral("Excursion"), 1719), driverValue(f.ts[kTsXmax], 4)};
  case 3:
    if (!sim.SweepAirSpeed(sim.ventedCircuit(VentedProbe::Port), sim.vented().Ap))
      return std::nullopt;
    return Curve{CurveKind::AirSpeed, LookupText(QStringLiteral("Air speed"), 1720), double(maxAirSpeed)};
  default:
    if (!sim.SweepLevel(sim.ventedCircuit(VentedProbe::Radiated)))
      return std::nullopt;
    return Curve{CurveKind::Level, pageCaption(f.page) + ' ' + f.ventedVolume.trimmed() + 'l'};
  }
}

std::optional<Curve> simulatePassive(CalculatorFields &f, EnclosureSimulator &sim, const QString &volume) {
  const std::optional<RadiatorData> radiator = readRadiator(f);
  if (!radiator)
    return std::nullopt;
  // Fsp, Sdp and Xpmax are read again here with 1 decimal, while Mmp and Qmp come from
  // readRadiator with 4. The volume is the text of this run.
  if (!sim.InitPassiveBox(field(f.fsp, 1), radiator->mmp, radiator->qmp, field(f.sdp, 1), field(f.xpmax, 1),
                          field(volume, 1))) {
    ShowErrorBox(LookupText(QStringLiteral("Missing or wrong data for the radiator! Check the T-S values."), 1721));
    return std::nullopt;
  }
  const auto level = [&](PassiveProbe probe, const QString &name) -> std::optional<Curve> {
    if (!sim.SweepLevel(sim.passiveCircuit(probe)))
      return std::nullopt;
    return Curve{CurveKind::Level, name};
  };
  const auto excursion = [&](PassiveProbe probe, double area, const QString &name,
                             double limit) -> std::optional<Curve> {
    if (!sim.SweepExcursion(sim.passiveCircuit(probe), area))
      return std::nullopt;
    return Curve{CurveKind::Excursion, name, limit};
  };
  // Modes 1 and 2 are the levels at the cone and at the radiator, left unnamed. Mode 4 is the
  // driver's excursion up to Xmax, mode 5 the radiator's excursion over Sp up to Xpmax, and any
  // other mode the radiated level named by volume.
  switch (f.mode) {
  case 1:
    return level(PassiveProbe::Cone, {});
  case 2:
    return level(PassiveProbe::Radiator, {});
  case 3:
    if (!sim.StepResponse(sim.passiveCircuit(PassiveProbe::Radiated)))
      return std::nullopt;
    return Curve{CurveKind::Step, stepName(f.page)};
  case 4:
    return excursion(PassiveProbe::Cone, sim.driver().Sd, LookupText(QStringLiteral("Excursion Drv."), 1722),
                     driverValue(f.ts[kTsXmax], 4));
  case 5:
    return excursion(PassiveProbe::Radiator, sim.passive().Sp, LookupText(QStringLiteral("Excursion Rad."), 1723),
                     field(f.xpmax, 1));
  default:
    return level(PassiveProbe::Radiated, QStringLiteral(" Vol.: ") + volume + 'l');
  }
}

// Only the y axis of index 1 gets a unit. The step response uses a linear 0 to 100 ms axis; all
// other kinds use a logarithmic 20 to 2000 Hz axis, and excursion leaves the y unit empty.
void setAxes(ChannelStore &store, CurveKind kind) {
  tachse &x = store.xAchse;
  tachse &y = store.YAchse[1];
  if (kind == CurveKind::Step) {
    x.MIN = 0;
    x.MAX = 100;
    x.Lines = 10;
    x.LOGMODE = false;
    x.INFO = QStringLiteral("ms");
    y.INFO = QStringLiteral("%");
    return;
  }
  x.MIN = 20;
  x.MAX = 2000;
  x.Lines = 2;
  x.LOGMODE = true;
  x.INFO = QStringLiteral("Hz");
  y.INFO = kind == CurveKind::Level      ? QStringLiteral("dB")
           : kind == CurveKind::AirSpeed ? QStringLiteral("m/s")
                                         : QString();
}

void writeCurve(tdata &channel, const SimuResult &result, bool everyPoint) {
  uint32_t n = 0;
  // A step response keeps every point. Other kinds skip index 0 and every point below 20 Hz, so
  // the stored count can be smaller than result.count.
  for (int i = everyPoint ? 0 : 1; i < result.count; ++i) {
    if (!everyPoint && result.x[i] < 20)
      continue;
    channel.DATAx[n] = static_cast<float>(result.x[i]);
    channel.DATAy[n] = static_cast<float>(result.value[i]);
    ++n;
  }
  channel.DATAxCount = n;
  channel.DATAMODE = 1;
  channel.DATAPENwidth = 2;
  channel.DATAVISIBLE = true;
}

} // namespace

bool GehSimulation(CalculatorFields &f, LSPtyp &driver, EnclosureSimulator &sim, ChannelStore &store, int maxAirSpeed,
                   const SimulationTarget &target) {
  // An empty volume is written back into the field as "0" and then refused. The radiator's volume
  // is checked when its runs are prepared.
  if (f.page == EnclosurePage::Sealed || f.page == EnclosurePage::Vented) {
    QString &volume = f.page == EnclosurePage::Sealed ? f.netVolume : f.ventedVolume;
    if (volume.trimmed().isEmpty())
      volume = QStringLiteral("0");
    if (!(field(volume, 4) > 0)) {
      ShowErrorBox(calcmsg::volumeInvalid());
      return false;
    }
  }
  if (!checkTsForModel(f, driver.THS,
                       LookupText(QStringLiteral("Calculation not possible! Check red tagged T-S parameter."), 1049)))
    return false;

  // An active adjustment with an unreadable or non-positive Rg also ends up as kNoSeriesResistor,
  // through the test in the call below.
  const double rg = f.qtsAdjustActive ? field(f.rg, 2) : kNoSeriesResistor;
  // The T-S values come from the field texts, each read with enough decimals for 4 significant
  // digits.
  if (!sim.InitDriverModel(driverValue(f.ts[kTsFs], 1), driverValue(f.ts[kTsRe], 2), driverValue(f.ts[kTsQms], 4),
                           driverValue(f.ts[kTsQes], 4), driverValue(f.ts[kTsSd], 2), driverValue(f.ts[kTsVas], 1),
                           driverValue(f.ts[kTsXmax], 4), kNegligibleLe, driverValue(f.ts[kTsPower], 2),
                           static_cast<float>(rg > 0 ? rg : kNoSeriesResistor)))
    return false;

  std::optional<Curve> curve;
  switch (f.page) {
  case EnclosurePage::Sealed:
    curve = simulateClosed(f, sim);
    break;
  case EnclosurePage::Vented:
    curve = simulateVented(f, sim, maxAirSpeed);
    break;
  case EnclosurePage::Radiator:
    curve = simulatePassive(f, sim, target.radiatorVolume);
    break;
  case EnclosurePage::TransmissionLine:
    // The transmission line returns false without a message, before anything changes.
    return false;
  }
  if (!curve)
    return false;
  f.maxSpl = FormatFixed(1, static_cast<float>(sim.driver().SPLmax));

  // Only now, with a curve in hand, does the diagram change.
  const int channelIndex = std::clamp(target.channel, 1, 6);
  store.xykanal = static_cast<uint8_t>(channelIndex);
  // Both overlays are hidden; Intervall[1] is prepared as a line from 20 to 20020 Hz, but it is
  // shown only when the curve has a limit.
  store.Intervall[1].DATAVISIBLE = false;
  store.Intervall[2].DATAVISIBLE = false;
  tdata &limit = store.Intervall[1];
  limit.DATAx[0] = 20;
  limit.DATAx[1] = 20020;
  limit.DATAxCount = 2;
  limit.DATACOLOR = kLimitColour;
  limit.DATAPENSTYLE = kDotPen;
  limit.DATAPENwidth = 2;
  limit.DATAMODE = 1;

  setAxes(store, curve->kind);
  tdata &channel = store.Data[channelIndex];
  writeCurve(channel, sim.result(), curve->kind == CurveKind::Step);

  QString title = LookupText(QStringLiteral("Driver"), 1000) + QStringLiteral(": ") + f.driverName;
  if (f.page == EnclosurePage::Radiator)
    title += LookupText(QStringLiteral(", Radiator: "), 1724) + f.radiatorName;
  QString name = curve->name;
  // Only excursion and air speed have limits, so a maxAirSpeed of 0 draws no line. The name then
  // gains "@" with the power field and "W".
  if (curve->limit > 0) {
    limit.DATAy[0] = limit.DATAy[1] = static_cast<float>(curve->limit);
    limit.DATAVISIBLE = true;
    title += LookupText(QStringLiteral(" (for power from T-S parameter)"), 1725);
    name += '@' + f.ts[kTsPower].trimmed() + 'W';
  }
  store.Longtxt = title;
  channel.DATASHORTTXT = name.left(kNameLength);
  // Autoscaling runs before StdDaten, and only when yAuto is set.
  if (f.yAuto)
    yautostart(store);
  store.StdDaten();
  return true;
}

} // namespace voxtrel
