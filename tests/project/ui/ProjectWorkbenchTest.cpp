// The project among the other module windows, as the workbench creates and
// wires them: every hand-over into the project arrives there, once, and a
// two-way box is designed from an empty start without leaving the workbench.
#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "components/ComponentStore.h"
#include "construction/NetVolume.h"
#include "construction/ui/TGehEdit.h"
#include "crossover/ui/DcxPanel.h"
#include "crossover/ui/TFWAssist.h"
#include "crossover/ui/Tfwedit.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/DriverListWidget.h"
#include "drivers/ui/Tdbeditor.h"
#include "enclosure/ui/TGehaeuse.h"
#include "enclosure/ui/Tgehassistent.h"
#include "project/ProjectCosts.h"
#include "project/ui/TProjekt.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace voxtrel::test {
namespace {

// Builds the real module windows on a shared app state. Driver and part databases with example
// entries go in a temporary folder, construction settings are fixed and the project is emptied,
// and only then are all windows created and the six this test drives fetched.
class ProjectWorkbenchTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    *appState().channels = ChannelStore{};
    appState().settings.system.cloudSync = 0;
    appState().settings.database.driverFile = dir.filePath(QStringLiteral("drivers.db"));
    ASSERT_TRUE(DriverStore::createWithExamples(appState().settings.database.driverFile));
    appState().settings.database.componentFile = dir.filePath(QStringLiteral("parts.db"));
    ASSERT_TRUE(ComponentStore::createWithExamples(appState().settings.database.componentFile, nullptr));
    appState().settings.construction = ConstructionSettings{};
    appState().settings.construction.woodType = QStringLiteral("EX-MDF-19");
    appState().settings.construction.wallThickness = QStringLiteral("1.9");
    appState().construction = ConstructionModel{};
    appState().project.New();
    ModuleWindows::createAll();
    recorder().clear(); // other modules without their files speak up at start
    window = ModuleWindows::get<TProjekt>(ModuleSlot::Project);
    database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
    calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator);
    construction = ModuleWindows::get<TGehEdit>(ModuleSlot::Construction);
    crossover = ModuleWindows::get<Tfwedit>(ModuleSlot::CrossoverEditor);
    wizard = ModuleWindows::get<TFWAssist>(ModuleSlot::FilterWizard);
    ASSERT_TRUE(window && database && calculator && construction && crossover && wizard);
    // The construction editor's first file dialog returns enclosureFile, which a test sets before
    // saveAs; the other dialog returns an empty string.
    construction->setFileDialogs([this](const QString &) { return enclosureFile; }, [] { return QString(); });
    window->show();
  }
  void TearDown() override {
    // The windows go first; then the driver file setting and the project are reset so the next
    // test starts empty.
    ModuleWindows::destroyAll();
    appState().settings.database.driverFile.clear();
    appState().project.New();
  }

  // This is the same project the windows edit, so checks here see their hand-overs.
  Project &project() { return appState().project; }
  // A missing child records a failure naming it and yields null.
  template <class T> T *in(QWidget *parent, const QString &name) {
    T *found = parent->findChild<T *>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
  }
  // Picks a driver in the database's list and presses "Take over".
  void takeOver(const QString &name) {
    auto *list = database->findChild<DriverListWidget *>();
    // Exact, recursive matching finds the driver at any depth of the list's tree.
    const QList<QTreeWidgetItem *> found = list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    list->setCurrentItem(found.first());
    database->action(QStringLiteral("takeOver"))->trigger();
  }
  // The way's "x-over": the wizard, preset for the driver, builds the
  // crossover at `frequency`; the editor saves it.
  void designCrossover(int way, int frequency, const QString &file) {
    // The way's crossover button opens the wizard; the editor's save then hands the file to that
    // way.
    in<QToolButton>(window, QStringLiteral("crossover%1").arg(way))->click();
    ASSERT_TRUE(wizard->isVisible());
    wizard->f1Field()->setText(QString::number(frequency));
    ASSERT_TRUE(wizard->schematic());
    ASSERT_TRUE(crossover->saveFileAs(dir.filePath(file)));
  }

  // The US locale makes numbers use a decimal point, as in the wall thickness "1.9"; as the first
  // member it is in force for the whole fixture.
  LocaleGuard locale{LocaleGuard::us()};
  QTemporaryDir dir;
  TProjekt *window = nullptr;
  Tdbeditor *database = nullptr;
  TGehaeuse *calculator = nullptr;
  TGehEdit *construction = nullptr;
  Tfwedit *crossover = nullptr;
  TFWAssist *wizard = nullptr;
  // Set by a test before the construction editor saves.
  QString enclosureFile;
};

// Each take-over emits projectChanged once. The calculator gets the project's driver only when the
// way's volume button is pressed.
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
  // The transfer asks a single question about the changed volume. The recorder's answer lets the
  // sealed volume and its damping note into way 1.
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
  // The radiator picked through the calculator lands in way 2, while way 1 keeps its woofer.
  takeOver(QStringLiteral("Example Radiator 200 Passive"));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(project().data().way(1).LSPBezeichnung, QStringLiteral("Example Woofer 200 Vented"));
  EXPECT_EQ(project().data().way(2).LSPBezeichnung, QStringLiteral("Example Radiator 200 Passive"));
  EXPECT_EQ(project().data().way(2).Wandler.Typ, QStringLiteral("RADIATOR200"));
}

TEST_F(ProjectWorkbenchTest, TheEnclosureGoesBetweenProjectAndConstruction) {
  // The enclosure button needs a driver first; with two drivers it opens the construction editor
  // with a front sized for both.
  window->findChild<QToolButton *>(QStringLiteral("enclosure"))->click();
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Add first driver to project")});

  in<QToolButton>(window, QStringLiteral("driver1"))->click();
  takeOver(QStringLiteral("Example Woofer 200 Vented"));
  in<QToolButton>(window, QStringLiteral("driver2"))->click();
  takeOver(QStringLiteral("Example Tweeter 25 Silk Dome"));
  // A new enclosure with the front the drivers need: 3 x 1.9 cm + 21 cm wide,
  // 3 x 1.9 cm + 21 + 10.4 cm high.
  window->findChild<QToolButton *>(QStringLiteral("enclosure"))->click();
  // Width 5.7 + 21 = 26.7 and height 5.7 + 31.4 = 37.1 round to 27 and 37.
  EXPECT_FLOAT_EQ(construction->model().box.Breite, 27);
  EXPECT_FLOAT_EQ(construction->model().box.Hoehe, 37);

  // Saved in the construction editor, its "to Project" makes it the project's enclosure.
  enclosureFile = dir.filePath(QStringLiteral("box.geh"));
  construction->saveAs();
  QSignalSpy changes(&project(), &Project::projectChanged);
  // The transfer sets the project's enclosure file and recalculates the costs.
  construction->acTransferExecute();
  EXPECT_EQ(project().data().enclosureFile, enclosureFile);
  EXPECT_GE(changes.count(), 1);
  const ProjectData &data = project().data();
  // With two drivers the last calculated row is the driver total and the two driver rows precede
  // it, so the enclosure total is three rows up.
  const CostRow enclosureRow = data.costs.at(lastCalculatedRow(data) - 3);
  EXPECT_EQ(enclosureRow.text, QStringLiteral("Enclosure total"));
  EXPECT_EQ(enclosureRow.total, construction->model().box.Holzpreis) << "the cost stored with the file";

  // The button opens the project's file in the editor again.
  appState().construction = ConstructionModel{};
  window->findChild<QToolButton *>(QStringLiteral("enclosure"))->click();
  EXPECT_FLOAT_EQ(construction->model().box.Breite, 27);
}

// The calculator's assistant turns the project's two ways into construction elements 1 and 2 in
// way order, the second giving about the 24.6 litres handed to way 2.
TEST_F(ProjectWorkbenchTest, TheCalculatorsAssistantArrangesTheProjectsDrivers) {
  in<QToolButton>(window, QStringLiteral("driver1"))->click();
  takeOver(QStringLiteral("Example Tweeter 25 Silk Dome"));
  in<QToolButton>(window, QStringLiteral("driver2"))->click();
  takeOver(QStringLiteral("Example Woofer 200 Vented"));
  project().takeOverVolume(2, ProjectEnclosure::Vented, 24.6f, QStringLiteral("Round d=7cm"));
  // The assistant is modal: it is worked on as soon as it shows.
  bool arranged = false;
  // The assistant runs modally, so the click blocks. A zero-delay timer acts on it from inside its
  // event loop and sets arranged to prove that it ran.
  QTimer::singleShot(0, [&] {
    auto *assistant = qobject_cast<Tgehassistent *>(QApplication::activeModalWidget());
    ASSERT_TRUE(assistant);
    assistant->arrange();
    arranged = true;
    assistant->accept();
  });
  in<QPushButton>(calculator, QStringLiteral("assistant"))->click();
  ASSERT_TRUE(arranged);
  // Arranging first asks to remove the current enclosure, and the recorder answers.
  EXPECT_TRUE(recorder().questions.contains(QStringLiteral("Remove enclosure? All not saved data will be lost!")));
  const ConstructionModel &model = construction->model();
  EXPECT_EQ(model.element(1).Holztyp, QStringLiteral("Example Tweeter 25 Silk Dome"));
  EXPECT_EQ(model.element(1).Typ, GehType::TweeterRound);
  EXPECT_EQ(model.element(2).Holztyp, QStringLiteral("Example Woofer 200 Vented"));
  EXPECT_NEAR(CalcVolumen(model, model.element(2).Y), 24.6, 0.1);
}

// Walks the whole design through the windows and checks that saving and reopening give back the
// ways, the enclosure and the total cost.
TEST_F(ProjectWorkbenchTest, FromAnEmptyStartToASavedTwoWayProject) {
  // Index 1 of the way count list selects two ways.
  in<QComboBox>(window, QStringLiteral("wayCount"))->setCurrentIndex(1);
  ASSERT_EQ(project().data().wayCount, 2);
  in<QToolButton>(window, QStringLiteral("driver1"))->click();
  takeOver(QStringLiteral("Example Woofer 200 Vented"));
  in<QToolButton>(window, QStringLiteral("driver2"))->click();
  takeOver(QStringLiteral("Example Tweeter 25 Silk Dome"));
  in<QToolButton>(window, QStringLiteral("volume1"))->click();
  in<QPushButton>(calculator, QStringLiteral("pngSimulation"))->click();
  in<QPushButton>(calculator, QStringLiteral("toProject"))->click();
  ASSERT_GT(project().data().way(1).Gehaeuse.Volumen, 0);

  // Each way's crossover: the wizard knows the way's kind of filter and its
  // driver's impedance; saved in the editor, the file belongs to the way.
  in<QToolButton>(window, QStringLiteral("crossover1"))->click();
  // The wizard picks the filter kind from the way's driver: index 1 is the low-pass for the
  // woofer, index 0 the high-pass for the tweeter.
  EXPECT_EQ(wizard->kindList()->currentIndex(), 1) << "a woofer gets a low-pass";
  EXPECT_EQ(wizard->z1Field()->text(), database->database().sheet().value(DriverSheet::Z));
  designCrossover(1, 2500, QStringLiteral("woofer.fwd"));
  // Saved after a project button opened the wizard, the file becomes the way's crossover by full
  // path.
  EXPECT_EQ(project().data().way(1).FWDatei, dir.filePath(QStringLiteral("woofer.fwd")));
  designCrossover(2, 2500, QStringLiteral("tweeter.fwd"));
  EXPECT_EQ(wizard->kindList()->currentIndex(), 0) << "a tweeter gets a high-pass";
  EXPECT_EQ(project().data().way(2).FWDatei, dir.filePath(QStringLiteral("tweeter.fwd")));
  // Way 1's low-pass label ends at 2500, and way 2's high-pass label starts there.
  EXPECT_EQ(in<QLabel>(window, QStringLiteral("corner1"))->text(), QStringLiteral("¯\\ 2500"));
  EXPECT_EQ(in<QLabel>(window, QStringLiteral("corner2"))->text(), QStringLiteral("2500 /¯"));

  // The DSP panel's list is indexed from 0, so entry 1 is way 2.
  EXPECT_EQ(crossover->dcxPanel()->wayFiles()[1], dir.filePath(QStringLiteral("tweeter.fwd")))
      << "the DSP-crossover view reads the project's ways";

  // The summed response of both ways in the diagram.
  window->findChild<QAction *>(QStringLiteral("freqResponse"))->trigger();
  // Each way's response fills its own channel, 1 and 2.
  EXPECT_GT(appState().channels->Data[1].DATAxCount, 0u);
  EXPECT_GT(appState().channels->Data[2].DATAxCount, 0u);

  // The enclosure for both drivers, drawn and handed back by the construction editor.
  window->findChild<QToolButton *>(QStringLiteral("enclosure"))->click();
  enclosureFile = dir.filePath(QStringLiteral("box.geh"));
  construction->saveAs();
  construction->acTransferExecute();
  ASSERT_EQ(project().data().enclosureFile, enclosureFile);

  // With driver, volume, crossover and enclosure set for both ways, the review finds nothing.
  window->review();
  EXPECT_EQ(window->notes()->toPlainText(), QStringLiteral("Project review result: No issues found."));
  const ProjectData &data = project().data();
  const int calculated = lastCalculatedRow(data);
  ASSERT_GT(calculated, 0);
  EXPECT_EQ(data.costs.at(calculated).text, QStringLiteral("Driver total"));
  const auto crossovers = std::find_if(data.costs.begin(), data.costs.end(),
                                       [](const CostRow &row) { return row.text == QStringLiteral("X-Over total"); });
  ASSERT_NE(crossovers, data.costs.end());
  EXPECT_GT(parseStoredCost(crossovers->total).value.value_or(0), 0) << "the editor priced both crossovers";
  // The total exceeds the two drivers' prices of 89 and 39 once the crossovers and enclosure are
  // added.
  EXPECT_GT(costTotal(data), 89 + 39);
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();

  // The save chooser is replaced so saveAs writes into the temporary folder without a dialog.
  window->setSaveChooser(
      [this](const QString &, const QString &, const QString &) { return dir.filePath(QStringLiteral("two-way.pr")); });
  ASSERT_TRUE(window->saveAs());
  EXPECT_FALSE(project().changed());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project: two-way.pr"));

  // Everything comes back from the file.
  const ProjectData saved = data;
  window->newProject();
  recorder().clear();
  ASSERT_TRUE(window->openProject(dir.filePath(QStringLiteral("two-way.pr"))));
  EXPECT_TRUE(recorder().messages.isEmpty()) << recorder().messages.join('\n').toStdString();
  EXPECT_EQ(data.wayCount, 2);
  for (int way : {1, 2}) {
    EXPECT_EQ(data.way(way).LSPBezeichnung, saved.way(way).LSPBezeichnung);
    EXPECT_EQ(data.way(way).FWDatei, saved.way(way).FWDatei);
    EXPECT_FLOAT_EQ(data.way(way).Gehaeuse.Volumen, saved.way(way).Gehaeuse.Volumen);
  }
  EXPECT_EQ(data.enclosureFile, enclosureFile);
  // Equal totals show that the cost table came back from the file.
  EXPECT_EQ(costTotal(data), costTotal(saved));
}

// Only a file saved after a project button joins a way. The editor's own file needs
// acTransfer2Project, which asks once and refuses a file already in the project.
TEST_F(ProjectWorkbenchTest, TheCrossoverEditorsToProjectArrivesOnce) {
  in<QToolButton>(window, QStringLiteral("driver1"))->click();
  takeOver(QStringLiteral("Example Woofer 200 Vented"));
  // A crossover of the editor's own: saving it leaves the project alone.
  const QString file = dir.filePath(QStringLiteral("own.fwd"));
  ASSERT_TRUE(crossover->saveFileAs(file));
  EXPECT_EQ(project().data().way(1).FWDatei, QString());

  QSignalSpy changes(&project(), &Project::projectChanged);
  recorder().clear();
  crossover->action(QStringLiteral("acTransfer2Project"))->trigger();
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Transfer audio crossover to project: ") + file +
                                              QStringLiteral(" Channel: 1?")});
  EXPECT_EQ(project().data().way(1).FWDatei, file);
  EXPECT_GE(changes.count(), 1);
  EXPECT_TRUE(project().changed());

  // The second transfer asks nothing, so the question count stays at one, and it says the file is
  // already there.
  crossover->action(QStringLiteral("acTransfer2Project"))->trigger();
  EXPECT_EQ(recorder().questions.size(), 1);
  EXPECT_EQ(recorder().messages.back(), QStringLiteral("File already in project: ") + file);
}

// With no crossover file in any way, the diagram command stops with an error.
TEST_F(ProjectWorkbenchTest, FrequencyResponseWithoutCrossoversSaysSo) {
  window->findChild<QAction *>(QStringLiteral("freqResponse"))->trigger();
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No X-Over found in project")});
}

} // namespace
} // namespace voxtrel::test
