// `voxtrel-cli box sealed|vented|passive`: the curves as CSV, and a message
// with a non-zero exit for every input it cannot simulate.
#include "support/CliRunner.h"

#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

QStringList driverArgs() {
  return {"--fs", "30", "--qms", "4",   "--qes",  "0.4", "--vas",   "50",
          "--re", "6",  "--sd",  "220", "--xmax", "5",   "--power", "100"};
}

QStringList box(const QStringList &head, const QStringList &tail = {}) {
  return QStringList{"box"} + head + driverArgs() + tail;
}

TEST(BoxCli, PrintsEachKindOfCurve) {
  struct Case {
    QStringList args;
    QString header;
    int rows;
    QString firstRow; // prefix
  };
  const Case cases[] = {
      {box({"sealed", "--vb", "30"}), "f,level_db,phase_deg", 1181, "10,"},
      {box({"vented", "--vb", "50", "--fb", "35", "--port-resonance"}, {"--mode", "excursion"}), "f,excursion_mm", 1181,
       "10,"},
      {box({"vented", "--vb", "50", "--fb", "35", "--port-d", "7"}, {"--mode", "airspeed"}), "f,airspeed_m_s", 1181,
       "10,"},
      {box({"passive", "--vb", "40", "--fsp", "20"}, {"--mode", "step"}), "t_ms,percent", 501, "0,"},
      {box({"passive", "--vb", "40"}, {"--probe", "radiator", "--mode", "excursion"}), "f,excursion_mm", 1181, "10,"},
  };
  for (const Case &c : cases) {
    // The command line is attached to any failure in this iteration, which shows which case
    // failed.
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliResult result = runCli(c.args);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // trimmed() drops the final newline so the split leaves no empty last element, and the count
    // is the header plus the data rows.
    const QStringList lines = result.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), c.rows + 1);
    EXPECT_EQ(lines[0], c.header);
    EXPECT_TRUE(lines[1].startsWith(c.firstRow)) << lines[1].toStdString();
    // A case-insensitive search catches a NaN printed in any spelling and in any column.
    EXPECT_FALSE(result.out.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
  }
}

// Every refusal must exit non-zero, name the problem on stderr and print no partial CSV on stdout.
TEST(BoxCli, RefusesInputItCannotSimulate) {
  struct Case {
    QStringList args;
    QString message;
  };
  // Options in the tail come after driverArgs, so the "--qes 0" here follows the "--qes 0.4" given
  // there, and the expected message shows that the later value is the one checked.
  const Case cases[] = {
      {box({"sealed", "--vb", "30"}, {"--qes", "0"}), "Qes and Qms must be greater than 0"},
      {box({"sealed", "--vb", "30"}, {"--qms", "-1"}), "Qes and Qms must be greater than 0"},
      {box({"sealed", "--vb", "30"}, {"--sd", "0"}), "fs, Re, Sd, Vas and power"},
      {box({"vented", "--vb", "50", "--fb", "0"}), "give no enclosure model"},
      {box({"sealed", "--vb", "0"}), "give no enclosure model"},
      {box({"vented", "--vb", "50"}), "--fb is required"},
      {box({"sealed", "--vb", "abc"}), "not a number"},
      {box({"sealed", "--vb", "30"}, {"--probe", "port"}), "no probe 'port'"},
      {box({"sealed", "--vb", "30"}, {"--mode", "airspeed"}), "vented boxes only"},
      {box({"sealed", "--vb", "30"}, {"--mode", "loud"}), "unknown mode"},
      {box({"sealed", "--vb", "30"}, {"--colour", "red"}), "unknown option --colour"},
      {box({"cube", "--vb", "30"}), "unknown subcommand 'cube' (sealed, vented, passive or calc)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliResult result = runCli(c.args);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
  }
}

// A parameter study in one process: every combination of the ranges and
// lists, one block per run in a fixed order, whatever the number of threads.
TEST(BoxCli, RunsEveryCombinationInOrder) {
  // The range 40:50:10 gives 40 and 50, and the list gives 30 and 35.5, so there are four runs.
  // The labels expected below show that vb changes slowest.
  const QStringList study = box({"vented", "--vb", "40:50:10", "--fb", "30,35.5"});
  const CliResult single = runCli(box({"vented", "--vb", "50", "--fb", "35.5"}));
  ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
  // mid(1) drops the header, leaving only the single run's data rows for the row-by-row
  // comparison.
  const QStringList singleRows = single.out.trimmed().split('\n').mid(1);
  QString previous;
  // previous holds the output of the run with 1 job, so the run with 3 jobs must match it exactly.
  for (const char *jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    const CliResult result = runCli(study + QStringList{"--jobs", jobs});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.trimmed().split('\n');
    // There is one shared header with a "run" column, then four blocks of 1181 rows with no header
    // of their own.
    ASSERT_EQ(lines.size(), 1 + 4 * 1181);
    EXPECT_EQ(lines[0], QStringLiteral("run,f,level_db,phase_deg"));
    const char *names[] = {"vb=40 fb=30", "vb=40 fb=35.5", "vb=50 fb=30", "vb=50 fb=35.5"};
    for (int run = 0; run < 4; ++run)
      EXPECT_TRUE(lines[1 + run * 1181].startsWith(QLatin1String(names[run]) + QStringLiteral(",10,")))
          << lines[1 + run * 1181].toStdString();
    // The last block is the single run with the same values.
    for (int i = 0; i < 1181; ++i)
      ASSERT_EQ(lines[1 + 3 * 1181 + i], QStringLiteral("vb=50 fb=35.5,") + singleRows[i]) << i;
    if (!previous.isEmpty()) {
      EXPECT_EQ(result.out, previous) << "the same output on any number of threads";
    }
    previous = result.out;
  }

  struct Case {
    QStringList args;
    QString message;
  };
  // Every refusal of a study or range exits with exactly 2 and leaves stdout empty.
  const Case refusals[] = {
      {box({"sealed", "--vb", "40:10:5"}), "needs FIRST <= LAST"},
      {box({"sealed", "--vb", "10:40:0"}), "needs FIRST <= LAST and a STEP above 0"},
      {box({"sealed", "--vb", "10:40"}), "not a range FIRST:LAST:STEP"},
      {box({"sealed", "--vb", "10,x,20"}), "not a number"},
      {box({"sealed", "--vb", "30"}, {"--jobs", "0"}), "--jobs needs a number"},
      // A run that gives no model refuses the whole study, naming the run.
      {box({"vented", "--vb", "50", "--fb", "30,35,0"}), "run fb=0:"},
  };
  for (const Case &c : refusals) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliResult result = runCli(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
  }
}

// The equivalent circuit as a SPICE netlist: every element once, the output
// node, and what turns its voltage into the level.
TEST(BoxCli, WritesTheCircuitAsASpiceNetlist) {
  const CliResult sealed = runCli(box({"sealed", "--vb", "30", "--netlist"}));
  ASSERT_EQ(sealed.exitCode, 0) << sealed.err.toStdString();
  const QStringList lines = sealed.out.trimmed().split('\n');
  // value(1) gives an empty string when there is no second line, so short output fails the
  // comparison instead of indexing out of range.
  EXPECT_EQ(lines.value(1), QStringLiteral("* output V(9)"));
  EXPECT_TRUE(lines.contains(QStringLiteral(".end")));
  // The leading newline pins each element to the start of a line, and the trailing space or
  // newline keeps the node list from matching a longer one.
  EXPECT_TRUE(sealed.out.contains(QStringLiteral("\nG17 0 9 8 0 ")));
  EXPECT_TRUE(sealed.out.contains(QStringLiteral("\nI18 0 1 AC ")));
  EXPECT_TRUE(sealed.out.contains(QStringLiteral("\nR19 0 9 1\n")));
  EXPECT_TRUE(sealed.out.contains(QStringLiteral("\n* SPLmax ")));

  // Only the "no SPICE element" message is checked here, with exit 2.
  const CliResult tube = runCli(box({"vented", "--vb", "50", "--fb", "35", "--port-resonance", "--netlist"}));
  EXPECT_EQ(tube.exitCode, 2);
  EXPECT_TRUE(tube.err.contains(QStringLiteral("no SPICE element"))) << tube.err.toStdString();
  // A netlist is refused for a study, here three volumes, with exit 2 and nothing on stdout.
  const CliResult study = runCli(box({"sealed", "--vb", "20,25,30", "--netlist"}));
  EXPECT_EQ(study.exitCode, 2);
  EXPECT_TRUE(study.out.isEmpty());
}

} // namespace
} // namespace voxtrel::test
