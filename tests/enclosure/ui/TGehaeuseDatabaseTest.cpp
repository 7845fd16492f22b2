// The calculator together with the driver database and the diagram, as the
// workbench creates them: a user picks an example driver and calculates.
#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "base/NumberText.h"
#include "drivers/DriverSheet.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/DriverListWidget.h"
#include "drivers/ui/Tdbeditor.h"
#include "enclosure/ui/TGehaeuse.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::recorder;

// Runs the whole workbench with a driver database created in a temporary folder.
class TGehaeuseDatabaseTest : public testing::Test {
protected:
  // The driver file must be named and filled before the module windows are created, because the
  // modules open it as they start.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    recorder().clear();
    *appState().channels = ChannelStore{};
    appState().settings.database.driverFile = dir.filePath(QStringLiteral("drivers.db"));
    // The example records written here are the names the tests pick, such as "Example Woofer 200
    // Vented".
    ASSERT_TRUE(DriverStore::createWithExamples(appState().settings.database.driverFile));
    ModuleWindows::createAll();
    recorder().clear(); // other modules without their files speak up at start
    database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
    calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator);
    ASSERT_NE(database, nullptr);
    ASSERT_NE(calculator, nullptr);
    // Later checks need the calculator shown: the diagram's visibility, and buttons acting as a
    // user's clicks.
    calculator->show();
  }
  // The modules go before the file name is cleared, so none of them reads an empty path while
  // closing. The temporary folder itself is removed afterwards, when the fixture is destroyed.
  void TearDown() override {
    ModuleWindows::destroyAll();
    appState().settings.database.driverFile.clear();
  }

  // Selects a record in the database's tree by its exact name, at any depth, and triggers
  // take-over. Where the record goes depends on which calculator button opened the database: the
  // driver for "sbLspDB", the radiator for "radiatorFromDb".
  void takeOver(const QString &name) {
    auto *list = database->findChild<DriverListWidget *>();
    const QList<QTreeWidgetItem *> found = list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    list->setCurrentItem(found.first());
    database->action(QStringLiteral("takeOver"))->trigger();
  }
  // Reads a calculator line edit by its object name.
  QString text(const char *name) const { return calculator->findChild<QLineEdit *>(QLatin1String(name))->text(); }

  // Pins the point notation that FormatSignificant and texts such as " Vol.: 40l" are compared in.
  test::LocaleGuard locale{test::LocaleGuard::us()};
  QTemporaryDir dir;
  Tdbeditor *database = nullptr;
  TGehaeuse *calculator = nullptr;
};

TEST_F(TGehaeuseDatabaseTest, ExampleDriverTakenOverIsCalculatedAsVentedBox) {
  calculator->findChild<QPushButton *>(QStringLiteral("sbLspDB"))->click();
  // After the calculator asks for a driver, the database offers its take-over action.
  EXPECT_TRUE(database->action(QStringLiteral("takeOver"))->isVisible());
  takeOver(QStringLiteral("Example Woofer 200 Vented"));

  EXPECT_EQ(text("Editlsp"), "Example Woofer 200 Vented");
  EXPECT_EQ(appState().calculatorDriver.LSPBezeichnung, "Example Woofer 200 Vented");
  EXPECT_GT(appState().calculatorDriver.THS.fms, 0);
  // The Qts field must show the same text FormatSignificant(2, …) makes from the taken-over
  // record.
  EXPECT_EQ(text("ts_Qts"), FormatSignificant(2, appState().calculatorDriver.THS.Qts));

  // Page 1 is the vented box, so the short text starts with "Vented ".
  calculator->pages()->setCurrentIndex(1);
  calculator->findChild<QPushButton *>(QStringLiteral("pngSimulation"))->click();
  ASSERT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_EQ(appState().channels->Data[1].DATAxCount, 1161u);
  EXPECT_TRUE(appState().channels->Data[1].DATASHORTTXT.startsWith("Vented "));
  EXPECT_EQ(appState().channels->Longtxt, "Driver: Example Woofer 200 Vented");
}

// A radiator taken over from the database must fill only the radiator slot and leave the woofer in
// "Editlsp" as it was.
TEST_F(TGehaeuseDatabaseTest, RadiatorIsPickedFromTheDatabaseAndTheDriverStays) {
  calculator->takeOverDriver(QStringLiteral("Example Woofer 200 Vented"));
  calculator->pages()->setCurrentIndex(2);
  calculator->findChild<QPushButton *>(QStringLiteral("radiatorFromDb"))->click();
  takeOver(QStringLiteral("Example Radiator 200 Passive"));

  EXPECT_EQ(calculator->findChild<QLabel *>(QStringLiteral("radiatorName"))->text(), "Example Radiator 200 Passive");
  EXPECT_EQ(text("Editlsp"), "Example Woofer 200 Vented");
  EXPECT_FALSE(text("radiator_fsp").isEmpty());
  calculator->findChild<QLineEdit *>(QStringLiteral("radiatorVolume"))->setText(QStringLiteral("40"));
  calculator->findChild<QPushButton *>(QStringLiteral("pngSimulation"))->click();
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  // The radiator curve's short text names the typed volume.
  EXPECT_EQ(appState().channels->Data[1].DATASHORTTXT, " Vol.: 40l");
}

// "twoParallel" changes Vas in place (50 → 25 in the calculator's own test), and "reloadTs" reads
// the stored record again by the name in "Editlsp".
TEST_F(TGehaeuseDatabaseTest, ReloadFindsTheStoredValuesAgain) {
  calculator->takeOverDriver(QStringLiteral("Example Woofer 200 Vented"));
  const QString vas = text("ts_Vas");
  calculator->findChild<QPushButton *>(QStringLiteral("twoParallel"))->click();
  EXPECT_NE(text("ts_Vas"), vas);
  calculator->findChild<QPushButton *>(QStringLiteral("reloadTs"))->click();
  EXPECT_EQ(text("ts_Vas"), vas);

  // Reloading a name the database lacks gives one error and keeps the working record.
  calculator->findChild<QLineEdit *>(QStringLiteral("Editlsp"))->setText(QStringLiteral("No such driver"));
  calculator->findChild<QPushButton *>(QStringLiteral("reloadTs"))->click();
  EXPECT_EQ(recorder().errors.size(), 1);
  EXPECT_EQ(appState().calculatorDriver.LSPBezeichnung, "Example Woofer 200 Vented");
}

// The transmission line has no curve, so the diagram must not be raised. The sealed box on page 0
// has one, so its diagram must be raised and not minimised.
TEST_F(TGehaeuseDatabaseTest, TheDiagramComesWithACurveAndStaysAwayWithout) {
  QWidget *diagram = ModuleWindows::window(ModuleSlot::Diagram);
  ASSERT_NE(diagram, nullptr);
  calculator->takeOverDriver(QStringLiteral("Example Woofer 200 Vented"));
  calculator->pages()->setCurrentIndex(3);
  calculator->findChild<QLineEdit *>(QStringLiteral("lineFs"))->setText(QStringLiteral("34"));
  calculator->findChild<QPushButton *>(QStringLiteral("pngSimulation"))->click();
  ASSERT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_FALSE(diagram->isVisible()) << "a transmission line has no curve to show";

  calculator->pages()->setCurrentIndex(0);
  calculator->findChild<QPushButton *>(QStringLiteral("pngSimulation"))->click();
  EXPECT_TRUE(diagram->isVisible());
  EXPECT_FALSE(diagram->isMinimized());
}

TEST_F(TGehaeuseDatabaseTest, TakeOverOfAnUnsavedNameIsRefused) {
  // The name was edited in the sheet but not saved: the calculator says it
  // cannot find it and keeps what it had, rather than loading the record
  // behind the user's back after the message.
  appState().calculatorDriver.LSPBezeichnung = QStringLiteral("Before");
  calculator->findChild<QPushButton *>(QStringLiteral("sbLspDB"))->click();
  auto *list = database->findChild<DriverListWidget *>();
  list->setCurrentItem(
      list->findItems(QStringLiteral("Example Woofer 200 Vented"), Qt::MatchExactly | Qt::MatchRecursive).first());
  // Changes only the sheet's name field, without saving, so take-over looks for a name that has no
  // stored record.
  database->database().sheet().setValue(DriverSheet::Name, QStringLiteral("Not saved yet"));
  database->action(QStringLiteral("takeOver"))->trigger();
  EXPECT_EQ(recorder().errors.size(), 1) << recorder().errors.join('\n').toStdString();
  // The typed name stays in the field, but the working record keeps its previous name.
  EXPECT_EQ(text("Editlsp"), "Not saved yet");
  EXPECT_EQ(appState().calculatorDriver.LSPBezeichnung, "Before");
}

// Pictures of the diagram the calculator drew: VOXTREL_SCREENSHOT_DIR=folder.
TEST_F(TGehaeuseDatabaseTest, DiagramScreenshots) {
  // Writes nothing unless a folder is given, so ordinary runs skip.
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOT_DIR");
  if (folder.isEmpty())
    GTEST_SKIP() << "set VOXTREL_SCREENSHOT_DIR to write screenshots";
  QWidget *diagram = ModuleWindows::window(ModuleSlot::Diagram);
  ASSERT_NE(diagram, nullptr);
  calculator->takeOverDriver(QStringLiteral("Example Woofer 200 Vented"));
  const struct {
    int page, mode;
    const char *file;
  } shots[] = {{0, 0, "sealed-level"}, {0, 2, "sealed-excursion"}, {1, 3, "vented-airspeed"}, {1, 1, "vented-step"}};
  for (const auto &shot : shots) {
    calculator->pages()->setCurrentIndex(shot.page);
    calculator->findChild<QComboBox *>(QStringLiteral("cbSimulationR"))->setCurrentIndex(shot.mode);
    calculator->findChild<QPushButton *>(QStringLiteral("pngSimulation"))->click();
    // Resizing before each grab gives all pictures the same size.
    diagram->resize(900, 560);
    diagram->grab().save(folder + QStringLiteral("/diagram-%1.png").arg(QLatin1String(shot.file)));
  }
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
}
