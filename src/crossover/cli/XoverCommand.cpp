#include "cli/CliCommand.h"
#include "crossover/cli/XoverCommands.h"

#include <cstdio>

namespace voxtrel::cli {
namespace {

int runXover(const QStringList &arguments) {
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
  if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
    std::printf("voxtrel-cli xover design --kind high|low|band --order N --characteristic 0..5 --f1 HZ [--f2 HZ]\n"
                "                         --z1 OHM [--z2 OHM] [--lpad DB] [--rc RE,LE] [--lcr RE,LE,QEC,QMC,FMC]\n"
                "                         [--way N] -o FILE.fwd\n"
                "    builds a crossover from the templates and writes it; prints its parts as\n"
                "    x,y,type,index,value,value2,branch\n"
                "voxtrel-cli xover sim FILE.fwd [--output response|impedance] [--zoption rc|driver]\n"
                "                      [--model r --r OHM | --model z --re OHM --zres OHM --fres HZ --qms Q\n"
                "                       --table F:Z,F:Z,F:Z | --model m --frd FILE.frd --zma FILE.zma] [--spl DB]\n"
                "    simulates the crossover with its driver: f,level_db,phase_deg or f,ohm,phase_deg;\n"
                "    the measured model (m) loads the driver with its measured impedance and multiplies\n"
                "    by its measured response (minimum phase where a file has no phase column);\n"
                "    --r, --re, --zres, --fres, --qms and --spl also take a range FIRST:LAST:STEP\n"
                "    or a list A,B,C: every combination runs once (--jobs N threads), printed\n"
                "    in order with a first column run naming its values\n"
                "voxtrel-cli xover sum A.csv B.csv ...\n"
                "    adds up to five simulated responses with their phases: f,level_db,phase_deg\n"
                "voxtrel-cli xover bom FILE.fwd [--realize] [--parts FILE.db]\n"
                "    the bill of materials: row,component,value,unit,quantity,note; with --realize the\n"
                "    Realizer first replaces the values by articles of the component database (default:\n"
                "    the workbench's) and a price column and a total row follow\n");
    return 0;
  }
  return fail(QStringLiteral("xover: expected design, sim, sum or bom (see xover --help)"));
}

const Registration reg{"xover", "crossover design, simulation, sum and parts list", &runXover};

} // namespace

void ErrorCountingPrompter::message(Severity severity, const QString &text) {
  if (severity == Severity::Error)
    ++errors;
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

Answer ErrorCountingPrompter::question(const QString &text, Buttons buttons) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  return firstButton(buttons);
}

bool parseOptions(QCommandLineParser &parser, const QString &command, const QStringList &arguments) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  if (!parser.parse(QStringList{command} + arguments)) {
    fail(command + QStringLiteral(": ") + parser.errorText());
    return false;
  }
  return true;
}

} // namespace voxtrel::cli
