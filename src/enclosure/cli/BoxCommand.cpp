// `voxtrel-cli box sealed|vented|passive ...` runs an enclosure model and
// prints the curve as CSV; `box calc ...` is the calculator's formulas.
#include "base/NumberText.h"
#include "cli/Batch.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "enclosure/AcousticConstants.h"
#include "enclosure/LspGehBasic.h"
#include "enclosure/SpiceNetlist.h"
#include "enclosure/cli/BoxCalc.h"

#include <QHash>
#include <QSet>

#include <cstdio>
#include <optional>

namespace voxtrel::cli {
namespace {

// The help text runBox prints for --help, before runBoxCalc adds the calculator's part. The
// defaults in parentheses are the fallbacks numberOr gets in initBox and setUp (port-d 10, fsp
// 13.7, mmp 260, qmp 14, sdp 333, xpmax 22, power 1), so a changed default has to change in both
// places.
const char *const kUsage =
    "Usage: voxtrel-cli box sealed|vented|passive DRIVER BOX [--mode M] [--probe P]\n"
    "       voxtrel-cli box calc closed|vented|tl OPTIONS   (the calculator's formulas, below)\n\n"
    "Driver: --fs Hz --qms --qes --vas litres --re ohm --sd cm2 (required)\n"
    "        [--xmax mm] [--le mH] [--power W (1)] [--rg ohm (none)]\n"
    "Box:    --vb litres (required)\n"
    "        vented: --fb Hz (required) [--port-d cm (10)] [--port-resonance]\n"
    "        passive: [--fsp Hz (13.7)] [--mmp g (260)] [--qmp (14)] [--sdp cm2 (333)] [--xpmax mm (22)]\n"
    "--mode level|excursion|airspeed|step (level)\n"
    "--probe radiated|cone|port|radiator (radiated; cone for the excursion of a\n"
    "        vented or passive box, port for the air speed)\n"
    "--netlist  prints the equivalent circuit as a SPICE netlist instead\n"
    "--format csv|frd  CSV (csv) or the text of a frequency-response file (frd)\n\n"
    "Parameter studies: every number option also takes a range FIRST:LAST:STEP\n"
    "(--vb 10:40:5) or a list (--fb 25,30,35; a value with a single comma is a\n"
    "decimal comma, so write a list of two as 25.0,30). Every combination runs\n"
    "once; --jobs N spreads the runs over N threads, the output order stays.\n\n"
    "Output: f,level_db,phase_deg (level); f,excursion_mm; f,airspeed_m_s;\n"
    "        t_ms,percent (step, CSV only). Several runs (CSV only): a first column\n"
    "        run names each run's values (\"vb=10 fb=25\"), one block of rows per run.\n";

// runBox picks it from the first argument. It decides the required options, the default probe, the
// circuit builder and which Init*Box call sets the box up.
enum class BoxType { Sealed, Vented, Passive };

// runModel fills one Options from the command line. optionsOf then copies it for each run and adds
// that run's numbers, so every run shares mode, probe, flags and format.
struct Options {
  QSet<QString> given;           // the number options on the command line
  QHash<QString, float> numbers; // one run's values
  // Set by --port-resonance; only InitVentedBox reads it.
  bool portResonance = false;
  bool netlist = false;
  QString mode = QStringLiteral("level");
  // Empty unless --probe is given; runModel then asks defaultProbe.
  QString probe;
  CurveFormat format = CurveFormat::Csv;
};

// The names parseOptions takes as numbers, without their dashes. Any name outside this list, mode,
// probe, port-resonance and netlist is refused as unknown.
const QStringList kNumberOptions{"fs", "qms", "qes", "vas",    "re",  "sd",  "xmax", "le",  "power",
                                 "rg", "vb",  "fb",  "port-d", "fsp", "mmp", "qmp",  "sdp", "xpmax"};

// Parses "--name value" pairs, the number options into their combinations;
// the message of the first problem on failure.
std::optional<QString> parseOptions(const QStringList &args, Options &options, Combinations &combinations) {
  for (int i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    // A word without dashes is refused at once, because nothing positional is taken after the box
    // type.
    if (!arg.startsWith(QLatin1String("--")))
      return QStringLiteral("box: unexpected argument '%1'").arg(arg);
    const QString name = arg.mid(2);
    // Neither flag takes a value; the conditional picks which bool to set, and a repeated flag
    // stays true.
    if (name == QLatin1String("port-resonance") || name == QLatin1String("netlist")) {
      (name == QLatin1String("netlist") ? options.netlist : options.portResonance) = true;
      continue;
    }
    // A value-taking option as the last argument, such as a trailing "--vb", gives "box: --vb
    // needs a value".
    if (i + 1 >= args.size())
      return QStringLiteral("box: %1 needs a value").arg(arg);
    const QString &value = args[++i];
    if (name == QLatin1String("mode")) {
      options.mode = value;
    } else if (name == QLatin1String("probe")) {
      options.probe = value;
    } else if (kNumberOptions.contains(name)) {
      QString problem;
      // expandValues turns the text into the run values, or fills problem, which the message puts
      // after the option's name.
      const std::optional<QStringList> values = expandValues(value, &problem);
      if (!values)
        return QStringLiteral("box: %1: %2").arg(arg, problem);
      // given is what missingOption checks; the values reach numbers only per run, through
      // optionsOf.
      options.given.insert(name);
      combinations.add(name, *values);
    } else {
      return QStringLiteral("box: unknown option %1").arg(arg);
    }
  }
  return std::nullopt;
}

// Reports only the first absent name, in the order of required: with --fs and --vb both missing,
// the message names --fs.
std::optional<QString> missingOption(const Options &options, const QStringList &required) {
  for (const QString &name : required)
    if (!options.given.contains(name))
      return QStringLiteral("box: --%1 is required").arg(name);
  return std::nullopt;
}

// numbers holds only the names given on the command line, so every other option takes the
// fallback.
float numberOr(const Options &options, const char *name, float fallback) {
  return options.numbers.value(QString::fromLatin1(name), fallback);
}

// airspeed always maps to port, since runModel has already refused it for any box other than
// vented. excursion on a vented or passive box maps to cone, and everything else, sealed excursion
// included, maps to radiated. Example: passive with --mode excursion gives "cone".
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
  // Each box accepts its own probe names: sealed only radiated; vented radiated, cone or port;
  // passive radiated, cone or radiator. Sealed with --probe cone falls through to nullopt.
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
  // vb is required, so its fallback of 0 is met only when its text fails to parse in optionsOf,
  // which also yields 0.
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
  // Reached only for a BoxType outside the three cases.
  return false;
}

// The column count must match what sweepRows writes per row: three for level, two for the other
// modes.
QStringList headerFor(const QString &mode) {
  if (mode == QLatin1String("level"))
    return {"f", "level_db", "phase_deg"};
  if (mode == QLatin1String("step"))
    return {"t_ms", "percent"};
  return {"f", mode == QLatin1String("excursion") ? "excursion_mm" : "airspeed_m_s"};
}

// The curve's rows (without the header).
QByteArray sweepRows(const SimuResult &r, const QString &mode, CurveFormat format) {
  QByteArray rows;
  // The writer appends to rows in the chosen format; the header is passed to printBatch instead of
  // being written here.
  CsvWriter csv(&rows, format);
  const bool step = mode == QLatin1String("step");
  // The step response starts at index 0, frequency sweeps at 1, so a sweep with count N yields N-1
  // rows.
  for (int i = step ? 0 : 1; i < r.count; ++i) {
    if (mode == QLatin1String("level"))
      csv.row({r.x[i], r.value[i], r.phase[i]});
    else
      csv.row({r.x[i], r.value[i]});
  }
  return rows;
}

// The driver and box of one run, ready for a sweep; a failed run otherwise.
std::optional<RunResult> setUp(EnclosureSimulator &sim, BoxType type, const Options &o, const QString &probe,
                               std::optional<CircuitBuilder> &builder) {
  // The return is inverted: nullopt means the simulator is ready and builder is set, while a value
  // is the failed run to report. The order driver, probe, box decides which problem gets reported
  // for a run with several.
  if (!sim.InitDriverModel(numberOr(o, "fs", 0), numberOr(o, "re", 0), numberOr(o, "qms", 0), numberOr(o, "qes", 0),
                           numberOr(o, "sd", 0), numberOr(o, "vas", 0), numberOr(o, "xmax", 0), numberOr(o, "le", 0),
                           numberOr(o, "power", 1), numberOr(o, "rg", 0)))
    return RunResult{}; // the model has shown its message
  builder = builderFor(sim, type, probe);
  if (!builder)
    return failedRun(QStringLiteral("box: this box has no probe '%1'").arg(probe));
  if (!initBox(sim, type, o))
    return failedRun(QStringLiteral("box: these box values give no enclosure model (check the volume, tuning, port "
                                    "or radiator values)"));
  return std::nullopt;
}

RunResult simulate(BoxType type, const Options &o, const QString &probe) {
  // Each call builds its own simulator, so runs that runBatch spreads over threads share no
  // simulator state.
  EnclosureSimulator sim;
  std::optional<CircuitBuilder> builder;
  if (std::optional<RunResult> failed = setUp(sim, type, o, probe, builder))
    return *failed;
  bool ok = false;
  if (o.mode == QLatin1String("level")) {
    ok = sim.SweepLevel(*builder);
  } else if (o.mode == QLatin1String("excursion")) {
    // The swept area is the radiator's Sp for the radiator probe and the driver's Sd otherwise.
    ok = sim.SweepExcursion(*builder, probe == QLatin1String("radiator") ? sim.passive().Sp : sim.driver().Sd);
  } else if (o.mode == QLatin1String("airspeed")) {
    // Only vented boxes reach this branch, so the vented port area Ap is used. Only whether the
    // sweep returned a value counts.
    ok = sim.SweepAirSpeed(*builder, sim.vented().Ap).has_value();
  } else {
    // The remaining mode is step, as runModel admits only the four names.
    ok = sim.StepResponse(*builder);
  }
  if (!ok)
    return {}; // the solver has shown its message
  return {true, sweepRows(sim.result(), o.mode, o.format), {}};
}

// The circuit of the level sweep as a SPICE netlist, with what turns the
// output voltage V into the level: P = j f G V over p_ref, level =
// 20 log10 |P| - SPLmax, phase = the angle of P.
int printNetlist(BoxType type, const Options &o, const QString &probe) {
  EnclosureSimulator sim;
  std::optional<CircuitBuilder> builder;
  // setUp's nullopt, which means ready, becomes an ok result, so one test covers both outcomes.
  const RunResult failed = setUp(sim, type, o, probe, builder).value_or(RunResult{true, {}, {}});
  if (!failed.ok)
    return printBatch({}, {}, {failed});
  CircuitTable &table = sim.circuit();
  (*builder)(table);
  const std::optional<QString> netlist = spiceNetlist(table, QStringLiteral("voxtrel-cli box"));
  if (!netlist)
    return fail(QStringLiteral("box: the port resonance has no SPICE element (a frequency-dependent resistor)"));
  // G is air density over reference pressure times the driver's DriveScale. It and SPLmax follow
  // the netlist as lines starting with "*", which SPICE reads as comments.
  const double G = acoustic::kAirDensity / acoustic::kReferencePressure * sim.driver().DriveScale;
  std::printf("%s* level_db = 20 log10(f G |V|) - SPLmax, phase_deg = arg(j V)\n* G %s\n* SPLmax %s\n",
              qPrintable(*netlist), qPrintable(csvNumber(G)), qPrintable(csvNumber(sim.driver().SPLmax)));
  return 0;
}

int runModel(BoxType type, QStringList args) {
  // Jobs and format are taken from args before parseOptions sees them. The format is looked at
  // only when the jobs count was valid, and either failing ends with exit code 2.
  const std::optional<int> jobs = takeJobs(args, QStringLiteral("box"));
  const std::optional<CurveFormat> format = jobs ? takeFormat(args, QStringLiteral("box")) : std::nullopt;
  if (!format)
    return 2;
  Options o;
  o.format = *format;
  Combinations combinations;
  if (const auto problem = parseOptions(args, o, combinations))
    return fail(*problem);
  // The driver values and vb are always needed; a vented box also needs its tuning, while a
  // passive box falls back on the radiator defaults.
  QStringList required{"fs", "qms", "qes", "vas", "re", "sd", "vb"};
  if (type == BoxType::Vented)
    required << QStringLiteral("fb");
  if (const auto problem = missingOption(o, required))
    return fail(*problem);
  const QStringList modes{"level", "excursion", "airspeed", "step"};
  if (!modes.contains(o.mode))
    return fail(QStringLiteral("box: unknown mode '%1' (level, excursion, airspeed or step)").arg(o.mode));
  // These checks come before any run, so a wrong mode or format stops the whole batch with one
  // message.
  if (o.mode == QLatin1String("airspeed") && type != BoxType::Vented)
    return fail(QStringLiteral("box: the air speed is simulated for vented boxes only"));
  if (o.mode == QLatin1String("step") && o.format == CurveFormat::Frd)
    return fail(QStringLiteral("box: the step response is a curve over time; --format frd takes frequency responses"));
  const QString probe = o.probe.isEmpty() ? defaultProbe(type, o.mode) : o.probe;
  // One run's numbers from the texts of its combination.
  auto optionsOf = [&](size_t index) {
    // A text that parseNumberText cannot read becomes 0.
    Options run = o;
    for (const auto &[name, text] : combinations.values(index))
      run.numbers.insert(name, parseNumberText(text).value_or(0.0f));
    return run;
  };
  if (o.netlist) {
    // A netlist is one circuit, so a range or list such as --vb 10:40:5 is refused here.
    if (combinations.count() != 1)
      return fail(QStringLiteral("box: --netlist takes one value per option"));
    return printNetlist(type, optionsOf(0), probe);
  }
  if (!fitsFormat(combinations, o.format, QStringLiteral("box")))
    return 2;
  // Each index of the combinations is one simulate call; printBatch prints the vector of results
  // with the combinations' names.
  const std::vector<RunResult> results =
      runBatch(combinations.count(), *jobs, [&](size_t i) { return simulate(type, optionsOf(i), probe); });
  return printBatch(headerFor(o.mode), combinations, results, o.format);
}

int runBox(const QStringList &args) {
  // "--help" is passed on to runBoxCalc as well, so the calculator's options follow the model's
  // usage.
  if (args.value(0) == QLatin1String("--help")) {
    std::fputs(kUsage, stdout);
    std::fputc('\n', stdout);
    return runBoxCalc(args);
  }
  const QString type = args.value(0);
  const QStringList rest = args.mid(1);
  if (type == QLatin1String("calc"))
    return runBoxCalc(rest);
  if (type == QLatin1String("sealed"))
    return runModel(BoxType::Sealed, rest);
  if (type == QLatin1String("vented"))
    return runModel(BoxType::Vented, rest);
  if (type == QLatin1String("passive"))
    return runModel(BoxType::Passive, rest);
  // Any other first word, or none at all, ends in failSubcommand with the four valid names.
  return failSubcommand(QStringLiteral("box"), type, {"sealed", "vented", "passive", "calc"});
}

// Models and formulas only: no application object needed.
const Registration reg{"box", "simulate an enclosure (sealed, vented, passive) or run the calculator (calc)", &runBox,
                       false};

} // namespace
} // namespace voxtrel::cli
