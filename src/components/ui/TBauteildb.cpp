/*
 * A window for browsing and editing the component database, with all data work delegated to the
 * ComponentDatabase member. The constructor opens the configured file, creating it with examples
 * only when it is the default file, then syncs with the cloud and shows all articles. Every action
 * calls database_ and then rebuilds the list (DB2LIstview) followed by the sheet
 * (DB2ValueListEditor). Picking a list row moves the database's current record by order code, and
 * saving reads the sheet back through sheetValues. filling_ is raised while widgets are filled in
 * code, so that the change handlers ignore the signals this filling emits.
 */
#include "components/ui/TBauteildb.h"

#include "app/AppState.h"
#include "base/Prompter.h"
#include "base/Shell.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/Translatable.h"
#include "cloud/CloudSync.h"
#include "components/ui/ArticleIcons.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

// Only article rows carry an id; group header rows carry kGroupRole instead, so a missing id marks
// a header.
constexpr int kIdRole = Qt::UserRole;
constexpr int kSortRole = Qt::UserRole + 1; // the value column as a number
constexpr int kGroupRole = Qt::UserRole + 2;
constexpr int kValueColumn = 3;

// Sorts the value column as numbers, the others as text in the user's
// locale; group headers keep their fixed order.
class ArticleItem : public QTreeWidgetItem {
public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Headers sort by their group number, so groups stay in type order in either direction. In the
  // value column, articles compare as numbers ("4.7" before "10"); other columns compare as
  // lowercased text in the user's locale.
  bool operator<(const QTreeWidgetItem &other) const override {
    const QVariant group = data(0, kGroupRole);
    if (group.isValid())
      return group.toInt() < other.data(0, kGroupRole).toInt();
    // An item not yet in a tree compares by column 0.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column == kValueColumn)
      return data(column, kSortRole).toDouble() < other.data(column, kSortRole).toDouble();
    return QString::localeAwareCompare(text(column).toLower(), other.text(column).toLower()) < 0;
  }
};

// Groups 1..6 are the article types; any other number, such as 0, gets the "New" caption. This
// matches the seven header slots in DB2LIstview.
QString groupCaption(int group) {
  switch (group) {
  case 1:
    return LookupText(QStringLiteral("C - capacitor"), 930);
  case 2:
    return LookupText(QStringLiteral("CE- capacitor"), 931);
  case 3:
    return LookupText(QStringLiteral("L - air inductor"), 932);
  case 4:
    return LookupText(QStringLiteral("LK - inductor"), 933);
  case 5:
    return LookupText(QStringLiteral("R - Resistor"), 934);
  case 6:
    return LookupText(QStringLiteral("W - Enclosure parts"), 935);
  default:
    return LookupText(QStringLiteral("New"), 914);
  }
}

} // namespace

TBauteildb::TBauteildb(QWidget *parent) : QWidget(parent) {
  setMinimumSize(420, 480);
  resize(880, 640);
  const Settings &settings = appState().settings;
  // The cloud and maker context must be set before the file is opened and synced below.
  database_.setContext(appState().cloudContext(), &appState().makerMode);
  // File choosing goes through chooseFile_; here it opens a file dialog parented to this window.
  chooseFile_ = [this](const QString &caption, const QString &folder, const QString &filter) {
    return QFileDialog::getOpenFileName(this, caption, folder, filter);
  };
  buildUi();
  CloudSyncFeedback &feedback = cloudSyncFeedback();
  // This is set only if nobody else has already set it. Between cloud steps it keeps the window
  // repainting while user input stays blocked.
  if (!feedback.betweenSteps)
    feedback.betweenSteps = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };

  // The default file is created with the example articles when it is
  // missing; a file the user named elsewhere is never made up.
  const QString path =
      settings.database.componentFile.isEmpty() ? defaultComponentFile() : settings.database.componentFile;
  // The create-with-examples argument is true only when the path is the default file, so a file
  // named elsewhere that is missing is not made up.
  if (database_.SetDataBaseFile(path, QFileInfo(path) == QFileInfo(defaultComponentFile()))) {
    appState().settings.database.componentFileExists = true;
    database_.DBSyncCloudBauteil();
    database_.ZeigeAlleArtikel(false);
  }
  // The list and sheet are rebuilt even when opening failed, so the window shows the empty state
  // and New is disabled.
  DB2LIstview();
  DB2ValueListEditor();
  updateCaption();
}

void TBauteildb::buildUi() {
  auto *layout = new QVBoxLayout(this);

  auto *buttons = new QHBoxLayout;
  // Creates a button with a translatable caption, connects it to the member action and appends it
  // to the button row.
  const auto button = [&](const QString &english, int id, void (TBauteildb::*action)()) {
    auto *b = new QPushButton(this);
    setTranslatable(b, english, id);
    connect(b, &QPushButton::clicked, this, action);
    buttons->addWidget(b);
    return b;
  };
  newButton_ = button(QStringLiteral("New"), 6110, &TBauteildb::newArticle);
  button(QStringLiteral("Copy"), 6111, &TBauteildb::copyArticle);
  button(QStringLiteral("Save"), 6112, &TBauteildb::saveArticle);
  button(QStringLiteral("Delete"), 6113, &TBauteildb::deleteSelected);
  trashButton_ = button(QStringLiteral("Trash"), 6114, &TBauteildb::toggleTrash);
  undeleteButton_ = button(QStringLiteral("Un-delete"), 6116, &TBauteildb::undeleteSelected);
  auto *importButton = new QPushButton(this);
  setTranslatable(importButton, QStringLiteral("I-File"), 6117);
  // A cancelled dialog returns an empty name and imports nothing.
  connect(importButton, &QPushButton::clicked, this, [this] {
    const QString file = chooseFile_(QString(), appState().settings.database.databaseFolder,
                                     LookupText(QStringLiteral("Import (*.art)"), 6123));
    if (!file.isEmpty())
      importFile(file);
  });
  buttons->addWidget(importButton);
  QPushButton *importAccess = button(QStringLiteral("I-DB"), 7951, &TBauteildb::chooseAndImportAccess);
  importAccess->setObjectName(QStringLiteral("importAccess"));
  importAccess->setToolTip(LookupText(QStringLiteral("Import Zm3 database format (Zm3 version <2.5)"), 908));
  cloudButton_ = button(QStringLiteral("Cloud"), 6118, &TBauteildb::syncWithCloud);
  cloudButton_->setObjectName(QStringLiteral("cloudSync"));
  auto *help = new QPushButton(QStringLiteral("?"), this);
  help->setToolTip(LookupText(QStringLiteral("Article types"), 6119));
  help->setMaximumWidth(32);
  connect(help, &QPushButton::clicked, this, [] {
    showInformation(
        LookupText(QStringLiteral("Allowed article types\r\nL  : Inductance (air)\r\nLK : Inductance ferrite "
                                  "core or similar\r\nC  : Capacitor\r\nCE : Capacitor electrolytic\r\nR  : "
                                  "Resistor\r\nW  : Enclosure material e.g. chipboard"),
                   909));
  });
  buttons->addWidget(help);
  buttons->addStretch();
  layout->addLayout(buttons);

  auto *splitter = new QSplitter(Qt::Vertical, this);
  auto *listPane = new QWidget(splitter);
  auto *listLayout = new QVBoxLayout(listPane);
  listLayout->setContentsMargins(0, 0, 0, 0);
  auto *listBar = new QHBoxLayout;
  count_ = new QLabel(listPane);
  styleBox_ = new QComboBox(listPane);
  styleBox_->addItems({LookupText(QStringLiteral("Grouped"), 6120), LookupText(QStringLiteral("List"), 6121),
                       LookupText(QStringLiteral("Table"), 6122)});
  // The combo's item order must match ViewStyle's values 0..2, because the index is cast directly.
  connect(styleBox_, &QComboBox::currentIndexChanged, this,
          [this](int index) { setViewStyle(static_cast<ViewStyle>(index)); });
  listBar->addWidget(count_);
  listBar->addStretch();
  listBar->addWidget(styleBox_);
  listLayout->addLayout(listBar);

  list_ = new QTreeWidget(listPane);
  list_->setColumnCount(4);
  list_->setHeaderLabels({LookupText(QStringLiteral("Order code"), 911), LookupText(QStringLiteral("Description"), 926),
                          LookupText(QStringLiteral("Manufacturer"), 912), LookupText(QStringLiteral("Value"), 913)});
  list_->setColumnWidth(0, 200);
  list_->setColumnWidth(1, 200);
  list_->setColumnWidth(2, 200);
  list_->setColumnWidth(3, 100);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setAlternatingRowColors(true);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSortingEnabled(true);
  list_->sortByColumn(0, Qt::AscendingOrder);
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { onCurrentItemChanged(item); });
  listLayout->addWidget(list_);

  // Column 0 holds read-only labels on the window background; column 1 holds the values. In row 0
  // the type combo covers the value cell.
  sheet_ = new QTableWidget(kArticleSheetRows, 2, splitter);
  sheet_->horizontalHeader()->hide();
  sheet_->verticalHeader()->hide();
  sheet_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
  sheet_->horizontalHeader()->setStretchLastSection(true);
  sheet_->setColumnWidth(0, 170);
  sheet_->setSelectionMode(QAbstractItemView::SingleSelection);
  typeBox_ = new QComboBox(sheet_);
  typeBox_->addItems(articleTypes());
  typeBox_->setEditable(true); // an unknown type is shown as stored, and refused on save
  typeBox_->setToolTip(LookupText(QStringLiteral("Article type"), 8193));
  sheet_->setCellWidget(0, 1, typeBox_);
  connect(typeBox_, &QComboBox::currentTextChanged, this, [this](const QString &type) { onTypeChanged(type); });
  connect(sheet_, &QTableWidget::cellClicked, this, [this](int row, int column) { onSheetCellClicked(row, column); });
  for (int row = 0; row < kArticleSheetRows; ++row) {
    auto *label = new QTableWidgetItem;
    label->setFlags(Qt::ItemIsEnabled);
    label->setBackground(palette().window());
    sheet_->setItem(row, 0, label);
    sheet_->setItem(row, 1, new QTableWidgetItem);
  }
  splitter->addWidget(listPane);
  splitter->addWidget(sheet_);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  // The sheet gets enough height for all its rows; the list takes the rest.
  splitter->setSizes({380, kArticleSheetRows * (fontMetrics().height() + 10) + 4});
  layout->addWidget(splitter);
}

bool TBauteildb::DB2LIstview() {
  // filling_ stops the currentItemChanged signals raised by clear() and the refill from moving the
  // database's current record.
  filling_ = true;
  // Sorting is switched off while rows are added and switched on again afterwards, so the list is
  // sorted once instead of after every insertion.
  list_->setSortingEnabled(false);
  list_->clear();
  const bool grouped = style_ == ViewStyle::Grouped;
  // Indexed by articleGroup (0..6). A header is created the first time an article of its group
  // appears, so empty groups get none.
  std::array<QTreeWidgetItem *, 7> groups{};
  QTreeWidgetItem *current = nullptr;
  for (const Article &article : database_.articles()) {
    auto *item = new ArticleItem;
    item->setText(0, article.orderId);
    item->setText(1, article.note);
    item->setText(2, article.vendor);
    item->setText(kValueColumn, articleNumberText(articleValue(article)));
    item->setData(kValueColumn, kSortRole, articleValue(article));
    item->setTextAlignment(kValueColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setIcon(0, articleIconImage(articleIcon(article)));
    item->setData(0, kIdRole, article.id);
    if (grouped) {
      const int group = articleGroup(article);
      if (!groups[group]) {
        groups[group] = new ArticleItem(list_);
        groups[group]->setText(0, groupCaption(group));
        groups[group]->setData(0, kGroupRole, group);
        groups[group]->setFlags(Qt::ItemIsEnabled);
        QFont bold = list_->font();
        bold.setBold(true);
        groups[group]->setFont(0, bold);
        groups[group]->setFirstColumnSpanned(true);
        groups[group]->setExpanded(true);
      }
      groups[group]->addChild(item);
    } else {
      list_->addTopLevelItem(item);
    }
    // The current record is found by id so that it can be selected and scrolled to after sorting.
    if (database_.current() && database_.current()->id == article.id)
      current = item;
  }
  list_->setSortingEnabled(true);
  // Expansion is set again after sorting is re-enabled, because enabling it reorders the top-level
  // headers.
  for (QTreeWidgetItem *group : groups)
    if (group)
      group->setExpanded(true);
  if (current) {
    list_->setCurrentItem(current);
    list_->scrollToItem(current);
  }
  count_->setText(LookupText(QStringLiteral("Article"), 910) + QStringLiteral(": ") +
                  QString::number(database_.articles().size()));
  trashButton_->setText(database_.showingTrash() ? LookupText(QStringLiteral("Show all"), 6115)
                                                 : LookupText(QStringLiteral("Trash"), 6114));
  // Un-delete is only meaningful in the trash view.
  undeleteButton_->setEnabled(database_.showingTrash());
  newButton_->setEnabled(database_.available());
  filling_ = false;
  return database_.available();
}

void TBauteildb::DB2ValueListEditor() {
  const ArticleSheet sheet = database_.currentSheet();
  filling_ = true;
  for (int row = 0; row < kArticleSheetRows; ++row) {
    sheet_->item(row, 0)->setText(sheet.labels[row]);
    // Row 0's text stays empty because the type combo shows the type.
    sheet_->item(row, 1)->setText(row == 0 ? QString() : sheet.values[row]);
  }
  typeBox_->setCurrentText(sheet.values[0]);
  sheet_->resizeColumnToContents(0);
  filling_ = false;
  // With no current article the sheet cannot be edited.
  sheet_->setEnabled(database_.current().has_value());
}

ArticleSheet TBauteildb::sheetValues() const {
  ArticleSheet sheet;
  for (int row = 0; row < kArticleSheetRows; ++row) {
    sheet.labels[row] = sheet_->item(row, 0)->text();
    sheet.values[row] = sheet_->item(row, 1)->text();
  }
  // The type is taken from the combo and normalised: " lk " becomes "LK".
  sheet.values[0] = typeBox_->currentText().trimmed().toUpper();
  return sheet;
}

void TBauteildb::setViewStyle(ViewStyle style) {
  style_ = style;
  // The guard skips setCurrentIndex when the call came from the combo itself, whose index already
  // matches.
  if (styleBox_->currentIndex() != int(style))
    styleBox_->setCurrentIndex(int(style));
  const bool list = style == ViewStyle::List;
  // The List style hides columns 1–3 and the header. Grouped and Table show every column;
  // DB2LIstview groups by style_.
  for (int column = 1; column < 4; ++column)
    list_->setColumnHidden(column, list);
  list_->setHeaderHidden(list);
  DB2LIstview();
}

void TBauteildb::onCurrentItemChanged(QTreeWidgetItem *item) {
  // Ignores signals raised during a refill and clicks on group headers, which have no id.
  if (filling_ || !item || !item->data(0, kIdRole).isValid())
    return;
  const QString code = item->text(0);
  // The record is sought by order code (column 0), not by id. The sheet is refreshed only if the
  // record is found.
  if (database_.GehezumDatensatz(code))
    DB2ValueListEditor();
}

void TBauteildb::onTypeChanged(const QString &type) {
  if (filling_)
    return;
  ArticleSheet sheet = sheetValues();
  // Only the labels of rows 6 and 7 are rewritten for the new type; the values typed so far stay
  // in place.
  sheet.relabel(type);
  sheet_->item(6, 0)->setText(sheet.labels[6]);
  sheet_->item(7, 0)->setText(sheet.labels[7]);
}

void TBauteildb::onSheetCellClicked(int row, int column) {
  const QString value = sheet_->item(row, 1)->text().trimmed();
  // A click on a value whose label contains "Web" opens that value as a document.
  if (column == 1 && sheet_->item(row, 0)->text().contains(QLatin1String("Web")) && !value.isEmpty())
    RunDocument(value);
}

QList<qint64> TBauteildb::selectedIds() const {
  // Group headers have no id and are skipped.
  QList<qint64> ids;
  for (const QTreeWidgetItem *item : list_->selectedItems())
    if (item->data(0, kIdRole).isValid())
      ids << item->data(0, kIdRole).toLongLong();
  return ids;
}

void TBauteildb::newArticle() {
  if (database_.DBNewEmptyRecordOwnId()) {
    DB2LIstview();
    DB2ValueListEditor();
  }
}

void TBauteildb::copyArticle() {
  if (database_.DBCopyRecordOwnId()) {
    DB2LIstview();
    DB2ValueListEditor();
  }
}

void TBauteildb::saveArticle() {
  // A refused save leaves the sheet as typed, so nothing of the edit is lost.
  if (database_.save(sheetValues())) {
    DB2LIstview();
    DB2ValueListEditor();
  }
}

void TBauteildb::deleteSelected() {
  // The list is rebuilt whether or not anything was deleted.
  database_.deleteArticles(selectedIds());
  DB2LIstview();
  DB2ValueListEditor();
}

void TBauteildb::toggleTrash() {
  database_.ZeigeAlleArtikel(!database_.showingTrash());
  DB2LIstview();
  DB2ValueListEditor();
}

void TBauteildb::undeleteSelected() {
  const QList<qint64> ids = selectedIds();
  // Un-delete works only in the trash view and only with a selection.
  if (!database_.showingTrash() || ids.isEmpty())
    return;
  for (qint64 id : ids)
    database_.undelete(id);
  DB2LIstview();
  DB2ValueListEditor();
}

void TBauteildb::importFile(const QString &file) {
  BusyCursor busy;
  database_.ImportArtikel(file);
  DB2LIstview();
  DB2ValueListEditor();
}

void TBauteildb::chooseAndImportAccess() {
  if (askQuestion(LookupText(QStringLiteral("Attention: The database import from the Zm3 version (<2.5) overwrites "
                                            "the existing own articles! Do you want to proceed?"),
                             907),
                  Buttons::YesNo) != Answer::Yes)
    return;
  const QString file =
      chooseFile_(LookupText(QStringLiteral("Import Zm3 database format (Zm3 version <2.5)"), 908),
                  appState().settings.database.earlierComponentFile, QStringLiteral("Zm3 DB <2.5  (*.mdb);;All (*.*)"));
  if (!file.isEmpty() && QFileInfo::exists(file))
    importAccessDatabase(file);
}

void TBauteildb::importAccessDatabase(const QString &file) {
  BusyCursor busy;
  database_.importAccessDatabase(file);
  DB2LIstview();
  DB2ValueListEditor();
}

void TBauteildb::settingsChanged() {
  // Reloads the view shown now (trash or not) so that changed settings take effect.
  database_.ZeigeAlleArtikel(database_.showingTrash());
  DB2LIstview();
  DB2ValueListEditor();
  updateCaption();
}

bool TBauteildb::openDatabaseFile(const QString &file) {
  BusyCursor busy;
  // An explicitly opened file is never created; the view is reset to the non-trash list only on
  // success.
  const bool opened = database_.SetDataBaseFile(file, false);
  if (opened)
    database_.ZeigeAlleArtikel(false);
  DB2LIstview();
  DB2ValueListEditor();
  updateCaption();
  return opened;
}

void TBauteildb::syncWithCloud() {
  // cloudSyncDueOrExplain decides whether a sync runs now and tells the user why when it does not.
  if (cloudSyncDueOrExplain(appState().cloudContext(), database_.store().path()))
    synchroniseWithCloud();
}

void TBauteildb::synchroniseWithCloud() {
  BusyCursor busy;
  database_.DBSyncCloudBauteil();
  DB2LIstview();
  DB2ValueListEditor();
  updateCaption();
}

void TBauteildb::updateCaption() {
  // The Cloud button depends only on the setting; the caption suffix also needs the internet to be
  // reachable.
  const bool cloudOn = appState().settings.system.cloudSync > 0;
  QString caption = LookupText(QStringLiteral("Article database"), 915);
  if (cloudOn && appState().internetReachable)
    caption += QStringLiteral(" (Sync Cloud)");
  setWindowTitle(caption);
  cloudButton_->setEnabled(cloudOn);
  newButton_->setEnabled(database_.available());
}

void TBauteildb::changeEvent(QEvent *event) {
  // The caption is refreshed each time the window becomes active, because reachability and
  // settings can change while it is inactive.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    updateCaption();
  QWidget::changeEvent(event);
}

void TBauteildb::closeEvent(QCloseEvent *event) {
  // Closing only minimises the window, so it and its open database stay alive.
  event->ignore();
  showMinimized();
}

} // namespace voxtrel
