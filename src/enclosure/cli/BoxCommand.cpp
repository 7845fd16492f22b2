// `voxtrel-cli box sealed|vented|passive ...` runs an enclosure model and
// prints the curve as CSV; `box calc ...` is the calculator's formulas.
#include "base/NumberText.h"
#include "cli/CliCommand.h"
#include "cli/CsvWriter.h"
#include "enclosure/LspGehBasic.h"
#include "enclosure/cli/BoxCalc.h"

#include <QHash>

#include <cstdio>
#include <optional>

namespace voxtrel::cli {
namespace {

const char *const kUsage =
    "Usage: voxtrel-cli box sealed|vented|passive DRIVER BOX [--mode M] [--probe P]\n"
    "       voxtrel-cli box calc ...   (the calculator's formulas, see 'box calc --help')\n\n"
    "Driver: --fs Hz --qms --qes --vas litres --re ohm --sd cm2 (required)\n"
    "        [--xmax mm] [--le mH] [--power W (1)] [--rg ohm (none)]\n"
    "Box:    --vb litres (required)\n"
    "        vented: --fb Hz (required) [--port-d cm (10)] [--port-resonance]\n"
    "        passive: [--fsp Hz (13.7)] [--mmp g (260)] [--qmp (14)] [--sdp cm2 (333)] [--xpmax mm (22)]\n"
    "--mode level|excursion|airspeed|step (level)\n"
    "--probe radiated|cone|port|radiator (radiated; cone for the excursion of a\n"
    "        vented or passive box, port for the air speed)\n\n"
    "Output: f,level_db,phase_deg (level); f,value (excursion mm, airspeed m/s);\n"
    "        t_ms,percent (step).\n";

enum class BoxType { Sealed, Vented, Passive };

struct Options {
  QHash<QString, float> numbers;
  bool portResonance = false;
  QString mode = QStringLiteral("level");
  QString probe;
};

const QStringList kNumberOptions{"fs", "qms", "qes", "vas",    "re",  "sd",  "xmax", "le",  "power",
                                 "rg", "vb",  "fb",  "port-d", "fsp", "mmp", "qmp",  "sdp", "xpmax"};

// Parses "--name value" pairs; the message of the first problem on failure.
std::optional<QString> parseOptions(const QStringList &args, Options &options) {
  for (int i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    if (!arg.startsWith(QLatin1String("--")))
      return QStringLiteral("box: unexpected argument '%1'").arg(arg);
    const QString name = arg.mid(2);
    if (name == QLatin1String("port-resonance")) {
      options.portResonance = true;
      continue;
    }
    if (i + 1 >= args.size())
      return QStringLiteral("box: %1 needs a value").arg(arg);
    const QString &value = args[++i];
    if (name == QLatin1String("mode")) {
      options.mode = value;
    } else if (name == QLatin1String("probe")) {
      options.probe = value;
    } else if (kNumberOptions.contains(name)) {
      const std::optional<float> number = parseNumberText(value);
      if (!number)
        return QStringLiteral("box: %1 is not a number: '%2'").arg(arg, value);
      options.numbers.insert(name, *number);
    } else {
      return QStringLiteral("box: unknown option %1").arg(arg);
    }
  }
  return std::nullopt;
}

std::optional<QString> missingOption(const Options &options, const QStringList &required) {
  for (const QString &name : required)
    if (!options.numbers.contains(name))
      return QStringLiteral("box: --%1 is required").arg(name);
  return std::nullopt;
}

float numberOr(const Options &options, const char *name, float fallback) {
  return options.numbers.value(QString::fromLatin1(name), fallback);
}

QString defaultProbe(BoxType type, const QString &mode) {
  if (mode == QLatin1String("airspeed"))
    return QStringLiteral("port");
  if (mode == QLatin1String("excursion") && type != BoxType::Sealed)
    return QStringLiteral("cone");
  return QStringLiteral("radiated");
}

// The builder for the type and probe, or nullopt when the box has no such probe.
std::optional<CircuitBuilder> builderFor(const EnclosureSimulator &sim, BoxType type, const QString &probe) {
  const bool radiated = probe == QLatin1String("radiated");
  const bool cone = probe == QLatin1String("cone");
  switch (type) {
  case BoxType::Sealed:
    if (radiated)
      return sim.closedCircuit();
    break;
  case BoxType::Vented:
    if (radiated || cone || probe == QLatin1String("port"))
      return sim.ventedCircuit(radiated ? VentedProbe::Radiated : cone ? VentedProbe::Cone : VentedProbe::Port);
    break;
  case BoxType::Passive:
    if (radiated || cone || probe == QLatin1String("radiator"))
      return sim.passiveCircuit(radiated ? PassiveProbe::Radiated : cone ? PassiveProbe::Cone : PassiveProbe::Radiator);
    break;
  }
  return std::nullopt;
}

bool initBox(EnclosureSimulator &sim, BoxType type, const Options &o) {
  const float vb = numberOr(o, "vb", 0.0f);
  switch (type) {
  case BoxType::Sealed:
    return sim.InitClosedBox(vb);
  case BoxType::Vented:
    return sim.InitVentedBox(numberOr(o, "port-d", 10.0f), vb, numberOr(o, "fb", 0.0f), o.portResonance);
  case BoxType::Passive:
    return sim.InitPassiveBox(numberOr(o, "fsp", 13.7f), numberOr(o, "mmp", 260.0f), numberOr(o, "qmp", 14.0f),
                              numberOr(o, "sdp", 333.0f), numberOr(o, "xpmax", 22.0f), vb);
  }
  return false;
}

void printSweep(const SimuResult &r, bool withPhase, const QString &xName, const QString &valueName) {
  CsvWriter csv;
  csv.header(withPhase ? QStringList{xName, valueName, QStringLiteral("phase_deg")} : QStringList{xName, valueName});
  const bool step = xName == QLatin1String("t_ms");
  for (int i = step ? 0 : 1; i < r.count; ++i) {
    if (withPhase)
      csv.row({r.x[i], r.value[i], r.phase[i]});
    else
      csv.row({r.x[i], r.value[i]});
  }
}

int runModel(BoxType type, const QStringList &args) {
  Options o;
  if (const auto problem = parseOptions(args, o))
    return fail(*problem);
  QStringList required{"fs", "qms", "qes", "vas", "re", "sd", "vb"};
  if (type == BoxType::Vented)
    required << QStringLiteral("fb");
  if (const auto problem = missingOption(o, required))
    return fail(*problem);
  const QStringList modes{"level", "excursion", "airspeed", "step"};
  if (!modes.contains(o.mode))
    return fail(QStringLiteral("box: unknown mode '%1' (level, excursion, airspeed or step)").arg(o.mode));
  if (o.mode == QLatin1String("airspeed") && type != BoxType::Vented)
    return fail(QStringLiteral("box: the air speed is simulated for vented boxes only"));
  const QString probe = o.probe.isEmpty() ? defaultProbe(type, o.mode) : o.probe;

  EnclosureSimulator sim;
  if (!sim.InitDriverModel(numberOr(o, "fs", 0), numberOr(o, "re", 0), numberOr(o, "qms", 0), numberOr(o, "qes", 0),
                           numberOr(o, "sd", 0), numberOr(o, "vas", 0), numberOr(o, "xmax", 0), numberOr(o, "le", 0),
                           numberOr(o, "power", 1), numberOr(o, "rg", 0)))
    return 2; // the model has shown its message
  const std::optional<CircuitBuilder> builder = builderFor(sim, type, probe);
  if (!builder)
    return fail(QStringLiteral("box: this box has no probe '%1'").arg(probe));
  if (!initBox(sim, type, o))
    return fail(QStringLiteral("box: these box values give no enclosure model (check the volume, tuning, port "
                               "or radiator values)"));

  if (o.mode == QLatin1String("level")) {
    if (!sim.SweepLevel(*builder))
      return 2;
    printSweep(sim.result(), true, QStringLiteral("f"), QStringLiteral("level_db"));
  } else if (o.mode == QLatin1String("excursion")) {
    const double area = probe == QLatin1String("radiator") ? sim.passive().Sp : sim.driver().Sd;
    if (!sim.SweepExcursion(*builder, area))
      return 2;
    printSweep(sim.result(), false, QStringLiteral("f"), QStringLiteral("value"));
  } else if (o.mode == QLatin1String("airspeed")) {
    if (!sim.SweepAirSpeed(*builder, sim.vented().Ap))
      return 2;
    printSweep(sim.result(), false, QStringLiteral("f"), QStringLiteral("value"));
  } else {
    if (!sim.StepResponse(*builder))
      return 2;
    printSweep(sim.result(), false, QStringLiteral("t_ms"), QStringLiteral("percent"));
  }
  return 0;
}

int runBox(const QStringList &args) {
  if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
    std::fputs(kUsage, args.isEmpty() ? stderr : stdout);
    return args.isEmpty() ? 2 : 0;
  }
  const QString &type = args.first();
  const QStringList rest = args.mid(1);
  if (type == QLatin1String("calc"))
    return runBoxCalc(rest);
  if (rest.contains(QLatin1String("--help"))) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (type == QLatin1String("sealed"))
    return runModel(BoxType::Sealed, rest);
  if (type == QLatin1String("vented"))
    return runModel(BoxType::Vented, rest);
  if (type == QLatin1String("passive"))
    return runModel(BoxType::Passive, rest);
  return fail(QStringLiteral("box: unknown box type '%1' (sealed, vented, passive or calc)").arg(type));
}

const Registration reg{"box", "simulate an enclosure (sealed, vented, passive) or run the calculator (calc)", &runBox};

} // namespace
} // namespace voxtrel::cli
