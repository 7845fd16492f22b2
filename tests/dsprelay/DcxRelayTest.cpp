// The DCX2496 relay exchange: device check, crossover and EQ transfer,
// against the relay simulator, which records every command it receives.
#include "dsprelay/DcxCrossover.h"
#include "dsprelay/DcxEqTransfer.h"
#include "support/RecordingPrompter.h"
#include "support/Simulators.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// A recorded wait: its length and whether events were processed during it. The defaulted ==
// compares both fields.
struct Pause {
  int ms;
  bool responsive;
  bool operator==(const Pause &) const = default;
};

// Each test starts the relay simulator, which writes every command it receives to a file in the
// temporary folder. The link built here records pauses and progress instead of acting on them.
class DcxRelayTest : public testing::Test {
protected:
  void SetUp() override {
    recorder().clear();
    ASSERT_TRUE(folder.isValid());
  }

  // The record file is the same on every start. Commands from several transfers on one relay add
  // up in it, as kCheck + kCheck shows, so tests remove it when they need a clean count.
  void startRelay(QStringList arguments = {}) {
    arguments << QStringLiteral("--record") << recordPath();
    relay = std::make_unique<SimulatorProcess>(QStringLiteral("relay-simulator"), arguments);
    ASSERT_TRUE(relay->running());
  }

  // The relay link with pauses recorded instead of waited.
  DcxRelay link(const LinkEndpoint &endpoint) {
    DcxHooks hooks;
    // Pauses are recorded, not waited, so the tests run fast and can compare the exact order of
    // waits.
    hooks.pause = [this](int ms, bool responsive) { pauses.push_back({ms, responsive}); };
    hooks.progress = [this](int value) { progress.push_back(value); };
    return DcxRelay(endpoint, hooks);
  }
  // Uses the running simulator, so startRelay must come first.
  DcxRelay link() { return link(relay->endpoint()); }

  QString recordPath() const { return folder.filePath(QStringLiteral("commands.txt")); }
  // A missing file reads as an empty list, which the tests take as "nothing was sent".
  QStringList commands() const {
    QFile file(recordPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
      return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // Commands after the device check.
  QStringList commandsAfterCheck() const { return commands().mid(4); }
  // Pauses without the short one after every exchange.
  std::vector<Pause> protocolPauses() const {
    // Only the {5, true} pause is dropped; the others keep their order.
    std::vector<Pause> result;
    for (const Pause &pause : pauses)
      if (pause != Pause{5, true})
        result.push_back(pause);
    return result;
  }

  QTemporaryDir folder;
  std::unique_ptr<SimulatorProcess> relay;
  std::vector<Pause> pauses;
  std::vector<int> progress;
};

// Builds one way's filter data. Type, slope order in dB and polarity default to 0, 24 and 0.
DCXWayData way(int filtertyp, int f1, int f2, float db, int filterart = 0, int slope = 24, uint8_t polung = 0) {
  DCXWayData data;
  data.Filtertyp = filtertyp;
  data.f1 = f1;
  data.f2 = f2;
  data.db = db;
  data.Filterart = filterart;
  data.FilterOrdnungdB = slope;
  data.Polung = polung;
  return data;
}

// Only the first ways.size() sources are filled, and the rest keep their defaults. The list must
// not hold more than kDcxWays entries.
DcxProject loadedProject(const std::vector<DCXWayData> &ways) {
  std::array<DcxWaySource, kDcxWays> sources;
  for (size_t i = 0; i < ways.size(); ++i)
    sources[i].filter = ways[i];
  DcxProject project;
  DCXLoadWays(project, sources);
  return project;
}

// The four device-check commands in the order they are sent. A refused check stops after some
// prefix of this list.
const QStringList kCheck{";CHECKLAN;", ";GETCLIENTSWVERS;", ";GETINSETTING", ";GETOUTSETTING"};

} // namespace

// Numbers are rounded to one decimal, a trailing ".0" and a leading zero are dropped, and anything
// that rounds to zero gives empty text. So 2.04 gives "2", 2.06 gives "2.1", -0.5 gives "-.5" and
// 0.04 gives "".
TEST(DcxFormatTest, OneOptionalDecimal) {
  const std::vector<std::pair<double, QString>> cases{{0, ""},        {0.04, ""},     {-0.04, ""},    {0.5, ".5"},
                                                      {-0.5, "-.5"},  {-3.5, "-3.5"}, {2.04, "2"},    {2.06, "2.1"},
                                                      {1000, "1000"}, {-6, "-6"},     {12.25, "12.3"}};
  for (const auto &[value, text] : cases)
    EXPECT_EQ(formatDcxNumber(value), text) << value;
  // What no number field can carry never becomes text (negating the smallest
  // integer was undefined and sent "-.-8").
  for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e19, 3.4e38}) {
    EXPECT_FALSE(dcxNumberSendable(value)) << value;
    EXPECT_EQ(formatDcxNumber(value), QString()) << value;
  }
  // The limit is inclusive: exactly -kDcxNumberLimit can still be sent.
  EXPECT_TRUE(dcxNumberSendable(-kDcxNumberLimit));
}

// The program's own pauses: the responsive ones let timers (the window) run,
// the others hold the thread as the relay's timing expects.
TEST(DcxPauseTest, ResponsivePausesKeepTheInterfaceRunning) {
  // The default hooks really wait. A 60 ms responsive pause lets a 5 ms timer fire, and a blocking
  // one does not. processEvents then runs the timer the blocking pause left pending while its flag
  // still exists.
  const DcxHooks hooks;
  for (const bool responsive : {true, false}) {
    bool timerRan = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    hooks.pause(60, responsive);
    EXPECT_EQ(timerRan, responsive);
    QCoreApplication::processEvents();
  }
}

// Each case starts a fresh relay. An accepted device gives link mode 0 and no error. A refusal
// gives -1 and one error, and the commands stop at the failing step: version refusals after 2,
// link refusals after 1, and a bad input setting after 3. An output setting of -1 is refused after
// all 4.
TEST_F(DcxRelayTest, DeviceCheckRefusals) {
  struct Case {
    const char *name;
    QStringList arguments;
    QString message; // empty: accepted
    int commandsSent;
  };
  const QString notConnected =
      QStringLiteral("Behringer DCX2496 not connected with the Zevra.Client. Press \"Connect\" at the Zevra.Client.");
  const QString oldClient = QStringLiteral("Zevra.Client version not supported! The adjustment can not transmitted "
                                           "correctly. Please update to the latest Zevra.Client software version.");
  const std::vector<Case> cases{
      {"version 1.1.0", {"--client-version", "1.1.0"}, oldClient, 2},
      {"version 1.1", {"--client-version", "1.1"}, oldClient, 2},
      {"version garbage", {"--client-version", "x.y.z"}, oldClient, 2},
      {"version 1.1.1", {"--client-version", "1.1.1"}, {}, 4},
      {"version 2.0.0", {"--client-version", "2.0.0"}, {}, 4},
      {"version beyond range", {"--client-version", "2147483647.0.0"}, oldClient, 2},
      {"part beyond range", {"--client-version", "1.2147483647.9"}, oldClient, 2},
      {"negative part", {"--client-version", "3.-99.0"}, oldClient, 2},
      {"client not connected", {"--checklan", "-2"}, "Zevra.Client not connected to the DCX2496. Please check", 1},
      {"relay answers nonsense",
       {"--checklan", "ready"},
       "Zevra.Client (MS-Windows) and/or Zevra.Server not found. Start both apps. Then connect the Zevra.Client to the "
       "DCX2496.",
       1},
      {"input not readable", {"--insetting", "x"}, notConnected, 3},
      {"output negative", {"--outsetting", "-1"}, notConnected, 4},
  };
  for (const Case &c : cases) {
    recorder().clear();
    QFile::remove(recordPath());
    startRelay(c.arguments);
    const DcxDeviceCheck check = link().checkDevice(kDcxTargetInA, kDcxTargetInA + 1);
    EXPECT_EQ(check.inputLinkMode, c.message.isEmpty() ? 0 : -1) << c.name;
    EXPECT_EQ(recorder().errors, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.name;
    EXPECT_EQ(commands(), kCheck.mid(0, c.commandsSent)) << c.name;
  }
}

// With no relay, the first exchange returns "-1". The crossover transfer stops at the device
// check, before the amplifier question, so no question is recorded.
TEST_F(DcxRelayTest, RelayNotRunningStopsAtFirstCheck) {
  const DcxRelay relayLink = link(deadEndpoint());
  EXPECT_EQ(relayLink.Transmit_DCXNetwork(QStringLiteral("CHECKLAN;")), QStringLiteral("-1"));
  recorder().clear();
  const DcxProject project = loadedProject({way(1, 3000, 0, -3)});
  EXPECT_FALSE(DCXFWSetting(relayLink, project, kDcxTargetInA, kDcxTargetOff));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Zevra.Client (MS-Windows) and/or Zevra.Server not found. "
                                                          "Start both apps. Then connect the Zevra.Client to the "
                                                          "DCX2496.")});
  EXPECT_TRUE(recorder().questions.isEmpty());
}

// The notes depend both on the link settings and on the chosen targets. Input setting 1 gives a
// note for first target 7 but "none" for 9.
TEST_F(DcxRelayTest, DeviceNotes) {
  struct Case {
    int inSetting, outSetting, first, second;
    QString inputNote, outputNote;
  };
  const std::vector<Case> cases{
      {0, 0, 7, 8, "none", "none"},
      {1, 10, 7, 2, "! EQ setting copied between Input A+B ", "! EQ setting copied from Out2  to Out5"},
      {1, 10, 9, 5, "none", "! EQ setting copied from Out5  to Out2"},
      {2, 20, 9, 3, "! EQ setting copied between Input A+B+C", "! EQ setting copied from Out3  to Out4"},
      {3, 30, 0, 4, "! EQ setting copied between Input A+B+C+Sum", "! EQ setting copied between Out ch. 2,4,6"},
      {3, 31, 2, 1, "none", "! EQ setting copied between Out ch. 1,3,5"},
  };
  for (const Case &c : cases) {
    startRelay({"--insetting", QString::number(c.inSetting), "--outsetting", QString::number(c.outSetting)});
    const DcxDeviceCheck check = link().checkDevice(c.first, c.second);
    EXPECT_EQ(check.inputLinkMode, c.inSetting);
    EXPECT_EQ(check.outputConfiguration, c.outSetting);
    EXPECT_EQ(check.inputNote, c.inputNote) << c.inSetting << " " << c.first;
    EXPECT_EQ(check.outputNote, c.outputNote) << c.outSetting << " " << c.second;
  }
}

// For two ways in stereo, outputs 1 to 3 take source 0 and outputs 4 to 6 take source 1. Way n
// goes to outputs n and n + 3, each filter is followed by its apply command, and a mute command
// ends the transfer. A level of 0 is sent as 0.1.
TEST_F(DcxRelayTest, TwoWayProjectGoesToBothStereoOutputs) {
  startRelay();
  const DcxProject project = loadedProject({way(2, 2500, 0, -3.5f, 5, 24), way(1, 2500, 0, 0, 0, 12, 1)});
  ASSERT_EQ(project.wayCount, 2);
  recorder().answerNext(Answer::Yes);
  ASSERT_TRUE(DCXFWSetting(link(), project, kDcxTargetInA, kDcxTargetInA + 1));
  EXPECT_EQ(recorder().questions,
            QStringList{QStringLiteral("Have you turned off the to DCX2496 connected audio power amplifier?")});
  const QStringList expected{";SETOUTSETTING;0;0",
                             ";SETXOVERLINK;0",
                             ";SETOUTSOURCE;1;0",
                             ";SETOUTSOURCE;2;0",
                             ";SETOUTSOURCE;3;0",
                             ";SETOUTSOURCE;4;1",
                             ";SETOUTSOURCE;5;1",
                             ";SETOUTSOURCE;6;1",
                             ";FW;1;2;5;2500;0;-3.5;24;0;",
                             ";SETDCXFW;",
                             ";FW;4;2;5;2500;0;-3.5;24;0;",
                             ";SETDCXFW;",
                             ";FW;2;1;0;2500;0;0.1;12;1;",
                             ";SETDCXFW;",
                             ";FW;5;1;0;2500;0;0.1;12;1;",
                             ";SETDCXFW;",
                             ";MUTE;0;0"};
  EXPECT_EQ(commandsAfterCheck(), expected);

  // The fixed pauses block; only the wait before muting lets the interface run.
  std::vector<Pause> expectedPauses{{150, false}, {150, false}};
  for (int i = 0; i < 6; ++i)
    expectedPauses.push_back({50, false});
  for (int i = 0; i < 8; ++i)
    expectedPauses.push_back({150, false});
  // Progress ends at 0 after the transfer.
  expectedPauses.push_back({750, true});
  expectedPauses.push_back({150, false});
  EXPECT_EQ(protocolPauses(), expectedPauses);
  EXPECT_EQ(progress.back(), 0);
}

// Four ways need the mono setup. A second question about changing the setup must be answered Yes.
// Outputs 4 to 6 are fed from source 0, and each way's filter is sent once, to outputs 1 to 4.
TEST_F(DcxRelayTest, FourWayProjectUsesMonoSetup) {
  startRelay({"--insetting", "1"});
  const DcxProject project =
      loadedProject({way(2, 80, 0, 0), way(4, 80, 400, -2), way(4, 400, 3000, -4), way(1, 3000, 0, -6)});
  ASSERT_EQ(project.wayCount, 4);
  EXPECT_EQ(project.setupLines.first(), QStringLiteral("4- or 5-way only in \"DCX2496 MONO\" setup possible"));
  recorder().answerNext(Answer::Yes); // amplifier off
  recorder().answerNext(Answer::Yes); // device setup must change
  ASSERT_TRUE(DCXFWSetting(link(), project, kDcxTargetInA, kDcxTargetOff));
  ASSERT_EQ(recorder().questions.size(), 2);
  EXPECT_TRUE(recorder().questions[1].startsWith(QStringLiteral("Attention: DCX2496 device setup must be changed.")));
  const QStringList sent = commandsAfterCheck();
  EXPECT_EQ(sent.mid(5, 3), (QStringList{";SETOUTSOURCE;4;0", ";SETOUTSOURCE;5;0", ";SETOUTSOURCE;6;0"}));
  QStringList filters;
  for (const QString &command : sent)
    if (command.startsWith(QLatin1String(";FW;")))
      filters << command.section(QLatin1Char(';'), 2, 2);
  EXPECT_EQ(filters, (QStringList{"1", "2", "3", "4"}));
}

// An empty project and a way without a cut-off are both refused before the relay is contacted.
// Declining either question after the check leaves only the check's commands. Levels that cannot
// be sent are refused with the way's number before anything goes out.
TEST_F(DcxRelayTest, CrossoverTransferRefusals) {
  startRelay({"--outsetting", "10"});
  // Nothing loaded; loaded but without usable cut-offs; declined questions.
  EXPECT_FALSE(DCXFWSetting(link(), DcxProject{}, 7, 8));
  DcxProject noCutOff = loadedProject({way(1, 3000, 0, 0)});
  noCutOff.ways[0].f1 = 0;
  EXPECT_FALSE(DCXFWSetting(link(), noCutOff, 7, 8));
  EXPECT_EQ(recorder().errors, (QStringList{"No project audio filter data. Please check", "No audio crossover data"}));
  EXPECT_TRUE(commands().isEmpty());

  const DcxProject project = loadedProject({way(1, 3000, 0, 0)});
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(DCXFWSetting(link(), project, 7, 8));
  recorder().answerNext(Answer::Yes);
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(DCXFWSetting(link(), project, 7, 8));
  EXPECT_EQ(commands(), kCheck + kCheck);

  for (const float level : {std::nanf(""), HUGE_VALF, 3e38f}) {
    QFile::remove(recordPath());
    recorder().clear();
    DcxProject unsendable = loadedProject({way(1, 3000, 0, 0), way(2, 3000, 0, 0)});
    unsendable.ways[1].db = level;
    EXPECT_FALSE(DCXFWSetting(link(), unsendable, 7, 8));
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors[0].startsWith(QStringLiteral("Way 2: the level ")))
        << qPrintable(recorder().errors[0]);
    EXPECT_TRUE(commands().isEmpty()) << "refused before anything is sent";
  }
}

// Loading gives the way count, 0 when nothing is loaded, or a negative code: -1 for an unknown
// type or slope and for a filter kind the device cannot take, -2 for f1 too low, -3 for f2 too
// high. A negative code sets the error flag and raises one message, and setup lines appear only
// for a positive count.
TEST_F(DcxRelayTest, LoadingChecksEveryWay) {
  struct Case {
    const char *name;
    std::vector<DCXWayData> ways;
    int result;
    QString lastLine;
  };
  const std::vector<Case> cases{
      {"two ways",
       {way(2, 2500, 0, -3.5f, 5, 24), way(1, 2500, 0, 0, 0, 12, 1)},
       2,
       "Way 2 Filter type=Butterworth   ,  Slope=12dB, High-Pass, fg=2500Hz, Vu=0.0dB Phase=180°"},
      {"band-pass",
       {way(4, 300, 3000, -1.5f, 1, 18)},
       1,
       "Way 1 Filter type=Bessel        ,  Slope=18dB, Band-Pass, f1=300 f2=3000Hz, Vu=-1.5dB Phase=0°"},
      {"f1 too low",
       {way(1, 20, 0, 0)},
       -2,
       "Way 1 Filter type=Butterworth   ,  Slope=24dB, High-Pass, fg=20Hz, Vu=0.0dB Phase=0°"},
      {"f2 too high",
       {way(4, 300, 20001, 0)},
       -3,
       "Way 1 Filter type=Butterworth   ,  Slope=24dB, Band-Pass, f1=300 f2=20001Hz, Vu=0.0dB Phase=0°"},
      {"unknown type",
       {way(2, 300, 0, 0, -1)},
       -1,
       "Way 1 Filter type=unknown      ,  Slope=24dB, Low-Pass , fg=300Hz, Vu=0.0dB Phase=0°"},
      {"unknown slope",
       {way(2, 300, 0, 0, 0, -1)},
       -1,
       "Way 1 Filter type=Butterworth   ,  Slope= unknown, Low-Pass , fg=300Hz, Vu=0.0dB Phase=0°"},
      {"Tschebyscheff before Butterworth",
       {way(2, 300, 0, 0, 3), way(1, 300, 0, 0, 0)},
       -1,
       "(x): DCX2496 can not support Tschebyscheff filter!"},
      {"nothing", {}, 0, "Open first a project file with audio crossover data"},
  };
  for (const Case &c : cases) {
    recorder().clear();
    const DcxProject project = loadedProject(c.ways);
    EXPECT_EQ(project.wayCount, c.result) << c.name;
    EXPECT_EQ(project.crossoverLines.last(), c.lastLine) << c.name;
    EXPECT_EQ(project.crossoverError, c.result < 0) << c.name;
    EXPECT_EQ(recorder().messages.size(), c.result < 0 ? 1 : 0) << c.name;
    EXPECT_EQ(project.setupLines.isEmpty(), c.result <= 0) << c.name;
  }
}

// Relative names are read from the given folder and absolute ones as they are. A missing file adds
// a line. The slot named "?" is cleared, so the 500 left from before becomes 0.
TEST_F(DcxRelayTest, LoadingFromCrossoverFiles) {
  ASSERT_TRUE(QFile::copy(fixture("woofer.fwd"), folder.filePath(QStringLiteral("woofer.fwd"))));
  DcxProject project;
  project.ways[2].f1 = 500; // left from an earlier load
  const int result = DCXLoadCrossoverProjectFiles(project,
                                                  {QStringLiteral("woofer.fwd"), fixture("tweeter.fwd"),
                                                   QStringLiteral("?"), QStringLiteral("/nowhere/mid.fwd"), QString()},
                                                  folder.path());
  EXPECT_EQ(result, 3);
  EXPECT_EQ(project.crossoverLines,
            (QStringList{"Way 1 Filter type=Linkwitz-Riley,  Slope=24dB, Low-Pass , fg=2500Hz, Vu=-3.5dB Phase=0°",
                         "Way 2 Filter type=Butterworth   ,  Slope=12dB, High-Pass, fg=2500Hz, Vu=0.0dB Phase=180°",
                         "X-Over file not found: /nowhere/mid.fwd"}));
  // The built filter command has no leading ';'. The recorded relay commands do, so the link adds
  // it when sending.
  EXPECT_EQ(dcxFilterCommand(1, project.ways[0]), QStringLiteral("FW;1;2;5;2500;0;-3.5;24;0;"));
  EXPECT_EQ(dcxFilterCommand(2, project.ways[1]), QStringLiteral("FW;2;1;0;2500;0;0.1;12;1;"));
  EXPECT_EQ(project.ways[2].f1, 0);
}

// With two busy answers the link polls three times before sending. Both targets get all nine bands
// and then an apply command. An inactive band is sent with gain 0.1, bands 3 to 9 without
// frequency or Q, and a Q of 0.7 as ".7". Progress ends at the band count, 9.
TEST_F(DcxRelayTest, EqBandsToTwoTargets) {
  startRelay({"--insetting", "1", "--busy-polls", "2"});
  EQSetup setup;
  setup.Bands[0] = EQBand{};
  setup.Bands[0].f0 = 1000;
  setup.Bands[0].Q = 2.5f;
  setup.Bands[0].Gain = -4.5f;
  setup.Bands[0].Active = 1;
  setup.Bands[1].f0 = 250;
  setup.Bands[1].Q = 0.7f;
  setup.Bands[1].Gain = 6;
  setup.Bands[1].Active = 0; // inactive: neutral gain
  recorder().answerNext(Answer::Yes);
  const DcxEqTransferResult result = transmitEqToDcx(link(), setup, kDcxTargetInA, kDcxTargetInA + 1, true);
  ASSERT_TRUE(result.sent);
  EXPECT_EQ(result.device.inputNote, QStringLiteral("none"));

  QStringList expected{";SETINSETTING0;", ";BUSY?;", ";BUSY?;", ";BUSY?;"};
  for (const int target : {7, 8}) {
    expected << QStringLiteral(";EQ;%1;1;1000;-4.5;2.5;1;0;1;").arg(target)
             << QStringLiteral(";EQ;%1;2;250;0.1;.7;1;0;1;").arg(target);
    for (int band = 3; band <= 9; ++band)
      expected << QStringLiteral(";EQ;%1;%2;;0.1;;1;0;1;").arg(target).arg(band);
    expected << ";SETDCXEQ;";
  }
  EXPECT_EQ(commandsAfterCheck(), expected);
  const std::vector<Pause> all = protocolPauses();
  ASSERT_GE(all.size(), 6u);
  const std::vector<Pause> pausesBeforeBands(all.begin(), all.begin() + 6);
  EXPECT_EQ(pausesBeforeBands,
            (std::vector<Pause>{{0, true}, {350, false}, {750, false}, {200, true}, {200, true}, {200, true}}));
  EXPECT_EQ(progress.back(), 9);
}

// A relay that always answers busy is polled 30 times, then the transfer stops with an error and
// sends no band. An empty setup and a NaN Q are both refused before any command, and the error
// names band 7 by its one-based number.
TEST_F(DcxRelayTest, EqTransferRefusals) {
  startRelay({"--insetting", "1", "--busy-polls", "-1"});
  EXPECT_FALSE(transmitEqToDcx(link(), EQSetup{}, 7, 8, false).sent);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No EQ data to transmit to the DCX2496.")});
  EXPECT_TRUE(commands().isEmpty());

  EQSetup setup;
  setup.Bands[4].f0 = 3000;
  recorder().clear();
  recorder().answerNext(Answer::Yes);
  EXPECT_FALSE(transmitEqToDcx(link(), setup, 7, 8, false).sent);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Zevra.Client busy! Restart the Zevra.Client software.")});
  const QStringList sent = commandsAfterCheck();
  EXPECT_EQ(sent.count(QStringLiteral(";BUSY?;")), 30);
  EXPECT_FALSE(sent.join(' ').contains(QStringLiteral("EQ;")));

  QFile::remove(recordPath());
  recorder().clear();
  setup.Bands[6].f0 = 100;
  setup.Bands[6].Q = std::nanf("");
  EXPECT_FALSE(transmitEqToDcx(link(), setup, 7, 8, false).sent);
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("EQ band 7: Q = nan cannot be sent to the DCX2496. Nothing was sent.")});
  EXPECT_TRUE(commands().isEmpty());
}
