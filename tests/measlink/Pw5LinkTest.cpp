// The measurement program's TCP line protocol against the simulator.
#include "measlink/Pw5Link.h"
#include "base/NumberText.h"
#include "drivers/DriverStoreFixture.h"
#include "measlink/ThsImport.h"
#include "support/RecordingPrompter.h"
#include "support/Simulators.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

const QString kMeas = QStringLiteral("measurement-simulator");
using Row = DriverSheet::Row;

// A channel that already holds a curve, to see that failed imports leave it.
std::unique_ptr<tdata> previousCurve() {
  // Two points and DATAMODE 2, where a successful import sets DATAMODE 1, so each test can see
  // whether the import touched the channel.
  auto curve = std::make_unique<tdata>();
  curve->DATAx[0] = 1;
  curve->DATAx[1] = 2;
  curve->DATAy[0] = 3;
  curve->DATAy[1] = 4;
  curve->DATAxCount = 2;
  curve->DATAMODE = 2;
  return curve;
}

class Pw5LinkTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
};

} // namespace

// Both the normal reply and the "odd" reply, which carries an extra unpaired field, give the same
// eight pairs. The unpaired field is dropped without a message. Each run appends the command it
// received to the same record file, so two identical "TCP MEAS;1;" lines show that channel 1 was
// requested once per run.
TEST_F(Pw5LinkTest, ImportsChannelAsPairsAndDropsUnpairedField) {
  QTemporaryDir folder;
  const QString record = folder.filePath(QStringLiteral("commands.txt"));
  for (const QString &mode : {QString(), QStringLiteral("odd")}) {
    QStringList arguments{fixture(QStringLiteral("woofer.frd")), QStringLiteral("--record"), record};
    if (!mode.isEmpty())
      arguments << QStringLiteral("--malformed") << mode;
    SimulatorProcess simulator(kMeas, arguments);
    ASSERT_TRUE(simulator.running());
    auto curve = previousCurve();
    ASSERT_TRUE(Pw5Link(simulator.endpoint()).ImportPw5buPw5(1, *curve)) << qPrintable(mode);
    EXPECT_EQ(curve->DATAxCount, 8u);
    EXPECT_FLOAT_EQ(curve->DATAx[0], 20);
    EXPECT_FLOAT_EQ(curve->DATAy[0], 70);
    EXPECT_FLOAT_EQ(curve->DATAx[7], 5000);
    EXPECT_FLOAT_EQ(curve->DATAy[7], 68);
    // The import replaces the previous two points and also sets the mode to 1 and the pen width to
    // 2.
    EXPECT_EQ(curve->DATAMODE, 1);
    EXPECT_EQ(curve->DATAPENwidth, 2);
  }
  EXPECT_TRUE(recorder().messages.isEmpty());
  QFile commands(record);
  ASSERT_TRUE(commands.open(QIODevice::ReadOnly | QIODevice::Text));
  EXPECT_EQ(commands.readAll(), QByteArray("TCP MEAS;1;\nTCP MEAS;1;\n"));
}

// Replies that must fail the import silently and leave the channel as it was.
TEST_F(Pw5LinkTest, FailedImportLeavesChannelUnchanged) {
  struct Case {
    const char *name;
    QStringList arguments;
  };
  const QString woofer = fixture(QStringLiteral("woofer.frd"));
  const std::vector<Case> cases{
      {"one pair", {woofer, QStringLiteral("--malformed"), QStringLiteral("onepair")}},
      {"empty channel", {}},
      {"empty reply", {woofer, QStringLiteral("--malformed"), QStringLiteral("empty")}},
      {"not numbers", {woofer, QStringLiteral("--malformed"), QStringLiteral("text")}},
      {"never answers", {woofer, QStringLiteral("--malformed"), QStringLiteral("silent")}},
      {"answers too late", {woofer, QStringLiteral("--delay-ms"), QStringLiteral("3000")}},
      // Reading it would take longer than the time-out: it is no number.
      {"20 MB field", {woofer, QStringLiteral("--malformed"), QStringLiteral("longfield")}},
  };
  for (const Case &c : cases) {
    SimulatorProcess simulator(kMeas, c.arguments);
    ASSERT_TRUE(simulator.running()) << c.name;
    auto curve = previousCurve();
    // A copy of the channel as it was, for comparing after the failed import.
    const auto before = std::make_unique<tdata>(*curve);
    QElapsedTimer clock;
    clock.start();
    // endpoint(500) gives a 500 ms time-out, so the silent and the 3000 ms cases must give up well
    // before the 2500 ms bound below.
    EXPECT_FALSE(Pw5Link(simulator.endpoint(500)).ImportPw5buPw5(1, *curve)) << c.name;
    // The time-out bounds the whole exchange (generous margin for a loaded machine).
    EXPECT_LT(clock.elapsed(), 2500) << c.name;
    EXPECT_EQ(curve->DATAxCount, before->DATAxCount) << c.name;
    EXPECT_EQ(curve->DATAx, before->DATAx) << c.name;
    // Mode 2 is still set, so the import did not begin writing the channel.
    EXPECT_EQ(curve->DATAMODE, 2) << c.name;
  }
  // Every case fails silently; any recorded messages are joined into the failure output.
  EXPECT_TRUE(recorder().messages.isEmpty()) << qPrintable(recorder().messages.join('|'));
}

// The reply comes after 300 ms, and the timer is due at 50 ms. It can only fire if the link waits
// by running the event loop rather than blocking.
TEST_F(Pw5LinkTest, WindowsKeepRunningWhileTheLinkWaits) {
  SimulatorProcess simulator(
      kMeas, {fixture(QStringLiteral("woofer.frd")), QStringLiteral("--delay-ms"), QStringLiteral("300")});
  bool timerRan = false;
  QTimer::singleShot(50, [&] { timerRan = true; });
  auto curve = previousCurve();
  ASSERT_TRUE(Pw5Link(simulator.endpoint()).ImportPw5buPw5(1, *curve));
  EXPECT_TRUE(timerRan) << "the event loop ran during the wait";
}

// A reply needs at least two whole pairs: "100;80;200" has only one and fails. Blanks around
// fields, a trailing ';' and a comma decimal are accepted. An empty field, a thousands separator,
// or a value beyond float range such as 1e300 or the 70-digit number fails the whole reply. With
// truncated set, the last field "30" is taken as cut and dropped, leaving two pairs.
TEST_F(Pw5LinkTest, ReplyReading) {
  struct Case {
    const char *text;
    bool truncated;
    int pairs; // 0: the import fails
  };
  const std::vector<Case> cases{
      {"100;80;200;81;", false, 2},
      {" 100 ; 80 ; 200 ; 81 ", false, 2},
      {"100,5;80;200;81", false, 2},
      {"100;80;200;81;30", true, 2},
      {"100;80;200", false, 0},
      {"100;1e300;200;80", false, 0},
      {"100;;200;80", false, 0},
      {"1.000,5;80;200;81", false, 0},
      {";", false, 0},
      {"100;80;200;1000000000000000000000000000000000000000000000000000000000000000000000", false, 0},
  };
  for (const Case &c : cases) {
    auto curve = previousCurve();
    EXPECT_EQ(readMeasReply({QString::fromLatin1(c.text), c.truncated}, *curve), c.pairs > 0) << c.text;
    // On failure the count stays at the two points from previousCurve.
    EXPECT_EQ(curve->DATAxCount, uint32_t(c.pairs > 0 ? c.pairs : 2)) << c.text;
  }
}

TEST_F(Pw5LinkTest, TruncatedReplyKeepsOnlyWholePairs) {
  SimulatorProcess simulator(
      kMeas, {fixture(QStringLiteral("woofer.frd")), QStringLiteral("--malformed"), QStringLiteral("truncated")});
  auto curve = previousCurve();
  ASSERT_TRUE(Pw5Link(simulator.endpoint()).ImportPw5buPw5(1, *curve));
  // The cut line ends inside a field; that field must not become a point.
  ASSERT_GE(curve->DATAxCount, 2u);
  // Fewer than the eight points the full reply gives, so the cut really dropped data.
  ASSERT_LT(curve->DATAxCount, 8u);
  // The eight points of woofer.frd in order; each kept point must match its place here.
  const float x[] = {20, 50, 100, 200, 500, 1000, 2000, 5000};
  const float y[] = {70, 82, 88, 89, 88.5f, 86, 80, 68};
  for (uint32_t i = 0; i < curve->DATAxCount; ++i) {
    EXPECT_FLOAT_EQ(curve->DATAx[i], x[i]);
    EXPECT_FLOAT_EQ(curve->DATAy[i], y[i]);
  }
}

TEST_F(Pw5LinkTest, MillionsOfFieldsAreCutAtChannelSize) {
  SimulatorProcess simulator(
      kMeas, {fixture(QStringLiteral("woofer.frd")), QStringLiteral("--malformed"), QStringLiteral("huge")});
  auto curve = previousCurve();
  // A 5000 ms time-out leaves room to read the very long reply.
  ASSERT_TRUE(Pw5Link(simulator.endpoint(5000)).ImportPw5buPw5(1, *curve));
  // Points beyond kMaxPoints are dropped. Exactly one message is shown, and it names the limit
  // 32768.
  EXPECT_EQ(curve->DATAxCount, uint32_t(kMaxPoints));
  EXPECT_FLOAT_EQ(curve->DATAy[kMaxPoints - 1], -1);
  ASSERT_EQ(recorder().messages.size(), 1);
  EXPECT_TRUE(recorder().messages.first().contains(QStringLiteral("32768")));
}

// The word after "Busy" is the simulator's --busy argument. Both the import and a plain kBusyQuery
// exchange show it, and the failed import keeps the two old points.
TEST_F(Pw5LinkTest, BusyReplyIsShownAndImportFails) {
  SimulatorProcess simulator(
      kMeas, {fixture(QStringLiteral("woofer.frd")), QStringLiteral("--busy"), QStringLiteral("Measuring")});
  auto curve = previousCurve();
  EXPECT_FALSE(Pw5Link(simulator.endpoint()).ImportPw5buPw5(1, *curve));
  EXPECT_EQ(curve->DATAxCount, 2u);
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("Busy Measuring")});

  recorder().clear();
  Pw5Link(simulator.endpoint()).exchange(pw5::kBusyQuery);
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("Busy Measuring")});
}

// Nothing listens at deadEndpoint, and every call comes back empty or false without a message.
TEST_F(Pw5LinkTest, ProgramNotRunningIsSilent) {
  auto curve = previousCurve();
  const Pw5Link link(deadEndpoint());
  EXPECT_FALSE(link.ImportPw5buPw5(1, *curve));
  EXPECT_TRUE(link.ImportPw5THS().isEmpty());
  EXPECT_TRUE(link.exchange(pw5::kMeasure).text.isEmpty());
  EXPECT_EQ(curve->DATAxCount, 2u);
  EXPECT_TRUE(recorder().messages.isEmpty());
}

// The driver database's "Get T-S data (Pw5)" with the link as its source.
class Pw5TsIntoDriverTest : public DriverStoreTest {};

// The twelve comma-decimal fields fill Vas, Qts, Qes, Qms, Fs, Nref, Bl, Cms, Mms, Spl, Sd and Re
// in that order, and they are stored with a decimal point ("25,5" becomes "25.5"). importTsData
// gets the reply through the function it is given.
TEST_F(Pw5TsIntoDriverTest, TsReplyFillsDriverSheetRows) {
  const QString ths = QStringLiteral("25,5;0,35;0,41;3,1;41;0,9;7,2;1,1;15,3;88;220;5,6");
  SimulatorProcess simulator(kMeas, {QStringLiteral("--ths"), ths});
  const Pw5Link link(simulator.endpoint());
  makeOwnWoofer(QStringLiteral("Measured"));
  select(QStringLiteral("Measured"));
  ASSERT_TRUE(db.importTsData([&] { return link.ImportPw5THS(); }));
  ASSERT_TRUE(db.selectEntry(QStringLiteral("Measured")));
  const std::map<int, QString> expected{{Row::Vas, "25.5"}, {Row::Qts, "0.35"}, {Row::Qes, "0.41"}, {Row::Qms, "3.1"},
                                        {Row::Fs, "41"},    {Row::Nref, "0.9"}, {Row::Bl, "7.2"},   {Row::Cms, "1.1"},
                                        {Row::Mms, "15.3"}, {Row::Spl, "88"},   {Row::Sd, "220"},   {Row::Re, "5.6"}};
  for (const auto &[row, value] : expected)
    EXPECT_EQ(db.sheet().value(row), value) << row;
  // The same rows as the command line reports them.
  const std::vector<SheetRowValue> rows = thsSheetValues(link.ImportPw5THS());
  ASSERT_EQ(rows.size(), expected.size());
  // thsSheetValues may write a number differently, so the values are compared as numbers.
  for (const auto &[row, value] : rows)
    EXPECT_EQ(parseNumberText(value), parseNumberText(expected.at(row))) << row;
}

// A first field that is 0, empty or text means no T-S data, and a missing program gives its own
// error. In every case exactly one error is recorded, Vas keeps its value, and thsSheetValues
// yields nothing.
TEST_F(Pw5TsIntoDriverTest, MissingTsDataChangesNothing) {
  struct Case {
    const char *name;
    QString ths; // empty: program not running
    QString message;
  };
  const QString noData = QStringLiteral("No T-S data. Check the T-S measurement results in Pw5.");
  const std::vector<Case> cases{
      {"first field 0", QStringLiteral("0;0,35;0,41"), noData},
      {"first field empty", QStringLiteral(";0,35;0,41"), noData},
      {"first field text", QStringLiteral("n/a;0,35"), noData},
      {"not running", QString(),
       QStringLiteral("Audio Analyzer Pw5 not found. Note: Start the analyzer manually to import the measurement.")},
  };
  makeOwnWoofer(QStringLiteral("Measured"));
  select(QStringLiteral("Measured"));
  const QString vasBefore = db.sheet().value(Row::Vas);
  for (const Case &c : cases) {
    recorder().clear();
    // The simulator lives until the end of the iteration, so each case gets its own process.
    std::unique_ptr<SimulatorProcess> simulator;
    LinkEndpoint endpoint = deadEndpoint();
    if (!c.ths.isEmpty()) {
      simulator = std::make_unique<SimulatorProcess>(kMeas, QStringList{QStringLiteral("--ths"), c.ths});
      endpoint = simulator->endpoint();
    }
    EXPECT_FALSE(db.importTsData([&] { return Pw5Link(endpoint).ImportPw5THS(); })) << c.name;
    EXPECT_EQ(recorder().errors, QStringList{c.message}) << c.name;
    EXPECT_TRUE(thsSheetValues(Pw5Link(endpoint).ImportPw5THS()).empty()) << c.name;
    EXPECT_EQ(db.sheet().value(Row::Vas), vasBefore) << c.name;
  }
}
