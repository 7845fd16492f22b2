// The driver database window driven offscreen on real store files.
#include "drivers/ui/Tdbeditor.h"
#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "base/Paths.h"
#include "base/TextCatalog.h"
#include "drivers/DriverFileSamples.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/DriverListWidget.h"
#include "drivers/ui/DriverSheetModel.h"
#include "enclosure/CalcDriverLookup.h"
#include "enclosure/ui/TGehaeuse.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;
using voxtrel::test::recorder;
using Row = DriverSheet::Row;

namespace {

// Every test gets its own temporary folder and a new store of example drivers there, and the
// shared application settings point at that store. The user id "42" set here is what a saved
// record carries, as column 6 of the list shows after a save.
class TdbeditorTest : public testing::Test {
protected:
  void SetUp() override {
    // Every path below is built from the temporary folder, so a failed folder stops the test here,
    // before any store is written.
    ASSERT_TRUE(dir.isValid());
    // The recorder collects every question, error and message the window raises, and it is shared
    // by all tests, so it is emptied to keep each test's expectations to its own prompts.
    recorder().clear();
    appState().settings.database.driverFile = dir.filePath(QStringLiteral("drivers.db"));
    appState().settings.system.userId = QStringLiteral("42");
    // The store is written with the example drivers before any window exists, so open() always
    // finds a filled store unless a test points the setting elsewhere.
    ASSERT_TRUE(DriverStore::createWithExamples(appState().settings.database.driverFile));
  }
  // The temporary folder is removed when the fixture is destroyed, so the setting is cleared to
  // keep later tests from reading a path to a file that is gone.
  void TearDown() override { appState().settings.database.driverFile.clear(); }

  // Each call builds a new window on the current settings. A test that calls it twice sees only
  // what the first window saved to the store, as after a restart.
  std::unique_ptr<Tdbeditor> open() {
    auto window = std::make_unique<Tdbeditor>();
    window->show();
    return window;
  }
  // Tests assume the window holds one driver list and use the first one found.
  static DriverListWidget *list(Tdbeditor &w) { return w.findChild<DriverListWidget *>(); }
  // The search is recursive, so it finds a driver both under a group node (grouped style) and at
  // the top level (list and table styles). It returns the first exact match, or null when there is
  // none.
  static QTreeWidgetItem *item(Tdbeditor &w, const QString &name) {
    const QList<QTreeWidgetItem *> found = list(w)->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  // Making an entry current is how these tests load a driver into the sheet and into
  // appState().currentDriver. A failing ASSERT here only leaves this helper, and the test then
  // goes on.
  static void click(Tdbeditor &w, const QString &name) {
    QTreeWidgetItem *entry = item(w, name);
    ASSERT_NE(entry, nullptr) << name.toStdString();
    list(w)->setCurrentItem(entry);
  }
  // Actions are looked up by their names, so these strings must match the names the window gives
  // its actions.
  static void trigger(Tdbeditor &w, const char *action) { w.action(QString::fromLatin1(action))->trigger(); }

  QTemporaryDir dir;
};

} // namespace

// With the setting empty, the window falls back to a store under the documents folder. The file is
// removed first, so the test shows that it is created and not just found. The six top-level groups
// are the driver types.
TEST_F(TdbeditorTest, FirstStartCreatesTheExampleStoreAtTheDefaultPlace) {
  appState().settings.database.driverFile.clear();
  const QString file = documentsFolder() + QStringLiteral("Voxtrel/database/lsp_db.db");
  QFile::remove(file);
  auto w = open();
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_GE(list(*w)->entryCount(), 25);
  EXPECT_EQ(list(*w)->topLevelItemCount(), 6); // woofer, mid-range, tweeter, air motion, radiator, coaxial
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Driver database"));
  // A driver is already in the sheet right after opening, before any entry is clicked.
  EXPECT_FALSE(w->database().sheet().value(Row::Name).isEmpty());
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
}

// This differs from an empty setting. A named file that is missing gives one error and is not
// created, and save, new and show-all on the empty window add no entries.
TEST_F(TdbeditorTest, ASettingNamingAMissingFileIsReportedAndTheWindowStaysUsable) {
  appState().settings.database.driverFile = dir.filePath(QStringLiteral("gone.db"));
  auto w = open();
  EXPECT_EQ(recorder().errors.size(), 1);
  EXPECT_FALSE(QFile::exists(appState().settings.database.driverFile));
  EXPECT_EQ(list(*w)->entryCount(), 0);
  trigger(*w, "save");
  trigger(*w, "new");
  trigger(*w, "showAll");
  EXPECT_EQ(list(*w)->entryCount(), 0);
}

// The inner block destroys the first window before the second opens, so the values checked at the
// end come from the store, not from the window's memory.
TEST_F(TdbeditorTest, CopyEditSaveAndFindItAfterARestart) {
  {
    auto w = open();
    click(*w, QStringLiteral("Example Woofer 200 Vented"));
    EXPECT_EQ(appState().currentDriver.LSPBezeichnung, QStringLiteral("Example Woofer 200 Vented"));
    // Copy adds a record named after the source plus " COPY " and a suffix, and loads it into the
    // sheet.
    trigger(*w, "copy");
    const QString copy = w->database().sheet().value(Row::Name);
    ASSERT_TRUE(copy.startsWith(QStringLiteral("Example Woofer 200 Vented COPY ")));
    ASSERT_NE(item(*w, copy), nullptr);
    w->sheetModel().setRowValue(Row::Name, QStringLiteral("My woofer"));
    // The value is typed with a decimal comma. After the reload it reads "35.5", so it is stored
    // with a point.
    w->sheetModel().setRowValue(Row::Fs, QStringLiteral("35,5"));
    w->findChild<QPlainTextEdit *>(QStringLiteral("notes"))->setPlainText(QStringLiteral("my notes"));
    EXPECT_TRUE(w->database().changed());
    trigger(*w, "save");
    EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
    EXPECT_FALSE(w->database().changed());
    ASSERT_NE(item(*w, QStringLiteral("My woofer")), nullptr);
    // The copy's old name is gone after the save, so the rename changed the same record and did
    // not add one.
    EXPECT_EQ(item(*w, copy), nullptr);
    EXPECT_EQ(item(*w, QStringLiteral("My woofer"))->text(6), QStringLiteral("42"));
  }
  auto w = open();
  click(*w, QStringLiteral("My woofer"));
  EXPECT_EQ(w->database().sheet().value(Row::Fs), QStringLiteral("35.5"));
  EXPECT_EQ(w->findChild<QPlainTextEdit *>(QStringLiteral("notes"))->toPlainText(), QStringLiteral("my notes"));
}

// A new record starts under the "New" group. Once its type is set and it is saved, it moves to the
// "Tweeter" group with the type shown in capitals, and its placeholder name disappears.
TEST_F(TdbeditorTest, ANewTweeterIsEnteredFromScratchAndSaved) {
  auto w = open();
  trigger(*w, "new");
  const QString created = w->database().sheet().value(Row::Name);
  ASSERT_NE(item(*w, created), nullptr);
  EXPECT_EQ(item(*w, created)->parent()->text(0), QStringLiteral("New"));
  const std::pair<int, const char *> typed[] = {
      {Row::Type, "tweeter26"},
      {Row::Name, "Home-made tweeter"},
      {Row::Manufacturer, "me"},
      {Row::Price, "12,50"},
      {Row::Spl, "90"},
      {Row::Fs, "800"},
      {Row::Qms, "1.5"},
      {Row::Mms, "0.3"},
      {Row::Z, "6"},
      {Row::Re, "4.8"},
      {Row::Le, "0.05"},
      {Row::RmsPower, "60"},
      {Row::Depth, "30"},
      {Row::Dimension1, "100"},
      {Row::Dimension2, "75"},
  };
  for (const auto &[row, text] : typed)
    w->sheetModel().setRowValue(row, QString::fromUtf8(text));
  trigger(*w, "save");
  // No message after the save means the values entered here raised no prompt.
  EXPECT_TRUE(recorder().messages.isEmpty()) << recorder().messages.join('\n').toStdString();
  ASSERT_NE(item(*w, QStringLiteral("Home-made tweeter")), nullptr);
  EXPECT_EQ(item(*w, QStringLiteral("Home-made tweeter"))->parent()->text(0), QStringLiteral("Tweeter"));
  EXPECT_EQ(item(*w, QStringLiteral("Home-made tweeter"))->text(1), QStringLiteral("TWEETER26"));
  EXPECT_EQ(item(*w, created), nullptr);
}

// A change that is left unsaved while the window loses activation brings one question. With no
// answer queued, the recorder's reply leads to a save: changed() turns false and the store holds
// qts 0.33.
TEST_F(TdbeditorTest, LeavingTheWindowAsksAboutUnsavedChanges) {
  auto w = open();
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  trigger(*w, "copy");
  w->sheetModel().setRowValue(Row::Qts, QStringLiteral("0.33"));
  recorder().clear();
  QEvent deactivated(QEvent::ActivationChange); // the window is not active: another module took over
  QApplication::sendEvent(w.get(), &deactivated);
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Driver data not saved! Do you want to save it now?")});
  EXPECT_FALSE(w->database().changed());
  EXPECT_EQ(w->database().currentRecord().value(QStringLiteral("qts")).toDouble(), 0.33);
}

// A type filter narrows the list to the three TWEETER25 drivers. Show-all brings every entry back
// and unticks every filter box, and the only-passive action narrows it again to three.
TEST_F(TdbeditorTest, TreeFilterThenShowAllUnticks) {
  auto w = open();
  const int all = list(*w)->entryCount();
  // The type tree is picked by its content, since the window has more than one tree.
  const QList<QTreeWidget *> trees = w->findChildren<QTreeWidget *>();
  QTreeWidget *typeTree = nullptr;
  for (QTreeWidget *tree : trees)
    if (!tree->findItems(QStringLiteral("TWEETER25"), Qt::MatchExactly).isEmpty())
      typeTree = tree;
  ASSERT_NE(typeTree, nullptr);
  typeTree->setCurrentItem(typeTree->findItems(QStringLiteral("TWEETER25"), Qt::MatchExactly).first());
  w->findChild<QPushButton *>(QStringLiteral("filterButton"))->click();
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_EQ(list(*w)->entryCount(), 3);
  EXPECT_FALSE(w->findChildren<QLineEdit *>().isEmpty());

  trigger(*w, "showAll");
  EXPECT_EQ(list(*w)->entryCount(), all);
  for (QCheckBox *box : w->findChildren<QCheckBox *>())
    EXPECT_FALSE(box->isChecked()) << box->text().toStdString();

  trigger(*w, "onlyPassive");
  EXPECT_EQ(list(*w)->entryCount(), 3);
}

// The field and condition boxes are found by the texts they offer. Choosing fs with a range of
// 1000 to 2000 Hz keeps two of the example drivers.
TEST_F(TdbeditorTest, ParameterFilterOffersTheFieldsOfTheTableDescription) {
  auto w = open();
  QComboBox *field = nullptr;
  QComboBox *condition = nullptr;
  for (QComboBox *box : w->findChildren<QComboBox *>()) {
    if (box->findText(QStringLiteral("fs (Hz)")) >= 0)
      field = box;
    if (box->findText(QStringLiteral("x..y")) >= 0)
      condition = box;
  }
  ASSERT_NE(field, nullptr);
  ASSERT_NE(condition, nullptr);
  field->setCurrentIndex(field->findText(QStringLiteral("fs (Hz)")));
  emit field->activated(field->currentIndex()); // as a user's choice: ticks the parameter filter
  condition->setCurrentIndex(2);
  QList<QLineEdit *> values;
  // The two value fields are found by the prompting texts they start with. These texts must stay
  // as they are for the test to find exactly two.
  for (QLineEdit *edit : w->findChildren<QLineEdit *>())
    if (edit->text() == QStringLiteral("input min here") || edit->text() == QStringLiteral("input max. here"))
      values << edit;
  ASSERT_EQ(values.size(), 2);
  values[0]->setText(QStringLiteral("1000"));
  values[1]->setText(QStringLiteral("2000"));
  w->findChild<QPushButton *>(QStringLiteral("filterButton"))->click();
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_EQ(list(*w)->entryCount(), 2); // the 19 mm tweeter and the horn
}

// Two copies are made, so the delete cannot remove an example other tests expect. Both are
// selected at once, and one confirmation names the count.
TEST_F(TdbeditorTest, DeleteIntoTrashAndBackInListStyleWithMultipleSelection) {
  auto w = open();
  click(*w, QStringLiteral("Example Tweeter 19 Small Dome"));
  trigger(*w, "copy");
  const QString first = w->database().sheet().value(Row::Name);
  trigger(*w, "copy");
  const QString second = w->database().sheet().value(Row::Name);
  const int all = list(*w)->entryCount();

  list(*w)->setStyle(DriverListWidget::Style::List);
  // In list style there are no group nodes, so the top-level count equals the entry count.
  EXPECT_EQ(list(*w)->topLevelItemCount(), all);
  item(*w, first)->setSelected(true);
  item(*w, second)->setSelected(true);
  recorder().clear();
  // With no answer queued, the recorder's reply confirms the delete. The trash view then shows
  // just the two deleted records.
  trigger(*w, "delete");
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Are you sure? Delete <2 Chassis >")});
  EXPECT_EQ(list(*w)->entryCount(), all - 2);

  trigger(*w, "trash");
  EXPECT_EQ(list(*w)->entryCount(), 2);
  list(*w)->clearSelection();
  item(*w, first)->setSelected(true);
  // Only the selected record leaves the trash, so the main list is one short of its count before
  // the delete.
  trigger(*w, "unDelete");
  EXPECT_EQ(list(*w)->entryCount(), all - 1);
  EXPECT_NE(item(*w, first), nullptr);
}

// In table style a header click sorts that column by number, and a second click on the same column
// reverses the order.
TEST_F(TdbeditorTest, HeaderClickSortsAsNumbersAndReversesOnSecondClick) {
  auto w = open();
  list(*w)->setStyle(DriverListWidget::Style::Table);
  QHeaderView *header = list(*w)->header();
  emit header->sectionClicked(3); // Vas
  // The values are compared as numbers. A text sort would put "100" before "20" and could still
  // pass a text comparison.
  const auto vasAt = [&](int row) { return list(*w)->topLevelItem(row)->text(3).toDouble(); };
  EXPECT_LE(vasAt(0), vasAt(1));
  EXPECT_LE(vasAt(1), vasAt(list(*w)->topLevelItemCount() - 1));
  emit header->sectionClicked(3);
  EXPECT_GE(vasAt(0), vasAt(list(*w)->topLevelItemCount() - 1));
  EXPECT_DOUBLE_EQ(vasAt(0), 180); // the subwoofer
}

// A long list is filled a page at a time as it is scrolled to its end, and
// ends up with every driver in the order of the store; a sort reads it all.
TEST_F(TdbeditorTest, LongListFillsAsItScrolls) {
  {
    // The extra records go in one transaction. Names are padded to four digits, so text order
    // matches number order: "Paged 0007" sorts before "Paged 0012".
    DriverStore store;
    ASSERT_TRUE(store.open(appState().settings.database.driverFile));
    ASSERT_TRUE(store.database().transaction());
    DriverColumns driver = store.record(1).value();
    for (int i = 0; i < 1200; ++i) {
      driver.insert(QStringLiteral("bez"), QStringLiteral("Paged %1").arg(i, 4, 10, QLatin1Char('0')));
      driver.insert(QStringLiteral("userid"), QStringLiteral("42"));
      ASSERT_TRUE(store.insert(driver));
    }
    ASSERT_TRUE(store.database().commit());
  }
  auto w = open();
  DriverListWidget *l = list(*w);
  l->setStyle(DriverListWidget::Style::Table);
  // This call resets the list to its first page. The counts below show that it holds fewer rows
  // than there are entries.
  w->database().ZeigeAlleundPapierkorb(false);
  const int all = l->entryCount();
  ASSERT_GT(all, 1200);
  EXPECT_LT(l->topLevelItemCount(), all) << "the first page only";
  // Each jump to the bottom of the scroll bar loads the next page. The guard stops after 100
  // tries, so paging that stops growing ends in the ASSERT below and not in an endless loop.
  for (int guard = 0; l->topLevelItemCount() < all && guard < 100; ++guard)
    l->verticalScrollBar()->setValue(l->verticalScrollBar()->maximum());
  ASSERT_EQ(l->topLevelItemCount(), all);
  // A strictly rising name column shows that every driver came in once and in order, with none
  // repeated across page edges.
  for (int row = 1; row < all; ++row)
    ASSERT_LT(QString::compare(l->topLevelItem(row - 1)->text(0), l->topLevelItem(row)->text(0)), 0) << row;

  w->database().ZeigeAlleundPapierkorb(false);
  EXPECT_LT(l->topLevelItemCount(), all);
  // Sorting needs every row, so one header click on a partly filled list loads all the pages at
  // once.
  emit l->header()->sectionClicked(0);
  EXPECT_EQ(l->topLevelItemCount(), all);
}

// The URL opener and file chooser are replaced by lambdas that record their calls, so no browser
// or dialog opens. A driver with no link gives a message. The chosen PDF path is stored in the
// sheet.
TEST_F(TdbeditorTest, WebPdfAndChartUseTheStoredLinksOrAsk) {
  auto w = open();
  QList<QUrl> opened;
  QStringList asked;
  w->setUrlOpener([&](const QUrl &url) {
    opened << url;
    return true;
  });
  const QString sheetPdf = dir.filePath(QStringLiteral("woofer.pdf"));
  // Only the file's existence matters, so an empty file serves as the datasheet.
  QFile(sheetPdf).open(QIODevice::WriteOnly);
  w->setFileChooser([&](const QString &caption, const QString &, const QString &) {
    asked << caption;
    // The chooser answers by caption. The measurement question gets a file that does not exist,
    // which leads to the chart error below.
    return caption == QStringLiteral("Audio Analyzer") ? dir.filePath(QStringLiteral("none.tes")) : sheetPdf;
  });
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  trigger(*w, "web");
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("No Link stored to driver")});
  w->sheetModel().setRowValue(Row::Web, QStringLiteral("example.org/woofer"));
  trigger(*w, "web");
  trigger(*w, "pdf");
  ASSERT_EQ(opened.size(), 2);
  // The text was stored without a scheme, yet the opened URL has a host. A bare
  // QUrl("example.org/woofer") would parse it as a path, so the window turns the stored text into
  // a web address.
  EXPECT_EQ(opened[0].host(), QStringLiteral("example.org"));
  EXPECT_EQ(opened[1], QUrl::fromLocalFile(sheetPdf));
  EXPECT_EQ(w->database().sheet().value(Row::Pdf), sheetPdf);

  int charts = 0;
  QObject::connect(w.get(), &Tdbeditor::chartRequested, [&] { ++charts; });
  recorder().clear();
  trigger(*w, "chart");
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Measuring file not exists: ") + dir.filePath(QStringLiteral("none.tes"))});
  EXPECT_EQ(charts, 0);
  EXPECT_EQ(asked,
            (QStringList{QStringLiteral("Select a loudspeaker PDF datasheet"), QStringLiteral("Audio Analyzer")}));
}

// A take-over for the radiator target refuses a woofer with an error and sends nothing. It accepts
// a radiator, then hides the action. A take-over into the project asks before sending.
TEST_F(TdbeditorTest, TakeOverSendsTheDriverToItsTarget) {
  auto w = open();
  std::vector<Tdbeditor::TakeOverTarget> taken;
  QObject::connect(w.get(), &Tdbeditor::driverTakenOver,
                   [&](Tdbeditor::TakeOverTarget target, const LSPtyp &) { taken.push_back(target); });
  w->showForTakeOver(Tdbeditor::TakeOverTarget::PassiveRadiator);
  EXPECT_TRUE(w->action(QStringLiteral("takeOver"))->isVisible());
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  trigger(*w, "takeOver");
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Select a RADIATOR!")});
  EXPECT_TRUE(taken.empty());

  click(*w, QStringLiteral("Example Radiator 200 Passive"));
  trigger(*w, "takeOver");
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0], Tdbeditor::TakeOverTarget::PassiveRadiator);
  EXPECT_EQ(appState().currentDriver.LSPBezeichnung, QStringLiteral("Example Radiator 200 Passive"));
  EXPECT_FALSE(w->action(QStringLiteral("takeOver"))->isVisible());

  w->showForTakeOver(Tdbeditor::TakeOverTarget::Project);
  click(*w, QStringLiteral("Example Tweeter 28 Metal Dome"));
  recorder().clear();
  trigger(*w, "takeOver");
  EXPECT_EQ(recorder().questions,
            QStringList{QStringLiteral("Copy driver to project <Example Tweeter 28 Metal Dome> ?")});
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[1], Tdbeditor::TakeOverTarget::Project);
  EXPECT_EQ(appState().currentDriver.LSPBezeichnung, QStringLiteral("Example Tweeter 28 Metal Dome"));
}

TEST_F(TdbeditorTest, CalculationButtonsWriteIntoTheSheetAndMarkTheRecordChanged) {
  auto w = open();
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  w->setInputBox([](const QString &, const QString &) { return std::optional<QString>(QStringLiteral("18")); });
  w->findChild<QPushButton *>(QStringLiteral("calcSd"))->click();
  EXPECT_EQ(w->database().sheet().value(Row::Sd), QStringLiteral("314.2"));
  EXPECT_TRUE(w->database().changed());
}

TEST_F(TdbeditorTest, MeasuredTsDataFromTheMeasurementProgramIsSavedWithTheDriver) {
  // The simulator is built next to the tests. Without it the test is skipped, not failed.
  const QString simulatorProgram = QStringLiteral(VOXTREL_BIN_DIR "/measurement-simulator");
  if (!QFile::exists(simulatorProgram))
    GTEST_SKIP() << "measurement-simulator not built";
  QProcess simulator;
  // Port 0 lets the simulator choose a free port. The semicolon list holds the parameter values it
  // serves. Its first output line carries the port after five leading characters, which mid(5)
  // drops.
  simulator.start(simulatorProgram, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ths"),
                                     QStringLiteral("40.1;0.31;0.34;3.9;33.5;0.45;7.2;0.62;36.4;88.9;221;5.7")});
  ASSERT_TRUE(simulator.waitForReadyRead(10000));
  const QByteArray port = simulator.readLine().trimmed().mid(5);
  ASSERT_FALSE(port.isEmpty());
  // These variables point the window's measurement connection at the local simulator.
  qputenv("VOXTREL_MEAS_HOST", "127.0.0.1");
  qputenv("VOXTREL_MEAS_PORT", port);

  auto w = open();
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  trigger(*w, "copy");
  const QString copy = w->database().sheet().value(Row::Name);
  recorder().clear();
  // The import asks once, saves the record (changed() stays false), and the values are still there
  // after a restart. Vas 40.1, Fs 33.5 and Re 5.7 are the first, fifth and last values of the
  // list.
  trigger(*w, "getTs");
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Import T-S parameters to the selected driver?")});
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_TRUE(recorder().messages.contains(QStringLiteral("T-S data import done.")));
  EXPECT_FALSE(w->database().changed());
  // The simulator is stopped before the restart, so the reopened window can only show stored
  // values.
  simulator.kill();
  simulator.waitForFinished();
  qunsetenv("VOXTREL_MEAS_PORT");

  auto restarted = open();
  click(*restarted, copy);
  EXPECT_EQ(restarted->database().sheet().value(Row::Vas), QStringLiteral("40.1"));
  EXPECT_EQ(restarted->database().sheet().value(Row::Fs), QStringLiteral("33.5"));
  EXPECT_EQ(restarted->database().sheet().value(Row::Re), QStringLiteral("5.7"));
}

// Creating all module windows connects the calculator to the database window. The lookup returns a
// record for an exact name, nothing for an unknown name, and the 250 driver for the prefix
// "Example Woofer 25".
TEST_F(TdbeditorTest, TheEnclosureCalculatorTakesOverDriversAndRadiatorsOfTheStore) {
  ModuleWindows::createAll();
  recorder().clear(); // other modules report their own missing files
  auto *w = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
  auto *calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(calculator, nullptr);
  const std::optional<StoredDriver> looked = calculator->driverLookup()(QStringLiteral("Example Woofer 250 Bass"));
  ASSERT_TRUE(looked);
  EXPECT_FLOAT_EQ(looked->record.THS.fms, 27);
  EXPECT_FALSE(calculator->driverLookup()(QStringLiteral("no such driver")));
  const std::optional<StoredDriver> begun = calculator->driverLookup()(QStringLiteral("Example Woofer 25"));
  ASSERT_TRUE(begun);
  EXPECT_EQ(begun->record.LSPBezeichnung, QStringLiteral("Example Woofer 250 Bass"));

  w->showForTakeOver(Tdbeditor::TakeOverTarget::EnclosureCalculator);
  click(*w, QStringLiteral("Example Woofer 250 Bass"));
  trigger(*w, "takeOver");
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_EQ(calculator->calculator().working().LSPBezeichnung, QStringLiteral("Example Woofer 250 Bass"));
  EXPECT_FLOAT_EQ(calculator->calculator().working().THS.Vas, 95);

  w->showForTakeOver(Tdbeditor::TakeOverTarget::PassiveRadiator);
  click(*w, QStringLiteral("Example Radiator 250 Passive"));
  trigger(*w, "takeOver");
  // A radiator take-over fills only the radiator name and leaves the working driver as it was.
  EXPECT_EQ(calculator->calculator().fields.radiatorName, QStringLiteral("Example Radiator 250 Passive"));
  EXPECT_EQ(calculator->calculator().working().LSPBezeichnung, QStringLiteral("Example Woofer 250 Bass"));
  delete w; // the calculator outlives the database: its lookup finds nothing, and does not crash
  EXPECT_FALSE(calculator->driverLookup()(QStringLiteral("Example Woofer 250 Bass")));
  ModuleWindows::destroyAll();
}

// The import menu lists five entries besides separators. Each import opens the files chooser with
// its own caption and filter, and the imported driver becomes the current sheet.
TEST_F(TdbeditorTest, ImportMenuBringsDriverFilesAndTheEarlierDatabaseIn) {
  auto w = open();
  appState().driverImport = test::testImportSettings();
  // The key is built from the import settings, and the .spk bytes are written with the same key,
  // so the window can read the name back, umlauts included.
  appState().driverFileKey = DriverFileKey(appState().driverImport);
  const QString spk = test::writeFile(dir.filePath(QStringLiteral("m130.spk")),
                                      test::spkBytes(test::sampleSpkRecord(), appState().driverFileKey));
  QString caption, filter;
  QStringList chosen;
  w->setFilesChooser([&](const QString &title, const QString &, const QString &offered) {
    caption = title;
    filter = offered;
    // The chooser returns whatever chosen holds when it is called, so each import is fed by
    // setting chosen just before its trigger.
    return chosen;
  });
  QMenu *menu = w->action(QStringLiteral("import"))->menu();
  ASSERT_TRUE(menu);
  QStringList entries;
  for (QAction *entry : menu->actions())
    if (!entry->isSeparator())
      entries << entry->text();
  EXPECT_EQ(entries, (QStringList{"Driver (spk)", "Driver SpeakerSIM", "Driver WinISD", "Database Zm3 <2.5",
                                  "Get T-S data (Pw5)"}));

  chosen = {spk};
  trigger(*w, "importSpk");
  EXPECT_EQ(caption, QStringLiteral("Import driver"));
  EXPECT_EQ(filter, QStringLiteral(" Driver / Chassis (*.spk)"));
  EXPECT_TRUE(item(*w, QStringLiteral("Kl\u00e4ng M 130")));
  EXPECT_EQ(w->database().sheet().value(Row::Name), QStringLiteral("Kl\u00e4ng M 130"));

  chosen = {test::sampleFile("acme_w18.sdrv"), test::sampleFile("acme_t25_oneline.sdrv")};
  trigger(*w, "importSpeakerSim");
  EXPECT_EQ(caption, QStringLiteral("Import driver SpeakerSIM"));
  EXPECT_TRUE(item(*w, QStringLiteral("W18")));
  EXPECT_TRUE(item(*w, QStringLiteral("T25")));
  EXPECT_TRUE(recorder().messages.last().startsWith(QStringLiteral("Complete import")));
  chosen = {test::sampleFile("acme_w18.wdr")};
  trigger(*w, "importWinIsd");
  EXPECT_EQ(filter, QStringLiteral("WinISD (*.wdr)"));
  EXPECT_TRUE(item(*w, QStringLiteral("W18 WOOFER")));

  recorder().clear();
  QString start;
  w->setFileChooser([&](const QString &title, const QString &folder, const QString &) {
    caption = title;
    start = folder;
    return QStringLiteral(VOXTREL_FIXTURE_DIR "/access/legacy_drivers.mdb");
  });
  appState().settings.database.earlierDriverFile = QStringLiteral("/old/zm3/lsp.mdb");
  // Answering No to the opening question stops the import before any file is asked for, so start
  // stays empty and the store keeps W18. After a Yes, the chooser starts at the earlier file's
  // place, and the import replaces the store's contents.
  recorder().answerNext(Answer::No);
  trigger(*w, "importAccess");
  EXPECT_TRUE(start.isEmpty());
  EXPECT_TRUE(item(*w, QStringLiteral("W18")));
  recorder().answerNext(Answer::Yes);
  trigger(*w, "importAccess");
  EXPECT_EQ(caption, QStringLiteral("Import Zm3 driver database (Zm3 <2.5)"));
  EXPECT_EQ(start, QStringLiteral("/old/zm3/lsp.mdb"));
  EXPECT_FALSE(item(*w, QStringLiteral("W18")));
  EXPECT_TRUE(item(*w, QStringLiteral("*Legacy Example W200")));
  EXPECT_EQ(recorder().errors, QStringList{});
  // Both values are shared application state, so they are reset for the tests that follow.
  appState().settings.database.earlierDriverFile.clear();
  appState().driverFileKey = DriverFileKey();
}

// "Chart" shows the driver's measurement file in the measurement program of
// the settings (here a script that notes the file it was started with).
TEST_F(TdbeditorTest, ChartShowsTheMeasurementFileInTheMeasurementProgram) {
  const QString shown = dir.filePath(QStringLiteral("shown.txt"));
  const QString program = dir.filePath(QStringLiteral("pw5-stand-in.sh"));
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + shown.toUtf8() + "'\n");
  script.close();
  // The owner's execute permission is needed for the script to be started as a program.
  script.setPermissions(script.permissions() | QFile::ExeOwner);
  const QString measurement = dir.filePath(QStringLiteral("woofer 200.tes"));
  QFile(measurement).open(QIODevice::WriteOnly);
  appState().settings.system.measurementProgram = program;
  // Here the window comes from the full set of module windows, not from open().
  ModuleWindows::createAll();
  auto *w = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
  ASSERT_NE(w, nullptr);
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  w->sheetModel().setRowValue(Row::Measurement, measurement);
  recorder().clear();
  trigger(*w, "chart");
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  // The program runs on its own, so the test polls every 20 ms for up to five seconds until the
  // file appears.
  const QDeadlineTimer deadline(5000);
  while (!QFile::exists(shown) && !deadline.hasExpired())
    QThread::msleep(20);
  QFile started(shown);
  ASSERT_TRUE(started.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(started.readAll()), measurement);
  appState().settings.system.measurementProgram.clear();
  ModuleWindows::destroyAll();
}

// A German session shows the catalogue's texts. With VOXTREL_SCREENSHOTS
// naming a folder the window is also saved there for a look by eye, in
// English and in German, grouped, as a table and at its minimum size.
TEST_F(TdbeditorTest, GermanSessionShowsTheCataloguesTexts) {
  // Screenshots are saved only when the variable names a folder. Otherwise the lambda returns at
  // once, and only the German texts are checked.
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  const auto screenshots = [&](Tdbeditor &w, const QString &language) {
    if (folder.isEmpty())
      return;
    QDir().mkpath(folder);
    const QString name = folder + QStringLiteral("/tdbeditor-%1-") + language + QStringLiteral(".png");
    w.grab().save(name.arg(QStringLiteral("grouped")));
    w.findChild<QTabWidget *>()->setCurrentIndex(2);
    w.findChild<QComboBox *>(QStringLiteral("viewStyle"))->setCurrentIndex(2);
    w.grab().save(name.arg(QStringLiteral("table")));
    w.resize(w.minimumSize());
    w.grab().save(name.arg(QStringLiteral("small")));
    QMenu *imports = w.action(QStringLiteral("import"))->menu();
    imports->popup(QPoint(0, 0));
    imports->grab().save(name.arg(QStringLiteral("import-menu")));
    imports->hide();
  };
  {
    auto w = open();
    click(*w, QStringLiteral("Example Woofer 200 Vented"));
    screenshots(*w, QStringLiteral("en"));
  }
  // The German catalogue stays loaded until clear(), so it is cleared at the end to keep later
  // tests in English.
  ASSERT_TRUE(textCatalog().LoadLanguageFile(QStringLiteral("DE.txt")));
  auto w = open();
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Treiber-Datenbank"));
  EXPECT_EQ(w->action(QStringLiteral("save"))->text(), QStringLiteral("Speichern"));
  EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("viewStyle"))->itemText(0), QStringLiteral("Gruppiert"));
  EXPECT_EQ(w->findChild<QTabWidget *>()->tabText(0), QStringLiteral("Hersteller"));
  screenshots(*w, QStringLiteral("de"));
  textCatalog().clear();
}

// With sync turned on and no internet, the action gives one message saying why and no error. The
// setting is reset afterwards.
TEST_F(TdbeditorTest, CloudSyncWithoutAReachableServerSaysWhy) {
  auto w = open();
  appState().settings.system.cloudSync = 1;
  appState().internetReachable = false;
  recorder().clear();
  trigger(*w, "cloudSync");
  EXPECT_TRUE(recorder().errors.isEmpty());
  ASSERT_EQ(recorder().messages.size(), 1);
  EXPECT_TRUE(recorder().messages.value(0).startsWith(QStringLiteral("Sync with cloud is not possible")));
  appState().settings.system.cloudSync = 0;
}
