// The driver database window driven offscreen on real store files.
#include "app/AppState.h"
#include "app/Paths.h"
#include "app/TextCatalog.h"
#include "drivers/DriverStore.h"
#include "drivers/ui/DriverListWidget.h"
#include "drivers/ui/DriverSheetModel.h"
#include "drivers/ui/Tdbeditor.h"
#include "support/RecordingPrompter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;
using voxtrel::test::recorder;
using Row = DriverSheet::Row;

namespace {

class TdbeditorTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    recorder().clear();
    appState().settings.database.driverFile = dir.filePath(QStringLiteral("drivers.db"));
    appState().settings.system.userId = QStringLiteral("42");
    ASSERT_TRUE(DriverStore::createWithExamples(appState().settings.database.driverFile));
  }
  void TearDown() override { appState().settings.database.driverFile.clear(); }

  std::unique_ptr<Tdbeditor> open() {
    auto window = std::make_unique<Tdbeditor>();
    window->show();
    return window;
  }
  static DriverListWidget *list(Tdbeditor &w) { return w.findChild<DriverListWidget *>(); }
  static QTreeWidgetItem *item(Tdbeditor &w, const QString &name) {
    const QList<QTreeWidgetItem *> found = list(w)->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  static void click(Tdbeditor &w, const QString &name) {
    QTreeWidgetItem *entry = item(w, name);
    ASSERT_NE(entry, nullptr) << name.toStdString();
    list(w)->setCurrentItem(entry);
  }
  static void trigger(Tdbeditor &w, const char *action) { w.action(QString::fromLatin1(action))->trigger(); }

  QTemporaryDir dir;
};

} // namespace

TEST_F(TdbeditorTest, FirstStartCreatesTheExampleStoreAtTheDefaultPlace) {
  appState().settings.database.driverFile.clear();
  const QString file = documentsFolder() + QStringLiteral("Voxtrel/database/lsp_db.db");
  QFile::remove(file);
  auto w = open();
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_GE(list(*w)->entryCount(), 25);
  EXPECT_EQ(list(*w)->topLevelItemCount(), 6); // woofer, mid-range, tweeter, air motion, radiator, coaxial
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Driver database"));
  EXPECT_FALSE(w->database().sheet().value(Row::Name).isEmpty());
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
}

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

TEST_F(TdbeditorTest, CopyEditSaveAndFindItAfterARestart) {
  {
    auto w = open();
    click(*w, QStringLiteral("Example Woofer 200 Vented"));
    EXPECT_EQ(appState().currentDriver.LSPBezeichnung, QStringLiteral("Example Woofer 200 Vented"));
    trigger(*w, "copy");
    const QString copy = w->database().sheet().value(Row::Name);
    ASSERT_TRUE(copy.startsWith(QStringLiteral("Example Woofer 200 Vented COPY ")));
    ASSERT_NE(item(*w, copy), nullptr);
    w->sheetModel().setRowValue(Row::Name, QStringLiteral("My woofer"));
    w->sheetModel().setRowValue(Row::Fs, QStringLiteral("35,5"));
    w->findChild<QPlainTextEdit *>(QStringLiteral("notes"))->setPlainText(QStringLiteral("my notes"));
    EXPECT_TRUE(w->database().changed());
    trigger(*w, "save");
    EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
    EXPECT_FALSE(w->database().changed());
    ASSERT_NE(item(*w, QStringLiteral("My woofer")), nullptr);
    EXPECT_EQ(item(*w, copy), nullptr);
    EXPECT_EQ(item(*w, QStringLiteral("My woofer"))->text(6), QStringLiteral("42"));
  }
  auto w = open();
  click(*w, QStringLiteral("My woofer"));
  EXPECT_EQ(w->database().sheet().value(Row::Fs), QStringLiteral("35.5"));
  EXPECT_EQ(w->findChild<QPlainTextEdit *>(QStringLiteral("notes"))->toPlainText(), QStringLiteral("my notes"));
}

TEST_F(TdbeditorTest, TreeFilterThenShowAllUnticks) {
  auto w = open();
  const int all = list(*w)->entryCount();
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

TEST_F(TdbeditorTest, DeleteIntoTrashAndBackInListStyleWithMultipleSelection) {
  auto w = open();
  click(*w, QStringLiteral("Example Tweeter 19 Small Dome"));
  trigger(*w, "copy");
  const QString first = w->database().sheet().value(Row::Name);
  trigger(*w, "copy");
  const QString second = w->database().sheet().value(Row::Name);
  const int all = list(*w)->entryCount();

  list(*w)->setStyle(DriverListWidget::Style::List);
  EXPECT_EQ(list(*w)->topLevelItemCount(), all);
  item(*w, first)->setSelected(true);
  item(*w, second)->setSelected(true);
  recorder().clear();
  trigger(*w, "delete");
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Are you sure? Delete <2 Chassis >")});
  EXPECT_EQ(list(*w)->entryCount(), all - 2);

  trigger(*w, "trash");
  EXPECT_EQ(list(*w)->entryCount(), 2);
  list(*w)->clearSelection();
  item(*w, first)->setSelected(true);
  trigger(*w, "unDelete");
  EXPECT_EQ(list(*w)->entryCount(), all - 1);
  EXPECT_NE(item(*w, first), nullptr);
}

TEST_F(TdbeditorTest, HeaderClickSortsAsNumbersAndReversesOnSecondClick) {
  auto w = open();
  list(*w)->setStyle(DriverListWidget::Style::Table);
  QHeaderView *header = list(*w)->header();
  emit header->sectionClicked(3); // Vas
  const auto vasAt = [&](int row) { return list(*w)->topLevelItem(row)->text(3).toDouble(); };
  EXPECT_LE(vasAt(0), vasAt(1));
  EXPECT_LE(vasAt(1), vasAt(list(*w)->topLevelItemCount() - 1));
  emit header->sectionClicked(3);
  EXPECT_GE(vasAt(0), vasAt(list(*w)->topLevelItemCount() - 1));
  EXPECT_DOUBLE_EQ(vasAt(0), 180); // the subwoofer
}

TEST_F(TdbeditorTest, WebPdfAndChartUseTheStoredLinksOrAsk) {
  auto w = open();
  QList<QUrl> opened;
  QStringList asked;
  w->setUrlOpener([&](const QUrl &url) {
    opened << url;
    return true;
  });
  const QString sheetPdf = dir.filePath(QStringLiteral("woofer.pdf"));
  QFile(sheetPdf).open(QIODevice::WriteOnly);
  w->setFileChooser([&](const QString &caption, const QString &, const QString &) {
    asked << caption;
    return caption == QStringLiteral("Audio Analyzer") ? dir.filePath(QStringLiteral("none.tes")) : sheetPdf;
  });
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  trigger(*w, "web");
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("No Link stored to driver")});
  w->sheetModel().setRowValue(Row::Web, QStringLiteral("example.org/woofer"));
  trigger(*w, "web");
  trigger(*w, "pdf");
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].host(), QStringLiteral("example.org"));
  EXPECT_EQ(opened[1], QUrl::fromLocalFile(sheetPdf));
  EXPECT_EQ(w->database().sheet().value(Row::Pdf), sheetPdf);

  int charts = 0;
  QObject::connect(w.get(), &Tdbeditor::chartRequested, [&] { ++charts; });
  recorder().clear();
  trigger(*w, "chart");
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Measuring file not exists: ") + dir.filePath(QStringLiteral("none.tes"))});
  EXPECT_EQ(charts, 0);
  EXPECT_EQ(asked, (QStringList{QStringLiteral("Select a loudspeaker PDF datasheet"), QStringLiteral("Audio Analyzer")}));
}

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

  appState().activeWay = 2;
  appState().ways[2].Bemerkungstext = QStringLiteral("old");
  w->showForTakeOver(Tdbeditor::TakeOverTarget::Project);
  click(*w, QStringLiteral("Example Tweeter 28 Metal Dome"));
  recorder().clear();
  trigger(*w, "takeOver");
  EXPECT_EQ(recorder().questions, QStringList{QStringLiteral("Copy driver to project <Example Tweeter 28 Metal Dome> ?")});
  EXPECT_EQ(appState().ways[2].LSPBezeichnung, QStringLiteral("Example Tweeter 28 Metal Dome"));
  EXPECT_TRUE(appState().ways[2].Bemerkungstext.isEmpty());
  EXPECT_EQ(taken.size(), 2u);
}

TEST_F(TdbeditorTest, CalculationButtonsWriteIntoTheSheetAndMarkTheRecordChanged) {
  auto w = open();
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  w->setInputBox([](const QString &, const QString &) { return std::optional<QString>(QStringLiteral("18")); });
  w->findChild<QPushButton *>(QStringLiteral("calcSd"))->click();
  EXPECT_EQ(w->database().sheet().value(Row::Sd), QStringLiteral("314.2"));
  EXPECT_TRUE(w->database().changed());
}

// Writes pictures of the window for a look by eye when VOXTREL_SCREENSHOTS
// names a folder (English, and German with VOXTREL_LANGUAGE=de).
TEST_F(TdbeditorTest, Screenshots) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  if (folder.isEmpty())
    GTEST_SKIP() << "VOXTREL_SCREENSHOTS not set";
  const bool german = qEnvironmentVariable("VOXTREL_LANGUAGE") == QLatin1String("de");
  if (german)
    textCatalog().LoadLanguageFile(QStringLiteral("DE.txt"));
  auto w = open();
  click(*w, QStringLiteral("Example Woofer 200 Vented"));
  const QString suffix = german ? QStringLiteral("-de") : QString();
  QDir().mkpath(folder);
  w->grab().save(folder + QStringLiteral("/tdbeditor") + suffix + QStringLiteral(".png"));
  w->findChild<QTabWidget *>()->setCurrentIndex(2);
  w->findChild<QComboBox *>(QStringLiteral("viewStyle"))->setCurrentIndex(2);
  w->grab().save(folder + QStringLiteral("/tdbeditor-table") + suffix + QStringLiteral(".png"));
  textCatalog().clear();
}
