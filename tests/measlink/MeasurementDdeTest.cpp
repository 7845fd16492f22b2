// The DDE conversation with the measurement program over local sockets,
// against the simulator's service.
#include "measlink/MeasurementDde.h"
#include "base/Shell.h"
#include "support/RecordingPrompter.h"
#include "support/Simulators.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

const QString kMeas = QStringLiteral("measurement-simulator");
using Lamp = MeasurementDde::Lamp;

class MeasurementDdeTest : public testing::Test {
protected:
  // Each test starts with an emptied recording prompter and a new name from uniqueDdeService, and
  // the store callback collects accepted T-S values into stored by field.
  void SetUp() override {
    recorder().clear();
    service = uniqueDdeService();
    dde.storeTsValue = [this](const QString &field, const QString &value) { stored[field] = value; };
  }

  // Starts the simulator's DDE service and links to it.
  std::unique_ptr<SimulatorProcess> startLinked(QStringList arguments) {
    arguments << QStringLiteral("--dde-service") << service;
    // The simulator is started before SetLink, because linking needs its service to be listening
    // already.
    auto simulator = std::make_unique<SimulatorProcess>(kMeas, arguments);
    EXPECT_TRUE(simulator->running());
    EXPECT_TRUE(dde.SetLink(service, QStringLiteral("/opt/pw5/"), kDdeTopic, kDdeItem));
    return simulator;
  }

  // Lets pushed item changes arrive until `done` or a second has passed.
  template <typename Done> void waitFor(Done done) {
    // The loop polls every 5 ms and gives up after 1000 ms even if done never holds; the
    // expectations that follow then report the failure.
    const QDeadlineTimer deadline(1000);
    while (!done() && !deadline.hasExpired())
      WaitMilliseconds(5);
  }

  QString service;
  MeasurementDde dde;
  std::map<QString, QString> stored;
};

// Each text becomes a "--dde-push" argument pair for the simulator.
QStringList pushes(const QStringList &texts) {
  QStringList arguments;
  for (const QString &text : texts)
    arguments << QStringLiteral("--dde-push") << text;
  return arguments;
}

} // namespace

// The pushes set all three lamps, the version and the measured value, with "12,5" shown as "12.50"
// (comma to point, two decimals); the only outcome seen by the user is a single confirmation
// message, with no question and no stored value.
TEST_F(MeasurementDdeTest, StatusKeywordsSetLampsAndTesOnlyConfirms) {
  auto simulator = startLinked(
      pushes({"BUSY;", "COMMAND_ERROR;", "DDEONLINE;", "GET_VERSION;5.2.0;", "ab", "TES", "XY_GET_VALUE;12,5;"}));
  // The wait ends on the measured value, which is the last text pushed.
  waitFor([&] { return dde.stxyMesswert() != kNoMeasuredValue; });
  EXPECT_EQ(dde.busyLamp(), Lamp::Red);
  EXPECT_EQ(dde.commandLamp(), Lamp::Red);
  EXPECT_EQ(dde.onlineLamp(), Lamp::Green);
  EXPECT_EQ(dde.stMervoVErsion(), QStringLiteral("5.2.0"));
  EXPECT_EQ(dde.stxyMesswert(), QStringLiteral("12.50"));
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("harvel.Zm3: DDE Verbindung i.O.")});
  EXPECT_TRUE(recorder().questions.isEmpty());
  EXPECT_TRUE(stored.empty());

  // handleItemText can be called directly without a socket, and the keywords without a trailing
  // ';' set the lamps as well.
  for (const auto &[text, lamp] : std::vector<std::pair<QString, Lamp>>{
           {"NOBUSY", Lamp::Green}, {"COMMAND_OK", Lamp::Green}, {"DDEOFFLINE", Lamp::Neutral}})
    dde.handleItemText(text);
  EXPECT_EQ(dde.busyLamp(), Lamp::Green);
  EXPECT_EQ(dde.commandLamp(), Lamp::Green);
  EXPECT_EQ(dde.onlineLamp(), Lamp::Neutral);
}

// Answering No stores nothing; this simulator is destroyed at the end of the block, before the
// second link.
TEST_F(MeasurementDdeTest, PushedTsValueAsksAndStoresOnlyOnYes) {
  {
    recorder().answerNext(Answer::No);
    auto simulator = startLinked(pushes({"VAS12,5"}));
    waitFor([&] { return !recorder().questions.isEmpty(); });
    ASSERT_EQ(recorder().questions.size(), 1);
    EXPECT_TRUE(recorder().questions.first().contains(QStringLiteral("DDE Nachricht <VAS12,5>")));
    EXPECT_TRUE(stored.empty());
  }
  recorder().clear();
  // The earlier choice is forgotten, so the first value of the second link is asked about again,
  // and exactly one question is expected.
  dde.forgetTsAcceptance();
  recorder().answerNext(Answer::Yes);
  auto simulator = startLinked(pushes({"VAS12,5", "SDD132", "VOC25"}));
  waitFor([&] { return stored.size() == 3; });
  // Yes accepts the following values of the same record without asking.
  EXPECT_EQ(recorder().questions.size(), 1);
  // The pushed names are stored under other keys (SDD as SD, VOC as volc), and each value keeps
  // its comma as text.
  const std::map<QString, QString> expected{{"VAS", "12,5"}, {"SD", "132"}, {"volc", "25"}};
  EXPECT_EQ(stored, expected);
}

// A user who takes a moment to answer: the window keeps running meanwhile.
class SlowYesPrompter final : public Prompter {
public:
  void message(Severity, const QString &) override {}
  // Each call is counted and waits 300 ms before answering Yes, so values pushed meanwhile arrive
  // while the question is still open.
  Answer question(const QString &, Buttons) override {
    ++questions;
    WaitMilliseconds(300);
    return Answer::Yes;
  }
  int questions = 0;
};

TEST_F(MeasurementDdeTest, ValuesArrivingDuringTheQuestionWaitForTheAnswer) {
  SlowYesPrompter slowUser;
  // slowUser lives only in this test, so the recorder is set back right after the wait, before any
  // expectation.
  setPrompter(&slowUser);
  // The link is set up first, so that the pushes reach the open question.
  auto simulator = std::make_unique<SimulatorProcess>(kMeas, QStringList{QStringLiteral("--dde-service"), service} +
                                                                 pushes({"VAS12,5", "QTS0,38", "FMS41"}));
  EXPECT_TRUE(dde.SetLink(service, QStringLiteral("/opt/pw5/"), kDdeTopic, kDdeItem));
  waitFor([&] { return stored.size() == 3; });
  setPrompter(&recorder());
  // One question covers all three values: those arriving during it wait for the answer and are
  // stored under the same Yes.
  EXPECT_EQ(slowUser.questions, 1);
  const std::map<QString, QString> expected{{"VAS", "12,5"}, {"QTS", "0,38"}, {"FMS", "41"}};
  EXPECT_EQ(stored, expected);
}

TEST_F(MeasurementDdeTest, ValueQueryCommandForms) {
  QTemporaryDir folder;
  const QString record = folder.filePath(QStringLiteral("pokes.txt"));
  auto simulator = startLinked(
      {QStringLiteral("--channel"), QStringLiteral("2=") + fixture("woofer.frd"), QStringLiteral("--record"), record});
  // Positive frequency: the value at the frequency; negative: the result at
  // -frequency (the simulator answers both from the curve); 0: the total.
  EXPECT_FLOAT_EQ(dde.DDEReadMesswert(1, 2, 1000), 86);
  // 149.6 Hz is sent as 150, as the recorded pokes below show.
  EXPECT_FLOAT_EQ(dde.DDEReadMesswert(1, 2, 149.6f), 88.5f);
  // A negative frequency sends XY_RESULT with the channel and the positive frequency; the first
  // argument is not sent.
  EXPECT_FLOAT_EQ(dde.DDEReadMesswert(1, 2, -1000), 86);
  // A frequency of 0 sends XY_GET_TOTAL with only the channel.
  EXPECT_FLOAT_EQ(dde.DDEReadMesswert(1, 2, 0), 81.44f); // mean level, two decimals
  EXPECT_TRUE(recorder().errors.isEmpty());
  QFile pokes(record);
  ASSERT_TRUE(pokes.open(QIODevice::ReadOnly | QIODevice::Text));
  EXPECT_EQ(QString::fromUtf8(pokes.readAll()).split('\n', Qt::SkipEmptyParts),
            (QStringList{"POKE XY_GET_VALUE;1;2;1000", "POKE XY_GET_VALUE;1;2;150", "POKE XY_RESULT;2;1000",
                         "POKE XY_GET_TOTAL;2"}));

  // A channel without data answers 0.00.
  EXPECT_EQ(dde.DDEReadMesswert(1, 4, 1000), kNoMeasuredNumber);
  // Channel 4 has no data; the read returns kNoMeasuredNumber and reports exactly one error.
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Keine DDE Messwerte vorhanden! Messkanal und Dateieintrag prüfen.")});
}

TEST_F(MeasurementDdeTest, NoLinkFailsInItsOwnWords) {
  // pollTries is lowered to 20 before the read that has no link to answer it.
  dde.pollTries = 20;
  EXPECT_EQ(dde.DDEReadMesswert(1, 1, 1000), kNoMeasuredNumber);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Keine DDE Verbindung")});

  recorder().clear();
  // With no simulator serving this service, SetLink fails with a message, not an error, asking for
  // the program named by the service to be started.
  EXPECT_FALSE(dde.SetLink(service, QStringLiteral("/opt/pw5/"), kDdeTopic, kDdeItem));
  EXPECT_EQ(recorder().messages,
            QStringList{QStringLiteral("DDE Datenübertragung nicht möglich: Bitte das Programm <") + service +
                        QStringLiteral("> starten")});
}

// A wrong topic fails in the Setlink step and a wrong item in the Openlink step, each with exactly
// one error.
TEST_F(MeasurementDdeTest, WrongTopicOrItemIsRefused) {
  auto simulator = std::make_unique<SimulatorProcess>(kMeas, QStringList{QStringLiteral("--dde-service"), service});
  recorder().clear();
  EXPECT_FALSE(dde.SetLink(service, QStringLiteral("/opt/"), QStringLiteral("OTHER"), kDdeItem));
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors.first().startsWith(QStringLiteral("DDE32 Setlink")));
  recorder().clear();
  EXPECT_FALSE(dde.SetLink(service, QStringLiteral("/opt/"), kDdeTopic, QStringLiteral("OTHER")));
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors.first().startsWith(QStringLiteral("DDE32 Openlink")));
}

TEST_F(MeasurementDdeTest, StartWithoutKnownProgram) {
  QString path;
  // Answering Abort ends the start: DDESTART returns false, path stays empty and the online lamp
  // turns red.
  recorder().answerNext(Answer::Abort);
  EXPECT_FALSE(dde.DDESTART(path, [](const QString &) { return QStringLiteral("/never/asked"); }));
  EXPECT_TRUE(path.isEmpty());
  EXPECT_EQ(dde.onlineLamp(), Lamp::Red);
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors.first().startsWith(QStringLiteral("Programm Vallort.EXE nicht installiert!")));

  // A chosen file of another name is refused as well.
  recorder().clear();
  // Answering Yes hands a title to the chooser callback; the simulator binary it returns does not
  // have the expected file name, so it is refused and path stays empty.
  recorder().answerNext(Answer::Yes);
  QString title;
  EXPECT_FALSE(dde.DDESTART(path, [&](const QString &t) {
    title = t;
    return binProgram(QStringLiteral("measurement-simulator"));
  }));
  EXPECT_EQ(title, QStringLiteral("Look kfor \"harvel.Pw5\""));
  EXPECT_TRUE(path.isEmpty());
}

TEST_F(MeasurementDdeTest, StartLinksToTheRunningProgram) {
  // The service is named after the program file.
  SimulatorProcess simulator(kMeas, {});
  QString path = binProgram(QStringLiteral("measurement-simulator"));
  // Given the running simulator's path, DDESTART links and turns the lamp green, even though the
  // chooser passed in is empty.
  ASSERT_TRUE(dde.DDESTART(path, {}));
  EXPECT_EQ(dde.onlineLamp(), Lamp::Green);
  // Channel 1 holds no data in this simulator, so its total reads kNoMeasuredNumber.
  EXPECT_FLOAT_EQ(dde.DDEReadMesswert(1, 1, 0), kNoMeasuredNumber);
}
