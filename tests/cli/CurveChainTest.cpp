// The curves one command prints are read by the next one through files, as
// a user chains them, in CSV as well as in the frequency-response format.
#include "diagram/ChannelUnits.h"
#include "diagram/FrdFile.h"
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// gtest builds a new fixture for each test, so every test gets its own temporary directory in dir,
// and path() places file names such as low.csv inside it.
class CurveChainTest : public testing::Test {
protected:
  QString path(const QString &name) const { return dir.filePath(name); }

  // Runs the command and keeps what it printed in the file `name`.
  QString runInto(const QStringList &arguments, const QString &name) {
    const CliResult result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << qPrintable(arguments.join(' ')) << ": " << qPrintable(result.err);
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The printed text is written unchanged as UTF-8, the same file a user would get by
    // redirecting stdout. It is written even after a failed exit code has been recorded.
    file.write(result.out.toUtf8());
    return file.fileName();
  }

  // A second-order crossover half at 2.5 kHz.
  QString design(const char *kind) {
    // The .fwd file is named after the kind and lands in the temporary directory. Its path is
    // passed with -o and returned, so later commands can simulate it.
    const QString fwd = path(QString::fromLatin1(kind) + QStringLiteral(".fwd"));
    const CliResult result =
        runCli({"xover", "design", "--kind", kind, "--order", "2", "--f1", "2500", "--z1", "8", "-o", fwd});
    EXPECT_EQ(result.exitCode, 0) << qPrintable(result.err);
    return fwd;
  }

  QTemporaryDir dir;
};

// The error is recorded and the curve is still returned, so the caller carries on with whatever
// readFrdFile gave back.
FrdCurve read(const QString &file) {
  const FrdReadResult read = readFrdFile(file);
  EXPECT_TRUE(read.ok()) << qPrintable(read.error);
  return read.curve;
}

TEST_F(CurveChainTest, SimulatedHalvesAreSummedSmoothedAndEqualisedThroughFiles) {
  // The low half is printed as CSV and the high half as frd, so the sum has to read one file of
  // each format.
  const QString low = runInto({"xover", "sim", design("low")}, QStringLiteral("low.csv"));
  const QString high = runInto({"xover", "sim", design("high"), "--format", "frd"}, QStringLiteral("high.frd"));
  const QString sum = runInto({"xover", "sum", low, high}, QStringLiteral("sum.csv"));

  const FrdCurve lowCurve = read(low), highCurve = read(high), sumCurve = read(sum);
  // The sum must lie on the low half's frequency grid. ASSERT stops the test here, before the
  // index loop could run past a shorter curve.
  ASSERT_EQ(sumCurve.frequency, lowCurve.frequency);
  ASSERT_EQ(highCurve.phase.size(), highCurve.frequency.size()) << "the frd output keeps the phase";
  // Far from the crossing, one half alone makes the sum.
  for (size_t i = 0; i < sumCurve.frequency.size(); ++i) {
    // Below 100 Hz the high half adds almost nothing, so the sum must match the low half within
    // 0.05. Above 19 kHz it must match the high half within the wider 0.5.
    if (sumCurve.frequency[i] <= 100) {
      EXPECT_NEAR(sumCurve.value[i], lowCurve.value[i], 0.05) << sumCurve.frequency[i];
    } else if (sumCurve.frequency[i] >= 19000) {
      EXPECT_NEAR(sumCurve.value[i], highCurve.value[i], 0.5) << sumCurve.frequency[i];
    }
  }

  const CliResult smoothed = runCli({"smooth", "--fraction", "6", sum, path("smooth.frd")});
  ASSERT_EQ(smoothed.exitCode, 0) << qPrintable(smoothed.err);
  // The second output line holds two comma-separated counts: points read and points written.
  // value() yields empty strings when a line or field is missing, and these convert to 0, so the
  // checks fail instead of crashing.
  const QStringList counts = smoothed.out.split(QLatin1Char('\n')).value(1).split(QLatin1Char(','));
  EXPECT_EQ(counts.value(0).toULongLong(), sumCurve.frequency.size());
  EXPECT_EQ(counts.value(1).toULongLong(), read(path("smooth.frd")).frequency.size());

  const QString band = runInto({"eq", "band", "--f0", "1000", "--q", "1", "--gain", "-3", sum, path("eq.frd")},
                               QStringLiteral("eq.csv"));
  const FrdCurve printed = read(band), written = read(path("eq.frd"));
  EXPECT_EQ(printed.value, written.value) << "the printed curve is the level, not the band";
  // The CSV printout carries no phase column.
  EXPECT_TRUE(printed.phase.empty());

  // Summing a single curve must reproduce it within 1e-3. Only every 50th point is compared.
  const FrdCurve again = read(runInto({"xover", "sum", sum, "--format", "frd"}, QStringLiteral("again.frd")));
  ASSERT_EQ(again.value.size(), sumCurve.value.size());
  for (size_t i = 0; i < again.value.size(); i += 50)
    EXPECT_NEAR(again.value[i], sumCurve.value[i], 1e-3) << "a sum of one curve is that curve";
}

// A simulated box and a simulated impedance stand in for the measured files
// of the crossover's measured driver model.
TEST_F(CurveChainTest, PrintedCurvesServeAsTheMeasuredDriver) {
  const QString fwd = design("low");
  const QString response = runInto({"box", "sealed", "--fs", "30", "--qms", "4", "--qes", "0.4", "--vas", "50", "--re",
                                    "6", "--sd", "220", "--vb", "30", "--format", "frd"},
                                   QStringLiteral("box.frd"));
  const QString impedance =
      runInto({"xover", "sim", fwd, "--output", "impedance", "--zoption", "driver", "--model", "z", "--re", "6",
               "--zres", "40", "--fres", "50", "--qms", "3", "--table", "500:7,10000:10,20000:20"},
              QStringLiteral("driver.csv"));
  // The frd box response and the CSV impedance table printed above go to the measured model
  // (--model m) through --frd and --zma.
  const FrdCurve measured = read(runInto({"xover", "sim", fwd, "--model", "m", "--frd", response, "--zma", impedance},
                                         QStringLiteral("measured.csv")));
  // More than 300 points, each with a phase, show that the measured-model simulation produced a
  // full curve.
  EXPECT_GT(measured.frequency.size(), 300u);
  EXPECT_EQ(measured.phase.size(), measured.frequency.size());
}

// Every curve a command prints reads back, with the unit its header names.
TEST_F(CurveChainTest, EveryPrintedCurveReadsBackInBothFormats) {
  const QStringList driver{"--fs", "30", "--qms", "4", "--qes", "0.4", "--vas", "50", "--re", "6", "--sd", "220"};
  const QString fwd = design("low");
  struct Case {
    QStringList arguments;
    QString unit;
    bool phase;
  };
  // Excursion and air speed are plain magnitudes without phase. The sealed response in dB and the
  // driver impedance in ohms both carry phase.
  const Case cases[] = {
      {QStringList{"box", "sealed", "--vb", "30"} + driver, kUnitDb, true},
      {QStringList{"box", "vented", "--vb", "50", "--fb", "35", "--mode", "excursion"} + driver, QStringLiteral("mm"),
       false},
      {QStringList{"box", "vented", "--vb", "50", "--fb", "35", "--mode", "airspeed"} + driver, QStringLiteral("m/s"),
       false},
      {{"xover", "sim", fwd, "--output", "impedance", "--zoption", "driver"}, kUnitOhm, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // Each case runs twice, once as CSV and once as frd, into files that are overwritten on each
    // pass. Both reads must agree exactly in frequency, value and phase.
    const FrdCurve csv = read(runInto(c.arguments, QStringLiteral("curve.csv")));
    EXPECT_EQ(csv.yUnit, c.unit);
    EXPECT_EQ(csv.phase.empty(), !c.phase);
    const QString frd = runInto(c.arguments + QStringList{"--format", "frd"}, QStringLiteral("curve.frd"));
    QFile file(frd);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().startsWith("* f\t")) << "the column names are a comment";
    const FrdCurve frdCurve = read(frd);
    EXPECT_EQ(frdCurve.frequency, csv.frequency);
    EXPECT_EQ(frdCurve.value, csv.value);
    EXPECT_EQ(frdCurve.phase, csv.phase);
  }
}

TEST_F(CurveChainTest, OneCurvePerFrequencyResponseFile) {
  const QStringList sealed{"box", "sealed", "--fs", "30",   "--qms", "4",    "--qes",
                           "0.4", "--vas",  "50",   "--re", "6",     "--sd", "220"};
  // Each combination must exit with 2, name the problem and print nothing on stdout. A range of
  // box volumes (20:30:10) gives several curves, a step response is over time, and xml is no
  // accepted format.
  const std::pair<QStringList, const char *> refused[] = {
      {sealed + QStringList{"--vb", "20:30:10", "--format", "frd"}, "--format frd writes one curve"},
      {sealed + QStringList{"--vb", "20", "--mode", "step", "--format", "frd"}, "a curve over time"},
      {sealed + QStringList{"--vb", "20", "--format", "xml"}, "--format needs csv or frd, not 'xml'"},
  };
  for (const auto &[arguments, message] : refused) {
    const CliResult result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 2) << message;
    EXPECT_TRUE(result.err.contains(QLatin1String(message))) << qPrintable(result.err);
    EXPECT_TRUE(result.out.isEmpty());
  }
}

} // namespace
} // namespace voxtrel::test
