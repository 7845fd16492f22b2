// The driver database window with the measurement program: T-S import
// through its action and T-S values pushed over the DDE conversation.
#include "measlink/ui/DriverDatabaseLink.h"
#include "app/AppState.h"
#include "base/Shell.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/Tdbeditor.h"
#include "measlink/ui/DdeIndicatorPanel.h"
#include "support/RecordingPrompter.h"
#include "support/Simulators.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;
using namespace voxtrel::test;
using Row = DriverSheet::Row;

namespace {

class DriverDatabaseLinkTest : public testing::Test {
protected:
  void SetUp() override {
    // The window opens the example store of the settings as the user with id 42.
    const QString store = dir.filePath(QStringLiteral("drivers.db"));
    // The settings point the window at this store, which is created with the maker's examples.
    ASSERT_TRUE(DriverStore::createWithExamples(store));
    appState().settings.database.driverFile = store;
    appState().settings.system.userId = QStringLiteral("42");
    recorder().clear();
    window = std::make_unique<Tdbeditor>();
    link = new DriverDatabaseLink(*window, window->database()); // as the workbench wires it
    // An own driver: the maker's examples cannot be changed.
    DriverDatabase &db = window->database();
    ASSERT_TRUE(db.selectEntry(QStringLiteral("Example Woofer 200 Vented")));
    ASSERT_TRUE(db.Copy());
    db.sheet().setValue(Row::Name, QStringLiteral("Measured"));
    ASSERT_TRUE(db.Save());
    // Cleared again, so messages from the setup do not reach the tests.
    recorder().clear();
  }
  void TearDown() override {
    // The window is destroyed before its store setting is cleared.
    window.reset();
    appState().settings.database.driverFile.clear();
  }

  // Selecting "Measured" again reads what was saved for that driver, whichever driver the window
  // shows at the time.
  QString storedValue(Row row) {
    DriverDatabase &db = window->database();
    EXPECT_TRUE(db.selectEntry(QStringLiteral("Measured")));
    return db.sheet().value(row);
  }

  QTemporaryDir dir;
  std::unique_ptr<Tdbeditor> window;
  DriverDatabaseLink *link = nullptr;
};

} // namespace

// The Yes answers the question asked before the import. The action reads the port from
// VOXTREL_MEAS_PORT, stores the values under "Measured" and ends with the done message. The
// indicator panel belongs to the window, and only one is created.
TEST_F(DriverDatabaseLinkTest, GetTsDataFetchesFromTheMeasurementProgram) {
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"),
                             {QStringLiteral("--ths"), QStringLiteral("25,5;0,35;0,41;3,1;41")});
  qputenv("VOXTREL_MEAS_PORT", QByteArray::number(simulator.endpoint().port));
  recorder().answerNext(Answer::Yes);
  window->action(QStringLiteral("getTs"))->trigger();
  qunsetenv("VOXTREL_MEAS_PORT");
  EXPECT_EQ(recorder().messages.last(), QStringLiteral("T-S data import done."));
  EXPECT_EQ(storedValue(Row::Vas), QStringLiteral("25.5"));
  EXPECT_EQ(storedValue(Row::Fs), QStringLiteral("41"));
  EXPECT_EQ(link->panel()->parentWidget(), window.get());
  EXPECT_EQ(window->findChildren<DdeIndicatorPanel *>().size(), 1);
}

TEST_F(DriverDatabaseLinkTest, PushedValuesGoIntoTheOpenDriver) {
  const QString service = uniqueDdeService();
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"),
                             {QStringLiteral("--dde-service"), service, QStringLiteral("--dde-push"),
                              QStringLiteral("VAS31,5"), QStringLiteral("--dde-push"), QStringLiteral("BLL7,7")});
  recorder().answerNext(Answer::Yes);
  ASSERT_TRUE(link->conversation().SetLink(service, QStringLiteral("/opt/"), kDdeTopic, kDdeItem));
  const QDeadlineTimer deadline(2000);
  // Bl is pushed last, so once it reads 7.7 both pushes have arrived; WaitMilliseconds keeps
  // events flowing while polling for up to 2 s.
  while (window->database().sheet().value(Row::Bl) != QStringLiteral("7.7") && !deadline.hasExpired())
    WaitMilliseconds(5);
  // Two pushes to the same driver are confirmed with a single question.
  EXPECT_EQ(recorder().questions.size(), 1);
  EXPECT_EQ(storedValue(Row::Vas), QStringLiteral("31.5"));
  EXPECT_EQ(storedValue(Row::Bl), QStringLiteral("7.7"));

  // Another driver: the next push asks again.
  ASSERT_TRUE(window->database().selectEntry(QStringLiteral("Example Woofer 200 Vented")));
  recorder().clear();
  recorder().answerNext(Answer::No);
  // An item fed straight into the conversation, as a push would deliver it, asks again because the
  // open driver has changed.
  link->conversation().handleItemText(QStringLiteral("VAS99"));
  EXPECT_EQ(recorder().questions.size(), 1);
}
