/*
 * Tests the launcher bar (TMain) against StandInWindow objects that the fixture adopts into
 * ModuleWindows slots, so each test sees which window the bar showed, minimised, asked or handed a
 * file to. Most tests build the bar through makeLauncher and drive it by module buttons, menu
 * actions, drag events or close(). Questions and errors go to the shared recorder(), where each
 * test reads them and queues its answers. State shared across tests (appState(), textCatalog(),
 * the adopted slots, VOXTREL_LANGUAGE and VOXTREL_CONFIG_HOME) is reset in each fixture's TearDown
 * so no test leaks into the next. The cloud fixture runs the real driver database window against
 * the test server.
 */
#include "app/AppState.h"
#include "app/ui/DiamondStyle.h"
#include "app/ui/TMain.h"
#include "base/SettingsStore.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/ModuleInterfaces.h"
#include "base/ui/WindowFit.h"
#include "cloud/CloudSync.h"
#include "drivers/DriverStore.h"
#include "print/PrintJob.h"
#include "support/CloudTestServer.h"
#include "support/RecordingPrompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace voxtrel;
using test::recorder;

namespace {

// A module window that records what the launcher does to it: it counts unsaved-changes questions
// and answers with a preset value, and it reports a preset suffix list and collects the paths it
// is asked to open.
class StandInWindow : public QWidget, public UnsavedChangesGuard, public DocumentWindow {
public:
  UnsavedAnswer askUnsavedChanges() override {
    ++asked;
    return answer;
  }
  QStringList documentSuffixes() const override { return suffixes; }
  bool openDocument(const QString &path) override {
    opened << path;
    return true;
  }
  // Discard by default, so close() goes on to the quit question unless a test sets Cancel to veto
  // it.
  UnsavedAnswer answer = UnsavedAnswer::Discard;
  int asked = 0;
  // suffixes is what documentSuffixes() returns; opened collects every path given to openDocument,
  // in call order.
  QStringList suffixes, opened;
};

class LauncherTest : public testing::Test {
protected:
  // Only the five slots below get a window; the first test expects the Construction button to stay
  // disabled because its slot has none.
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    applyDiamondStyle();
    // Settings written on close land in this test's temporary folder, where a later SettingsStore
    // in the same test reads them back.
    qputenv("VOXTREL_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    environment_ = {QStringLiteral(VOXTREL_BIN_DIR "/"), home_.path() + QStringLiteral("/"), QStringLiteral("25.0.0")};
    for (ModuleSlot slot : {ModuleSlot::Project, ModuleSlot::DriverDatabase, ModuleSlot::CrossoverEditor,
                            ModuleSlot::Diagram, ModuleSlot::Eq}) {
      auto *window = new StandInWindow;
      windows_.push_back(window);
      ModuleWindows::adopt(slot, window);
    }
    // Cleared last, so prompts raised while adopting the windows are not counted by the tests.
    recorder().clear();
  }
  // The slots are emptied before qDeleteAll so that ModuleWindows never holds a pointer to a
  // deleted window; the fixture, not ModuleWindows, owns the windows.
  void TearDown() override {
    for (ModuleSlot slot : {ModuleSlot::Project, ModuleSlot::DriverDatabase, ModuleSlot::CrossoverEditor,
                            ModuleSlot::Diagram, ModuleSlot::Eq})
      ModuleWindows::adopt(slot, nullptr);
    qDeleteAll(windows_);
    textCatalog().clear();
    qunsetenv("VOXTREL_LANGUAGE");
  }
  // modulesCreated runs before show, so the bar knows its windows when it first appears; that
  // first show opens the project window.
  std::unique_ptr<TMain> makeLauncher() {
    auto main = std::make_unique<TMain>(store_, environment_, QStringList());
    main->modulesCreated();
    main->show();
    return main;
  }
  QWidget *window(ModuleSlot slot) { return ModuleWindows::window(slot); }
  // Does nothing unless VOXTREL_SCREENSHOT_DIR is set; the image goes there under the given file
  // name.
  void saveScreenshot(QWidget *widget, const QString &name) {
    const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
      widget->grab().save(QDir(folder).filePath(name));
  }

  QTemporaryDir home_;
  ConfigEnvironment environment_;
  SettingsStore store_;
  std::vector<QWidget *> windows_;
};

} // namespace

// A click shows a hidden window, a second click minimises it; minimising the crossover editor also
// minimises the diagram, which is why the diagram is shown normally first.
TEST_F(LauncherTest, ModuleButtonsToggleTheirWindows) {
  auto main = makeLauncher();
  saveScreenshot(main.get(), QStringLiteral("launcher-en.png"));
  EXPECT_TRUE(window(ModuleSlot::Project)->isVisible()) << "first show opens the project";
  EXPECT_FALSE(main->moduleButton(kModuleConstruction)->isEnabled()) << "no window, no button";

  QWidget *drivers = window(ModuleSlot::DriverDatabase);
  main->moduleButton(kModuleDriverDatabase)->click();
  EXPECT_TRUE(drivers->isVisible());
  EXPECT_FALSE(drivers->isMinimized());
  main->moduleButton(kModuleDriverDatabase)->click();
  EXPECT_TRUE(drivers->isMinimized());

  QWidget *editor = window(ModuleSlot::CrossoverEditor);
  QWidget *diagram = window(ModuleSlot::Diagram);
  diagram->showNormal();
  main->moduleButton(kModuleCrossoverEditor)->click();
  EXPECT_FALSE(editor->isMinimized());
  main->moduleButton(kModuleCrossoverEditor)->click();
  EXPECT_TRUE(editor->isMinimized());
  EXPECT_TRUE(diagram->isMinimized()) << "the editor takes the diagram along";
}

// The driver window starts 5000 pixels tall, so the launcher must shorten it to keep it inside the
// screen below the bar.
TEST_F(LauncherTest, WindowsStartBelowTheBarAndDroppedFilesOpenInTheirWindows) {
  auto *editor = static_cast<StandInWindow *>(window(ModuleSlot::CrossoverEditor));
  editor->suffixes = {QStringLiteral("fwd")};
  // Taller than the screen below the bar: shorter, never under the bar.
  window(ModuleSlot::DriverDatabase)->resize(600, 5000);
  auto main = makeLauncher();
  // The window manager frames the bar inside the screen, even when its title
  // bar would reach above it where the bar stands unframed.
  const QRect screen = main->screen()->availableGeometry();
  QRect bar = main->geometry().marginsAdded(windowFrame(main.get()));
  // The frame is clamped to the screen top; for example a frame top of -30 with a screen top of 0
  // becomes 0, keeping its height, so windows are checked against where the bar actually stands.
  bar.moveTop(std::max(bar.top(), screen.top()));
  for (ModuleSlot slot : {ModuleSlot::DriverDatabase, ModuleSlot::CrossoverEditor, ModuleSlot::Diagram}) {
    const QWidget *module = window(slot);
    EXPECT_GT(module->geometry().top() - windowFrame(module).top(), bar.bottom())
        << "the bar stays on top of slot " << int(slot);
    EXPECT_TRUE(module->screen()->availableGeometry().contains(module->geometry()));
  }

  // Only the second file matches the editor's "fwd" suffix, and only in a different letter case,
  // so the expected result shows that matching ignores case and that notes.txt is passed over.
  QMimeData files;
  files.setUrls(
      {QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/Two way.FWD"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  // Minimised before the drop so the test can see that opening a dropped file also brings its
  // window back.
  editor->showMinimized();
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main.get(), &drop);
  QApplication::processEvents();
  EXPECT_EQ(editor->opened, QStringList{QStringLiteral("/tmp/Two way.FWD")});
  EXPECT_FALSE(editor->isMinimized());

  QMimeData unknown; // no window opens it: the bar refuses the drag
  unknown.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"))});
  QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &unknown, Qt::LeftButton, Qt::NoModifier);
  // A new event starts out accepted, so it is set to ignored first; otherwise isAccepted below
  // would be true even if the bar did nothing.
  refused.ignore();
  QApplication::sendEvent(main.get(), &refused);
  EXPECT_FALSE(refused.isAccepted());
}

TEST_F(LauncherTest, TheBarFollowsTheModuleTableAndKnowsNoOtherModules) {
  auto main = makeLauncher();
  QStringList captions;
  for (QToolButton *button : main->centralWidget()->findChildren<QToolButton *>())
    captions << button->text();
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Project"), QStringLiteral("Volume"), QStringLiteral("X-Over"),
                                   QStringLiteral("Enclosure"), QStringLiteral("EQ"), QStringLiteral("Driver"),
                                   QStringLiteral("Article")}));
  EXPECT_EQ(main->moduleButton(kModuleEnclosureCalculator)->text(), QStringLiteral("Volume"));
  // -1, kModuleCount and 99 all lie outside the module table, so slotOfModule gives an empty
  // result rather than falling back to a slot.
  for (int unknown : {-1, kModuleCount, 99})
    EXPECT_FALSE(slotOfModule(unknown)) << unknown << " is no module, not the EQ";
  EXPECT_EQ(slotOfModule(kModuleEq), ModuleSlot::Eq);
}

TEST_F(LauncherTest, ProjectMenuPutsAwayOnlyTheOpenWindows) {
  auto main = makeLauncher();
  QWidget *drivers = window(ModuleSlot::DriverDatabase);
  QWidget *editor = window(ModuleSlot::CrossoverEditor);
  main->moduleButton(kModuleDriverDatabase)->click();
  QAction *project = nullptr;
  for (QAction *action : main->menuBar()->actions())
    if (action->text() == QLatin1String("Project"))
      project = action;
  ASSERT_NE(project, nullptr);
  // Only the driver window was opened; the editor was never shown, so putting windows away must
  // not make it visible.
  project->trigger();
  EXPECT_TRUE(drivers->isMinimized());
  EXPECT_FALSE(editor->isVisible()) << "a window never opened stays out of sight";
  EXPECT_TRUE(window(ModuleSlot::Project)->isVisible());
}

TEST_F(LauncherTest, BusyGuardRefusesEveryModuleButEq) {
  auto main = makeLauncher();
  QWidget *drivers = window(ModuleSlot::DriverDatabase);
  QWidget *eq = window(ModuleSlot::Eq);
  {
    // While this BusyCursor lives, every module button but EQ is refused; the driver click adds
    // exactly one error, and EQ still opens.
    BusyCursor busy;
    main->moduleButton(kModuleDriverDatabase)->click();
    main->moduleButton(kModuleEq)->click();
  }
  EXPECT_FALSE(drivers->isVisible());
  EXPECT_TRUE(eq->isVisible());
  ASSERT_EQ(recorder().errors.size(), 1);
  EXPECT_EQ(recorder().errors.first(), QStringLiteral("Last action not finished. Please wait"));
}

TEST_F(LauncherTest, CloseAsksAndWritesTheSettingsForTheNextStart) {
  auto main = makeLauncher();
  const QString caption = main->windowTitle();
  EXPECT_TRUE(caption.startsWith(QStringLiteral("Voxtrel Darovu V25, UserId: ")));
  main->move(123, 77);

  // Answering No keeps the bar open; close() returns false and the quit question is the only
  // prompt.
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(main->close());
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Quit program?")});
  EXPECT_TRUE(main->isVisible());

  auto *editor = static_cast<StandInWindow *>(window(ModuleSlot::CrossoverEditor));
  editor->answer = UnsavedAnswer::Cancel;
  recorder().clear();
  // The editor's Cancel stops the close before the quit question is asked, so the recorder stays
  // empty.
  EXPECT_FALSE(main->close());
  EXPECT_TRUE(recorder().questions.isEmpty()) << "a cancelled save vetoes before the question";

  editor->answer = UnsavedAnswer::Discard;
  recorder().answerNext(Answer::Yes);
  EXPECT_TRUE(main->close());
  main.reset();

  // A fresh store and a second TMain read what the first one wrote on close: the same caption and
  // the left position 123 set by move().
  SettingsStore again;
  TMain second(again, environment_, QStringList());
  EXPECT_EQ(second.windowTitle(), caption);
  EXPECT_EQ(appState().settings.system.formLeft[kFormMain], 123);
}

TEST_F(LauncherTest, GermanSystemLanguageShowsGermanCaptions) {
  qputenv("VOXTREL_LANGUAGE", "de");
  auto main = makeLauncher();
  saveScreenshot(main.get(), QStringLiteral("launcher-de.png"));
  EXPECT_EQ(main->moduleButton(kModuleDriverDatabase)->text(), QStringLiteral("Treiber"));
  EXPECT_EQ(main->moduleButton(kModuleConstruction)->text(), QStringLiteral("Gehäuse"));
  EXPECT_EQ(LookupText(QStringLiteral("Quit program?"), 303), QStringLiteral("Programm beenden?"));
}

// While the start-up creates the windows the splash names the databases being
// opened, and says "Please wait..." again for the windows after them.
TEST(SplashTextTest, FollowsTheStartUpOrderAndGoesBackToPleaseWait) {
  // Each slot with the splash text shown while the start-up creates its window; slots after a
  // database go back to "Please wait...".
  const std::pair<ModuleSlot, const char *> cases[] = {
      {ModuleSlot::Diagram, "Please wait..."},
      {ModuleSlot::DriverDatabase, "Driver: Sync. with database..."},
      {ModuleSlot::View3D, "Driver: Sync. with database..."},
      {ModuleSlot::ComponentDatabase, "Article: Sync with database..."},
      {ModuleSlot::EnclosureWizard, "Please wait..."},
      {ModuleSlot::EnclosureCalculator, "Please wait..."},
      {ModuleSlot::Eq, "Please wait..."},
  };
  for (const auto &[slot, text] : cases)
    EXPECT_STREQ(splashTextWhileCreating(slot), text) << static_cast<int>(slot);
}

// The launcher with the real driver database on the test server: it
// synchronises when it opens and again when the program ends, both times
// under the busy pointer.
class LauncherCloudTest : public test::CloudLoginTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    qputenv("VOXTREL_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    CloudLoginTest::SetUp();
  }
  // betweenSteps captures locals of the test by reference, so it is cleared here; otherwise a
  // later sync would call into a finished test.
  void TearDown() override {
    cloudSyncFeedback().betweenSteps = nullptr;
    ModuleWindows::adopt(ModuleSlot::DriverDatabase, nullptr);
    AppState &state = appState();
    state.settings.system.cloudSync = 0;
    state.settings.database.driverFile.clear();
    state.internetReachable = false;
  }

  QTemporaryDir home_;
};

TEST_F(LauncherCloudTest, TheDriverDatabaseSynchronisesAtStartAndAtExitUnderTheBusyPointer) {
  SettingsStore store;
  const ConfigEnvironment environment{QStringLiteral(VOXTREL_BIN_DIR "/"), home_.path() + QStringLiteral("/"),
                                      QStringLiteral("25.0.0")};
  auto main = std::make_unique<TMain>(store, environment, QStringList());
  AppState &state = appState();
  state.settings.system = settings.system;
  state.settings.cloud = settings.cloud;
  state.settings.database.driverFile = folder.filePath(QStringLiteral("lsp_db.db"));
  ASSERT_TRUE(DriverStore::createWithExamples(state.settings.database.driverFile));
  state.internetReachable = true;
  int steps = 0, busySteps = 0;
  // Counts every sync step and, separately, those run under the busy pointer; equal counts mean
  // every step ran while busy.
  cloudSyncFeedback().betweenSteps = [&] {
    ++steps;
    busySteps += BusyCursor::active() ? 1 : 0;
  };

  auto drivers = std::make_unique<Tdbeditor>(); // opens the new store and synchronises it
  ModuleWindows::adopt(ModuleSlot::DriverDatabase, drivers.get());
  main->modulesCreated();
  main->show();
  EXPECT_GT(steps, 0);
  EXPECT_EQ(busySteps, steps);
  EXPECT_FALSE(BusyCursor::active());
  EXPECT_GE(cloudCount(QStringLiteral("speaker")), 25) << qPrintable(recorder().messages.join('\n'));

  // Copies the first driver and saves it under a new name, so the sync on exit has a new row to
  // upload; the server must then hold exactly one row with that name.
  DriverDatabase &db = drivers->database();
  ASSERT_TRUE(db.selectEntry(db.result().front().name));
  ASSERT_TRUE(db.Copy());
  db.sheet().setValue(DriverSheet::Name, QStringLiteral("Anna's own"));
  ASSERT_TRUE(db.Save()) << qPrintable(recorder().messages.join('\n'));
  // Reset so the exit sync is counted on its own, apart from the one at start.
  steps = busySteps = 0;
  recorder().clear();
  recorder().answerNext(Answer::Yes);
  EXPECT_TRUE(main->close());
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Quit program?")});
  EXPECT_GT(steps, 0);
  EXPECT_EQ(busySteps, steps);
  EXPECT_FALSE(BusyCursor::active());
  EXPECT_EQ(cloudCount(QStringLiteral("speaker"), QStringLiteral("WHERE BEZ = ?"), {QStringLiteral("Anna's own")}), 1);
}

TEST_F(LauncherTest, APrintJobStillRunningVetoesTheClose) {
  auto main = makeLauncher();
  QTemporaryDir out;
  {
    PdfOutput pdf(out.filePath(QStringLiteral("pending.pdf")), QStringLiteral("pending"));
    PrintJob job(pdf);
    // A started page keeps the job running, so close() first asks the printer question; Abort
    // vetoes the close and brings up the project window.
    ASSERT_TRUE(job.beginPage());
    recorder().answerNext(Answer::Abort);
    EXPECT_FALSE(main->close());
    EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Printer still active! Please wait...")});
    EXPECT_TRUE(window(ModuleSlot::Project)->isVisible()) << "the project window comes up";
    // The job is abandoned inside the scope; once it is gone, close() asks only the quit question.
    job.abandon();
  }
  recorder().clear();
  recorder().answerNext(Answer::No);
  EXPECT_FALSE(main->close());
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Quit program?")}) << "no job, no printer warning";
}
