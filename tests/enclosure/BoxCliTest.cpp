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
      {box({"vented", "--vb", "50", "--fb", "35", "--port-resonance"}, {"--mode", "excursion"}), "f,value", 1181,
       "10,"},
      {box({"vented", "--vb", "50", "--fb", "35", "--port-d", "7"}, {"--mode", "airspeed"}), "f,value", 1181, "10,"},
      {box({"passive", "--vb", "40", "--fsp", "20"}, {"--mode", "step"}), "t_ms,percent", 501, "0,"},
      {box({"passive", "--vb", "40"}, {"--probe", "radiator", "--mode", "excursion"}), "f,value", 1181, "10,"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliResult result = runCli(c.args);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), c.rows + 1);
    EXPECT_EQ(lines[0], c.header);
    EXPECT_TRUE(lines[1].startsWith(c.firstRow)) << lines[1].toStdString();
    EXPECT_FALSE(result.out.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
  }
}

TEST(BoxCli, RefusesInputItCannotSimulate) {
  struct Case {
    QStringList args;
    QString message;
  };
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
      {box({"cube", "--vb", "30"}), "unknown box type"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliResult result = runCli(c.args);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
  }
}

} // namespace
} // namespace voxtrel::test
