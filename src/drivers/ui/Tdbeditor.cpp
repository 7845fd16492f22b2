/*
 * Driver database window that places a filter panel, a DriverListWidget and the parameter sheet
 * side by side over the DriverDatabase member db_, which does the work. Toolbar actions and
 * buttons call db_, and db_'s signals flow back to refillList, showRecord, refillTrees,
 * resetFilters and flash. File and text dialogs, opening URLs and the T-S fetch go through
 * function members set in the constructor. While showingRecord_ is set, changes made by code are
 * not counted as user edits. commitSheetEditor() runs before actions that read the sheet, so the
 * text of an open cell editor is included.
 */
#include "drivers/ui/Tdbeditor.h"

#include "app/AppState.h"
#include "base/Paths.h"
#include "base/Shell.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"
#include "cloud/CloudSync.h"
#include "drivers/AccessDriverImport.h"
#include "drivers/DriverList.h"
#include "drivers/DriverSheetActions.h"
#include "drivers/DriverTypes.h"
#include "drivers/ui/DriverListWidget.h"
#include "drivers/ui/DriverSheetDelegate.h"
#include "drivers/ui/DriverSheetModel.h"
#include "measlink/Pw5Link.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

// Shown in a filter label when no node is chosen. firstActivation also treats it like an empty
// driver name.
const QString kUnset = QStringLiteral("?");

QIcon icon(const char *name) { return QIcon(QStringLiteral(":/drivers/icons/%1.svg").arg(QLatin1String(name))); }

// Returns the tree's current node if there is one, otherwise the label text, which after unticking
// is kUnset.
QString selectedNode(const QTreeWidget *tree, const QLabel *label) {
  if (tree->currentItem())
    return tree->currentItem()->text(0);
  return label->text();
}

// Replaces everything with one top-level item per value.
void fillTree(QTreeWidget *tree, const QStringList &values) {
  tree->clear();
  for (const QString &value : values)
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{value}));
}

} // namespace

Tdbeditor::Tdbeditor(QWidget *parent) : QWidget(parent), sharing_(appState().cloudContext()) {
  setObjectName(QStringLiteral("Tdbeditor"));
  setMinimumSize(850, 510);
  resize(1280, 720);
  // The model reads and writes db_'s sheet by reference, so changes db_ makes itself appear after
  // reload().
  sheetModel_ = new DriverSheetModel(db_.sheet(), this);

  // The handlers below reach dialogs and outside effects only through chooseFile_, chooseFiles_,
  // openUrl_, fetchTs_ and inputBox_.
  chooseFile_ = [this](const QString &caption, const QString &folder, const QString &filter) {
    return QFileDialog::getOpenFileName(this, caption, folder, filter);
  };
  chooseFiles_ = [this](const QString &caption, const QString &folder, const QString &filter) {
    return QFileDialog::getOpenFileNames(this, caption, folder, filter);
  };
  // Local URLs are passed on as file paths and others as text. The result is always true.
  openUrl_ = [](const QUrl &url) {
    RunDocument(url.isLocalFile() ? url.toLocalFile() : url.toString());
    return true;
  };
  fetchTs_ = [] { return Pw5Link().ImportPw5THS(); };
  // Cancel gives nullopt; OK with an empty field still gives a value.
  inputBox_ = [this](const QString &caption, const QString &prompt) -> std::optional<QString> {
    bool ok = false;
    const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
  };

  // Creates toolBar_, which the layout below adds, and the actions that updateCaption looks up by
  // name.
  buildActions();
  auto *splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(buildFilterPanel());
  list_ = new DriverListWidget(splitter);
  splitter->addWidget(list_);
  splitter->addWidget(buildSheetPanel());
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 3);
  splitter->setStretchFactor(2, 2);
  // The filter panel keeps its width when the window resizes; extra width goes 3:2 to the list and
  // the sheet.
  splitter->setSizes({275, 565, 440});

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->setSpacing(4);
  layout->addWidget(toolBar_);
  layout->addWidget(splitter, 1);

  // A new result refills the list, a newly loaded record refreshes the sheet, and a changed
  // structure refills the filter trees.
  connect(&db_, &DriverDatabase::resultChanged, this, &Tdbeditor::refillList);
  connect(&db_, &DriverDatabase::recordChanged, this, &Tdbeditor::showRecord);
  connect(&db_, &DriverDatabase::structureChanged, this, &Tdbeditor::refillTrees);
  connect(&db_, &DriverDatabase::filtersReset, this, &Tdbeditor::resetFilters);
  connect(&db_, &DriverDatabase::checkFlashed, this, &Tdbeditor::flash);
  // The user's choice in the list loads that record. The list emits this only for changes the user
  // makes.
  connect(list_, &DriverListWidget::entryChosen, this, [this](const QString &name) { db_.selectEntry(name); });
  // Edits made while a record is shown by code are ignored. The rows that feed the EBP bar also
  // redraw it.
  connect(sheetModel_, &DriverSheetModel::valueEdited, this, [this](int row) {
    if (showingRecord_)
      return;
    db_.markChanged();
    if (row == DriverSheet::Type || row == DriverSheet::Ebp || row == DriverSheet::Fs || row == DriverSheet::Qes)
      updateEbpBar();
  });

  // User data and the current driver record reach db_ before the database file is set below.
  applySettings();
  // The team cloud: synchronised at start, on "Cloud Sync", and told about
  // renames and deletions (it does nothing while the cloud is switched off).
  db_.setSharing(&sharing_);
  const QString file = resolveDriverDatabaseFile(appState().settings.database.driverFile);
  // The second argument tells whether the file is the default driver database file.
  db_.SetDataBaseFile(file, file == defaultDriverDatabaseFile());
  updateCaption();
}

Tdbeditor::~Tdbeditor() = default;

void Tdbeditor::synchroniseWithCloud() { db_.DBSyncWithCloud(); }

// Team ids come from slots 2 up to kUserIdSlots - 1; slots 0 and 1 are not passed as team ids.
void Tdbeditor::applySettings() {
  const Settings &settings = appState().settings;
  DriverDatabase::User user;
  user.ownId = settings.system.userId;
  for (int slot = 2; slot < kUserIdSlots; ++slot)
    user.teamIds << settings.system.userIds[static_cast<size_t>(slot)];
  user.makerMode = appState().makerMode;
  user.currency = settings.system.currency;
  db_.setUser(user);
  db_.setCurrentDriverRecord(&appState().currentDriver);
}

void Tdbeditor::buildActions() {
  toolBar_ = new QToolBar(this);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(20, 20));
  // Creates, labels, hints and connects one toolbar action. Its object name lets action() find it
  // later. An id of 0 sets fixed text instead of translatable text.
  auto add = [this](const char *name, const char *iconName, const char *english, int id, const Hint &hint, auto slot) {
    auto *action = new QAction(icon(iconName), QString(), this);
    action->setObjectName(QLatin1String(name));
    if (id > 0)
      setTranslatable(action, QString::fromUtf8(english), id);
    else
      action->setText(QString::fromUtf8(english));
    action->setToolTip(hintText(hint));
    connect(action, &QAction::triggered, this, slot);
    toolBar_->addAction(action);
    return action;
  };
  add("new", "new", "New", 5110, {"A new driver with an empty sheet", 8147}, [this] { db_.New(); });
  // Actions that read the sheet commit an open cell editor first, so its text is copied or saved.
  add("copy", "copy", "Copy", 5111, {"A copy of the current driver under a new name", 8148}, [this] {
    commitSheetEditor();
    db_.Copy();
  });
  add("save", "save", "Save", 5112, {"Save the sheet into the driver database", 8149}, [this] {
    commitSheetEditor();
    db_.Save();
  });
  add("delete", "delete", "Delete", 5113, {"Move the selected drivers to the trash", 8150}, [this] {
    QStringList names = list_->selectedNames();
    db_.Delete(names);
  });
  toolBar_->addSeparator();
  add("showAll", "showall", "Show all", 5114, {"Show every driver (filter off)", 8151},
      [this] { db_.ZeigeAlleundPapierkorb(false); });
  add("trash", "trash", "View Trash", 5115, {"Show the deleted drivers", 8152},
      [this] { db_.ZeigeAlleundPapierkorb(true); });
  add("unDelete", "undelete", "Un-Delete", 5116, {"Bring the selected driver back from the trash", 8153}, [this] {
    const QStringList names = list_->selectedNames();
    // Passes only the first selected name, and only while the trash is shown; otherwise an empty
    // name.
    db_.UnDelete(db_.trashShown() ? names.value(0) : QString());
  });
  add("onlyPassive", "passive", "Only Passive", 5117, {"Show only passive radiators", 8154},
      [this] { db_.DBSuche(QStringLiteral("RADIATOR"), true); });
  toolBar_->addSeparator();
  add("check", "check", "Check", 5119, {"Check the sheet for missing or implausible values", 8155}, [this] {
    commitSheetEditor();
    // Colours the sheet by the check result.
    flash(db_.sheet().ChassisInputCheck(true));
  });
  add("driverTypes", "help", "Driver types", 5120, {"What the driver type letters mean", 8156},
      [] { showInformation(driverTypesHelpText()); });
  // Created like the other actions, then moved into the import menu.
  QAction *getTs = add("getTs", "chart", "Get T-S data (Pw5)", 5137,
                       {"Fetch the T-S parameters measured by the measurement program", 8157}, [this] {
                         commitSheetEditor();
                         db_.importTsData(fetchTs_);
                       });
  // The measured T-S set is the fifth entry of the import menu.
  toolBar_->removeAction(getTs);
  toolBar_->addAction(buildImportMenu());
  // Found by the object name set in buildImportMenu, so that call must have run first.
  action(QStringLiteral("import"))->menu()->addAction(getTs);
  toolBar_->addSeparator();
  add("web", "web", "Web", 0, {"Open the driver's web page", 8158}, [this] { openWeb(); });
  add("pdf", "pdf", "PDF", 0, {"Open the driver's data sheet (PDF)", 8159}, [this] { openPdf(); });
  add("chart", "chart", "Chart", 5122, {"Show the driver's measurement in the measurement program", 8160},
      [this] { openChart(); });
  QAction *print =
      add("print", "print", "Print", 5417, {"Print the data sheets of the selected drivers", 9012}, [this] {
        commitSheetEditor();
        emit printRequested(list_->selectedNames());
      });
  print->setShortcut(QKeySequence::Print);
  toolBar_->addSeparator();
  // Syncs only when cloudSyncDueOrExplain allows it for the store's path. The busy cursor lasts
  // for the sync.
  add("cloudSync", "sync", "Cloud Sync", 5123, {"Synchronise the driver database with the team's cloud", 8161}, [this] {
    if (!cloudSyncDueOrExplain(appState().cloudContext(), db_.store().path()))
      return;
    BusyCursor busy;
    db_.DBSyncWithCloud();
  });
  // Hidden until showForTakeOver; takeOver hides it again.
  QAction *take = add("takeOver", "takeover", "Take over", 5124,
                      {"Hand the current driver to the window that asked for it", 8162}, [this] { takeOver(); });
  take->setVisible(false);
}

// Searches all descendants, including menu entries, by object name. Returns null when none has it.
QAction *Tdbeditor::action(const QString &name) const { return findChild<QAction *>(name); }

QAction *Tdbeditor::buildImportMenu() {
  auto *menu = new QMenu(this);
  auto *import = new QAction(icon("import"), QString(), this);
  import->setObjectName(QStringLiteral("import"));
  setTranslatable(import, QStringLiteral("Import"), 7952);
  import->setToolTip(LookupText(QStringLiteral("Import drivers from files of other formats"), 8163));
  import->setMenu(menu);
  connect(import, &QAction::triggered, this, [this, import] {
    // The button opens its menu below itself.
    if (QWidget *button = toolBar_->widgetForAction(import))
      import->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
  });
  // Captures menu by reference, which is only used while this function runs.
  const auto entry = [&](const char *name, const char *english, int id, auto slot) {
    QAction *a = setTranslatable(menu->addAction(QString()), QString::fromUtf8(english), id);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, slot);
  };
  entry("importSpk", "Driver (spk)", 606, [this] { chooseAndImport(DriverFileFormat::Spk); });
  entry("importSpeakerSim", "Driver SpeakerSIM", 625, [this] { chooseAndImport(DriverFileFormat::SpeakerSim); });
  entry("importWinIsd", "Driver WinISD", 626, [this] { chooseAndImport(DriverFileFormat::WinIsd); });
  entry("importAccess", "Database Zm3 <2.5", 608, [this] { chooseAndImportAccess(); });
  menu->addSeparator();
  return import;
}

// kDialogs is indexed by the format's integer value, so only the three formats with rows here may
// be passed, in the enum's order. The caption joins the looked-up "Import driver" text with the
// suffix, such as " WinISD".
void Tdbeditor::chooseAndImport(DriverFileFormat format) {
  struct Dialog {
    const char *titleSuffix;
    const char *filter;
  };
  static const Dialog kDialogs[] = {
      {"", " Driver / Chassis (*.spk)"}, {" SpeakerSIM", "SpeakerSIM (*.sdrv)"}, {" WinISD", "WinISD (*.wdr)"}};
  const Dialog &dialog = kDialogs[static_cast<int>(format)];
  commitSheetEditor();
  const QStringList files =
      chooseFiles_(LookupText(QStringLiteral("Import driver"), 618) + QLatin1String(dialog.titleSuffix),
                   appState().settings.project.folder, QLatin1String(dialog.filter));
  // Cancelling the dialog gives an empty list, and nothing is imported.
  if (!files.isEmpty())
    importFiles(format, files);
}

void Tdbeditor::importFiles(DriverFileFormat format, const QStringList &files) {
  BusyCursor busy;
  const AppState &state = appState();
  importDriverFiles(db_, format, files, {state.driverFileKey, state.driverImport.signature});
}

// Asks first, because this import overwrites the user's own drivers. Only Yes proceeds, and the
// chosen file must still exist.
void Tdbeditor::chooseAndImportAccess() {
  commitSheetEditor();
  if (askQuestion(LookupText(QStringLiteral("Attention: The database import from the Zm3 version (<2.5) overwrites "
                                            "the existing own driver! Do you want to proceed?"),
                             755),
                  Buttons::YesNo) != Answer::Yes)
    return;
  const QString file =
      chooseFile_(LookupText(QStringLiteral("Import Zm3 driver database (Zm3 <2.5)"), 617),
                  appState().settings.database.earlierDriverFile, QStringLiteral("Zm3 DB <2.5  (*.mdb);;All (*.*)"));
  if (!file.isEmpty() && QFileInfo::exists(file))
    importAccessDatabase(file);
}

void Tdbeditor::importAccessDatabase(const QString &file) {
  BusyCursor busy;
  importAccessDriverDatabase(db_, file);
}

// Re-applies the user data, and the list shows all drivers again, outside the trash.
void Tdbeditor::settingsChanged() {
  applySettings();
  db_.ZeigeAlleundPapierkorb(false);
  updateCaption();
}

// Returns db_'s result. A file opened this way is never marked as the default file.
bool Tdbeditor::openDatabaseFile(const QString &file) {
  BusyCursor busy;
  return db_.SetDataBaseFile(file, false);
}

// Builds the left panel from top to bottom: the view style, three filter tabs, the Yours box with
// the Filter button, the read-only filter statement and the count.
QWidget *Tdbeditor::buildFilterPanel() {
  auto *panel = new QWidget;
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);

  auto *styleRow = new QHBoxLayout;
  styleRow->addWidget(setTranslatable(new QLabel, QStringLiteral("View"), 5142));
  viewStyle_ = new QComboBox;
  viewStyle_->setObjectName(QStringLiteral("viewStyle"));
  viewStyle_->addItems({LookupText(QStringLiteral("Grouped"), 5130), LookupText(QStringLiteral("List"), 5131),
                        LookupText(QStringLiteral("Table"), 5132)});
  styleRow->addWidget(viewStyle_, 1);
  layout->addLayout(styleRow);
  // Connected after addItems, so the index set while filling the combo never reaches list_, which
  // does not exist yet. The index order matches Grouped, List, Table.
  connect(viewStyle_, &QComboBox::currentIndexChanged, this,
          [this](int index) { list_->setStyle(static_cast<DriverListWidget::Style>(index)); });

  filterTabs_ = new QTabWidget;
  filterTabs_->setUsesScrollButtons(false);
  filterTabs_->setElideMode(Qt::ElideRight);
  // Builds one tree tab and assigns the new widgets through the pointer references. extra goes
  // right after the Active box.
  auto treePage = [](QCheckBox *&active, QLabel *&label, QTreeWidget *&tree, QCheckBox *extra) {
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    auto *row = new QHBoxLayout;
    active = new QCheckBox;
    setTranslatable(active, QStringLiteral("Active"), 5126);
    row->addWidget(active);
    if (extra)
      row->addWidget(extra);
    label = new QLabel(kUnset);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    row->addWidget(label, 1);
    pageLayout->addLayout(row);
    tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    pageLayout->addWidget(tree, 1);
    return page;
  };
  family_ = new QCheckBox;
  setTranslatable(family_, QStringLiteral("Family"), 5127);
  // Tab indices 0, 1 and 2 must follow the order of the addTab calls.
  filterTabs_->addTab(treePage(manufacturerActive_, manufacturerLabel_, manufacturerTree_, nullptr), QString());
  setTranslatableTab(filterTabs_, 0, QStringLiteral("Manufacturer"), 711);
  filterTabs_->addTab(treePage(typeActive_, typeLabel_, typeTree_, family_), QString());
  setTranslatableTab(filterTabs_, 1, QStringLiteral("Type"), 709);

  auto *parameterPage = new QWidget;
  auto *grid = new QGridLayout(parameterPage);
  grid->setContentsMargins(4, 4, 4, 4);
  parameterActive_ = new QCheckBox;
  setTranslatable(parameterActive_, QStringLiteral("Active"), 5126);
  grid->addWidget(parameterActive_, 0, 0, 1, 2);
  grid->addWidget(setTranslatable(new QLabel, QStringLiteral("Field"), 5129), 1, 0);
  field_ = new QComboBox;
  grid->addWidget(field_, 1, 1);
  grid->addWidget(setTranslatable(new QLabel, QStringLiteral("Condition"), 5128), 2, 0);
  condition_ = new QComboBox;
  // The item order is the FilterCondition order used in runFilter and the case numbers in
  // prepareConditionFields.
  condition_->addItems({QStringLiteral("="), LookupText(QStringLiteral("Include"), 5138), QStringLiteral("x..y"),
                        LookupText(QStringLiteral("Yes/No"), 5139)});
  grid->addWidget(condition_, 2, 1);
  value1_ = new QLineEdit;
  value2_ = new QLineEdit;
  value1_->setToolTip(LookupText(QStringLiteral("Value of the condition (from, for x..y)"), 8164));
  value2_->setToolTip(LookupText(QStringLiteral("Upper value of the condition x..y"), 8165));
  grid->addWidget(value1_, 3, 0, 1, 2);
  grid->addWidget(value2_, 4, 0, 1, 2);
  grid->setRowStretch(5, 1);
  filterTabs_->addTab(parameterPage, QString());
  setTranslatableTab(filterTabs_, 2, QStringLiteral("Parameter"), 5133);
  layout->addWidget(filterTabs_, 1);
  connect(condition_, &QComboBox::currentIndexChanged, this, &Tdbeditor::prepareConditionFields);
  connect(field_, &QComboBox::activated, this, [this] { parameterActive_->setChecked(true); });
  // Fills the value fields for the initial condition, for which no index change is signalled.
  prepareConditionFields();

  // Choosing a node ticks its Active box and shows the node in the label. A null item is ignored.
  auto nodeChosen = [](QCheckBox *active, QLabel *label) {
    return [active, label](QTreeWidgetItem *item) {
      if (!item)
        return;
      active->setChecked(true);
      label->setText(item->text(0));
    };
  };
  connect(manufacturerTree_, &QTreeWidget::currentItemChanged, this,
          nodeChosen(manufacturerActive_, manufacturerLabel_));
  connect(typeTree_, &QTreeWidget::currentItemChanged, this, nodeChosen(typeActive_, typeLabel_));
  // Unticking resets the label to kUnset and clears the tree's current item. The handler above
  // ignores the resulting null currentItemChanged, so the box stays unticked.
  auto untick = [](QLabel *label, QTreeWidget *tree) {
    return [label, tree](bool on) {
      if (!on) {
        label->setText(kUnset);
        tree->setCurrentItem(nullptr);
      }
    };
  };
  connect(manufacturerActive_, &QCheckBox::toggled, this, untick(manufacturerLabel_, manufacturerTree_));
  connect(typeActive_, &QCheckBox::toggled, this, untick(typeLabel_, typeTree_));

  auto *filterRow = new QHBoxLayout;
  yours_ = new QCheckBox;
  setTranslatable(yours_, QStringLiteral("Yours"), 5125);
  filterRow->addWidget(yours_);
  auto *filterButton = new QPushButton(icon("filter"), QString());
  filterButton->setObjectName(QStringLiteral("filterButton"));
  setTranslatable(filterButton, QStringLiteral("Filter"), 5118);
  connect(filterButton, &QPushButton::clicked, this, &Tdbeditor::runFilter);
  filterRow->addWidget(filterButton, 1);
  layout->addLayout(filterRow);
  statement_ = new QLineEdit;
  statement_->setReadOnly(true);
  layout->addWidget(statement_);
  count_ = new QLabel;
  layout->addWidget(count_);
  panel->setMinimumWidth(220);
  return panel;
}

QWidget *Tdbeditor::buildSheetPanel() {
  auto *panel = new QWidget;
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  sheetView_ = new QTableView;
  sheetView_->setObjectName(QStringLiteral("sheet"));
  sheetView_->setModel(sheetModel_);
  sheetView_->setItemDelegate(new DriverSheetDelegate(sheetView_));
  sheetView_->verticalHeader()->hide();
  // Row height follows the font: text height plus 6 pixels.
  sheetView_->verticalHeader()->setDefaultSectionSize(sheetView_->fontMetrics().height() + 6);
  sheetView_->horizontalHeader()->setStretchLastSection(true);
  sheetView_->setColumnWidth(0, 170);
  sheetView_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Any trigger, including a single click or typing, opens an editor.
  sheetView_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  layout->addWidget(sheetView_, 5);

  auto *calculations = new QGroupBox;
  setTranslatable(calculations, QStringLiteral("Calculate"), 5136);
  auto *buttons = new QGridLayout(calculations);
  buttons->setHorizontalSpacing(3);
  buttons->setContentsMargins(4, 2, 4, 4);
  const std::pair<const char *, SheetCalculation> kinds[] = {
      {"Qts", SheetCalculation::Qts}, {"EBP", SheetCalculation::Ebp}, {"Nref", SheetCalculation::Nref},
      {"SPL", SheetCalculation::Spl}, {"Sd", SheetCalculation::Sd},   {"Cms", SheetCalculation::Cms},
      {"Le", SheetCalculation::Le},   {"Qms", SheetCalculation::Qms},
  };
  int index = 0;
  // Buttons form one row in table order, each named "calc" plus its label.
  for (const auto &[name, kind] : kinds) {
    auto *button = new QPushButton(QString::fromLatin1(name));
    button->setObjectName(QStringLiteral("calc") + QString::fromLatin1(name));
    // kind is copied into the closure by name, since a structured binding cannot be captured
    // directly before C++20.
    connect(button, &QPushButton::clicked, this, [this, kind = kind] { calculate(kind); });
    button->setMinimumWidth(36);
    buttons->addWidget(button, 0, index);
    ++index;
  }
  layout->addWidget(calculations);

  ebpLabel_ = new QLabel(QStringLiteral("<TL CL>             BR>               HO"));
  ebpBar_ = new QSlider(Qt::Horizontal);
  ebpBar_->setRange(20, 120);
  // Display only: updateEbpBar sets the value, and the user cannot move it.
  ebpBar_->setEnabled(false);
  layout->addWidget(ebpLabel_);
  layout->addWidget(ebpBar_);

  layout->addWidget(setTranslatable(new QLabel, QStringLiteral("Notes"), 5134));
  notes_ = new QPlainTextEdit;
  notes_->setObjectName(QStringLiteral("notes"));
  notes_->setMaximumHeight(72);
  // Text set by showRecord is not an edit. Typing stores the notes and marks the record changed.
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    if (showingRecord_)
      return;
    db_.setNotes(notes_->toPlainText());
    db_.markChanged();
  });
  layout->addWidget(notes_, 1);
  return panel;
}

// The "(Sync Cloud)" suffix needs both the setting and a reachable internet, but the sync action
// only needs the setting.
void Tdbeditor::updateCaption() {
  const Settings &settings = appState().settings;
  const bool cloud = settings.system.cloudSync > 0 && appState().internetReachable;
  setTranslatableTitle(this, QStringLiteral("Driver database"), 619);
  if (cloud)
    setWindowTitle(windowTitle() + QStringLiteral(" (Sync Cloud)"));
  if (QAction *sync = action(QStringLiteral("cloudSync")))
    sync->setEnabled(settings.system.cloudSync > 0);
}

// Runs once. The field list offers only described fields whose number fits within the store's
// columns, and the column list is empty when the store is closed. fieldNumbers_ holds their
// 1-based numbers in the same order as field_'s items.
void Tdbeditor::firstActivation() {
  if (firstActivationDone_)
    return;
  firstActivationDone_ = true;
  const QStringList columns = db_.store().isOpen() ? db_.store().columnNames() : QStringList();
  const QString path = programFolder() + QStringLiteral("_lspdbx.def");
  const std::optional<std::vector<TableField>> fields = readTableDescription(path);
  if (!fields) {
    ShowErrorBox(LookupText(QStringLiteral("Driver database: Table description file missing: "), 777) + path);
  } else {
    for (const TableField &field : *fields) {
      if (field.fieldNumber > columns.size())
        continue;
      field_->addItem(field.displayName);
      fieldNumbers_.push_back(field.fieldNumber);
    }
  }
  // No field is selected until the user picks one.
  field_->setCurrentIndex(-1);
  const ProjectData &project = appState().project.data();
  const LSPtyp &way = project.way(project.currentWay);
  // Jumps to the driver of the project's current way, unless its name is empty or kUnset.
  if (!way.LSPBezeichnung.isEmpty() && way.LSPBezeichnung != kUnset)
    db_.GeheZumDatensatz(QStringLiteral("bez"), way.LSPBezeichnung, false, true);
}

void Tdbeditor::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  firstActivation();
  updateCaption();
}

// Activation runs the one-time setup. Losing activation to another window, rather than to a modal
// dialog or popup, settles unsaved changes.
void Tdbeditor::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange)
    return;
  if (isActiveWindow()) {
    firstActivation();
    updateCaption();
  } else if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
    // Leaving the window for another module: settle unsaved changes first.
    db_.CheckAenderungsflag();
  }
}

// Closing only minimises the window, which stays alive with its state.
void Tdbeditor::closeEvent(QCloseEvent *event) {
  event->ignore();
  showMinimized();
}

// The count is the database's result count, which can exceed the rows shown so far. The current
// sheet entry is selected again, reading further pages if needed.
void Tdbeditor::refillList() {
  list_->fill(db_);
  count_->setText(LookupText(QStringLiteral("Driver"), 105) + QStringLiteral(": ") +
                  QString::number(list_->entryCount()));
  statement_->setText(db_.filterStatement());
  list_->showCurrent(db_.sheet().value(DriverSheet::Name));
}

// Refilled trees drop any chosen node, so both Active boxes are unticked. The type list also
// becomes the sheet's Type pick list.
void Tdbeditor::refillTrees() {
  fillTree(manufacturerTree_, db_.ReadStructur(QStringLiteral("FIRMA")));
  const QStringList types = db_.ReadStructur(QStringLiteral("KAT"));
  fillTree(typeTree_, types);
  sheetModel_->setTypePickList(types);
  manufacturerActive_->setChecked(false);
  typeActive_->setChecked(false);
}

// Loading a record is not an edit: showingRecord_ keeps the notes and value handlers from marking
// it changed.
void Tdbeditor::showRecord() {
  showingRecord_ = true;
  sheetModel_->reload();
  notes_->setPlainText(db_.notes());
  updateEbpBar();
  list_->showCurrent(db_.sheet().value(DriverSheet::Name));
  showingRecord_ = false;
}

void Tdbeditor::resetFilters() {
  manufacturerActive_->setChecked(false);
  typeActive_->setChecked(false);
  parameterActive_->setChecked(false);
  yours_->setChecked(false);
  statement_->clear();
}

// Colours the sheet for half a second. The timer is tied to sheetView_, so the reset is dropped if
// the view is gone.
void Tdbeditor::flash(bool passed) {
  sheetView_->setStyleSheet(passed ? QStringLiteral("QTableView { background: #c8f0c8; }")
                                   : QStringLiteral("QTableView { background: #f6c4c4; }"));
  QTimer::singleShot(500, sheetView_, [view = sheetView_] { view->setStyleSheet(QString()); });
}

// The bar and its label show only for types starting with W, ignoring case and surrounding spaces.
// Missing numbers count as 0.
void Tdbeditor::updateEbpBar() {
  const DriverSheet &sheet = db_.sheet();
  const bool woofer = sheet.value(DriverSheet::Type).trimmed().startsWith(QLatin1Char('W'), Qt::CaseInsensitive);
  ebpBar_->setVisible(woofer);
  ebpLabel_->setVisible(woofer);
  if (woofer)
    ebpBar_->setValue(ebpBarPosition(sheet.number(DriverSheet::Ebp, 1).value_or(0),
                                     sheet.number(DriverSheet::Fs, 1).value_or(0),
                                     sheet.number(DriverSheet::Qes, 5).value_or(0)));
}

// The second value is enabled only for x..y (index 2). The hints are set as field text, so running
// the filter without typing sends them as values.
void Tdbeditor::prepareConditionFields() {
  const int choice = condition_->currentIndex();
  value1_->setEnabled(true);
  value2_->setEnabled(choice == 2);
  switch (choice) {
  case 0:
  case 1:
    value1_->setText(LookupText(QStringLiteral("Input here"), 732));
    value2_->setText(QStringLiteral("------"));
    break;
  case 2:
    value1_->setText(LookupText(QStringLiteral("input min here"), 733));
    value2_->setText(LookupText(QStringLiteral("input max. here"), 734));
    break;
  default:
    value1_->setText(QStringLiteral("true"));
    value2_->setText(QStringLiteral("------"));
    break;
  }
}

// The field index maps through fieldNumbers_ to a 1-based column number: field number 3 gives
// columns[2]. With no field chosen the column stays unset, and with a closed store it is empty. A
// condition index of -1 becomes 0.
void Tdbeditor::runFilter() {
  DriverFilter filter;
  filter.yours = yours_->isChecked();
  filter.manufacturerActive = manufacturerActive_->isChecked();
  filter.manufacturer = selectedNode(manufacturerTree_, manufacturerLabel_);
  filter.typeActive = typeActive_->isChecked();
  filter.type = selectedNode(typeTree_, typeLabel_);
  filter.family = family_->isChecked();
  filter.parameterActive = parameterActive_->isChecked();
  const int field = field_->currentIndex();
  const QStringList columns = db_.store().isOpen() ? db_.store().columnNames() : QStringList();
  if (field >= 0 && field < static_cast<int>(fieldNumbers_.size()))
    filter.column = columns.value(fieldNumbers_[static_cast<size_t>(field)] - 1);
  filter.condition = static_cast<FilterCondition>(std::max(0, condition_->currentIndex()));
  filter.value1 = value1_->text();
  filter.value2 = value2_->text();
  db_.runFilter(filter);
  statement_->setText(db_.filterStatement());
}

// Does nothing unless an editor inside the view has the focus.
void Tdbeditor::commitSheetEditor() {
  // Moving the focus off an open editor hands its text to the sheet.
  QWidget *focus = QApplication::focusWidget();
  if (focus && focus != sheetView_ && sheetView_->isAncestorOf(focus))
    sheetView_->setFocus();
}

// The record counts as changed only when the calculation reports a change. The model is reset
// either way, to show values written straight into the sheet.
void Tdbeditor::calculate(SheetCalculation calculation) {
  commitSheetEditor();
  if (runSheetCalculation(db_.sheet(), calculation, inputBox_))
    db_.markChanged();
  showingRecord_ = true;
  sheetModel_->reload();
  updateEbpBar();
  showingRecord_ = false;
}

// QUrl::fromUserInput turns a bare host name into an http URL. An empty field only gives a
// warning.
void Tdbeditor::openWeb() {
  const QString link = db_.sheet().value(DriverSheet::Web).trimmed();
  if (link.isEmpty()) {
    showWarning(LookupText(QStringLiteral("No Link stored to driver"), 745));
    return;
  }
  openUrl_(QUrl::fromUserInput(link));
}

// With no PDF stored, the chosen file is stored first through setRowValue, which marks the record
// changed; RelativeOrAbsolute decides whether it is kept relative to the PDF folder. A relative
// entry is then joined to the folder: folder pdf and entry a.pdf give pdf, a separator, then
// a.pdf. A missing file is reported and not opened.
void Tdbeditor::openPdf() {
  const QString folder = appState().settings.database.pdfFolder;
  if (db_.sheet().value(DriverSheet::Pdf).trimmed().isEmpty()) {
    const QString chosen = chooseFile_(LookupText(QStringLiteral("Select a loudspeaker PDF datasheet"), 5140), folder,
                                       QStringLiteral("PDF (*.pdf)"));
    if (chosen.isEmpty())
      return;
    sheetModel_->setRowValue(DriverSheet::Pdf, RelativeOrAbsolute(QDir::toNativeSeparators(chosen), folder));
  }
  QString path = db_.sheet().value(DriverSheet::Pdf).trimmed();
  if (QFileInfo(path).isRelative())
    path = withTrailingSeparator(folder) + path;
  if (!QFileInfo::exists(path)) {
    ShowErrorBox(LookupText(QStringLiteral("PDF file not found: "), 778) + path);
    return;
  }
  openUrl_(QUrl::fromLocalFile(path));
}

// Works like openPdf, but the chosen path is stored as given with no folder applied. Opening is
// left to the receiver of chartRequested.
void Tdbeditor::openChart() {
  if (db_.sheet().value(DriverSheet::Measurement).trimmed().isEmpty()) {
    const QString chosen =
        chooseFile_(LookupText(QStringLiteral("Audio Analyzer"), 5141), appState().settings.project.measurementFolder,
                    QStringLiteral("Pw5 / Tq8 (*.tes)"));
    if (chosen.isEmpty())
      return;
    sheetModel_->setRowValue(DriverSheet::Measurement, QDir::toNativeSeparators(chosen));
  }
  const QString path = db_.sheet().value(DriverSheet::Measurement).trimmed();
  if (!QFileInfo::exists(path)) {
    ShowErrorBox(LookupText(QStringLiteral("Measuring file not exists: "), 746) + path);
    return;
  }
  emit chartRequested(path);
}

// Remembers which target asked, shows the Take over action and brings the window to the front.
void Tdbeditor::showForTakeOver(TakeOverTarget target) {
  takeOverTarget_ = target;
  action(QStringLiteral("takeOver"))->setVisible(true);
  showNormal();
  raise();
  activateWindow();
}

// Needs a current record. A passive radiator target requires a type starting with RA, and a
// project target asks first. The signal carries appState's current driver record and the sheet's
// name. After a radiator, the list shows all drivers again; then the action hides and the window
// minimises.
void Tdbeditor::takeOver() {
  const QString name = db_.sheet().value(DriverSheet::Name);
  if (!db_.hasCurrent())
    return;
  LSPtyp &current = appState().currentDriver;
  switch (takeOverTarget_) {
  case TakeOverTarget::EnclosureCalculator:
    break;
  case TakeOverTarget::PassiveRadiator:
    if (!db_.sheet().value(DriverSheet::Type).trimmed().startsWith(QStringLiteral("RA"), Qt::CaseInsensitive)) {
      ShowErrorBox(LookupText(QStringLiteral("Select a RADIATOR!"), 614));
      return;
    }
    break;
  case TakeOverTarget::Project: {
    if (askQuestion(LookupText(QStringLiteral("Copy driver to project"), 761) + QStringLiteral(" <") + name +
                        QStringLiteral("> ?"),
                    Buttons::YesNo) != Answer::Yes)
      return;
    break;
  }
  }
  emit driverTakenOver(takeOverTarget_, current, name);
  if (takeOverTarget_ == TakeOverTarget::PassiveRadiator)
    db_.ZeigeAlleundPapierkorb(false);
  action(QStringLiteral("takeOver"))->setVisible(false);
  showMinimized();
}

} // namespace voxtrel
