// The project among the other module windows, as the workbench creates and
// wires them: every hand-over into the project arrives there, once.
#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/DriverListWidget.h"
#include "drivers/ui/Tdbeditor.h"
#include "enclosure/ui/TGehaeuse.h"
#include "project/ui/TProjekt.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

class ProjectWorkbenchTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    *appState().channels = ChannelStore{};
    appState().settings.system.cloudSync = 0;
    appState().settings.database.driverFile = dir.filePath(QStringLiteral("drivers.db"));
    ASSERT_TRUE(DriverStore::createWithExamples(appState().settings.database.driverFile));
    appState().project.New();
    ModuleWindows::createAll();
    recorder().clear(); // other modules without their files speak up at start
    window = ModuleWindows::get<TProjekt>(ModuleSlot::Project);
    database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
    calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator);
    ASSERT_TRUE(window && database && calculator);
    window->show();
  }
  void TearDown() override {
    ModuleWindows::destroyAll();
    appState().settings.database.driverFile.clear();
    appState().project.New();
  }

  Project &project() { return appState().project; }
  template <class T> T *in(QWidget *parent, const QString &name) {
    T *found = parent->findChild<T *>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
  }
  // Picks a driver in the database's list and presses "Take over".
  void takeOver(const QString &name) {
    auto *list = database->findChild<DriverListWidget *>();
    const QList<QTreeWidgetItem *> found = list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    list->setCurrentItem(found.first());
    database->action(QStringLiteral("takeOver"))->trigger();
  }

  LocaleGuard locale{LocaleGuard::us()};
  QTemporaryDir dir;
  TProjekt *window = nullptr;
  Tdbeditor *database = nullptr;
  TGehaeuse *calculator = nullptr;
};

TEST_F(ProjectWorkbenchTest, DriverVolumeAndRadiatorArriveInTheProjectOnce) {
  QSignalSpy changes(&project(), &Project::projectChanged);

  // The driver button of way 1 opens the database with its "Take over".
  in<QToolButton>(window, QStringLiteral("driver1"))->click();
  ASSERT_TRUE(database->action(QStringLiteral("takeOver"))->isVisible());
  changes.clear();
  takeOver(QStringLiteral("Example Woofer 200 Vented"));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(project().data().way(1).LSPBezeichnung, QStringLiteral("Example Woofer 200 Vented"));
  EXPECT_EQ(project().data().way(1).Wandler.A, QStringLiteral("186"));
  EXPECT_TRUE(project().costCalculationRequested());
  EXPECT_TRUE(calculator->findChild<QLineEdit *>(QStringLiteral("Editlsp"))->text().isEmpty())
      << "the calculator did not take the project's driver";

  // The volume button opens the calculator for that driver; "to Project" hands the volume back.
  in<QToolButton>(window, QStringLiteral("volume1"))->click();
  EXPECT_EQ(calculator->findChild<QLineEdit *>(QStringLiteral("Editlsp"))->text(),
            QStringLiteral("Example Woofer 200 Vented"));
  EXPECT_EQ(calculator->pages()->currentIndex(), 0) << "a way without an enclosure opens on the sealed page";
  in<QPushButton>(calculator, QStringLiteral("pngSimulation"))->click();
  ASSERT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  changes.clear();
  recorder().clear();
  in<QPushButton>(calculator, QStringLiteral("toProject"))->click();
  ASSERT_EQ(recorder().questions.size(), 1);
  EXPECT_TRUE(recorder().questions.front().endsWith(
      QStringLiteral("Ltr.> Transfer the changed volume into the project driver list?")));
  EXPECT_EQ(changes.count(), 1);
  const GehaeuseTyp &box = project().data().way(1).Gehaeuse;
  EXPECT_EQ(box.Typ, ProjectEnclosure::Sealed);
  EXPECT_GT(box.Volumen, 0);
  EXPECT_EQ(box.Boxdaten, QStringLiteral("with damping: 20%"));
  EXPECT_TRUE(in<QLabel>(window, QStringLiteral("volumeLine1"))->text().startsWith(QStringLiteral("Vol(Ltr)=")));

  // A radiator picked in the calculator joins the project in a free way.
  in<QPushButton>(calculator, QStringLiteral("radiatorFromDb"))->click();
  changes.clear();
  takeOver(QStringLiteral("Example Radiator 200 Passive"));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(project().data().way(1).LSPBezeichnung, QStringLiteral("Example Woofer 200 Vented"));
  EXPECT_EQ(project().data().way(2).LSPBezeichnung, QStringLiteral("Example Radiator 200 Passive"));
  EXPECT_EQ(project().data().way(2).Wandler.Typ, QStringLiteral("RADIATOR200"));
}

TEST_F(ProjectWorkbenchTest, FrequencyResponseWithoutCrossoversSaysSo) {
  window->findChild<QAction *>(QStringLiteral("freqResponse"))->trigger();
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No X-Over found in project")});
}

} // namespace
} // namespace voxtrel::test
