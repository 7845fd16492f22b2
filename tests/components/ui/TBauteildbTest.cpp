// The article database window, driven offscreen on a real SQLite file.
#include "components/ui/TBauteildb.h"
#include "app/AppState.h"
#include "base/TextCatalog.h"
#include "support/RecordingPrompter.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

// Every test gets a fresh window on the default component file, which SetUp deletes first so the
// window builds it anew. Cloud sync is off and the shared recorder is emptied before construction,
// so every prompt the recorder holds comes from the test itself.
class TBauteildbTest : public testing::Test {
protected:
  void SetUp() override {
    Settings &settings = appState().settings;
    settings.database.componentFile = defaultComponentFile();
    QFile::remove(defaultComponentFile()); // every test starts with a new default file
    settings.system.userId = QStringLiteral("anna");
    settings.system.cloudSync = 0;
    recorder().clear();
    // The window is built only after the settings are in place, because construction opens the
    // database and, with cloudSync set, tries a cloud login.
    window = std::make_unique<TBauteildb>();
    window->show();
  }

  // The search is recursive because in the grouped view articles are children of their type nodes.
  // It returns the first exact match, or nullptr if there is none.
  QTreeWidgetItem *find(const QString &code) {
    const QList<QTreeWidgetItem *> found = window->list()->findItems(code, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }

  // Sheet column 0 holds the field captions and column 1 the values.
  QString label(int row) { return window->sheet()->item(row, 0)->text(); }

  std::unique_ptr<TBauteildb> window;
};

TEST_F(TBauteildbTest, OpensTheNewDefaultFileGroupedByType) {
  EXPECT_TRUE(recorder().messages.isEmpty()) << qPrintable(recorder().messages.join('\n'));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Article database"));
  QTreeWidget *list = window->list();
  ASSERT_EQ(list->topLevelItemCount(), 6);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("C - capacitor"));
  EXPECT_EQ(list->topLevelItem(5)->text(0), QStringLiteral("W - Enclosure parts"));
  const QLabel *count = window->findChild<QLabel *>();
  ASSERT_TRUE(count);
  // The label has to track the size of the loaded article list, not a fixed number.
  EXPECT_EQ(count->text(), QStringLiteral("Article: %1").arg(window->database().articles().size()));
  // The screenshot is only saved for a visual check and does not affect the result.
  window->grab().save(QStringLiteral(VOXTREL_BIN_DIR "/../TBauteildb-grouped.png"));
}

TEST_F(TBauteildbTest, SelectingAnEntryFillsTheSheetAndTheTypeRelabelsIt) {
  QTreeWidgetItem *coil = find(QStringLiteral("EX-LA10-1"));
  ASSERT_TRUE(coil);
  // Selecting a tree item fills the sheet: row 1 gets the order id, while rows 6 and 7 get
  // captions that depend on the article type.
  window->list()->setCurrentItem(coil);
  EXPECT_EQ(window->sheet()->item(1, 1)->text(), QStringLiteral("EX-LA10-1"));
  EXPECT_EQ(label(6), QStringLiteral("L (mH)*"));
  EXPECT_EQ(label(7), QStringLiteral("R (Ohm)"));
  EXPECT_EQ(label(3), QStringLiteral("Price* EUR"));

  // The type is edited through a combo box embedded in row 0. Changing its text relabels rows 6
  // and 7 at once, without saving. Each case lists the type code, the row 6 caption and the row 7
  // caption, which is empty when the type uses no second value.
  auto *type = qobject_cast<QComboBox *>(window->sheet()->cellWidget(0, 1));
  ASSERT_TRUE(type);
  const struct {
    const char *type;
    const char *value;
    const char *second;
  } cases[] = {{"W", "Thick (cm)*", ""}, {"CE", "C (uF)*", ""}, {"R", "R (Ohm)*", ""}, {"LK", "L (mH)*", "R (Ohm)"}};
  for (const auto &c : cases) {
    type->setCurrentText(QString::fromLatin1(c.type));
    EXPECT_EQ(label(6), QString::fromLatin1(c.value)) << c.type;
    EXPECT_EQ(label(7), QString::fromLatin1(c.second)) << c.type;
  }
}

TEST_F(TBauteildbTest, NewArticleIsSavedFromTheSheet) {
  // newArticle makes a current article with a placeholder order id, which the sheet shows.
  window->newArticle();
  ASSERT_TRUE(window->database().current());
  EXPECT_TRUE(window->sheet()->item(1, 1)->text().startsWith(QStringLiteral("#New part-")));
  window->sheet()->item(1, 1)->setText(QStringLiteral("MY-CAP"));
  // The saved article lands under "C - capacitor" with field c equal to 6.8. So a new article is a
  // capacitor, and row 6 is its C value.
  window->sheet()->item(6, 1)->setText(QStringLiteral("6.8"));
  window->saveArticle();
  EXPECT_TRUE(recorder().errors.isEmpty()) << qPrintable(recorder().errors.join('\n'));
  QTreeWidgetItem *saved = find(QStringLiteral("MY-CAP"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->parent()->text(0), QStringLiteral("C - capacitor"));
  EXPECT_DOUBLE_EQ(window->database().store().byOrderId(QStringLiteral("MY-CAP"))->c, 6.8);
}

// In the table view, column 3 sorts on the number stored under Qt::UserRole + 1, not on the
// display text. The loop checks the ascending order and leaves previous at the largest value,
// which the first row must at least match after the descending sort.
TEST_F(TBauteildbTest, ValueColumnSortsAsNumbersAndAgainReversed) {
  window->setViewStyle(TBauteildb::ViewStyle::Table);
  QTreeWidget *list = window->list();
  // The header's sort indicator is set as well, so that the header and the sort agree.
  list->header()->setSortIndicator(3, Qt::AscendingOrder);
  list->sortByColumn(3, Qt::AscendingOrder);
  double previous = -1;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const double value = list->topLevelItem(i)->data(3, Qt::UserRole + 1).toDouble();
    EXPECT_LE(previous, value) << i;
    previous = value;
  }
  list->sortByColumn(3, Qt::DescendingOrder);
  EXPECT_GE(list->topLevelItem(0)->data(3, Qt::UserRole + 1).toDouble(), previous);
  window->grab().save(QStringLiteral(VOXTREL_BIN_DIR "/../TBauteildb-table.png"));
  window->setViewStyle(TBauteildb::ViewStyle::List);
  window->grab().save(QStringLiteral(VOXTREL_BIN_DIR "/../TBauteildb-list.png"));
}

TEST_F(TBauteildbTest, DeleteMovesTheSelectionIntoTheTrashAndUndeleteBringsItBack) {
  window->newArticle();
  const QString code = window->database().current()->orderId;
  QTreeWidgetItem *item = find(code);
  ASSERT_TRUE(item);
  // The selection is cleared first so that only the new article is deleted.
  window->list()->clearSelection();
  item->setSelected(true);
  // The Yes answer must be queued before deleteSelected, which asks for confirmation.
  recorder().answerNext(Answer::Yes);
  window->deleteSelected();
  EXPECT_FALSE(find(code));

  // toggleTrash switches the list to trashed articles only. The file is fresh, so it holds just
  // the one deleted here, and undeleting it moves it back to the normal view.
  window->toggleTrash();
  item = find(code);
  ASSERT_TRUE(item);
  EXPECT_EQ(window->list()->topLevelItemCount(), 1) << "the trash holds only the deleted article";
  item->setSelected(true);
  window->undeleteSelected();
  EXPECT_FALSE(find(code));
  window->toggleTrash();
  EXPECT_TRUE(find(code));
}

TEST_F(TBauteildbTest, ImportOfTheEarlierDatabaseAsksFirstThenReplacesTheArticles) {
  QString start, filter;
  // The injected chooser records the start folder and filter it is offered and returns the Access
  // fixture in place of a file dialog.
  window->setFileChooser([&](const QString &, const QString &folder, const QString &offered) {
    start = folder;
    filter = offered;
    return QStringLiteral(VOXTREL_FIXTURE_DIR "/access/legacy_parts.mdb");
  });
  appState().settings.database.earlierComponentFile = QStringLiteral("/old/zm3/bauteil.mdb");
  auto *button = window->findChild<QPushButton *>(QStringLiteral("importAccess"));
  ASSERT_TRUE(button);
  const qsizetype before = window->database().articles().size();
  recorder().answerNext(Answer::No);
  // Answering No to the warning stops the import before the chooser is called, so start stays
  // empty and the article count is unchanged.
  button->click();
  EXPECT_TRUE(recorder().questions.value(0).startsWith(QStringLiteral("Attention: The database import")));
  EXPECT_EQ(window->database().articles().size(), before);
  EXPECT_TRUE(start.isEmpty());

  recorder().answerNext(Answer::Yes);
  // After Yes, the chooser starts at the earlier component file. The import replaces every
  // article: the fixture's 9 come in and the example EX-LA10-1 is gone.
  button->click();
  EXPECT_EQ(start, QStringLiteral("/old/zm3/bauteil.mdb"));
  EXPECT_TRUE(filter.startsWith(QStringLiteral("Zm3 DB <2.5")));
  EXPECT_EQ(window->database().articles().size(), 9);
  EXPECT_TRUE(find(QStringLiteral("*EX-LK-3.9-1.2")));
  EXPECT_FALSE(find(QStringLiteral("EX-LA10-1")));
  // The setting lives in the shared application state, so it is cleared to keep it out of later
  // tests.
  appState().settings.database.earlierComponentFile.clear();
}

TEST_F(TBauteildbTest, AFailedCloudLoginAtStartSwitchesTheCloudOffForTheRun) {
  // The fixture's window is destroyed before the settings change, and a new one is built under
  // them.
  window.reset();
  appState().settings.system.cloudSync = 1;
  appState().settings.cloud.server = QStringLiteral("127.0.0.1");
  // A login to port 1 fails at construction: one error is recorded and the local articles stay
  // usable. The cloud is then off for the run, so syncWithCloud does not reconnect but explains
  // itself, and the exit-time sync stays silent.
  appState().settings.cloud.port = 1; // nothing listens there
  appState().internetReachable = true;
  recorder().clear();
  window = std::make_unique<TBauteildb>();
  EXPECT_EQ(recorder().errors.size(), 1);
  EXPECT_TRUE(recorder().errors.value(0).startsWith(QStringLiteral("Internet disconnected!")));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Article database"));
  EXPECT_GT(window->database().articles().size(), 50) << "local work goes on";

  recorder().clear();
  window->syncWithCloud();
  EXPECT_TRUE(recorder().errors.isEmpty()) << "no second connection attempt";
  ASSERT_EQ(recorder().messages.size(), 1) << "the button says why it does nothing";
  EXPECT_TRUE(recorder().messages.value(0).startsWith(QStringLiteral("Sync with cloud is not possible")));
  recorder().clear();
  window->synchroniseWithCloud(); // at exit
  EXPECT_TRUE(recorder().messages.isEmpty());
  // cloudSync is restored because the application state is shared by all tests.
  appState().settings.system.cloudSync = 0;
}

// This test is not part of the fixture, so it does its own setup and removes the default file
// itself.
TEST(TBauteildbGermanTest, CaptionsComeFromTheLanguageFile) {
  appState().settings.database.componentFile = defaultComponentFile();
  QFile::remove(defaultComponentFile());
  appState().settings.system.cloudSync = 1;
  appState().internetReachable = false;
  ASSERT_TRUE(textCatalog().LoadLanguageFile(QStringLiteral("DE.txt")));
  TBauteildb window;
  // The catalog is cleared right after construction, yet the German captions remain. So the
  // captions are taken while the window is being built.
  textCatalog().clear();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Artikel-Datenbank"));
  EXPECT_EQ(window.list()->topLevelItem(0)->text(0), QStringLiteral("C - Kondensator"));
  EXPECT_EQ(window.list()->headerItem()->text(0), QStringLiteral("Bestellnummer"));
  window.show();
  window.grab().save(QStringLiteral(VOXTREL_BIN_DIR "/../TBauteildb-de.png"));
  appState().settings.system.cloudSync = 0;
}

} // namespace
} // namespace voxtrel::test
