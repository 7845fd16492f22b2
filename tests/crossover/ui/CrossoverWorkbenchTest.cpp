// The crossover editor and its assistant as the workbench creates and wires
// them: the driver database's current driver reaches "from DB", the
// assistant opens from "Wizard", builds into the editor and the diagram
// shows the simulated curve. With VOXTREL_SCREENSHOTS set the windows are
// also saved as pictures, in the language of VOXTREL_LANGUAGE.
#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "base/TextCatalog.h"
#include "crossover/ui/DriverModelPanel.h"
#include "crossover/ui/TFWAssist.h"
#include "crossover/ui/Tfwedit.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/Tdbeditor.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

void keepScreenshot(QWidget *widget, const QString &name) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  if (folder.isEmpty())
    return;
  const QString language = qEnvironmentVariable("VOXTREL_LANGUAGE", QStringLiteral("en"));
  QApplication::processEvents(); // layouts settle after a resize
  widget->grab().save(QDir(folder).filePath(name + QLatin1Char('-') + language + QStringLiteral(".png")));
}

class CrossoverWorkbenchTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Only "de" loads a text catalogue; TearDown clears it again so that later tests see the
    // built-in texts.
    if (qEnvironmentVariable("VOXTREL_LANGUAGE") == QLatin1String("de"))
      textCatalog().LoadLanguageFile(QStringLiteral("DE.txt"));
    // Crossover and channel state are global, so both are reset before the windows are made, which
    // keeps one test's design and curves out of the next.
    appState().crossover = CrossoverState{};
    *appState().channels = ChannelStore{};
    // The driver store lives in the temporary folder and is filled with examples before createAll,
    // so the driver database window opens on a real first entry.
    appState().settings.database.driverFile = dir.filePath(QStringLiteral("drivers.db"));
    ASSERT_TRUE(DriverStore::createWithExamples(appState().settings.database.driverFile));
    ModuleWindows::createAll();
    // Drops whatever the window creation reported, so later checks see only this test's prompts.
    recorder().clear();
    editor = ModuleWindows::get<Tfwedit>(ModuleSlot::CrossoverEditor);
    assistant = ModuleWindows::get<TFWAssist>(ModuleSlot::FilterWizard);
    database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
    ASSERT_TRUE(editor && assistant && database);
  }
  // Windows go first, while the driver file path and the catalogue they were built on are still
  // set.
  void TearDown() override {
    ModuleWindows::destroyAll();
    appState().settings.database.driverFile.clear();
    textCatalog().clear();
  }

  // Fixes a US locale for the test; as the first member it is built before, and destroyed after,
  // everything else in the fixture.
  test::LocaleGuard locale{test::LocaleGuard::us()};
  QTemporaryDir dir;
  Tfwedit *editor = nullptr;
  TFWAssist *assistant = nullptr;
  Tdbeditor *database = nullptr;
};

} // namespace

TEST_F(CrossoverWorkbenchTest, TheCurrentDriverReachesTheEditorAndTheWizardBuildsIntoIt) {
  const QString driver = database->database().sheet().value(DriverSheet::Name);
  ASSERT_FALSE(driver.isEmpty()) << "the driver database shows its first example";
  // The "from DB" path: the database window's current driver is copied into the crossover basis
  // and into the editor's model panel.
  ASSERT_TRUE(editor->copyDriverData());
  EXPECT_EQ(appState().crossover.design.basis.Lsp_Name, driver);
  EXPECT_EQ(editor->driverPanel()->edz()->text(), database->database().sheet().value(DriverSheet::Z));

  editor->show();
  // The editor is shown first, because the assistant has to open from the editor's own Wizard
  // action.
  editor->action(QStringLiteral("acWizard"))->trigger();
  EXPECT_TRUE(assistant->isVisible());
  assistant->kindList()->setCurrentIndex(1);
  assistant->f1Field()->setText(QStringLiteral("2500"));
  assistant->z1Field()->setText(QStringLiteral("8"));
  assistant->levelDividerBox()->setChecked(true);
  keepScreenshot(assistant, QStringLiteral("assistant"));
  // Page 0 was already saved as "assistant", so the loop starts at 1 and numbers the pictures from
  // 2, the way the tabs count.
  for (int tab = 1; tab < assistant->tabs()->count(); ++tab) {
    assistant->tabs()->setCurrentIndex(tab);
    keepScreenshot(assistant, QStringLiteral("assistant-tab%1").arg(tab + 1));
  }
  // The build starts from the first page again, because the pictures left the last page current.
  assistant->tabs()->setCurrentIndex(0);
  ASSERT_TRUE(assistant->schematic());
  EXPECT_EQ(appState().crossover.design.basis.fu, 2500);
  // The build also simulates at once, into channel slot 1 with 363 points.
  EXPECT_EQ(appState().channels->Data[1].DATAxCount, 363u);
  EXPECT_TRUE(ModuleWindows::window(ModuleSlot::Diagram)->isVisible()) << "the simulated curve is shown at once";

  // The large size shows each view in full; the last picture uses the editor's minimum size to
  // show the smallest layout.
  editor->resize(1220, 700);
  keepScreenshot(editor, QStringLiteral("editor-schematic"));
  editor->showView(Tfwedit::View::Bom);
  keepScreenshot(editor, QStringLiteral("editor-bom"));
  editor->showView(Tfwedit::View::Dcx);
  keepScreenshot(editor, QStringLiteral("editor-dcx"));
  editor->resize(editor->minimumSize());
  editor->showView(Tfwedit::View::Schematic);
  keepScreenshot(editor, QStringLiteral("editor-smallest"));
}
