/*
 * Builds a complete crossover for one driver. Inputs are checked first, then a cached template
 * file is read into the shared design. The driver model is restored and part numbers are
 * registered. Divider and correction blocks are placed, cells renamed, and the filter and
 * correction formulas write values into the grid. Inductors and capacitors are retyped by
 * threshold and the header is filled. runAssistant adds the choice of diagram channel and starts
 * the simulation. Every step works on one CrossoverState, whose formulas and design carry values
 * from one step to the next.
 */
#include "crossover/CrossoverAssistant.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "crossover/CrossoverBlocks.h"
#include "crossover/FwdFile.h"
#include "crossover/IniText.h"

#include <QDateTime>
#include <QFileInfo>

#include <map>
#include <memory>

#include <optional>

namespace voxtrel {
namespace {

// Fallback in mOhm when the inductor resistance field holds no integer.
constexpr int kDefaultInductorResistance = 100;

// A field's value rounded as the field shows it, or nullopt for no number.
std::optional<float> fieldValue(const QString &text, int digits) {
  // NormalizeNumberText reports a field without a number as kErrorText, which becomes nullopt
  // here. Any other text is read back as the rounded number.
  const QString normalized = NormalizeNumberText(text, digits);
  if (normalized == kErrorText)
    return std::nullopt;
  return numberFromNormalized(normalized);
}

float fieldValueOr(const QString &text, int digits, float fallback) {
  return fieldValue(text, digits).value_or(fallback);
}

// The field is trimmed and read as an integer. Text that is not an integer shows an error and
// yields 100. Negative values are raised to 0, so "-5" gives 0.
int inductorResistance(const QString &text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) {
    ShowErrorBox(QStringLiteral("L default resistor value wrong"));
    return kDefaultInductorResistance;
  }
  return std::max(value, 0);
}

// The phrase naming where a field lives: tab 3 uses text 1343, and any other tab uses text 1344.
QString onTab(int tab) {
  return tab == 3 ? LookupText(QStringLiteral("on tab 3"), 1343) : LookupText(QStringLiteral("on tab 1"), 1344);
}

// A template is a small crossover file (a few kilobytes).
constexpr qint64 kMaxTemplateBytes = 1024 * 1024;

// Templates parsed once and kept while their file stays the same: the
// assistant reads one on every build.
const IniReader *cachedTemplate(const QString &path) {
  struct Entry {
    QDateTime modified;
    qint64 size = -1;
    std::unique_ptr<IniReader> ini;
  };
  // One entry per path, kept for the program's life. An entry is reread whenever the file's
  // modification time or size differs from what was stored. On a failed read, nullptr is returned
  // and the next call tries again, because the stored time and size stay unchanged.
  static std::map<QString, Entry> cache;
  const QFileInfo info(path);
  Entry &entry = cache[path];
  if (!entry.ini || entry.modified != info.lastModified() || entry.size != info.size()) {
    // Reading stops at 1 MiB, so an oversized file fails here instead of being parsed.
    const FileBytes file = readFileBounded(path, kMaxTemplateBytes);
    if (!file.ok())
      return nullptr;
    entry.ini = std::make_unique<IniReader>(file.bytes);
    entry.modified = info.lastModified();
    entry.size = info.size();
  }
  return entry.ini.get();
}

struct CheckedInputs {
  float z1 = 0, z2 = 0, f1 = 0, f2 = 0;
};

// The checks of the cut-off frequencies and impedances; nullopt after the
// message (and with the tab to show) when the build cannot start.
QString linkwitzRileyFunctionMessage() {
  return LookupText(QStringLiteral("Only slope 2. and 4. allowed with a Linkwitz-Riley filter"), 1329);
}

// Two kinds of failure are checked in a fixed order: order, Z1, Z2, f1, f2. A field with no number
// refuses at once and names the tab to show. Values of zero or below are gathered into one list
// and reported together, and that case leaves showTab at -1.
std::optional<CheckedInputs> checkInputs(const AssistantRequest &request, AssistantOutcome &outcome) {
  const bool bandPass = request.kind == FwKind::BandPass;
  CheckedInputs in;
  QString missing;
  // Shows the message, records the tab in the outcome and yields nullopt for checkInputs to
  // return.
  const auto refuse = [&](const QString &message, AssistantTab tab) {
    ShowErrorBox(message);
    outcome.showTab = static_cast<int>(tab);
    return std::nullopt;
  };
  if (!orderAllowed(request.characteristic, request.order))
    return refuse(linkwitzRileyFunctionMessage(), AssistantTab::Filter);

  // Impedances are read with one decimal and frequencies with none.
  const std::optional<float> z1 = fieldValue(request.z1, 1);
  if (!z1)
    return refuse(QStringLiteral("Z1 ") + onTab(3), AssistantTab::Impedance);
  in.z1 = *z1;
  if (in.z1 <= 0)
    missing += QStringLiteral("Z1 ") + onTab(3) + QStringLiteral("\r\n");
  // Outside band-pass the second impedance simply mirrors Z1, so later steps can always pass z2.
  in.z2 = in.z1;
  if (bandPass) {
    // An empty Z2 field falls back to the Z1 text, so a band-pass with one impedance needs only
    // one field.
    const QString z2Text = request.z2.trimmed().isEmpty() ? request.z1 : request.z2;
    const std::optional<float> z2 = fieldValue(z2Text, 1);
    if (!z2)
      return refuse(QStringLiteral("Z2") + onTab(3), AssistantTab::Impedance);
    in.z2 = *z2;
    if (in.z2 <= 0)
      missing += QStringLiteral("Z2 ") + onTab(3) + QStringLiteral("\r\n");
  }

  const std::optional<float> f1 = fieldValue(request.f1, 0);
  if (!f1)
    return refuse(QStringLiteral("Fg/Lower") + LookupText(QStringLiteral(" invalid!"), 1318), AssistantTab::Filter);
  in.f1 = *f1;
  if (in.f1 <= 0)
    missing += QStringLiteral("fg/") + LookupText(QStringLiteral("Lower(Hz)"), 1338) + QLatin1Char(' ') + onTab(1) +
               QStringLiteral("\r\n");
  if (bandPass) {
    const std::optional<float> f2 = fieldValue(request.f2, 0);
    if (!f2)
      return refuse(QStringLiteral("Upper(Hz) ") + LookupText(QStringLiteral(" invalid!"), 1318), AssistantTab::Filter);
    in.f2 = *f2;
    if (in.f2 <= 0)
      missing += LookupText(QStringLiteral("Upper(Hz)"), 1339) + QLatin1Char(' ') + onTab(1) + QStringLiteral("\r\n");
  }
  if (!missing.isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Input missed data:"), 1345) + QStringLiteral("\r\n") + missing);
    return std::nullopt;
  }
  return in;
}

// Level divider and impedance correction: blocks first, values after the
// filter, so that the filter's counters name the filter's parts.
struct PlacedBlocks {
  CorrectionNumbers correction;
};

// Blocks go in at column 6, or column 8 for band-pass. A level divider takes columns c and c+1, so
// the correction then starts at column 8, or 10 for band-pass. With no correction,
// CorrectionNumbers keeps its defaults.
PlacedBlocks placeBlocks(const AssistantRequest &request, CrossoverDesign &design) {
  const bool bandPass = request.kind == FwKind::BandPass;
  int c = bandPass ? 8 : 6;
  if (request.levelDivider) {
    dbGlied(design, c);
    c = bandPass ? 10 : 8;
  }
  PlacedBlocks blocks;
  if (request.correction == ImpedanceCorrection::RC)
    blocks.correction = RCGlied(design, c);
  else if (request.correction == ImpedanceCorrection::RCAndLCR)
    blocks.correction = LcRGlied(design, c);
  return blocks;
}

// The divider is matched to the driver impedance at the (lower) cut-off, so
// that the filter in front still sees the impedance it was designed for. A
// field that holds no number stops this step with one message; the build
// goes on without the remaining values.
void calculateCorrections(const AssistantRequest &request, const CheckedInputs &in, const PlacedBlocks &blocks,
                          CrossoverState &state) {
  // The divider uses Z1 and the attenuation. RC correction needs Re and Le, and LCR correction
  // also needs Qec, Qmc and fmc. The part numbers returned by placeBlocks tell the formulas which
  // cells to fill. Any failed parse leaves the values written so far in the grid.
  tfwtype &grid = state.design.grid;
  const auto parameterIssue = [] {
    ShowErrorBox(LookupText(QStringLiteral("Parameter issue! Please check the inputs."), 1321));
  };
  if (request.levelDivider) {
    const std::optional<float> attenuation = fieldValue(request.attenuation, 2);
    if (!attenuation)
      return parameterIssue();
    state.formulas.CalcLevelDivider(*attenuation, in.z1, grid);
  }
  if (request.correction == ImpedanceCorrection::None)
    return;
  const std::optional<float> re = fieldValue(request.re, 2);
  const std::optional<float> le = fieldValue(request.le, 4);
  if (!re || !le)
    return parameterIssue();
  if (request.correction == ImpedanceCorrection::RC)
    return state.formulas.CalcImpedanceRC(*re, *le, blocks.correction, grid);
  const std::optional<float> qec = fieldValue(request.qec, 4);
  const std::optional<float> qmc = fieldValue(request.qmc, 4);
  const std::optional<float> fmc = fieldValue(request.fmc, 0);
  if (!qec || !qmc || !fmc)
    return parameterIssue();
  state.formulas.CalcImpedanceLCR(*re, *le, *qec, *qmc, *fmc, blocks.correction, grid);
}

// fo is read from f2 even outside band-pass and is 0 when f2 holds no number. The slope is 6 dB
// per order, so order 4 gives 24. db is -1 when the divider's attenuation is unreadable and 0
// without a divider.
void fillHeader(const AssistantRequest &request, const CheckedInputs &in, CrossoverDesign &design) {
  TFWBasis &basis = design.basis;
  basis.fu = in.f1;
  basis.fo = fieldValueOr(request.f2, 0, 0);
  basis.Zu = in.z1;
  basis.Zo = in.z2;
  basis.Filterart = request.characteristic;
  basis.FilterOrdnungdB = 6 * request.order;
  basis.db = request.levelDivider ? fieldValueOr(request.attenuation, 2, -1) : 0;
  basis.Filtertyp = request.kind;
  design.fwTyp = request.kind;
  // Polarity is flipped only with auto polarity, second order and an even way above 1. Way 2 gives
  // 1, ways 1 and 3 give 0.
  basis.Polung = (request.autoPolarity && request.order == 2 && request.way > 1 && request.way % 2 == 0) ? 1 : 0;
}

} // namespace

// Positions follow the characteristic numbers; the last entry is the Linkwitz-Riley choice.
const QStringList &characteristicNames() {
  static const QStringList names{QStringLiteral("Butterworth"),         QStringLiteral("Bessel"),
                                 QStringLiteral("Tschebyscheff 0,1dB"), QStringLiteral("Tschebyscheff 0,5dB"),
                                 QStringLiteral("Tschebyscheff 1dB"),   QStringLiteral("Linkwitz-Riley (2/4)")};
  return names;
}

const QStringList &driverKindNames() {
  static const QStringList names{QStringLiteral("Tweeter / Hochtöner"), QStringLiteral("Woofer / Bass"),
                                 QStringLiteral("Mid-Range / Mitteltöner")};
  return names;
}

const QStringList &orderNames() {
  static const QStringList names{QStringLiteral("1. Ord.,   6 dB/Octave"), QStringLiteral("2. Ord., 12dB/Octave"),
                                 QStringLiteral("3. Ord., 18dB/Octave"), QStringLiteral("4. Ord., 24dB/Octave")};
  return names;
}

// Position 1 means low-pass and position 2 band-pass. Any other position, including 0 and
// out-of-range ones, means high-pass. kindPosition maps back the same way.
uint8_t kindAt(int position) {
  return position == 1 ? FwKind::LowPass : (position == 2 ? FwKind::BandPass : FwKind::HighPass);
}

int kindPosition(uint8_t kind) { return kind == FwKind::LowPass ? 1 : (kind == FwKind::BandPass ? 2 : 0); }

// Only Linkwitz-Riley restricts the order. For example, Linkwitz-Riley with order 3 is refused,
// while Butterworth with order 3 passes.
bool orderAllowed(int characteristic, int order) {
  return characteristic != Characteristic::LinkwitzRiley || order % 2 == 0;
}

// Both choice handlers fall back to order 2 with a warning. They differ only in the message text,
// which shares id 1329.
int orderAfterFunctionChoice(int characteristic, int order) {
  if (orderAllowed(characteristic, order))
    return order;
  showWarning(linkwitzRileyFunctionMessage());
  return 2;
}

int orderAfterOrderChoice(int characteristic, int order) {
  if (orderAllowed(characteristic, order))
    return order;
  showWarning(
      LookupText(QStringLiteral("With a Linkwitz-Riley filter only slope 12dB/Oct and 24db/Oct are allowed"), 1329));
  return 2;
}

// For example, low-pass order 3 in folder F gives F/TP3.fwv. Any kind other than low-pass or
// band-pass gets the HP prefix.
QString templatePath(const QString &folder, uint8_t kind, int order) {
  const char *prefix = kind == FwKind::LowPass ? "TP" : (kind == FwKind::BandPass ? "BP" : "HP");
  return withTrailingSeparator(folder) + QLatin1String(prefix) + QString::number(order) + QStringLiteral(".fwv");
}

AssistantOutcome buildCrossover(const AssistantRequest &request, CrossoverState &state, const QString &templateFolder) {
  AssistantOutcome outcome;
  // The formulas' inductor resistance and characteristic are set before the checks, so they change
  // even when the input is then refused.
  state.formulas.SetInductorResistance(inductorResistance(request.inductorResistance));
  state.formulas.SetFilterCharacteristic(request.characteristic);
  const std::optional<CheckedInputs> in = checkInputs(request, outcome);
  if (!in)
    return outcome;

  CrossoverDesign &design = state.design;
  // A copy of the driver model is taken before clearFWArray and the template read can overwrite
  // it.
  const DriverModelTexts model = design.driverModel;
  design.clearFWArray();
  const QString path = templatePath(templateFolder, request.kind, request.order);
  // A missing file reports the error below without creating a cache entry for the path.
  const IniReader *ini = QFileInfo::exists(path) ? cachedTemplate(path) : nullptr;
  if (!ini) {
    ShowErrorBox(LookupText(QStringLiteral("Crossover template missing"), 1319) + QStringLiteral(" <") + path +
                 QStringLiteral("> !"));
    return outcome;
  }
  if (!ReadFwdIni(*ini, design))
    return outcome;
  // The template's own driver model must not replace the user's.
  design.driverModel.SPL = model.SPL;
  design.driverModel.Typ = model.Typ;
  // Part numbers are registered after the template is loaded, so the blocks placed next get
  // numbers that follow the template's own.
  design.registerAllNumbers();

  const PlacedBlocks blocks = placeBlocks(request, design);
  // Cells are renamed after the blocks are placed, so the names match the final part numbers.
  renameCells(design.grid);
  if (request.kind == FwKind::HighPass)
    state.formulas.CalcHighPass(request.order, in->f1, in->z1, design.grid);
  else if (request.kind == FwKind::LowPass)
    state.formulas.CalcLowPass(request.order, in->f1, in->z1, design.grid);
  else
    state.formulas.CalcBandPass(request.order, in->f1, in->f2, in->z1, in->z2, design.grid);
  calculateCorrections(request, *in, blocks, state);
  // Retyping comes after every value has been calculated, because it compares each cell's value
  // with the thresholds.
  retypeByThresholds(design.grid, request.inductorThreshold, request.capacitorThreshold);
  fillHeader(request, *in, design);
  // The driver model's resistance takes the Z1 field's text as typed.
  design.driverModel.R = request.z1;
  outcome.built = true;
  return outcome;
}

// While measurements are imported the answer is always 1. Otherwise the choice is clamped to 1..6,
// and a channel holding more than 2 points moves one step on, wrapping from 6 to 1. For example, 3
// becomes 4. The next channel itself is not checked.
int simulationChannel(const ChannelStore &channels, int chosen, bool autoImport) {
  if (autoImport)
    return 1;
  int channel = std::clamp(chosen, 1, 6);
  if (channels.Data[static_cast<size_t>(channel)].DATAxCount > 2)
    channel = channel % 6 + 1;
  return channel;
}

AssistantOutcome runAssistant(const AssistantRequest &request, CrossoverState &state, const QString &templateFolder,
                              ChannelStore &channels, SimulationRequest simulation) {
  AssistantOutcome outcome = buildCrossover(request, state, templateFolder);
  if (!outcome.built)
    return outcome;
  outcome.channel = simulationChannel(channels, request.channel, static_cast<bool>(simulation.autoImport));
  // The caller's output and channel settings are overridden; only its other settings, such as the
  // import, are kept.
  simulation.output = SimulationOutput::Response;
  simulation.channel = outcome.channel;
  outcome.simulation = StartSimu(state.design, simulation, channels, state.simulation);
  return outcome;
}

} // namespace voxtrel
