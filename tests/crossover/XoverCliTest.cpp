/*
 * Drives the command line's xover subcommands (design, sim, sum and bom) through runCli and checks
 * their CSV output, exit codes and messages. Tests chain the commands: design writes an .fwd file
 * into a temporary directory, and later sim or bom runs read it, while sum reads the CSV that sim
 * produced. A failure is expected to give exit code 2, a message on stderr, no stdout and no
 * output file. runIn changes LC_ALL for a single run to check that files and output do not depend
 * on the locale.
 */
#include "components/ComponentStore.h"
#include "support/CliRunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using voxtrel::test::CliResult;
using voxtrel::test::runCli;

namespace {

// Runs the command line in the given system locale.
CliResult runIn(const char *locale, const QStringList &arguments) {
  // The previous LC_ALL is saved and written back after the run, so later runs in the same process
  // see the earlier setting.
  const QByteArray previous = qgetenv("LC_ALL");
  qputenv("LC_ALL", locale);
  CliResult result = runCli(arguments);
  qputenv("LC_ALL", previous);
  return result;
}

// Skipping empty parts drops the empty piece after the final newline, so the count includes only
// real lines.
QStringList rows(const QString &csv) { return csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// A missing column gives an empty string, which converts to 0.
double column(const QString &row, int index) { return row.split(QLatin1Char(',')).value(index).toDouble(); }

} // namespace

// A design written under a comma locale stores "Wert=4,69" with a comma in the .fwd file, yet its
// CSV output uses a point (0.6001). The sim run under the C locale must still read that file.
TEST(XoverCliTest, DesignWrittenInACommaLocaleSimulatesAndSumsInAPointLocale) {
  QTemporaryDir dir;
  const QString fwd = dir.filePath(QStringLiteral("woofer.fwd"));
  const CliResult design = runIn("de_DE.UTF-8", {"xover", "design", "--kind", "low", "--order", "2", "--characteristic",
                                                 "0", "--f1", "3000", "--z1", "8", "-o", fwd});
  ASSERT_EQ(design.exitCode, 0) << design.err.toStdString();
  EXPECT_EQ(rows(design.out).value(0), QStringLiteral("x,y,type,index,value,value2,branch"));
  EXPECT_NEAR(column(rows(design.out).value(1), 4), 0.6001, 1e-4);
  QFile file(fwd);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Wert=4,69\r\n"));

  const CliResult sim = runIn("C.UTF-8", {"xover", "sim", fwd, "--model", "r", "--r", "8", "--spl", "1.5"});
  ASSERT_EQ(sim.exitCode, 0) << sim.err.toStdString();
  const QStringList response = rows(sim.out);
  // 364 rows: one header plus 363 frequencies.
  ASSERT_EQ(response.size(), 364);
  EXPECT_EQ(response[0], QStringLiteral("f,level_db,phase_deg"));
  const QString at3001 = response.filter(QRegularExpression(QStringLiteral("^3001,"))).value(0);
  // At 3001 Hz the level is about 3.07 dB below the --spl offset of 1.5.
  EXPECT_NEAR(column(at3001, 1), 1.5 - 3.07, 0.03);

  const QString csv = dir.filePath(QStringLiteral("woofer.csv"));
  QFile out(csv);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(sim.out.toUtf8());
  out.close();
  // Summing a response with itself doubles the amplitude at equal phase, which is 20·log10(2) ≈
  // 6.02 dB. Every 60th row is checked.
  const CliResult sum = runCli({"xover", "sum", csv, csv});
  ASSERT_EQ(sum.exitCode, 0) << sum.err.toStdString();
  const QStringList summed = rows(sum.out);
  ASSERT_EQ(summed.size(), 364);
  for (int i = 1; i < summed.size(); i += 60)
    EXPECT_NEAR(column(summed[i], 1), column(response[i], 1) + 6.02, 0.01) << summed[i].toStdString();

  const CliResult impedance =
      runCli({"xover", "sim", fwd, "--output", "impedance", "--zoption", "driver", "--model", "z", "--re", "6",
              "--zres", "40", "--fres", "50", "--qms", "3", "--table", "500:2,10000:10,20000:20"});
  ASSERT_EQ(impedance.exitCode, 0) << impedance.err.toStdString();
  EXPECT_EQ(rows(impedance.out).value(0), QStringLiteral("f,ohm,phase_deg"));
  // Row 31 is expected to be the 50 Hz resonance, where the impedance is about 39.84 Ω, close to
  // --zres 40.
  EXPECT_NEAR(column(rows(impedance.out).value(31), 1), 39.84, 0.05) << "resonance at 50 Hz";
}

// Each case adds arguments to a high-pass design. It must end with exit code 2, a message naming
// the problem, and no .fwd file written.
TEST(XoverCliTest, BadInputGivesAMessageAndNoFile) {
  QTemporaryDir dir;
  const QString fwd = dir.filePath(QStringLiteral("x.fwd"));
  const QStringList base{"xover", "design", "--kind", "high", "--order", "2", "--f1", "2500", "-o", fwd};
  const struct {
    QStringList extra;
    const char *message;
  } cases[] = {
      {{"--z1", "acht"}, "--z1 needs a number above 0, not 'acht'"},
      {{"--z1", "0"}, "--z1 needs a number above 0, not '0'"},
      {{"--z1", "8", "--lcr", "6,0.5,x,1,40"}, "--lcr needs RE,LE,QEC,QMC,FMC"},
      {{"--z1", "8", "--lpad", "3"}, "Attentuation faulty"},
      {{"--z1", "8", "--rc", "6"}, "--rc needs RE,LE"},
      {{"--z1", "8", "--characteristic", "5", "--order", "3"}, "Linkwitz-Riley"},
      {{"--z1", "8", "--kind", "mid"}, "--kind must be high, low or band"},
      {{"--z1", "8", "--bogus", "1"}, "bogus"},
  };
  for (const auto &c : cases) {
    const CliResult result = runCli(base + c.extra);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_TRUE(result.err.contains(QLatin1String(c.message))) << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(fwd)) << c.message;
  }
  const CliResult missing = runCli({"xover", "sim", dir.filePath(QStringLiteral("none.fwd"))});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("none.fwd: No such file")));

  ASSERT_EQ(runCli(base + QStringList{"--z1", "8"}).exitCode, 0);
  // A --table with only two rows is refused. The successful impedance run above used three.
  const CliResult badModel = runCli({"xover", "sim", fwd, "--model", "z", "--re", "6", "--zres", "40", "--fres", "50",
                                     "--qms", "3", "--table", "500:2,10000:10"});
  EXPECT_EQ(badModel.exitCode, 2);
  EXPECT_TRUE(badModel.err.contains(QStringLiteral("--table needs three rows")));
  // An .fwd file is not CSV, so sum fails on its first line.
  const CliResult badSum = runCli({"xover", "sum", fwd});
  EXPECT_EQ(badSum.exitCode, 2);
  EXPECT_TRUE(badSum.err.contains(QStringLiteral("line 1: expected frequency, value and optionally phase")))
      << qPrintable(badSum.err);
  const QString csv = dir.filePath(QStringLiteral("nan.csv"));
  const std::pair<QByteArray, const char *> unusableRows[] = {
      {"f,level_db,phase_deg\n20,nan,0\n30,80,0\n", "line 2: expected frequency, value and optionally phase"},
      {"f,level_db,phase_deg\n20,80,inf\n30,80,0\n", "line 2: expected frequency, value and optionally phase"},
      {"f,level_db,phase_deg\n30,80,0\n20,80,0\n", "line 3: the frequency does not ascend"},
      {"f,level_db\n20,80\n30,80\n", "is not f,level_db,phase_deg (a level in dB with its phase)"},
      {"f,ohm,phase_deg\n20,8,0\n30,8,0\n", "is not f,level_db,phase_deg (a level in dB with its phase)"},
  };
  for (const auto &[rows, message] : unusableRows) {
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rows);
    file.close();
    const CliResult unusable = runCli({"xover", "sum", csv});
    EXPECT_EQ(unusable.exitCode, 2) << rows.constData();
    EXPECT_TRUE(unusable.err.contains(QLatin1String(message))) << qPrintable(unusable.err);
    EXPECT_TRUE(unusable.out.isEmpty());
  }
  const CliResult device = runCli({"xover", "sum", "/dev/zero"});
  EXPECT_EQ(device.exitCode, 2);
  EXPECT_TRUE(device.err.contains(QStringLiteral("/dev/zero: not a regular file"))) << qPrintable(device.err);

  // An inductor of 0 mH and 0 Ohm across the driver has no finite response.
  QFile design(fwd);
  ASSERT_TRUE(design.open(QIODevice::ReadOnly));
  QString text = QString::fromLatin1(design.readAll());
  design.close();
  // The capture group keeps the Bauteil=11, Ausrichtung and Index lines, and only Wert and Wert2
  // are set to 0 in every matching block.
  text.replace(
      QRegularExpression(QStringLiteral(R"((Bauteil=11\r\nAusrichtung=\d\r\nIndex=\d\r\n)Wert=.*\r\nWert2=.*\r\n)")),
      QStringLiteral("\\1Wert=0\r\nWert2=0\r\n"));
  // This check confirms the pattern matched, so the sim run below really reads the zeroed part.
  ASSERT_TRUE(text.contains(QStringLiteral("Wert=0\r\nWert2=0\r\n")));
  ASSERT_TRUE(design.open(QIODevice::WriteOnly));
  design.write(text.toLatin1());
  design.close();
  const CliResult shorted = runCli({"xover", "sim", fwd});
  EXPECT_EQ(shorted.exitCode, 2);
  EXPECT_TRUE(shorted.err.contains(QStringLiteral("no finite result at 20 Hz"))) << qPrintable(shorted.err);
  // The simulation must stop at 20 Hz with an error and must not print "nan" values.
  EXPECT_FALSE(shorted.out.contains(QStringLiteral("nan")));
}

TEST(XoverCliTest, SimRunsEveryValueOfAListAndWritesItsNetlist) {
  QTemporaryDir dir;
  const QString fwd = dir.filePath(QStringLiteral("tweeter.fwd"));
  ASSERT_EQ(
      runCli({"xover", "design", "--kind", "high", "--order", "3", "--f1", "3000", "--z1", "8", "-o", fwd}).exitCode,
      0);
  const CliResult single = runCli({"xover", "sim", fwd, "--model", "r", "--r", "8"});
  ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
  // "4,8,16" times "0:1:1" gives 3 × 2 = 6 runs. The spl value varies fastest, so the third run is
  // r=8 spl=0. Each row is prefixed with its run label, and the order holds even with two jobs.
  const CliResult study =
      runCli({"xover", "sim", fwd, "--model", "r", "--r", "4,8,16", "--spl", "0:1:1", "--jobs", "2"});
  ASSERT_EQ(study.exitCode, 0) << study.err.toStdString();
  const QStringList lines = rows(study.out);
  ASSERT_EQ(lines.size(), 1 + 6 * 363);
  EXPECT_EQ(lines[0], QStringLiteral("run,f,level_db,phase_deg"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("r=4 spl=0,20,")));
  const QStringList singleRows = rows(single.out);
  for (int i = 1; i <= 363; ++i) // r=8 spl=0 is the third run
    ASSERT_EQ(lines[2 * 363 + i], QStringLiteral("r=8 spl=0,") + singleRows[i]) << i;
  // Row 1 of the fourth run (r=8 spl=1) is exactly 1 dB above row 1 of the third run.
  EXPECT_NEAR(column(lines[3 * 363 + 1], 2), column(lines[2 * 363 + 1], 2) + 1, 1e-6)
      << "spl=1 lifts the level by 1 dB";

  const CliResult netlist = runCli({"xover", "sim", fwd, "--model", "r", "--r", "8", "--netlist"});
  ASSERT_EQ(netlist.exitCode, 0) << netlist.err.toStdString();
  EXPECT_TRUE(netlist.out.startsWith(QStringLiteral("* voxtrel-cli xover sim\n* output V(4)\nV0 s 0 AC 1\n")));
  EXPECT_TRUE(netlist.out.contains(QStringLiteral("\nR10 4 n10 8\n")));
  // The z model cannot write a netlist, so the run ends with exit code 2.
  const CliResult zModel = runCli({"xover", "sim", fwd, "--model", "z", "--netlist"});
  EXPECT_EQ(zModel.exitCode, 2);
  EXPECT_TRUE(zModel.err.contains(QStringLiteral("--netlist needs"))) << zModel.err.toStdString();
}

TEST(XoverCliTest, BillOfMaterialsWithAndWithoutTheRealizer) {
  QTemporaryDir dir;
  const QString fwd = dir.filePath(QStringLiteral("tp.fwd"));
  ASSERT_EQ(runCli({"xover", "design", "--kind", "low", "--order", "2", "--f1", "3000", "--z1", "8", "--rc", "6,0.5",
                    "-o", fwd})
                .exitCode,
            0);
  // The --rc design gives four parts, in this row order: L1, C1, R1 and C2.
  const CliResult plain = runCli({"xover", "bom", fwd});
  ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
  EXPECT_EQ(rows(plain.out), (QStringList{"row,component,value,unit,quantity,note", "1,L1,0.6,mH,1,", "2,C1,4.69,µF,1,",
                                          "3,R1,6,R,1,", "4,C2,13.89,µF,1,"}));

  const QString parts = dir.filePath(QStringLiteral("parts.db"));
  ASSERT_TRUE(voxtrel::ComponentStore::createWithExamples(parts, nullptr));
  // With --realize, a price column is added and a final ",total," row holds the sum of the four
  // component prices. The notes carry the Realizer's chosen article text.
  const CliResult realized = runCli({"xover", "bom", fwd, "--realize", "--parts", parts});
  ASSERT_EQ(realized.exitCode, 0) << realized.err.toStdString();
  const QStringList lines = rows(realized.out);
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], QStringLiteral("row,component,value,unit,quantity,note,price"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,L1,"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral(",mH,1,*L1.1="))) << "the Realizer's choice as the note";
  double total = 0;
  for (int i = 1; i <= 4; ++i)
    total += lines[i].section(QLatin1Char(','), -1).toDouble();
  EXPECT_GT(total, 0);
  EXPECT_TRUE(lines[5].startsWith(QStringLiteral(",total,")));
  EXPECT_NEAR(lines[5].section(QLatin1Char(','), -1).toDouble(), total, 1e-6);

  // A database path that does not exist gives exit code 2.
  const CliResult missing = runCli({"xover", "bom", fwd, "--realize", "--parts", dir.filePath("none.db")});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("no component database")));
}

TEST(XoverCliTest, TheMeasuredDriverModelReadsTheDriversFiles) {
  QTemporaryDir dir;
  const QString fwd = dir.filePath(QStringLiteral("tp.fwd"));
  ASSERT_EQ(
      runCli({"xover", "design", "--kind", "low", "--order", "2", "--f1", "3000", "--z1", "8", "-o", fwd}).exitCode, 0);
  const auto write = [&](const char *name, const char *text) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
  };
  // A flat 90 dB response file and a flat 8 Ω impedance file should simulate the same as the
  // resistor model with 8 Ω and --spl 90, to within 0.01 dB on every 60th row.
  const QString frd = write("d.frd", "10 90 0\n1000 90 0\n40000 90 0\n");
  const QString zma = write("d.zma", "10 8\n40000 8\n");
  const CliResult measured = runCli({"xover", "sim", fwd, "--model", "m", "--frd", frd, "--zma", zma});
  ASSERT_EQ(measured.exitCode, 0) << measured.err.toStdString();
  const CliResult resistor = runCli({"xover", "sim", fwd, "--model", "r", "--r", "8", "--spl", "90"});
  const QStringList a = rows(measured.out), b = rows(resistor.out);
  ASSERT_EQ(a.size(), 364);
  for (int i = 1; i < a.size(); i += 60)
    EXPECT_NEAR(column(a[i], 1), column(b[i], 1), 0.01) << "a flat 90 dB driver of 8 ohm, line " << i;

  // The measured model with neither file is refused.
  const CliResult noFiles = runCli({"xover", "sim", fwd, "--model", "m"});
  EXPECT_EQ(noFiles.exitCode, 2);
  EXPECT_TRUE(noFiles.err.contains(QStringLiteral("needs a response file")));
}
