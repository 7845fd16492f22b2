/*
 * Dispatches `voxtrel-cli xover` to its subcommands and holds the usage text that --help prints.
 * The first argument picks the subcommand, and the remaining arguments are passed to it unchanged.
 * A word that matches no subcommand goes to failSubcommand together with the four known names. A
 * static Registration makes the command known under "xover". ErrorCountingPrompter's methods are
 * defined here: they print to stderr, count errors, and answer questions with the first button.
 */
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "crossover/cli/XoverCommands.h"

#include <cstdio>

namespace voxtrel::cli {
namespace {

constexpr const char *kUsage =
    "Usage: voxtrel-cli xover design --kind high|low|band --order N --f1 HZ --z1 OHM -o FILE.fwd\n"
    "                                [--characteristic 0..5] [--f2 HZ] [--z2 OHM] [--lpad DB]\n"
    "                                [--rc RE,LE | --lcr RE,LE,QEC,QMC,FMC] [--way N]\n"
    "       voxtrel-cli xover sim FILE.fwd [--output response|impedance] [--zoption rc|driver]\n"
    "                             [--model r --r OHM | --model z --re OHM --zres OHM --fres HZ --qms Q\n"
    "                              --table F:Z,F:Z,F:Z | --model m --frd FILE.frd --zma FILE.zma]\n"
    "                             [--spl DB] [--jobs N] [--netlist] [--format csv|frd]\n"
    "       voxtrel-cli xover sum A.csv B.csv ... [--format csv|frd]\n"
    "       voxtrel-cli xover bom FILE.fwd [--realize] [--parts FILE.db]\n\n"
    "design: builds a crossover from the templates and writes it to FILE.fwd; prints\n"
    "  its parts as x,y,type,index,value,value2,branch. --order 1..4, --way 1..5,\n"
    "  --characteristic 0..5 (0 by default); --f2 (and --z2) for a band-pass.\n"
    "sim: simulates the crossover with its driver: f,level_db,phase_deg or\n"
    "  f,ohm,phase_deg. The measured model (m) loads the driver with its measured\n"
    "  impedance and multiplies by its measured response (minimum phase where a\n"
    "  file has no phase column). --r, --re, --zres, --fres, --qms and --spl also\n"
    "  take a range FIRST:LAST:STEP or a list A,B,C: every combination runs once\n"
    "  (--jobs N threads), printed in order with a first column run naming its\n"
    "  values. --netlist prints the response's circuit as a SPICE netlist instead.\n"
    "  --format frd prints one curve as the text of a frequency-response file\n"
    "  (.frd, or .zma for the impedance) instead of CSV; so does sum's.\n"
    "sum: adds up to five simulated responses with their phases (files as sim\n"
    "  prints them, or frequency-response files with a phase column):\n"
    "  f,level_db,phase_deg.\n"
    "bom: the bill of materials: row,component,value,unit,quantity,note; with\n"
    "  --realize the Realizer first replaces the values by articles of the component\n"
    "  database (default: the workbench's) and a price column and a total row follow.\n";

int runXover(const QStringList &arguments) {
  // With no arguments, value(0) is an empty string; it matches no subcommand and ends in
  // failSubcommand.
  const QString sub = arguments.value(0);
  const QStringList rest = arguments.mid(1);
  if (sub == QLatin1String("design"))
    return runXoverDesign(rest);
  if (sub == QLatin1String("sim"))
    return runXoverSim(rest);
  if (sub == QLatin1String("sum"))
    return runXoverSum(rest);
#ifndef VOXTREL_CLI_FORWARD // the lean program hands "xover bom" on before it gets here
  if (sub == QLatin1String("bom"))
    return runXoverBom(rest);
#endif
  if (sub == QLatin1String("--help")) {
    std::printf("%s", kUsage);
    return 0;
  }
  return failSubcommand(QStringLiteral("xover"), sub, {"design", "sim", "sum", "bom"});
}

// Registered during static initialisation, so the command is available in any program this file is
// linked into.
const Registration reg{"xover", "crossover design, simulation, sum and parts list", &runXover};

} // namespace

void ErrorCountingPrompter::message(Severity severity, const QString &text) {
  // Only Severity::Error raises the count; warnings are printed but do not make a command refuse
  // its result.
  if (severity == Severity::Error)
    ++errors;
  // Messages go to stderr so that stdout carries only the command's CSV output.
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

Answer ErrorCountingPrompter::question(const QString &text, Buttons buttons) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  // Every question is printed and then answered with the first button without waiting, so a
  // command-line run never blocks on input.
  return firstButton(buttons);
}

} // namespace voxtrel::cli
