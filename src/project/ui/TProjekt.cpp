/*
 * A window over a shared Project. It builds a tool bar, a menu and four tabbed pages (ways and box
 * files, notes, costs, cloud files), hands user actions to Project or emits signals for other
 * windows, and redraws everything from the project data in refresh when Project reports a change.
 * The flag filling_ breaks the feedback loop: while refresh writes into controls, their change
 * handlers do nothing, and while a handler marks the project changed, projectChanged does not call
 * refresh. A one-second timer calls Project::tick and updates the current way and the cost total.
 * All file dialogs go through the replaceable chooseOpen_, chooseSave_ and chooseFolder_
 * functions.
 */
#include "project/ui/TProjekt.h"

#include "app/AppState.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/Shell.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/FieldTips.h"
#include "base/ui/RecentFilesMenu.h"
#include "base/ui/Translatable.h"
#include "measlink/MeasurementProgram.h"
#include "measlink/MeasurementSettings.h"
#include "project/ProjectCosts.h"
#include "project/ProjectSum.h"
#include "project/WayPicture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

// The item data role that holds a cloud entry's id; the selection handlers read it back into
// cloudSelection_.
constexpr int kIdRole = Qt::UserRole;
const QString kProjectFilter = QStringLiteral("Project (*.pr);;All (*)");

// A small round mark: green with a tick when the item is set, a grey ring when not.
QIcon stateIcon(bool set) {
  // Drawn at 32 pixels and shown at the way buttons' 16 pixel icon size, so the mark is scaled
  // down.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (set) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(46, 160, 67));
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(9, 16.5), QPointF(14, 21.5), QPointF(23, 11)}));
  } else {
    painter.setPen(QPen(QColor(150, 150, 150), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(4.5, 4.5, 23, 23));
  }
  return QIcon(pixmap);
}

// A chosen name without an extension gets the default one of its kind.
QString withSuffix(const QString &path, const QString &suffix) {
  // "box" with ".pr" becomes "box.pr"; "box.txt" keeps its suffix. An empty path stays empty, so a
  // cancelled dialog still reads as cancelled.
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty() || suffix.isEmpty())
    return path;
  return path + suffix;
}

// An empty file name shows kNotSet; any other is shortened by ShortenPath to the given length.
QString shownFile(const QString &file, int length) { return file.isEmpty() ? kNotSet : ShortenPath(file, length); }

// A one-line label that ends in "..." when it is too narrow; the whole text
// is its tool tip.
class ElidingLabel : public QLabel {
public:
  // The Ignored horizontal policy lets the layout shrink the label below its text width, down to
  // 60 pixels.
  explicit ElidingLabel(QWidget *parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(60);
  }
  void setFullText(const QString &text) {
    setText(text);
    setToolTip(text);
  }

protected:
  // Replaces QLabel's painting with a single elided line at the left, so QLabel's own alignment
  // and word wrap take no effect.
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
  }
};

QToolButton *wayButton(const QString &english, int id, QWidget *parent) {
  auto *button = new QToolButton(parent);
  setTranslatable(button, english, id);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setIconSize(QSize(16, 16));
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The minimum width is the button text's width at creation plus 40 pixels, which leaves room for
  // the 16 pixel icon beside it.
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 40);
  // A right click emits customContextMenuRequested and no menu appears; buildWay connects that
  // signal to deleting the button's item.
  button->setContextMenuPolicy(Qt::CustomContextMenu);
  return button;
}

// The Unknown group, and any value not listed, gets the caption "?".
QString cloudGroupCaption(CloudFileGroup group) {
  switch (group) {
  case CloudFileGroup::Project:
    return LookupText(QStringLiteral("Project"), 8793);
  case CloudFileGroup::Enclosure:
    return LookupText(QStringLiteral("Enclosure"), 8794);
  case CloudFileGroup::Crossover:
    return LookupText(QStringLiteral("X-Over"), 515);
  case CloudFileGroup::Unknown:
    break;
  }
  return QStringLiteral("?");
}

// A translated button named `name` at the end of a page's button bar.
QPushButton *addBarButton(QHBoxLayout &bar, QObject &receiver, const QString &english, int id, const QString &name,
                          const std::function<void()> &run) {
  auto *b = new QPushButton;
  b->setObjectName(name);
  setTranslatable(b, english, id);
  // The receiver is the connection's context, so the connection ends when the receiver is
  // destroyed.
  QObject::connect(b, &QPushButton::clicked, &receiver, run);
  bar.addWidget(b);
  return b;
}

} // namespace

TProjekt::TProjekt(Project &project, QWidget *parent) : QWidget(parent), project_(project) {
  setObjectName(QStringLiteral("TProjekt"));
  setMinimumSize(530, 300);
  resize(980, 680);
  // The dialog functions are set before buildUi and refresh, so every later call can use them.
  chooseOpen_ = [this](const QString &caption, const QString &folder, const QString &filter) {
    return QFileDialog::getOpenFileName(this, caption, folder, filter);
  };
  chooseSave_ = [this](const QString &caption, const QString &proposed, const QString &filter) {
    return QFileDialog::getSaveFileName(this, caption, proposed, filter);
  };
  chooseFolder_ = [this](const QString &caption, const QString &folder) {
    return QFileDialog::getExistingDirectory(this, caption, folder);
  };
  buildUi();
  // Changes this window makes itself set filling_ around markChanged, so they do not trigger a
  // full redraw.
  connect(&project_, &Project::projectChanged, this, [this] {
    if (!filling_)
      refresh();
  });
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TProjekt::onTick);
  timer_->start();
  refresh();
}

void TProjekt::buildUi() {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 0, 6, 6);
  buildMenu();

  // A tool bar, so that a narrow window keeps the actions behind its ">>".
  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Each tool bar action gets an object name; the two named "print" (this one and the menu's) are
  // found by name in showEvent.
  const auto action = [&](const QString &english, int id, const char *name, const Hint &hint,
                          const std::function<void()> &run) {
    QAction *a = bar->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    setTranslatable(a, english, id);
    a->setToolTip(hintText(hint));
    connect(a, &QAction::triggered, this, run);
  };
  action(QStringLiteral("New"), 8760, "newProject", {"Start a new project with empty ways", 8177},
         [this] { newProject(); });
  action(QStringLiteral("Open"), 8761, "openProject", {"Open a project file (.pr)", 8178},
         [this] { openWithDialog(); });
  action(QStringLiteral("Save"), 8762, "saveProject", {"Save the project file", 8179}, [this] { save(); });
  bar->addSeparator();
  action(QStringLiteral("Review"), 8763, "review",
         {"Check the project: drivers, enclosure, crossovers and costs", 8180}, [this] { review(); });
  action(QStringLiteral("Rearrange"), 8764, "rearrange",
         {"Order the ways from the lowest to the highest frequency", 8181}, [this] { rearrange(); });
  action(QStringLiteral("Freq. response"), 8765, "freqResponse",
         {"Simulate every way's crossover and sum them in the diagram", 8182}, [this] { sumCrossovers(); });
  // Only emits printWanted; the printing is done by whatever is connected to the signal.
  action(QStringLiteral("Print"), 8766, "print", {"Print the project report", 8183}, [this] { emit printWanted(); });
  layout->addWidget(bar);

  pages_ = new QTabWidget(this);
  // The project page keeps its controls' sizes and scrolls in a small window.
  auto *scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(buildProjectPage());
  pages_->addTab(scroll, QString());
  pages_->addTab(buildNotesPage(), QString());
  pages_->addTab(buildCostPage(), QString());
  pages_->addTab(buildCloudPage(), QString());
  // ProjectPage, NotesPage, CostPage and CloudPage must match the order of the addTab calls above.
  setTranslatableTab(pages_, ProjectPage, QStringLiteral("Project"), 8770);
  setTranslatableTab(pages_, NotesPage, QStringLiteral("Notes"), 8771);
  setTranslatableTab(pages_, CostPage, QStringLiteral("Costs"), 8772);
  setTranslatableTab(pages_, CloudPage, QStringLiteral("Cloud Files"), 8773);
  // The cloud list is fetched again each time its tab is selected.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == CloudPage)
      refreshCloudFiles();
  });
  layout->addWidget(pages_);
}

// Must run after buildUi has created this widget's QVBoxLayout, because setMenuBar at the end goes
// through layout().
void TProjekt::buildMenu() {
  auto *menuBar = new QMenuBar(this);
  QMenu *file = menuBar->addMenu(QString());
  setTranslatable(file->menuAction(), QStringLiteral("&File"), 8768);
  setTranslatable(file->addAction(QString(), this, &TProjekt::newProject), QStringLiteral("&New"), 8803);
  setTranslatable(file->addAction(QString(), this, &TProjekt::openWithDialog), QStringLiteral("&Open..."), 8804)
      ->setShortcut(QKeySequence::Open);
  setTranslatable(file->addAction(QString(), this, [this] { save(); }), QStringLiteral("&Save"), 8805)
      ->setShortcut(QKeySequence::Save);
  setTranslatable(file->addAction(QString(), this, [this] { saveAs(); }), QStringLiteral("Save &as..."), 8806);
  file->addSeparator();
  QMenu *recent = file->addMenu(QString());
  setTranslatable(recent->menuAction(), QStringLiteral("Recent projects"), 8767);
  // The recent files are read from the settings through a function, so the menu can show the
  // current list rather than a copy taken here.
  fillRecentFilesMenu(
      recent, [] { return appState().settings.project.recentFiles; },
      [this](const QString &file) { openDocument(file); });
  QMenu *actions = menuBar->addMenu(QString());
  setTranslatable(actions->menuAction(), QStringLiteral("&Project"), 8807);
  setTranslatable(actions->addAction(QString(), this, &TProjekt::review), QStringLiteral("Review"), 8763);
  setTranslatable(actions->addAction(QString(), this, &TProjekt::rearrange), QStringLiteral("Rearrange"), 8764);
  setTranslatable(actions->addAction(QString(), this, &TProjekt::sumCrossovers), QStringLiteral("Freq. response"),
                  8765);
  // Named "print" like the tool bar action, so that showEvent enables or disables both together.
  QAction *print = actions->addAction(QString(), this, &TProjekt::printWanted);
  print->setObjectName(QStringLiteral("print"));
  setTranslatable(print, QStringLiteral("Print"), 8766);
  print->setShortcut(QKeySequence::Print);
  layout()->setMenuBar(menuBar);
}

QWidget *TProjekt::buildProjectPage() {
  auto *page = new QWidget;
  auto *layout = new QHBoxLayout(page);

  auto *left = new QVBoxLayout;
  auto *countRow = new QHBoxLayout;
  auto *countLabel = new QLabel(page);
  setTranslatable(countLabel, QStringLiteral("Number of ways"), 8819);
  wayCount_ = new QComboBox(page);
  wayCount_->setObjectName(QStringLiteral("wayCount"));
  for (int n = 1; n <= kProjectWays; ++n)
    wayCount_->addItem(QString::number(n));
  // activated fires only on user choice, not on setCurrentIndex in refresh, so refresh never sets
  // the count again. Index 0 means 1 way.
  connect(wayCount_, &QComboBox::activated, this, [this](int index) { project_.setWayCount(index + 1); });
  countRow->addWidget(countLabel);
  countRow->addWidget(wayCount_);
  countRow->addStretch();
  left->addLayout(countRow);
  picture_ = new QLabel(page);
  picture_->setObjectName(QStringLiteral("wayPicture"));
  // Matches the picture's own size of 120 by 200, so refresh paints it at scale 1.
  picture_->setFixedSize(120, 200);
  left->addWidget(picture_);
  left->addStretch();
  layout->addLayout(left);

  auto *right = new QVBoxLayout;
  right->addWidget(buildWays());
  right->addWidget(buildFiles());
  right->addStretch();
  layout->addLayout(right, 1);
  return page;
}

// The ways as a matrix: one row per way with its driver, volume and
// crossover, each a button with its current value beside it.
QWidget *TProjekt::buildWays() {
  auto *box = new QGroupBox;
  setTranslatable(box, QStringLiteral("Ways"), 8774);
  auto *grid = new QGridLayout(box);
  grid->setHorizontalSpacing(8);
  // All kProjectWays rows are built once; refreshWay hides the rows beyond the chosen number of
  // ways.
  for (int n = 1; n <= kProjectWays; ++n)
    buildWay(grid, n);
  grid->setColumnStretch(2, 3);
  grid->setColumnStretch(4, 3);
  // The widest corner label ("20000 /¯\ 20000") fits without eliding.
  grid->setColumnMinimumWidth(6, box->fontMetrics().horizontalAdvance(QStringLiteral("20000 /¯\\ 20000")) + 8);
  return box;
}

void TProjekt::buildWay(QGridLayout *grid, int way) {
  // ways_ is indexed from 0 while ways are numbered from 1.
  WayControls &c = ways_[static_cast<size_t>(way - 1)];
  QWidget *box = grid->parentWidget();
  c.caption = new QLabel(LookupText(QStringLiteral("Way %1"), 8775).arg(way), box);
  c.caption->setObjectName(QStringLiteral("way%1").arg(way));
  c.driver = wayButton(QStringLiteral("driver"), 8777, box);
  c.volume = wayButton(QStringLiteral("volume"), 8778, box);
  c.crossover = wayButton(QStringLiteral("x-over"), 8779, box);
  c.driver->setObjectName(QStringLiteral("driver%1").arg(way));
  c.volume->setObjectName(QStringLiteral("volume%1").arg(way));
  c.crossover->setObjectName(QStringLiteral("crossover%1").arg(way));
  c.driverLine = new ElidingLabel(box);
  c.volumeLine = new ElidingLabel(box);
  c.corner = new ElidingLabel(box);
  c.driverLine->setObjectName(QStringLiteral("driverLine%1").arg(way));
  c.volumeLine->setObjectName(QStringLiteral("volumeLine%1").arg(way));
  c.corner->setObjectName(QStringLiteral("corner%1").arg(way));
  c.clear = new QPushButton(LookupText(QStringLiteral("Clear %1"), 8776).arg(way), box);
  c.clear->setObjectName(QStringLiteral("clear%1").arg(way));
  // The order of row gives the grid columns 0 to 7. The driver line in column 2 and the volume
  // line in column 4 get the stretch, and the corner label in column 6 gets the minimum width.
  c.row = {c.caption, c.driver, c.driverLine, c.volume, c.volumeLine, c.crossover, c.corner, c.clear};
  for (int column = 0; column < c.row.size(); ++column)
    grid->addWidget(c.row[column], way - 1, column);

  // Each lambda captures the way number by value, so each row's buttons act on their own way.
  connect(c.driver, &QToolButton::clicked, this, [this, way] { wayDriver(way); });
  connect(c.volume, &QToolButton::clicked, this, [this, way] { wayVolume(way); });
  connect(c.crossover, &QToolButton::clicked, this, [this, way] { wayCrossover(way); });
  connect(c.clear, &QPushButton::clicked, this, [this, way] { project_.ClearDriver(way); });
  const std::pair<QToolButton *, WayItem> items[] = {
      {c.driver, WayItem::Driver}, {c.volume, WayItem::Volume}, {c.crossover, WayItem::Crossover}};
  // The init-capture item = item copies the structured binding, which a plain lambda capture
  // cannot name before C++20.
  for (const auto &[button, item] : items)
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, way, item = item] { project_.deleteWayItem(way, item); });
}

QWidget *TProjekt::buildFiles() {
  auto *box = new QGroupBox;
  setTranslatable(box, QStringLiteral("Box"), 8780);
  auto *grid = new QGridLayout(box);
  // A generic lambda, so it takes both the member-function lambdas and the std::function members
  // of Row.
  const auto small = [&](const QString &english, int id, const QString &name, auto run) {
    auto *button = new QPushButton(box);
    button->setObjectName(name);
    setTranslatable(button, english, id);
    connect(button, &QPushButton::clicked, this, run);
    return button;
  };
  const auto valueLabel = [&](const QString &name) {
    auto *label = new QLabel(box);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
  };

  enclosureButton_ = new QToolButton(box);
  enclosureButton_->setObjectName(QStringLiteral("enclosure"));
  setTranslatable(enclosureButton_, QStringLiteral("Enclosure"), 8781);
  enclosureButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(enclosureButton_, &QToolButton::clicked, this, &TProjekt::enclosure);
  enclosureLabel_ = valueLabel(QStringLiteral("enclosureFile"));
  grid->addWidget(enclosureButton_, 0, 0);
  grid->addWidget(
      small(QStringLiteral("Clear"), 8782, QStringLiteral("clearEnclosure"), [this] { project_.clearEnclosureFile(); }),
      0, 1);
  grid->addWidget(enclosureLabel_, 0, 4);

  // Each row gets New, Clear and View buttons in columns 1 to 3 and a value label in column 4; the
  // label is created in the loop and stored through label into its member.
  struct Row {
    const char *caption;
    int id;
    const char *name;
    std::function<void()> choose, clear, view;
    QLabel **label;
  };
  const Row rows[] = {
      {"Measurement", 8783, "measurement", [this] { chooseMeasurementFile(); },
       [this] { project_.clearMeasurementFile(); }, [this] { viewMeasurementFile(); }, &measurementLabel_},
      {"EQ left/mono", 8785, "eqLeft", [this] { chooseEqFile(EqSide::Left); },
       [this] { project_.clearEqFile(EqSide::Left); }, [this] { emit eqWanted(project_.eqPath(EqSide::Left)); },
       &eqLeftLabel_},
      {"EQ right", 8786, "eqRight", [this] { chooseEqFile(EqSide::Right); },
       [this] { project_.clearEqFile(EqSide::Right); }, [this] { emit eqWanted(project_.eqPath(EqSide::Right)); },
       &eqRightLabel_},
      {"Project folder", 8787, "folder", [this] { chooseProjectFolder(); }, [this] { project_.clearFolder(); },
       [this] { viewProjectFolder(); }, &folderLabel_},
  };
  // Starts at 1 because grid row 0 holds the enclosure.
  int line = 1;
  for (const Row &row : rows) {
    auto *caption = new QLabel(box);
    setTranslatable(caption, QString::fromLatin1(row.caption), row.id);
    const QString name = QString::fromLatin1(row.name);
    grid->addWidget(caption, line, 0);
    grid->addWidget(small(QStringLiteral("New"), 8760, name + QStringLiteral("New"), row.choose), line, 1);
    grid->addWidget(small(QStringLiteral("Clear"), 8782, name + QStringLiteral("Clear"), row.clear), line, 2);
    grid->addWidget(small(QStringLiteral("View"), 8784, name + QStringLiteral("View"), row.view), line, 3);
    *row.label = valueLabel(name + QStringLiteral("File"));
    grid->addWidget(*row.label, line, 4);
    ++line;
  }
  // A double click on the measurement label opens the file, handled in eventFilter.
  measurementLabel_->installEventFilter(this);
  grid->setColumnStretch(4, 1);
  return box;
}

QWidget *TProjekt::buildNotesPage() {
  notes_ = new QPlainTextEdit;
  notes_->setObjectName(QStringLiteral("notes"));
  // The filter goes on the viewport because the viewport, not the editor, receives the mouse
  // events; eventFilter handles the double click.
  notes_->viewport()->installEventFilter(this);
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    if (filling_)
      return;
    // Split on newlines here and joined with newlines in refresh, so the text makes the round trip
    // unchanged.
    project_.data().notes = notes_->toPlainText().split(QLatin1Char('\n'));
    // Guarded with filling_ so that projectChanged does not run refresh, which could reset the
    // editor's text while it is being typed.
    filling_ = true;
    project_.markChanged();
    filling_ = false;
  });
  return notes_;
}

QWidget *TProjekt::buildCostPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  auto *bar = new QHBoxLayout;
  const auto button = [this, bar](const QString &english, int id, const QString &name,
                                  const std::function<void()> &run) {
    return addBarButton(*bar, *this, english, id, name, run);
  };
  button(QStringLiteral("Calculate"), 8788, QStringLiteral("calculate"), [this] { calculateCosts(); });
  button(QStringLiteral("Insert"), 8789, QStringLiteral("insertRow"), [this] {
    project_.insertCostRow();
  })->setToolTip(LookupText(QStringLiteral("Insert a position to the cost calculation"), 8790));
  button(QStringLiteral("Remove"), 8791, QStringLiteral("removeRow"), [this] {
    project_.removeCostRow();
  })->setToolTip(LookupText(QStringLiteral("Remove a position"), 8792));
  bar->addStretch();
  layout->addLayout(bar);

  // Starts with no rows; refreshCosts sets the row count from the data.
  costs_ = new QTableWidget(0, 3, page);
  costs_->setObjectName(QStringLiteral("costTable"));
  costs_->horizontalHeader()->hide();
  costs_->verticalHeader()->hide();
  costs_->verticalHeader()->setDefaultSectionSize(costs_->fontMetrics().height() + 8);
  costs_->setColumnWidth(0, 320);
  costs_->setColumnWidth(1, 70);
  costs_->setColumnWidth(2, 70);
  costs_->horizontalHeader()->setStretchLastSection(false);
  connect(costs_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
    if (filling_)
      return;
    QList<CostRow> &rows = project_.data().costs;
    // Ignores edits in a table row that the cost data no longer has.
    if (item->row() >= rows.size())
      return;
    CostRow &row = rows[item->row()];
    (item->column() == 0 ? row.text : item->column() == 1 ? row.amount : row.total) = item->text();
    filling_ = true;
    project_.markChanged();
    filling_ = false;
    // The total is updated here directly, because the guarded markChanged above skips the refresh
    // that would otherwise update it.
    showCostTotal();
  });
  layout->addWidget(costs_);
  total_ = new QLabel(page);
  total_->setObjectName(QStringLiteral("costTotal"));
  QFont bold = total_->font();
  bold.setBold(true);
  total_->setFont(bold);
  layout->addWidget(total_);
  return page;
}

QWidget *TProjekt::buildCloudPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  auto *bar = new QHBoxLayout;
  const auto button = [this, bar](const QString &english, int id, const QString &name,
                                  const std::function<void()> &run) {
    return addBarButton(*bar, *this, english, id, name, run);
  };
  button(QStringLiteral("Refresh"), 8798, QStringLiteral("cloudRefresh"), [this] { refreshCloudFiles(); });
  button(QStringLiteral("Upload"), 8799, QStringLiteral("cloudUpload"), [this] { uploadCloudFile(); });
  button(QStringLiteral("Download"), 8800, QStringLiteral("cloudDownload"), [this] { downloadCloudFile(); });
  button(QStringLiteral("Delete"), 8717, QStringLiteral("cloudDelete"), [this] { deleteCloudFile(); });
  // The toggle has no click action of its own; its toggled signal below switches between the tree
  // and the icon view, starting with the tree.
  QPushButton *table = button(QStringLiteral("Table"), 8801, QStringLiteral("cloudTable"), [] {});
  table->setCheckable(true);
  table->setChecked(true);
  bar->addStretch();
  layout->addLayout(bar);

  cloudList_ = new QTreeWidget(page);
  cloudList_->setObjectName(QStringLiteral("cloudList"));
  cloudList_->setColumnCount(3);
  cloudList_->setHeaderLabels({LookupText(QStringLiteral("Name"), 8795),
                               LookupText(QStringLiteral("Upload Date"), 8796),
                               LookupText(QStringLiteral("Type"), 8797)});
  cloudList_->setColumnWidth(0, 200);
  cloudList_->setColumnWidth(1, 200);
  cloudList_->setColumnWidth(2, 50);
  cloudIcons_ = new QListWidget(page);
  cloudIcons_->setViewMode(QListView::IconMode);
  cloudIcons_->setIconSize(QSize(48, 48));
  cloudIcons_->setGridSize(QSize(150, 90));
  cloudIcons_->setResizeMode(QListView::Adjust);
  cloudIcons_->hide();
  connect(table, &QPushButton::toggled, this, [this](bool on) {
    cloudList_->setVisible(on);
    cloudIcons_->setVisible(!on);
  });
  // cloudSelection_ is 0 when nothing is selected; download and delete then do nothing.
  connect(cloudList_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem *item) { cloudSelection_ = item ? item->data(0, kIdRole).toLongLong() : 0; });
  connect(cloudIcons_, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem *item) { cloudSelection_ = item ? item->data(kIdRole).toLongLong() : 0; });
  layout->addWidget(cloudList_);
  layout->addWidget(cloudIcons_);
  return page;
}

void TProjekt::refresh() {
  // filling_ stays set for the whole refresh, so the handlers of the combo box, notes and cost
  // table ignore the changes made here.
  filling_ = true;
  const ProjectData &data = project_.data();
  const QString file = data.ProjektDatei.isEmpty() ? kNotSet : QFileInfo(data.ProjektDatei).fileName();
  setWindowTitle(LookupText(QStringLiteral("Project: "), 8802) + file +
                 (project_.changed() ? QStringLiteral(" *") : QString()));
  // Way counts 1 to 5 map to combo indices 0 to 4.
  wayCount_->setCurrentIndex(data.wayCount - 1);
  // The pixmap is sized in device pixels, so the picture stays sharp on high-DPI screens; the
  // painter's scope ends before setPixmap, so painting is finished first.
  QPixmap picture(picture_->size() * devicePixelRatioF());
  picture.setDevicePixelRatio(devicePixelRatioF());
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    paintWayPicture(painter, QRectF(QPointF(0, 0), QSizeF(picture_->size())), data.wayCount);
  }
  picture_->setPixmap(picture);
  for (int n = 1; n <= kProjectWays; ++n)
    refreshWay(n);
  refreshCornerLabels();
  refreshFiles();
  const QString notes = data.notes.join(QLatin1Char('\n'));
  // The text is set only when it differs, so an unchanged refresh leaves the cursor and undo
  // history alone.
  if (notes_->toPlainText() != notes)
    notes_->setPlainText(notes);
  refreshCosts();
  filling_ = false;
}

void TProjekt::refreshWay(int way) {
  const WayControls &c = ways_[static_cast<size_t>(way - 1)];
  const bool shown = way <= project_.data().wayCount;
  for (QWidget *control : c.row)
    control->setVisible(shown);
  const WayPanel panel = wayPanel(project_.data().way(way));
  // These static_casts hold because buildWay creates these three labels as ElidingLabel.
  static_cast<ElidingLabel *>(c.driverLine)->setFullText(panel.driverLine);
  static_cast<ElidingLabel *>(c.volumeLine)->setFullText(panel.volumeLine);
  // A driver that takes no volume or crossover leaves its place in the row empty.
  c.volume->setVisible(shown && panel.volumeButton);
  c.crossover->setVisible(shown && panel.crossoverButton);
  c.crossover->setToolTip(panel.crossoverHint);
  c.driver->setIcon(stateIcon(panel.driverSet));
  c.volume->setIcon(stateIcon(panel.volumeSet));
  c.crossover->setIcon(stateIcon(panel.crossoverSet));
  QFont font = c.caption->font();
  // A bold caption marks the project's current way.
  font.setBold(way == project_.data().currentWay);
  c.caption->setFont(font);
}

void TProjekt::refreshCornerLabels() {
  for (int n = 1; n <= kProjectWays; ++n)
    static_cast<ElidingLabel *>(ways_[static_cast<size_t>(n - 1)].corner)->setFullText(project_.crossoverLabel(n));
}

void TProjekt::refreshFiles() {
  const ProjectData &data = project_.data();
  enclosureLabel_->setText(shownFile(data.enclosureFile, 50));
  enclosureLabel_->setToolTip(project_.enclosurePath());
  enclosureButton_->setIcon(stateIcon(isSet(data.enclosureFile)));
  measurementLabel_->setText(shownFile(data.measurementFile, 50));
  eqLeftLabel_->setText(shownFile(data.eqLeft, 50));
  eqRightLabel_->setText(shownFile(data.eqRight, 50));
  folderLabel_->setText(shownFile(data.folder, 80));
}

void TProjekt::refreshCosts() {
  const QList<CostRow> &rows = project_.data().costs;
  // Items already in the table are reused and missing ones created, so the table matches the data
  // without being rebuilt.
  costs_->setRowCount(static_cast<int>(rows.size()));
  const int calculated = lastCalculatedRow(project_.data());
  for (int r = 0; r < rows.size(); ++r) {
    const QString cells[] = {rows[r].text, rows[r].amount, rows[r].total};
    for (int column = 0; column < 3; ++column) {
      QTableWidgetItem *item = costs_->item(r, column);
      if (!item) {
        item = new QTableWidgetItem;
        costs_->setItem(r, column, item);
      }
      item->setText(cells[column]);
      item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      QFont font = costs_->font();
      // Row 0 is always bold. Up to lastCalculatedRow, a row is bold when it has a total but no
      // amount; for example, text "Drivers", amount empty and total "120" is bold.
      font.setBold(r == 0 || (r <= calculated && cells[2].size() > 0 && cells[1].isEmpty()));
      item->setFont(font);
    }
  }
  showCostTotal();
}

void TProjekt::showCostTotal() { total_->setText(project_.costTotalText()); }

// Refreshes only the current way, and does so without setting filling_.
void TProjekt::onTick() {
  project_.tick();
  refreshWay(project_.data().currentWay);
  showCostTotal();
}

void TProjekt::stopTimers() { timer_->stop(); }

// Printing is offered once something prints the project.
void TProjekt::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Checked at each show, so the print actions are enabled only when something is connected to
  // printWanted.
  const bool printable = isSignalConnected(QMetaMethod::fromSignal(&TProjekt::printWanted));
  for (QAction *print : findChildren<QAction *>(QStringLiteral("print")))
    print->setEnabled(printable);
}

QString TProjekt::projectFolderForDialogs() const {
  const QString folder = project_.data().folder;
  // An empty project folder falls back to the project folder from the settings.
  return folder.isEmpty() ? appState().settings.project.folder : folder;
}

void TProjekt::afterOpenOrSave(const QString &path) {
  rememberRecentProject(appState().settings.project, path);
  refresh();
}

// Unsaved changes are offered for saving first; a cancelled save keeps the project.
static bool changesSettled(Project &project, TProjekt &window) {
  if (!project.changed())
    return true;
  return project.CheckAenderungsflag() != Answer::Yes || window.save();
}

void TProjekt::newProject() {
  if (!changesSettled(project_, *this))
    return;
  // The context is taken from the current settings each time, before a new project starts or a
  // file is opened.
  project_.setContext(projectContext(appState().settings));
  project_.New();
}

bool TProjekt::openProject(const QString &path) {
  project_.setContext(projectContext(appState().settings));
  if (!project_.open(path))
    return false;
  afterOpenOrSave(path);
  return true;
}

// Unsaved changes are settled before opening; if they cannot be settled, the current project stays
// open.
bool TProjekt::openDocument(const QString &path) { return changesSettled(project_, *this) && openProject(path); }

void TProjekt::openWithDialog() {
  if (!changesSettled(project_, *this))
    return;
  const QString path =
      chooseOpen_(LookupText(QStringLiteral("Open a project file"), 8808), projectFolderForDialogs(), kProjectFilter);
  if (!path.isEmpty())
    openProject(path);
}

bool TProjekt::save() {
  // A project that has never been saved goes through the Save As dialog.
  if (project_.data().ProjektDatei.isEmpty())
    return saveAs();
  if (!project_.save(project_.data().ProjektDatei))
    return false;
  afterOpenOrSave(project_.data().ProjektDatei);
  return true;
}

bool TProjekt::saveAs() {
  const QString current = project_.data().ProjektDatei;
  // Proposes the current file name inside the project folder, or only the folder for a project
  // without a file.
  const QString proposed = current.isEmpty() ? projectFolderForDialogs()
                                             : QDir(projectFolderForDialogs()).filePath(QFileInfo(current).fileName());
  const QString path =
      withSuffix(chooseSave_(LookupText(QStringLiteral("Save a project file"), 8809), proposed, kProjectFilter),
                 QStringLiteral(".pr"));
  // A cancelled dialog gives an empty path and returns false, which makes changesSettled keep the
  // project.
  if (path.isEmpty() || !project_.save(path))
    return false;
  afterOpenOrSave(path);
  return true;
}

void TProjekt::review() {
  project_.review();
  pages_->setCurrentIndex(NotesPage);
}

void TProjekt::rearrange() { project_.rearrange(); }

void TProjekt::sumCrossovers() {
  // The busy cursor lasts until the function returns, covering the whole simulation.
  const BusyCursor busy;
  if (sumProjectCrossovers(project_.data(), project_.context(), *appState().channels, appState().crossover.simulation))
    emit diagramWanted();
}

void TProjekt::wayDriver(int way) {
  project_.setCurrentWay(way);
  emit driverWanted(way);
}

void TProjekt::wayVolume(int way) {
  // The volume window is asked for only when Project confirms that the way has a driver.
  if (project_.requireDriver(way))
    emit volumeWanted(way);
}

void TProjekt::wayCrossover(int way) {
  // Project decides whether the way's crossover can be opened; when it cannot, no signal is
  // emitted.
  if (const std::optional<WayCrossover> opening = project_.crossoverForWay(way))
    emit crossoverWanted(way, *opening);
}

void TProjekt::enclosure() {
  // With an enclosure file set, it is opened and the costs are recalculated; otherwise a new
  // enclosure front is offered.
  if (isSet(project_.data().enclosureFile)) {
    emit enclosureWanted(project_.enclosurePath());
    project_.Kostenberechnung();
    return;
  }
  // A wall thickness in the settings that does not parse falls back to 2.2.
  const float thickness = parseNumberText(appState().settings.construction.wallThickness).value_or(2.2f);
  if (const std::optional<EnclosureFront> front = project_.newEnclosureFront(thickness))
    emit newEnclosureWanted(*front);
}

void TProjekt::calculateCosts() { project_.Kostenberechnung(); }

void TProjekt::chooseMeasurementFile() {
  const QString file =
      chooseOpen_(LookupText(QStringLiteral("Assign an audio measurement file to the project (e.g. from Pw5)"), 8810),
                  appState().settings.project.measurementFolder, QStringLiteral("Pw5 (*.tes);;All (*)"));
  if (file.isEmpty())
    return;
  const QString program = configuredMeasurementProgram(appState().settings.system.measurementProgram);
  // Answering No to the display question adds the file straight away; answering Yes shows it first
  // and then asks again before adding it.
  if (askQuestion(LookupText(QStringLiteral("Display the measurement with "), 8811) +
                      (program.isEmpty() ? QStringLiteral("?") : QFileInfo(program).fileName()) + QStringLiteral("?"),
                  Buttons::YesNo) == Answer::Yes) {
    ViewMessData(file, program);
    if (askQuestion(LookupText(QStringLiteral("Do you want to add the measuring file into the project?"), 8812),
                    Buttons::YesNo) != Answer::Yes)
      return;
  }
  project_.setMeasurementFile(file);
}

void TProjekt::viewMeasurementFile() {
  const QString file = project_.data().measurementFile;
  if (!QFileInfo::exists(file)) {
    ShowErrorBox(LookupText(QStringLiteral("Measuring file not found:"), 8813) + file);
    return;
  }
  ViewMessData(file, configuredMeasurementProgram(appState().settings.system.measurementProgram));
}

void TProjekt::chooseEqFile(EqSide side) {
  const QString file = chooseOpen_(LookupText(QStringLiteral("EQ file"), 8814), projectFolderForDialogs(),
                                   QStringLiteral("EQ (*.eqs);;All (*)"));
  if (file.isEmpty())
    return;
  // The EQ window shows the file first when there is one to show it.
  if (QFileInfo::exists(file) && isSignalConnected(QMetaMethod::fromSignal(&TProjekt::eqWanted)) &&
      askQuestion(LookupText(QStringLiteral("Display the EQ data?"), 8815), Buttons::YesNo) == Answer::Yes) {
    emit eqWanted(file);
    if (askQuestion(LookupText(QStringLiteral("Do you want to takeover the EQ file into the project?"), 8816),
                    Buttons::YesNo) != Answer::Yes)
      return;
  }
  project_.setEqFile(side, file);
}

void TProjekt::chooseProjectFolder() {
  const QString folder = chooseFolder_(LookupText(QStringLiteral("Project folder"), 8787), projectFolderForDialogs());
  if (!folder.isEmpty())
    project_.setFolder(folder);
}

void TProjekt::viewProjectFolder() {
  const QString folder = project_.data().folder;
  // An empty folder or a path that is not a directory shows an error instead of opening it.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    ShowErrorBox(LookupText(QStringLiteral("Project directory not exists!"), 8817));
    return;
  }
  RunDocument(folder);
}

CloudFileFolders TProjekt::cloudFolders() const {
  const Settings &settings = appState().settings;
  // The order is project, construction, then crossover folder; cloudFileDownloadFolder picks one
  // of them by file type.
  return {settings.project.folder, settings.construction.folder, settings.crossover.folder};
}

void TProjekt::refreshCloudFiles() {
  // When listing fails, both views and the selection keep their previous state.
  const std::optional<QList<CloudFileEntry>> entries = CloudFiles::list(appState().cloudContext());
  if (!entries)
    return;
  cloudList_->clear();
  cloudIcons_->clear();
  cloudSelection_ = 0;
  // One header per group, created at the group's first file and indexed by the group's enum value.
  std::array<QTreeWidgetItem *, 4> groups{};
  for (const CloudFileEntry &entry : *entries) {
    const CloudFileGroup group = cloudFileGroup(entry.type);
    QTreeWidgetItem *&header = groups[static_cast<size_t>(group)];
    if (!header) {
      header = new QTreeWidgetItem(cloudList_, {cloudGroupCaption(group)});
      header->setFirstColumnSpanned(true);
      header->setFlags(Qt::ItemIsEnabled);
      header->setExpanded(true);
    }
    auto *item = new QTreeWidgetItem(header, {cloudFileShortName(entry.fileName), entry.uploaded, entry.type});
    item->setData(0, kIdRole, entry.id);
    item->setToolTip(0, entry.fileName);
    auto *icon = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), cloudFileShortName(entry.fileName),
                                     cloudIcons_);
    icon->setData(kIdRole, entry.id);
  }
  // Only the tree view is sorted; the icon view keeps the order of the list.
  cloudList_->sortItems(0, Qt::AscendingOrder);
}

void TProjekt::uploadCloudFile() {
  if (!CloudFiles::usable(appState().cloudContext()))
    return;
  const QString file = chooseOpen_(LookupText(QStringLiteral("Upload"), 8799), projectFolderForDialogs(),
                                   QStringLiteral("Voxtrel (*.geh *.fwd *.pr);;All (*)"));
  if (!file.isEmpty() && CloudFiles::upload(appState().cloudContext(), file))
    refreshCloudFiles();
}

void TProjekt::downloadCloudFile() {
  if (!CloudFiles::usable(appState().cloudContext()) || cloudSelection_ == 0)
    return;
  const std::optional<tCloudFile> file = CloudFiles::download(appState().cloudContext(), cloudSelection_);
  if (!file)
    return;
  const QString folder = cloudFileDownloadFolder(file->Typ, cloudFolders());
  // The dialog caption is the entry's id, and the proposed file name gets the downloaded file's
  // type as its suffix.
  const QString target = withSuffix(chooseSave_(QString::number(cloudSelection_),
                                                QDir(folder).filePath(cloudFileShortName(file->dateiname)),
                                                QStringLiteral("*") + file->Typ + QStringLiteral(";;All (*)")),
                                    file->Typ);
  if (target.isEmpty())
    return;
  if (!writeDownloadedCloudFile(target, file->stdata))
    ShowErrorBox(LookupText(QStringLiteral("Can not write the file: "), 8818) + target);
  // The selection is cleared even when writing fails.
  cloudList_->setCurrentItem(nullptr);
  cloudSelection_ = 0;
}

void TProjekt::deleteCloudFile() {
  if (!CloudFiles::usable(appState().cloudContext()) || cloudSelection_ == 0)
    return;
  if (CloudFiles::remove(appState().cloudContext(), cloudSelection_))
    refreshCloudFiles();
  cloudSelection_ = 0;
}

UnsavedAnswer TProjekt::askUnsavedChanges() {
  // Notes are restored before the change check. Discard means nothing to save or an answer other
  // than Yes; Cancel means the save failed or was cancelled.
  project_.restoreNotes();
  if (!project_.changed())
    return UnsavedAnswer::Discard;
  if (project_.CheckAenderungsflag() != Answer::Yes)
    return UnsavedAnswer::Discard;
  return save() ? UnsavedAnswer::Save : UnsavedAnswer::Cancel;
}

void TProjekt::closeEvent(QCloseEvent *event) {
  // The close is always refused: after the optional save the window is only minimized, whatever
  // the save's result.
  event->ignore();
  if (project_.changed() && project_.CheckAenderungsflag() == Answer::Yes)
    save();
  showMinimized();
}

bool TProjekt::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    // A double click in the notes is consumed only when restoreNotes reports it restored
    // something; otherwise the editor handles it as usual.
    if (watched == notes_->viewport() && project_.restoreNotes())
      return true;
    if (watched == measurementLabel_) {
      viewMeasurementFile();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

} // namespace voxtrel
