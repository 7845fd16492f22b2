// The project window, driven offscreen on real files: the example project,
// the way panels, notes, cost table and cloud page.
#include "project/ui/TProjekt.h"
#include "app/AppState.h"
#include "base/Paths.h"
#include "base/TextCatalog.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

class TProjektTest : public testing::Test {
protected:
  void SetUp() override {
    // The temporary folder holds the driver database, which is created with example drivers before
    // being opened from the same path.
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(DriverStore::createWithExamples(dir.filePath(QStringLiteral("lsp_db.db"))));
    ASSERT_TRUE(drivers.open(dir.filePath(QStringLiteral("lsp_db.db"))));
    // Cloud synchronisation is switched off, so the cloud page can only report that the service is
    // disabled, as the cloud page test expects.
    appState().settings.system.cloudSync = 0;
    project.setDriverStore(&drivers);
    window = std::make_unique<TProjekt>(project);
    // The save dialog is replaced by a chooser that always returns `saveAs`, whatever title,
    // folder or filter it is given.
    window->setSaveChooser([this](const QString &, const QString &, const QString &) { return saveAs; });
    window->resize(1000, 700);
    // The window is shown so that the `isVisible()` checks in the tests can be true at all.
    window->show();
    // Messages raised while the window was built are dropped, so each test sees only the messages
    // its own steps cause.
    recorder().clear();
  }

  // Finds a child widget or action by object name; if none is found, it records a non-fatal
  // failure that names the missing object.
  template <class T> T *child(const QString &name) {
    T *found = window->findChild<T *>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
  }
  QString text(const QString &label) { return child<QLabel>(label)->text(); }
  // The path is resolved against the program folder, which the test environment points at the
  // build's bin folder.
  QString example() const { return programFolder() + QStringLiteral("example-project/example-5way.pr"); }

  QTemporaryDir dir;
  DriverStore drivers;
  Project project;
  QString saveAs;
  std::unique_ptr<TProjekt> window;
};

// Opening the example project must set the title, show all ways and fill the cost table to 16 rows
// totalling 704.11 EUR.
TEST_F(TProjektTest, ShowsTheExampleProject) {
  ASSERT_TRUE(window->openProject(example()));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project: example-5way.pr"));
  EXPECT_EQ(child<QComboBox>(QStringLiteral("wayCount"))->currentText(), QStringLiteral("5"));
  // With five ways in the example, every way label up to `kProjectWays` is expected to be visible.
  for (int n = 1; n <= kProjectWays; ++n)
    EXPECT_TRUE(child<QLabel>(QStringLiteral("way%1").arg(n))->isVisible());
  EXPECT_FALSE(child<QToolButton>(QStringLiteral("volume1"))->isVisible()) << "a tweeter needs no volume";
  EXPECT_TRUE(child<QToolButton>(QStringLiteral("volume4"))->isVisible());
  EXPECT_EQ(child<QToolButton>(QStringLiteral("crossover5"))->toolTip(), QStringLiteral("example-sub.fwd"));
  EXPECT_EQ(text(QStringLiteral("enclosureFile")), QStringLiteral("example-5way.geh"));
  EXPECT_EQ(window->costTable()->rowCount(), 16);
  EXPECT_EQ(text(QStringLiteral("costTotal")), QStringLiteral("Total for a single loudspeaker box 704.11 EUR"));
  EXPECT_FALSE(child<QLabel>(QStringLiteral("wayPicture"))->pixmap().isNull());
  // A clean open raises no message; on failure, the recorded messages are printed one per line.
  EXPECT_TRUE(recorder().messages.isEmpty()) << recorder().messages.join('\n').toStdString();
}

TEST_F(TProjektTest, WayCountNotesAndCostTableFollowTheUser) {
  QComboBox *count = child<QComboBox>(QStringLiteral("wayCount"));
  // `setCurrentIndex` alone does not emit `activated`, so the signal is emitted by hand; index 2
  // means three ways.
  count->setCurrentIndex(2);
  emit count->activated(2);
  EXPECT_EQ(project.data().wayCount, 3);
  EXPECT_TRUE(child<QLabel>(QStringLiteral("way3"))->isVisible());
  EXPECT_FALSE(child<QLabel>(QStringLiteral("way4"))->isVisible());
  EXPECT_TRUE(project.changed());

  window->pages()->setCurrentIndex(TProjekt::NotesPage);
  // Typed text goes straight into the project's notes as a list of lines, here a single line.
  QTest::keyClicks(window->notes(), QStringLiteral("first line"));
  EXPECT_EQ(project.data().notes, QStringList{QStringLiteral("first line")});
  // Review switches to the notes page and shows its report in place of the notes; a double-click
  // on the viewport brings the user's notes back.
  child<QAction>(QStringLiteral("review"))->trigger();
  EXPECT_EQ(window->pages()->currentIndex(), TProjekt::NotesPage);
  EXPECT_TRUE(window->notes()->toPlainText().startsWith(QStringLiteral("Some driver are not assigned!")));
  QTest::mouseDClick(window->notes()->viewport(), Qt::LeftButton);
  EXPECT_EQ(window->notes()->toPlainText(), QStringLiteral("first line"));

  window->pages()->setCurrentIndex(TProjekt::CostPage);
  child<QPushButton>(QStringLiteral("calculate"))->click();
  // The row count after calculating is the base that the insert and remove steps are compared
  // with.
  const int calculated = window->costTable()->rowCount();
  child<QPushButton>(QStringLiteral("insertRow"))->click();
  ASSERT_EQ(window->costTable()->rowCount(), calculated + 1);
  window->costTable()->item(calculated, 0)->setText(QStringLiteral("Binding posts"));
  // The comma decimal "9,50" is read as 9.50; the row is stored as entered, with the second column
  // empty.
  window->costTable()->item(calculated, 2)->setText(QStringLiteral("9,50"));
  EXPECT_EQ(project.data().costs.back(), (CostRow{QStringLiteral("Binding posts"), QString(), QStringLiteral("9,50")}));
  // The total is exactly 9.50, so the rows calculated for this project add nothing to it.
  EXPECT_EQ(text(QStringLiteral("costTotal")), QStringLiteral("Total for a single loudspeaker box 9.50 EUR"));
  child<QPushButton>(QStringLiteral("removeRow"))->click();
  EXPECT_EQ(window->costTable()->rowCount(), calculated);
}

TEST_F(TProjektTest, SaveAsAppendsTheExtensionAndRemembersTheFile) {
  // The chosen name has no extension, so saving must append ".pr".
  saveAs = dir.filePath(QStringLiteral("two way"));
  child<QAction>(QStringLiteral("saveProject"))->trigger();
  EXPECT_EQ(project.data().ProjektDatei, saveAs + QStringLiteral(".pr"));
  EXPECT_TRUE(QFileInfo::exists(saveAs + QStringLiteral(".pr")));
  EXPECT_FALSE(project.changed());
  EXPECT_EQ(appState().settings.project.recentFiles.front(), saveAs + QStringLiteral(".pr"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project: two way.pr"));
}

// A project file dropped onto the launcher opens here, after the question
// about the unsaved project (saving it when the user says so).
TEST_F(TProjektTest, DroppedProjectFileOpensAfterTheUnsavedQuestion) {
  EXPECT_EQ(window->documentSuffixes(), QStringList{QStringLiteral("pr")});
  // Changing the way count marks the project as changed, which makes opening another document ask
  // first.
  project.setWayCount(3);
  saveAs = dir.filePath(QStringLiteral("kept.pr"));
  // The queued Yes answers the unsaved-project question; the project is then saved through the
  // chooser to `saveAs`.
  recorder().answerNext(Answer::Yes);
  ASSERT_TRUE(window->openDocument(example()));
  EXPECT_EQ(recorder().questions.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(saveAs)) << "the changed project was saved first";
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project: example-5way.pr"));
  // A file that does not exist is not opened.
  EXPECT_FALSE(window->openDocument(dir.filePath(QStringLiteral("missing.pr"))));
}

TEST_F(TProjektTest, CloudPageOnlyTellsThatTheCloudIsOff) {
  window->pages()->setCurrentIndex(TProjekt::CloudPage);
  for (const char *button : {"cloudRefresh", "cloudUpload", "cloudDownload", "cloudDelete"})
    child<QPushButton>(QString::fromLatin1(button))->click();
  // Five messages are expected: one from opening the page and one from each of the four buttons.
  EXPECT_EQ(recorder().messages, QStringList(5, QStringLiteral("Cloud service disabled in setup.")))
      << "opening the page refreshes too";
}

TEST_F(TProjektTest, Screenshots) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  // Screenshots are taken only when a folder is given in the environment.
  if (folder.isEmpty())
    GTEST_SKIP() << "VOXTREL_SCREENSHOTS not set";
  const bool german = qEnvironmentVariable("VOXTREL_LANGUAGE") == QLatin1String("de");
  if (german)
    textCatalog().LoadLanguageFile(QStringLiteral("DE.txt"));
  // The window is built again after the language file is loaded, so its texts come from that
  // catalog.
  window = std::make_unique<TProjekt>(project);
  window->resize(1000, 700);
  window->show();
  ASSERT_TRUE(window->openProject(example()));
  const QString suffix = german ? QStringLiteral("-de.png") : QStringLiteral(".png");
  QDir().mkpath(folder);
  const auto grab = [&](const QString &name) {
    window->grab().save(folder + QStringLiteral("/project-") + name + suffix);
  };
  grab(QStringLiteral("ways"));
  window->pages()->setCurrentIndex(TProjekt::CostPage);
  grab(QStringLiteral("costs"));
  window->review();
  grab(QStringLiteral("review"));
  window->pages()->setCurrentIndex(TProjekt::ProjectPage);
  // The window is shrunk to its minimum size to capture the smallest layout.
  window->resize(window->minimumSize());
  grab(QStringLiteral("small"));
  textCatalog().clear();
}

} // namespace
} // namespace voxtrel::test
