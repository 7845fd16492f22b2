// The setup dialog driven offscreen: every setting changed, kept at exit and
// read at the next start; the user-id list and the driver-file key; the
// cloud login with its password only in the credential store; "Test
// connection" against the private MariaDB server.
#include "app/AppState.h"
#include "app/Config.h"
#include "app/ui/ModuleWindows.h"
#include "app/ui/TMain.h"
#include "app/ui/Tsetup.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"
#include "cloud/CloudCredentials.h"
#include "components/ComponentStore.h"
#include "components/ui/TBauteildb.h"
#include "drivers/DriverFileSamples.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/Tdbeditor.h"
#include "support/CloudTestServer.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// Fixture with a shown Tsetup over settings read from a throwaway config folder. Every folder,
// file and text prompt is a lambda that records its title and starting text and returns nextChoice
// or nextInput. The database openers only log a prefixed file name and report success.
class SetupDialogTest : public testing::Test {
protected:
  void SetUp() override {
    // The config home is pointed inside this folder, so it must exist before anything is read or
    // written.
    ASSERT_TRUE(dir.isValid());
    // Settings and stored passwords of this test only.
    savedConfigHome = qgetenv("VOXTREL_CONFIG_HOME");
    // TearDown puts back the value saved above, so later tests see the config home they started
    // with.
    qputenv("VOXTREL_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    recorder().clear();
    SettingsStore store;
    // Starts from what readAllSettings yields for an empty config home;
    // OkStopsAtAThresholdThatIsNoNumber relies on the inductor threshold read here being 3.3.
    readAllSettings(store, settings, environment);
    settings.system.userId = QStringLiteral("anna");
    // A first user id is set and the slots are normalized before the dialog is built, so the combo
    // box opens on a first entry that the dialog refuses to edit or clear.
    normalizeUserIdSlots(settings.system);
    // The dialog changes settings and key in place: the tests read their results straight from
    // these members after clicking.
    dialog = std::make_unique<Tsetup>(settings, key);
    // An empty nextChoice stands for a cancelled folder dialog;
    // FolderChoiceRefillsTheFieldsFromTheSettings uses that.
    dialog->setFolderChooser([this](const QString &title, const QString &start) {
      titles << title;
      starts << start;
      return nextChoice;
    });
    // The start folder argument is ignored; the filter is kept so the measurement program chooser
    // can be checked for its executable filter.
    dialog->setFileChooser([this](const QString &title, const QString &, const QString &filter) {
      titles << title;
      filters << filter;
      return nextChoice;
    });
    // The proposed text goes into starts, so a test can check which stored id the prompt offered;
    // an empty optional in nextInput means cancelled.
    dialog->setTextInput([this](const QString &caption, const QString &, const QString &text) {
      titles << caption;
      starts << text;
      return nextInput;
    });
    // These replace opening the driver and component databases, so choosing a database file needs
    // no real database window.
    dialog->setDatabaseOpeners(
        [this](const QString &file) {
          opened << QStringLiteral("drivers:") + file;
          return true;
        },
        [this](const QString &file) {
          opened << QStringLiteral("articles:") + file;
          return true;
        });
    // Ok must emit settingsConfirmed exactly once; an Ok refused because of bad input must not
    // emit it at all.
    QObject::connect(dialog.get(), &Tsetup::settingsConfirmed, [this] { ++confirmed; });
    dialog->show();
  }

  void TearDown() override { qputenv("VOXTREL_CONFIG_HOME", savedConfigHome); }

  // Looks a widget up by objectName. A missing one is recorded as a failure that names it.
  template <class T> T *child(const char *name) {
    T *found = dialog->findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
  }
  void click(const char *button) { child<QAbstractButton>(button)->click(); }
  // Index n of the combo box stands for userIds[n + 1]: index 1 for userIds[2], index 2 for
  // userIds[3].
  void pick(int item) { child<QComboBox>("userIds")->setCurrentIndex(item); }
  // A path inside the temporary folder, created so that it exists when the chooser returns it.
  QString folder(const char *name) {
    const QString path = dir.filePath(QLatin1String(name));
    QDir().mkpath(path);
    return path;
  }
  // A one-byte file, so the database choosers find it; "gone.db" in the first test is a path never
  // made this way.
  QString file(const char *name) {
    const QString path = dir.filePath(QLatin1String(name));
    writeFile(path, "x");
    return path;
  }

  QTemporaryDir dir;
  QByteArray savedConfigHome;
  // Program folder, documents folder and version string, handed to both readAllSettings and
  // saveconfig.
  ConfigEnvironment environment{programFolder(), documentsFolder(), QStringLiteral("25.0.0")};
  Settings settings;
  // Built from the test import settings; the user-id test compares key.text() against that key's
  // first and second parts.
  DriverFileKey key{testImportSettings()};
  std::unique_ptr<Tsetup> dialog;
  QString nextChoice;
  // An empty optional, not an empty string, is how the text-input stub answers "cancelled".
  std::optional<QString> nextInput;
  QStringList titles, starts, filters, opened;
  int confirmed = 0;
};

// Folders are stored in native form with a trailing separator. For example, <tmp>/xover reads back
// as <tmp>/xover/ on a system whose separator is "/".
QString withSeparator(const QString &path) { return QDir::toNativeSeparators(path) + QDir::separator(); }

TEST_F(SetupDialogTest, EverySettingIsKeptAtExitAndReadAtTheNextStart) {
  // Paired by index with folders below: each browse button gets its own freshly created folder.
  const char *buttons[] = {"browseCrossover", "browsePdf", "browseEnclosure", "browseProject"};
  const char *folders[] = {"xover", "pdf", "boxes", "projects"};
  for (int i = 0; i < 4; ++i) {
    nextChoice = folder(folders[i]);
    click(buttons[i]);
  }
  // One title per folder chooser, in the order the buttons were clicked.
  EXPECT_EQ(titles, (QStringList{"Audio crossover file path", "PDF file path", "Loudspeaker box enclosure file path",
                                 "Project file path"}));

  // Cleared so the next title check covers only the two database choosers and the program chooser.
  titles.clear();
  nextChoice = file("team-drivers.db");
  click("browseDriverDatabase");
  nextChoice = file("team-parts.db");
  click("browseComponentDatabase");
  // The chosen files reach the openers in native separator form, driver database first.
  EXPECT_EQ(opened,
            (QStringList{QStringLiteral("drivers:") + QDir::toNativeSeparators(dir.filePath("team-drivers.db")),
                         QStringLiteral("articles:") + QDir::toNativeSeparators(dir.filePath("team-parts.db"))}));
  // One message per successful database change; the second is the restart hint.
  EXPECT_EQ(recorder().messages.size(), 2);
  EXPECT_TRUE(recorder().messages.value(1).startsWith(QStringLiteral("Database successful changed. Restart")));
  nextChoice = file("pw5.exe");
  click("browseMeasurementProgram");
  EXPECT_EQ(titles, (QStringList{"Select a database", "Select a database", "Select measurement software (e.g. Pw5)"}));
  // filters.last() belongs to the measurement program chooser, the only one that offers
  // executables.
  EXPECT_TRUE(filters.last().startsWith(QStringLiteral("Program (*.exe)")));

  // A database file that is not there changes nothing.
  recorder().clear();
  // A path that was never created: the driver chooser must report it, and driverFile must keep
  // team-drivers.db, as checked after the reload.
  nextChoice = dir.filePath(QStringLiteral("gone.db"));
  click("browseDriverDatabase");
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Database not found: ") + nextChoice});

  // A decimal comma is accepted here and read back below as 1.5.
  child<QLineEdit>("inductorThreshold")->setText(QStringLiteral("1,5"));
  child<QLineEdit>("capacitorThreshold")->setText(QStringLiteral("22.25"));
  child<QLineEdit>("currency")->setText(QStringLiteral("CHF"));
  child<QCheckBox>("cloudSync")->setChecked(false);
  // Index 1 with "carl" fills userIds[2]; index 2 with "bert|team-7" fills userIds[3]. Both are
  // checked after the reload.
  pick(1);
  nextInput = QStringLiteral("carl");
  click("addUserId");
  pick(2);
  nextInput = QStringLiteral("bert|team-7");
  click("addUserId");
  child<QLineEdit>("server")->setText(QStringLiteral("db.team.example"));
  child<QSpinBox>("port")->setValue(3307);
  child<QLineEdit>("cloudDatabase")->setText(QStringLiteral("team"));
  child<QLineEdit>("cloudUser")->setText(QStringLiteral("anna"));
  // The password must reach only the credential store. readCloudPassword checks that it arrived,
  // and the scan of the written file checks that it is not there.
  child<QLineEdit>("password")->setText(QStringLiteral("s3cret-Pa55"));
  // Ok writes the form into settings, hides the dialog and emits settingsConfirmed.
  click("ok");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(readCloudPassword(settings.cloud), QStringLiteral("s3cret-Pa55"));

  SettingsStore store;
  ASSERT_TRUE(store.OpenRoot(kRootVoxtrel, true));
  // Writes the settings as the program does at exit, into the file the next readAllSettings reads.
  ASSERT_TRUE(saveconfig(store, settings, environment));
  QFile written(SettingsStore::fileOfRoot(kRootVoxtrel));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_FALSE(written.readAll().contains("s3cret")) << "the password never goes into the settings";

  // A fresh Settings and store stand for the next program start.
  Settings next;
  SettingsStore again;
  readAllSettings(again, next, environment);
  EXPECT_EQ(next.crossover.folder, withSeparator(dir.filePath("xover")));
  EXPECT_EQ(next.database.pdfFolder, withSeparator(dir.filePath("pdf")));
  EXPECT_EQ(next.construction.folder, withSeparator(dir.filePath("boxes")));
  EXPECT_EQ(next.project.folder, withSeparator(dir.filePath("projects")));
  EXPECT_EQ(next.database.driverFile, QDir::toNativeSeparators(dir.filePath("team-drivers.db")));
  EXPECT_EQ(next.database.componentFile, QDir::toNativeSeparators(dir.filePath("team-parts.db")));
  EXPECT_EQ(next.system.measurementProgram, QDir::toNativeSeparators(dir.filePath("pw5.exe")));
  EXPECT_FLOAT_EQ(next.crossover.inductorThreshold, 1.5f);
  EXPECT_FLOAT_EQ(next.crossover.capacitorThreshold, 22.25f);
  EXPECT_EQ(next.system.currency, QStringLiteral("CHF"));
  // The unticked box is stored as the integer 0.
  EXPECT_EQ(next.system.cloudSync, 0);
  EXPECT_EQ(next.system.userIds[2], QStringLiteral("carl"));
  EXPECT_EQ(next.system.userIds[3], QStringLiteral("bert|team-7"));
  EXPECT_EQ(next.cloud.server, QStringLiteral("db.team.example"));
  EXPECT_EQ(next.cloud.port, 3307);
  EXPECT_EQ(next.cloud.database, QStringLiteral("team"));
  EXPECT_EQ(next.cloud.user, QStringLiteral("anna"));

  // Shown again, the dialog never shows the password back.
  dialog->show();
  // The field stays empty; only the placeholder tells that a password is stored.
  EXPECT_TRUE(child<QLineEdit>("password")->text().isEmpty());
  EXPECT_EQ(child<QLineEdit>("password")->placeholderText(), QStringLiteral("stored - type to replace it"));
}

TEST_F(SetupDialogTest, OkStopsAtAThresholdThatIsNoNumber) {
  // The capacitor field holds a valid comma number and the inductor field holds "abc". The
  // capacitor value is taken before the bad field stops Ok, so one threshold changes and the other
  // keeps its default.
  child<QLineEdit>("capacitorThreshold")->setText(QStringLiteral("12,5"));
  child<QLineEdit>("inductorThreshold")->setText(QStringLiteral("abc"));
  click("ok");
  // The dialog stays open and emits nothing, and the only error names the text that failed.
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Not a number: abc")});
  EXPECT_FLOAT_EQ(settings.crossover.capacitorThreshold, 12.5f) << "accepted before the faulty one";
  EXPECT_FLOAT_EQ(settings.crossover.inductorThreshold, 3.3f);
}

TEST_F(SetupDialogTest, FolderChoiceRefillsTheFieldsFromTheSettings) {
  const QString before = settings.crossover.folder;
  ASSERT_TRUE(child<QCheckBox>("cloudSync")->isChecked());
  // A change in the form that Ok has not confirmed.
  child<QCheckBox>("cloudSync")->setChecked(false);
  nextChoice.clear(); // cancelled
  // Even a cancelled choice refills every field from settings, which throws away the unticked box.
  click("browseCrossover");
  EXPECT_EQ(settings.crossover.folder, before);
  EXPECT_TRUE(child<QCheckBox>("cloudSync")->isChecked()) << "the unconfirmed change is gone";
}

TEST_F(SetupDialogTest, PickingAUserIdSetsTheDriverFileKeyAndOnlyOthersCanBeEditedOrCleared) {
  settings.system.userIds[2] = QStringLiteral("bert|team-7");
  settings.system.userIds[3] = QStringLiteral("carl");
  // FormActivate refills the combo box from the user ids set just before it.
  dialog->FormActivate();
  // The key is this first part plus a suffix that depends on the picked id. "bert|team-7" adds the
  // text after the bar, "team-7". "carl", which has no bar, adds nothing. Index 0 adds
  // keySecondPart.
  const QString first = testImportSettings().keyFirstPart;
  // With index 0 selected the clear button is hidden, and add is refused with an error before any
  // prompt, so titles stays empty.
  EXPECT_FALSE(child<QToolButton>("clearUserId")->isVisible());
  click("addUserId");
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Can not edit the first UserID! Select an other item from the list.")});
  EXPECT_TRUE(titles.isEmpty());

  pick(1);
  EXPECT_EQ(key.text(), first + QStringLiteral("team-7"));
  EXPECT_TRUE(child<QToolButton>("clearUserId")->isVisible());
  pick(2);
  EXPECT_EQ(key.text(), first);
  pick(0);
  EXPECT_EQ(key.text(), first + testImportSettings().keySecondPart);

  pick(2);
  nextInput.reset(); // cancelled
  // A cancelled prompt leaves userIds[3] unchanged. The prompt numbers the entry "(2)" and
  // proposes its current text.
  click("addUserId");
  EXPECT_EQ(titles, QStringList{QStringLiteral("Input an other Zm3 UserID (2)")});
  EXPECT_EQ(starts, QStringList{QStringLiteral("carl")});
  EXPECT_EQ(settings.system.userIds[3], QStringLiteral("carl"));
  // Answered No, clearing is refused. The Yes that follows empties both the stored id and the
  // combo entry.
  recorder().answerNext(Answer::No);
  click("clearUserId");
  EXPECT_EQ(settings.system.userIds[3], QStringLiteral("carl"));
  recorder().answerNext(Answer::Yes);
  click("clearUserId");
  EXPECT_EQ(settings.system.userIds[3], QString());
  EXPECT_EQ(child<QComboBox>("userIds")->itemText(2), QString());
  EXPECT_EQ(recorder().questions.value(0), QStringLiteral("Clear selected UserID?"));
}

TEST_F(SetupDialogTest, LauncherOpensItModallyFromSetup) {
  SettingsStore store;
  // Registers the fixture's dialog as the setup module window, so TMain's setupAction opens this
  // dialog.
  ModuleWindows::adopt(ModuleSlot::Setup, dialog.get());
  dialog->hide();
  TMain main(store, environment, QStringList());
  // Called before the action is looked up; the next checks expect setupAction to exist and be
  // enabled.
  main.modulesCreated();
  QAction *setup = main.findChild<QAction *>(QStringLiteral("setupAction"));
  ASSERT_TRUE(setup);
  EXPECT_TRUE(setup->isEnabled());
  // Showing the dialog may run events (the credential store): close it once
  // it is the modal window.
  bool shownModal = false;
  QTimer poll;
  // trigger() does not return while the dialog runs modally. This timer fires inside that modal
  // loop every 10 ms and rejects the dialog once it is the active modal widget; without it the
  // test would hang.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != dialog.get())
      return;
    shownModal = true;
    dialog->reject();
  });
  poll.start(10);
  setup->trigger();
  EXPECT_TRUE(shownModal);
  // Clears the slot so it does not keep pointing at the fixture's dialog, which is destroyed after
  // the test.
  ModuleWindows::adopt(ModuleSlot::Setup, nullptr);
}

// "Test connection" names what stands in the way and offers to create the
// tables the synchronisation needs.
class SetupCloudPageTest : public CloudServerTest {};

TEST_F(SetupCloudPageTest, TestConnectionSaysWhatFailedAndCreatesMissingTables) {
  Settings settings;
  DriverFileKey key;
  // Empty settings and key: only the cloud page fields matter here.
  Tsetup dialog(settings, key);
  dialog.show();
  dialog.findChild<QLineEdit *>(QStringLiteral("server"))->setText(account.server);
  dialog.findChild<QSpinBox *>(QStringLiteral("port"))->setValue(account.port);
  dialog.findChild<QLineEdit *>(QStringLiteral("cloudDatabase"))->setText(account.database);
  dialog.findChild<QLineEdit *>(QStringLiteral("cloudUser"))->setText(account.user);
  auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("password"));
  auto *state = dialog.findChild<QLabel *>(QStringLiteral("connectionState"));
  auto *test = dialog.findChild<QPushButton *>(QStringLiteral("testConnection"));
  auto *create = dialog.findChild<QPushButton *>(QStringLiteral("createTables"));

  // With a wrong password, the state names the refusal and no offer to create tables appears.
  password->setText(account.password + QStringLiteral("-wrong"));
  test->click();
  EXPECT_TRUE(state->text().contains(QStringLiteral("refused the login"))) << qPrintable(state->text());
  EXPECT_TRUE(create->isHidden());

  password->setText(account.password);
  // Dropping one table the synchronisation needs makes the test name exactly that table and show
  // the create button.
  cloudExec(QStringLiteral("DROP TABLE speaker"));
  test->click();
  EXPECT_EQ(state->text(), QStringLiteral("The cloud database lacks the tables: speaker"));
  ASSERT_FALSE(create->isHidden());
  // Creating rebuilds the missing table empty and hides the button again.
  create->click();
  EXPECT_TRUE(create->isHidden());
  EXPECT_EQ(state->text(), QStringLiteral("Tables created. The connection to the cloud works."));
  EXPECT_EQ(cloudCount(QStringLiteral("speaker")), 0);
}

// In the running workbench a database chosen in the setup opens in its
// window at once, and "Ok" with the cloud switched off disables the cloud
// synchronisation of both database windows.
TEST(SetupWiringTest, DatabaseWindowsFollowTheSetup) {
  QTemporaryDir dir;
  Settings &settings = appState().settings;
  // The global settings are changed for the running workbench and restored from this copy at the
  // end.
  const Settings saved = settings;
  settings.database.driverFile = dir.filePath(QStringLiteral("drivers.db"));
  settings.database.componentFile = dir.filePath(QStringLiteral("parts.db"));
  const QString teamDrivers = dir.filePath(QStringLiteral("team-drivers.db"));
  // Two driver databases with example content: the configured one and the one the setup switches
  // to.
  ASSERT_TRUE(DriverStore::createWithExamples(settings.database.driverFile));
  ASSERT_TRUE(DriverStore::createWithExamples(teamDrivers));
  ASSERT_TRUE(ComponentStore::createWithExamples(settings.database.componentFile, nullptr));
  // Cloud sync starts on, so both sync controls begin enabled.
  settings.system.cloudSync = 1;
  // Creates every module window; destroyAll at the end undoes it.
  ModuleWindows::createAll();
  recorder().clear();
  auto *setup = ModuleWindows::get<Tsetup>(ModuleSlot::Setup);
  auto *drivers = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
  auto *articles = ModuleWindows::get<TBauteildb>(ModuleSlot::ComponentDatabase);
  ASSERT_TRUE(setup && drivers && articles);
  QAction *driverSync = drivers->action(QStringLiteral("cloudSync"));
  auto *articleSync = articles->findChild<QPushButton *>(QStringLiteral("cloudSync"));
  ASSERT_TRUE(driverSync && articleSync);
  EXPECT_TRUE(driverSync->isEnabled());
  EXPECT_TRUE(articleSync->isEnabled());

  setup->show();
  setup->setFileChooser([&](const QString &, const QString &, const QString &) { return teamDrivers; });
  setup->findChild<QToolButton *>(QStringLiteral("browseDriverDatabase"))->click();
  // Compared as file paths, so different spellings of the same file still match.
  EXPECT_EQ(QFileInfo(drivers->database().store().path()), QFileInfo(teamDrivers));
  EXPECT_EQ(recorder().messages.size(), 1) << "the restart hint after a successful opening";

  setup->findChild<QCheckBox *>(QStringLiteral("cloudSync"))->setChecked(false);
  // Ok with the box unticked must disable sync in both database windows.
  setup->findChild<QPushButton *>(QStringLiteral("ok"))->click();
  EXPECT_FALSE(driverSync->isEnabled());
  EXPECT_FALSE(articleSync->isEnabled());
  ModuleWindows::destroyAll();
  settings = saved;
}

// Pictures of both pages for a look by eye when VOXTREL_SCREENSHOTS names a
// folder (German with VOXTREL_LANGUAGE=de).
TEST_F(SetupDialogTest, Screenshots) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  // Skipped unless a folder is named, so ordinary runs write no pictures.
  if (folder.isEmpty())
    GTEST_SKIP() << "VOXTREL_SCREENSHOTS not set";
  const bool german = qEnvironmentVariable("VOXTREL_LANGUAGE") == QLatin1String("de");
  if (german) {
    // Loads the German catalogue and retranslates the dialog's widgets; textCatalog().clear() at
    // the end brings later tests back to English.
    textCatalog().LoadLanguageFile(QStringLiteral("DE.txt"));
    TranslateForm(dialog.get());
  }
  settings.system.userIds[2] = QStringLiteral("bert|team-7");
  dialog->FormActivate();
  pick(1);
  const QString suffix = german ? QStringLiteral("-de") : QString();
  QDir().mkpath(folder);
  dialog->adjustSize();
  dialog->grab().save(folder + QStringLiteral("/setup") + suffix + QStringLiteral(".png"));
  auto *tabs = dialog->findChild<QTabWidget *>();
  // The second tab is the cloud page, staged to show the missing-tables state with its create
  // button.
  tabs->setCurrentIndex(1);
  child<QLineEdit>("cloudUser")->setText(QStringLiteral("anna"));
  dialog->findChild<QLabel *>(QStringLiteral("connectionState"))
      ->setText(LookupText(QStringLiteral("The cloud database lacks the tables: %1"), 7915).arg("speaker"));
  child<QPushButton>("createTables")->show();
  dialog->grab().save(folder + QStringLiteral("/setup-cloud") + suffix + QStringLiteral(".png"));
  textCatalog().clear();
}

} // namespace
} // namespace voxtrel::test
