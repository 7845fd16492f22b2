// The sum of a project's crossovers, in the process and from the command line.
#include "project/ProjectSum.h"
#include "diagram/FrdFile.h"
#include "project/ProjectFixture.h"
#include "support/CliRunner.h"
#include "support/Simulators.h"

#include <cmath>

namespace voxtrel::test {
namespace {

TEST_F(ProjectTest, SumOfTwoEqualWaysIsSixDecibelsAbove) {
  writeCrossover(QStringLiteral("low.fwd"), FwKind::LowPass, 2500, 0, QStringLiteral("0"));
  putDriver(1, kWoofer);
  putDriver(2, kMidrange);
  putDriver(3, kTweeter);
  project.data().wayCount = 3;
  for (int n = 1; n <= 2; ++n)
    project.data().way(n).FWDatei = QStringLiteral("low.fwd");
  // Way 3's crossover file does not exist; the sum still succeeds and way 3's channel ends up
  // empty.
  project.data().way(3).FWDatei = QStringLiteral("missing.fwd");

  auto channels = std::make_unique<ChannelStore>();
  auto store = std::make_unique<SimulationStore>();
  channels->Data[3].DATAxCount = 10; // an old curve that must not enter the sum
  ASSERT_TRUE(sumProjectCrossovers(project.data(), context, *channels, *store));
  // Channel 1 holds way 1 and channel 6 the sum.
  const tdata &one = channels->Data[1];
  const tdata &sum = channels->Data[6];
  ASSERT_EQ(sum.DATAxCount, static_cast<uint32_t>(kSimulationPoints));
  EXPECT_EQ(channels->Data[3].DATAxCount, 0u);
  // The short text is the driver name cut to 18 characters.
  EXPECT_EQ(one.DATASHORTTXT, kWoofer.left(18));
  // Every 40th point is checked, which covers the whole frequency range.
  for (uint32_t i = 0; i < sum.DATAxCount; i += 40)
    EXPECT_NEAR(sum.DATAy[i], one.DATAy[i] + 20 * std::log10(2.0f), 1e-3) << sum.DATAx[i];

  // With way 1's file cleared and way 2's designation changed, the sum fails with one error.
  project.data().way(1).FWDatei.clear();
  project.data().way(2).LSPBezeichnung = QStringLiteral("x");
  recorder().clear();
  EXPECT_FALSE(sumProjectCrossovers(project.data(), context, *channels, *store));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No X-Over found in project")});
}

class ProjectCliTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(DriverStore::createWithExamples(database()));
  }
  // Each test gets a fresh example database in the temporary folder; the project file is read from
  // the program folder.
  QString database() const { return dir.filePath(QStringLiteral("lsp_db.db")); }
  QString example() const { return programFolder() + QStringLiteral("example-project/example-5way.pr"); }
  QTemporaryDir dir;
};

TEST_F(ProjectCliTest, ShowCheckCostAndSumTheExample) {
  const CliResult show = runCli({"project", "show", example(), "--db", database()});
  ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
  // The show command writes CSV: a header, then one row per way, with the driver and crossover
  // lookups given as 0 or 1.
  EXPECT_TRUE(show.out.startsWith(QStringLiteral(
      "way,driver,type,in_database,volume_l,enclosure,enclosure_info,crossover,crossover_found,corner\n"
      "1,\"Example Tweeter 25 Silk Dome\",\"TWEETER25\",1,0,\"\",\"\",\"example-tweeter.fwd\",1,\"6000 /¯\"\n")))
      << show.out.toStdString();
  EXPECT_TRUE(
      show.out.contains(QStringLiteral("4,\"Example Woofer 200 Vented\",\"WOOFER200\",1,24.6,\"Vented\","
                                       "\"Round d=7cm , l=23,73\",\"example-woofer.fwd\",1,\"120 /¯\\ 600\"\n")));
  // --json works without --db.
  const CliResult json = runCli({"project", "show", example(), "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
  EXPECT_TRUE(json.out.contains(QStringLiteral("\"volume\": 138.2")));

  const CliResult check = runCli({"project", "check", example(), "--db", database()});
  ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
  // With no issues, check prints a one-column CSV with a single finding.
  EXPECT_EQ(check.out, QStringLiteral("finding\n\"Project review result: No issues found.\"\n"));

  const CliResult cost = runCli({"project", "cost", example(), "--db", database()});
  ASSERT_EQ(cost.exitCode, 0) << cost.err.toStdString();
  // Cost lines carry an amount in the second column and totals in the third; the last line is the
  // box total.
  EXPECT_TRUE(cost.out.startsWith(QStringLiteral("text,amount,total\n\"X-Over example-tweeter.fwd\",14.2,\n")))
      << cost.out.toStdString();
  EXPECT_TRUE(
      cost.out.contains(QStringLiteral("\n\"Driver total\",,461\n\"Damping material\",,12\n\"Binding posts\",,9.5\n")));
  EXPECT_TRUE(cost.out.endsWith(QStringLiteral("\n\"Total for a single loudspeaker box (EUR)\",,704.11\n")));

  const QString frd = dir.filePath(QStringLiteral("sum.frd"));
  // The sum is written as an FRD file with kSimulationPoints points.
  const CliResult sum = runCli({"project", "sum", example(), "-o", frd});
  ASSERT_EQ(sum.exitCode, 0) << sum.err.toStdString();
  const FrdReadResult curve = readFrdFile(frd);
  ASSERT_TRUE(curve.ok()) << curve.error.toStdString();
  ASSERT_EQ(curve.curve.frequency.size(), static_cast<size_t>(kSimulationPoints));
  for (const float level : curve.curve.value)
    EXPECT_NEAR(level, 0.5, 1.1) << "Linkwitz-Riley ways add up to a flat response";
}

TEST_F(ProjectCliTest, BadInputIsRefused) {
  struct Case {
    QStringList arguments;
    const char *message;
  };
  // Each bad input must exit with code 2 and name its fault on stderr; --help exits with 0.
  const Case cases[] = {
      {{"project", "check", example(), "--db", dir.filePath("none.db")}, "cannot open the driver database"},
      {{"project", "show", dir.filePath("none.pr")}, "Cannot read"},
      {{"project", "check", example(), "--db", database(), "--ways", "6"}, "--ways needs 1..5"},
      {{"project", "sum"}, "give one project file"},
      {{"project", "sum", database()}, "Not a project file"},
      {{"project", "paint", example()}, "unknown subcommand 'paint' (show, check, cost or sum)"},
  };
  for (const Case &c : cases) {
    const CliResult result = runCli(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.message))) << result.err.toStdString();
  }
  EXPECT_EQ(runCli({"project", "--help"}).exitCode, 0);
}

TEST_F(ProjectCliTest, SendsTheCrossoversOfAProjectToTheDcx) {
  const QString record = dir.filePath(QStringLiteral("commands.txt"));
  // The relay simulator records every command it receives into the file named record.
  SimulatorProcess relay(QStringLiteral("relay-simulator"), {QStringLiteral("--record"), record});
  ASSERT_TRUE(relay.running());
  // The port reaches the command-line run through the environment and is unset afterwards, so
  // later tests don't inherit it.
  qputenv("VOXTREL_RELAY_PORT", QByteArray::number(relay.endpoint().port));
  const CliResult sent = runCli({"dcx", "send-xover", example(), "--yes"});
  qunsetenv("VOXTREL_RELAY_PORT");
  ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString() << sent.out.toStdString();
  // The 5-way project triggers the mono-setup notice, yet the command still exits with 0.
  EXPECT_TRUE(sent.out.contains(QStringLiteral("4- or 5-way only in \"DCX2496 MONO\" setup possible")));
  QFile file(record);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList filters = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral("FW;"));
  // Ten recorded commands contain "FW;".
  ASSERT_EQ(filters.size(), 10) << filters.join('\n').toStdString();
  // The first filter command carries 6000, the tweeter's corner frequency from the show output.
  EXPECT_TRUE(filters[0].contains(QStringLiteral("FW;1;1;5;6000;"))) << filters[0].toStdString();
}

} // namespace
} // namespace voxtrel::test
