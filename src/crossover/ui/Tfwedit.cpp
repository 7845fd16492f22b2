/*
 * Edits a crossover schematic in a main window: a grid of parts placed from a tool palette, a
 * parts list with prices, a DSP page, and a driver model panel beside them. Every change to the
 * design goes through `editor_`, which keeps the undo history. Its `onChanged` hook calls
 * `designChanged`, which redraws the view and reruns the simulation, but only if a simulation has
 * already run. `state_`, `channels_` and `settings_` are references into the application state, so
 * edits are visible elsewhere at once. Before saving or simulating, the driver model panel's
 * fields are committed into the design. Closing the window only minimizes it.
 */
#include "crossover/ui/Tfwedit.h"

#include "app/AppState.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/FieldTips.h"
#include "base/ui/RecentFilesMenu.h"
#include "base/ui/Translatable.h"
#include "components/ComponentDatabase.h"
#include "crossover/BillOfMaterials.h"
#include "crossover/DriverValues.h"
#include "crossover/FwdFile.h"
#include "crossover/InfoLine.h"
#include "crossover/MeasurementCombination.h"
#include "crossover/SchematicSymbols.h"
#include "crossover/ui/DcxPanel.h"
#include "crossover/ui/DriverModelPanel.h"
#include "crossover/ui/SchematicCanvas.h"
#include "crossover/ui/TFWin.h"
#include "diagram/ChannelOps.h"
#include "drivers/DriverCalc.h"
#include "drivers/DriverSheet.h"
#include "measlink/Pw5Link.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

constexpr QSize kMinimumSize(990, 540);
constexpr QSize kDefaultSize(1220, 700);

// Each entry drives one action, its Components menu item, its palette button and the tool hint.
// The order of `kTools` is the order of the palette and of the menu.
struct Tool {
  uint8_t type;
  const char *name;    // action name
  const char *caption; // as on the palette
  // With 0, the literal caption replaces the translated text, as `buildActions` shows.
  int captionId;       // 0: a symbol, the same in every language
  const char *hint;
  int hintId;
};

constexpr Tool kTools[] = {
    {FwType::Resistor, "acR", "R", 0, "Resistor", 7330},
    {FwType::Capacitor, "acC", "C", 0, "Capacitor", 7331},
    {FwType::Electrolytic, "acElko", "CE", 0, "Electrolytic capacitor", 7332},
    {FwType::AirInductor, "acL", "L", 0, "Inductor, air core", 7333},
    {FwType::FerriteInductor, "acLK", "Lk", 0, "Inductor, ferrite core", 7334},
    {FwType::Driver, "aclsp", "Driver", 7356, "Driver", 7335},
    {FwType::Line, "acGerade", "Straight", 7357, "Straight line", 7336},
    {FwType::TPiece, "acTK", "TK", 0, "T-piece", 7337},
    {FwType::Junction, "acKK", "KK", 0, "Junction", 7338},
    {FwType::Corner, "acWK", "WK", 0, "90° corner", 7339},
};

// A palette icon drawn from the schematic's own symbol, sharp at 1x and 2x.
QIcon symbolIcon(uint8_t type, const QColor &ink) {
  // The symbol is drawn in a 55-unit box around its centre (27.5, 27.5), scaled to 32 and 64
  // pixels. The icon therefore holds one pixmap for each density.
  QIcon icon;
  for (const int pixels : {32, 64}) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / 55.0, pixels / 55.0);
    drawSymbol(painter, symbolOf(type, false), 0, QPointF(27.5, 27.5), ink, QColor(0xD2, 0x5A, 0x00));
    painter.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QColor storedToColour(int stored) { return schematicBackground(stored); }
// Packs red into the low byte, green into the next byte and blue into bits 16–23. For example,
// (255, 128, 0) is stored as 0x0080FF.
int colourToStored(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

} // namespace

Tfwedit::Tfwedit(QWidget *parent)
    : QMainWindow(parent), state_(appState().crossover), channels_(*appState().channels),
      settings_(appState().settings.crossover), editor_(appState().crossover.design) {
  setObjectName(QStringLiteral("Tfwedit"));
  setMinimumSize(kMinimumSize);
  resize(kDefaultSize);
  InitImage(state_.design.grid);
  editor_.setValueDialog([this](const ValueRequest &request) { return askValue(request); });
  // The destructor clears this hook again, so that the editor never calls into a destroyed window.
  editor_.onChanged = [this] { designChanged(); };

  canvas_ = new SchematicCanvas(state_.design);
  canvasScroll_ = new QScrollArea;
  canvasScroll_->setWidget(canvas_);
  canvasScroll_->setWidgetResizable(true);
  canvasScroll_->setFrameShape(QFrame::NoFrame);
  // The schematic comes first: the panels beside it give way down to their minimum.
  canvasScroll_->setMinimumSize(canvas_->minimumSizeHint());
  bom_ = new QTableWidget(0, 5);
  bom_->setObjectName(QStringLiteral("bom"));
  bom_->setHorizontalHeaderLabels(partsListHeader());
  bom_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  bom_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
  bom_->verticalHeader()->hide();
  bom_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  bom_->setAlternatingRowColors(true);
  dcx_ = new DcxPanel;
  // The page order is schematic, parts list, DSP. `showView` and `view` convert between `View` and
  // the page index, so this order must match the enum and the names array in `showView`.
  views_ = new QStackedWidget;
  views_->addWidget(canvasScroll_);
  // The parts list with what they cost below it, once the Realizer has priced them.
  auto *bomPage = new QWidget;
  auto *bomLayout = new QVBoxLayout(bomPage);
  bomLayout->setContentsMargins(0, 0, 0, 0);
  bomLayout->addWidget(bom_, 1);
  bomPrice_ = new QLabel;
  bomPrice_->setObjectName(QStringLiteral("bomPrice"));
  bomPrice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bomLayout->addWidget(bomPrice_);
  views_->addWidget(bomPage);
  views_->addWidget(dcx_);

  panel_ = new DriverModelPanel;
  panel_->setMinimumWidth(220);
  panel_->setMaximumWidth(320);

  // The actions must exist before the menus, the toolbar and the palette are built, because those
  // look the actions up by name.
  buildActions();
  buildMenus();

  auto *centre = new QWidget;
  auto *centreLayout = new QVBoxLayout(centre);
  centreLayout->setContentsMargins(0, 0, 0, 0);
  centreLayout->addWidget(views_, 1);
  centreLayout->addWidget(buildRealizerPanel());
  auto *body = new QWidget;
  auto *bodyLayout = new QHBoxLayout(body);
  bodyLayout->setContentsMargins(4, 4, 4, 4);
  bodyLayout->addWidget(buildToolPalette());
  bodyLayout->addWidget(centre, 1);
  bodyLayout->addWidget(panel_);
  setCentralWidget(body);
  toolHint_ = new QLabel;
  toolHint_->setObjectName(QStringLiteral("toolHint"));
  toolHint_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a narrow window cuts it short
  statusBar()->addWidget(toolHint_, 1);
  hover_ = new QLabel;
  statusBar()->addPermanentWidget(hover_);

  connect(canvas_, &SchematicCanvas::cellClicked, this, &Tfwedit::cellClicked);
  connect(canvas_, &SchematicCanvas::hoverChanged, this, &Tfwedit::onHover);
  connect(panel_, &DriverModelPanel::simulateClicked, this, &Tfwedit::simulate);
  connect(panel_, &DriverModelPanel::sumClicked, this, &Tfwedit::sum);
  connect(panel_, &DriverModelPanel::importClicked, this, &Tfwedit::importMeasurement);
  connect(panel_, &DriverModelPanel::fromDatabaseClicked, this, &Tfwedit::copyDriverData);
  connect(panel_, &DriverModelPanel::modelEdited, this, [this] {
    commitDriverModel();
    refresh();
    // The simulation is rerun only if one has already run, so editing the model never starts a
    // first simulation by itself.
    if (live_.hasRun())
      live_.rerun(state_.design, channels_, state_.simulation);
  });
  connect(panel_, &DriverModelPanel::qmsClicked, this, [this] {
    commitDriverModel();
    DriverModelTexts &model = state_.design.driverModel;
    const QString qms = CalcQms(model.Zres, model.fres, model.Re, QString(), QString(),
                                [this](const QString &caption, const QString &prompt) -> std::optional<QString> {
                                  bool ok = false;
                                  const QString text =
                                      QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, QString(), &ok);
                                  return ok ? std::optional<QString>(text) : std::nullopt;
                                });
    // A result of "0" leaves Qms as it was, for example when a prompt was cancelled.
    if (qms != QLatin1String("0")) {
      model.Qms = qms;
      showDriverModel();
    }
  });

  dcx_->setCrossoverFolder(settings_.folder);
  dcx_->setEqTargets(appState().settings.eq.dcxInput1, appState().settings.eq.dcxInput2 - 1);
  editor_.setDefaultInductorResistance(settings_.lmOhm);
  showDriverModel();
  selectTool(FwType::Resistor);
  refresh();
  // Setting up the window goes through the editor. The flag is cleared so that a fresh window does
  // not ask to save.
  editor_.setModified(false);
  updateCaption();
}

Tfwedit::~Tfwedit() { editor_.onChanged = nullptr; }

// Registers the action under its object name in `actions_`, where `action()` finds it later. A
// second action with the same name would replace the first in the map.
QAction *Tfwedit::addAction(const char *name, const char *english, int id, const std::function<void()> &run) {
  auto *action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  setTranslatable(action, QString::fromUtf8(english), id);
  if (run)
    connect(action, &QAction::triggered, this, run);
  actions_[action->objectName()] = action;
  QWidget::addAction(action); // its shortcut works wherever the focus is in the window
  return action;
}

QAction *Tfwedit::action(const QString &name) const {
  const auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

void Tfwedit::buildActions() {
  QStyle *s = style();
  addAction("acNew", "New", 7260, [this] {
    // `projectWay_` is reset only when the new design was actually started, so a cancelled prompt
    // keeps the link to the project way.
    if (newDesign())
      projectWay_ = 0;
  })->setIcon(s->standardIcon(QStyle::SP_FileIcon));
  addAction("acOpen", "Open...", 7261, [this] {
    if (openFile())
      projectWay_ = 0;
  })->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
  addAction("acSave", "Save", 7262, [this] { saveFile(); })->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
  action(QStringLiteral("acSave"))->setShortcut(QKeySequence::Save);
  action(QStringLiteral("acOpen"))->setShortcut(QKeySequence::Open);
  addAction("acSaveAs", "Save as...", 7263, [this] { saveFileAs(); });
  addAction("acTransfer2Project", "to Project", 7264, [this] { transferToProject(); });

  // Undo and redo come from the undo stack rather than from `addAction`, so they are entered into
  // `actions_` and the window by hand.
  QAction *undo = editor_.undoStack().createUndoAction(this, LookupText(QStringLiteral("Undo"), 7265));
  undo->setObjectName(QStringLiteral("acUndo"));
  undo->setShortcut(QKeySequence::Undo);
  undo->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
  QAction *redo = editor_.undoStack().createRedoAction(this, LookupText(QStringLiteral("Redo"), 7266));
  redo->setObjectName(QStringLiteral("acRedo"));
  // Ctrl+Y is put first only when the platform's redo keys lack it, so the same key is never bound
  // twice.
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
    redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
  redo->setShortcuts(redoKeys);
  redo->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
  actions_[undo->objectName()] = undo;
  actions_[redo->objectName()] = redo;
  QWidget::addAction(undo);
  QWidget::addAction(redo);

  addAction("acLoeschen", "Delete marked parts", 7267, [this] {
    editor_.deleteMarked();
  })->setShortcut(QKeySequence::Delete);
  addAction("acMarkierungLoeschen", "Clear marks", 7324, [this] { editor_.clearMarks(); });
  addAction("acRotate", "Rotate", 7268, [this] { rotatePointedPart(); })->setShortcut(Qt::Key_R);
  addAction("Action17", "Schematic note...", 7269, [this] { headerNote(HeaderChain::SchematicNote); });
  addAction("acInfozeile", "Note driver...", 7270, [this] { headerNote(HeaderChain::DriverNote); });
  addAction("acValueL", "Value L-LK...", 7273, [this] { askThreshold(true); });
  addAction("acValueC", "Value C-CE...", 7274, [this] { askThreshold(false); });
  addAction("acColor", "Color...", 7271, [this] { chooseColour(); });
  addAction("acDefaultSize", "Default size", 7272, [this] { resize(kDefaultSize); });
  addAction("acDruck", "Print...", 9010, [this] { emit printWanted(); })->setShortcut(QKeySequence::Print);

  auto *views = new QActionGroup(this);
  const std::pair<View, std::pair<const char *, std::pair<const char *, int>>> viewActions[] = {
      {View::Schematic, {"acSchematic", {"Schematic", 7275}}},
      {View::Bom, {"acBom", {"BOM", 7276}}},
      {View::Dcx, {"acDcx", {"DCX2496", 7277}}},
  };
  for (const auto &[view, names] : viewActions) {
    QAction *a = addAction(names.first, names.second.first, names.second.second, nullptr);
    a->setCheckable(true);
    views->addAction(a);
    connect(a, &QAction::triggered, this, [this, view = view] {
      // Pressing "BOM" again returns to the schematic.
      showView(view == View::Bom && this->view() == View::Bom ? View::Schematic : view);
    });
  }
  action(QStringLiteral("acSchematic"))->setChecked(true);

  addAction("Action9", "Simulation", 7278, [this] { simulate(); })->setShortcut(Qt::Key_F9);
  addAction("Action10", "Sum", 7279, [this] { sum(); });
  QAction *autoY = addAction("acAutoY", "Auto y", 7280, nullptr);
  autoY->setCheckable(true);
  // These toggles write the settings directly. `activated` sets their check state back from the
  // settings.
  connect(autoY, &QAction::toggled, this, [this](bool on) { settings_.simuYAuto = on; });
  addAction("Action8", "REALIZER", 7281, [this] { runRealizer(); });
  addAction("Action20", "Price", 7282, [this] { showPrice(); });
  QAction *realizerSave = addAction("acRealizerSave", "Save with Realizer", 7283, nullptr);
  realizerSave->setCheckable(true);
  connect(realizerSave, &QAction::toggled, this, [this](bool on) { settings_.realizerSave = on; });
  addAction("acWizard", "Wizard", 7284, [this] { emit wizardWanted(); });

  // `QActionGroup` is exclusive by default, so checking one tool unchecks the others.
  tools_ = new QActionGroup(this);
  for (const Tool &tool : kTools) {
    QAction *a = addAction(tool.name, tool.caption, tool.captionId, [this, type = tool.type] { selectTool(type); });
    if (!tool.captionId)
      a->setText(QString::fromUtf8(tool.caption));
    a->setToolTip(LookupText(QString::fromUtf8(tool.hint), tool.hintId));
    a->setCheckable(true);
    a->setIcon(symbolIcon(tool.type, palette().color(QPalette::WindowText)));
    tools_->addAction(a);
  }
}

void Tfwedit::buildMenus() {
  // nullptr stands for a separator.
  const auto add = [this](QWidget *menu, std::initializer_list<const char *> names) {
    for (const char *name : names) {
      if (name) {
        menu->addAction(action(QString::fromLatin1(name)));
      } else {
        auto *separator = new QAction(menu);
        separator->setSeparator(true);
        menu->addAction(separator);
      }
    }
  };
  QMenu *file = menuBar()->addMenu(LookupText(QStringLiteral("&File"), 7340));
  add(file, {"acNew", "acOpen", "acSave", "acSaveAs", nullptr, "acDruck", nullptr, "acTransfer2Project"});
  auto *recent = new QMenu(file);
  // The recent files submenu is inserted in front of "Save", so it appears between "Open..." and
  // "Save".
  setTranslatable(file->insertMenu(action(QStringLiteral("acSave")), recent), QStringLiteral("Recent files"), 8252);
  fillRecentFilesMenu(
      recent, [] { return appState().settings.recent.crossover.files; },
      [this](const QString &path) {
        if (openFile(path))
          projectWay_ = 0;
      });
  QMenu *edit = menuBar()->addMenu(LookupText(QStringLiteral("&Edit"), 7341));
  add(edit, {"acUndo", "acRedo", nullptr, "acRotate", "acLoeschen", "acMarkierungLoeschen", nullptr, "Action17",
             "acInfozeile", nullptr, "acValueL", "acValueC"});
  QMenu *components = menuBar()->addMenu(LookupText(QStringLiteral("&Components"), 7342));
  for (const Tool &tool : kTools)
    components->addAction(action(QString::fromLatin1(tool.name)));
  QMenu *view = menuBar()->addMenu(LookupText(QStringLiteral("&View"), 7343));
  add(view, {"acSchematic", "acBom", "acDcx", nullptr, "acColor", "acDefaultSize"});
  QMenu *simulation = menuBar()->addMenu(LookupText(QStringLiteral("&Simulation"), 7344));
  add(simulation, {"Action9", "Action10", "acAutoY"});
  QMenu *realizer = menuBar()->addMenu(QStringLiteral("&Realizer"));
  add(realizer, {"Action8", "Action20", "acRealizerSave"});
  menuBar()->addAction(action(QStringLiteral("acWizard")));

  QToolBar *bar = addToolBar(LookupText(QStringLiteral("Tools"), 213));
  bar->setObjectName(QStringLiteral("mainBar"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  add(bar, {"acNew", "acOpen", "acSave", nullptr, "acUndo", "acRedo", nullptr, "acSchematic", "acBom", "acDcx", nullptr,
            "acWizard", "Action8", "Action9", "Action10", "acAutoY"});
  const std::pair<const char *, Hint> hints[] = {
      {"acNew", {"Start a new crossover design", 8166}},
      {"acOpen", {"Open a crossover file (.fwd)", 8167}},
      {"acSave", {"Save the crossover file", 8168}},
      {"acSchematic", {"Show the schematic", 8169}},
      {"acBom", {"Show the bill of materials with prices", 8170}},
      {"acDcx", {"Show the ways for the DSP crossover", 8171}},
      {"acWizard", {"Design a filter for a way with the assistant", 8172}},
      {"Action8", {"Replace the calculated values by parts of the component database", 8173}},
      {"Action9", {"Simulate the current way into its diagram channel", 8174}},
      {"Action10", {"Add the simulated ways with their phase into channel 6", 8175}},
      {"acAutoY", {"Scale the diagram's y axis to the simulated curve", 8176}},
  };
  // Each hint replaces the action's own tooltip.
  for (const auto &[name, hint] : hints)
    action(QString::fromLatin1(name))->setToolTip(hintText(hint));
  // Undo and redo name the step in their text: icons only, the step in the tip.
  for (const char *name : {"acUndo", "acRedo"})
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action(QString::fromLatin1(name)))))
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// Two columns of tools: the palette stays whole down to the smallest window.
QWidget *Tfwedit::buildToolPalette() {
  auto *palette = new QWidget;
  palette->setObjectName(QStringLiteral("toolPalette"));
  auto *grid = new QGridLayout(palette);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  int index = 0;
  for (const Tool &tool : kTools) {
    auto *button = new QToolButton;
    button->setDefaultAction(action(QString::fromLatin1(tool.name)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Buttons fill the grid two per row. For example, index 7 goes to row 3, column 1, so the ten
    // tools take five rows.
    grid->addWidget(button, index / 2, index % 2);
    ++index;
  }
  // The empty last row takes the extra height and keeps the buttons packed at the top.
  grid->setRowStretch(grid->rowCount(), 1);
  return palette;
}

QWidget *Tfwedit::buildRealizerPanel() {
  realizerPanel_ = new QWidget;
  realizerPanel_->setObjectName(QStringLiteral("realizerPanel"));
  cellBar_ = new QProgressBar;
  // The cell bar's range is fixed to the number of grid cells. The article bar gets its range with
  // each progress report instead.
  cellBar_->setRange(0, kFwCells);
  articleBar_ = new QProgressBar;
  auto *layout = new QHBoxLayout(realizerPanel_);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->addWidget(new QLabel(QStringLiteral("REALIZER")));
  layout->addWidget(cellBar_, 1);
  layout->addWidget(articleBar_, 1);
  // The panel stays hidden until the Realizer's `panel` hook shows it.
  realizerPanel_->hide();
  return realizerPanel_;
}

void Tfwedit::selectTool(uint8_t type) {
  editor_.setTool(type);
  for (const Tool &tool : kTools)
    if (tool.type == type)
      action(QString::fromLatin1(tool.name))->setChecked(true);
  showToolHint();
}

// What the next click does: put down the part being moved, or place the tool.
void Tfwedit::showToolHint() {
  // A part being moved takes precedence over the tool, because the next plain click pastes it.
  if (const std::optional<FWCell> &moving = editor_.moveBuffer()) {
    toolHint_->setText(LookupText(QStringLiteral("Click a cell to put %1 down there; Esc puts it back."), 7371)
                           .arg(typeAndNumber(*moving)));
    return;
  }
  for (const Tool &tool : kTools)
    if (tool.type == editor_.tool())
      toolHint_->setText(LookupText(QStringLiteral("Click a cell to place: %1. Shift+click marks, Alt+click moves, "
                                                   "right click shows more."),
                                    7370)
                             .arg(LookupText(QString::fromUtf8(tool.hint), tool.hintId)));
}

// --- the schematic -------------------------------------------------------

void Tfwedit::cellClicked(QPoint cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint globalPos) {
  if (button == Qt::RightButton) {
    // The current cell is set first, so the menu's actions and "Rotate" work on the clicked cell.
    editor_.setCurrentCell(cell);
    contextMenu(cell)->popup(globalPos);
    return;
  }
  if (button != Qt::LeftButton)
    return;
  // Shift is checked before Alt, so Shift+Alt marks. A pending move is pasted only by a plain left
  // click.
  if (modifiers & Qt::ShiftModifier)
    editor_.toggleMark(cell.x(), cell.y());
  else if (modifiers & Qt::AltModifier)
    editor_.moveClick(cell.x(), cell.y());
  else if (editor_.moveBuffer())
    editor_.paste(cell.x(), cell.y()); // a cut part goes down with the next click
  else
    editor_.place(cell.x(), cell.y());
}

QMenu *Tfwedit::contextMenu(QPoint cell) {
  auto *menu = new QMenu(this);
  // The menu opens with `popup` without blocking and is deleted once it closes. The lambdas
  // therefore capture x and y by value rather than `content`, which is used only while the menu is
  // being built.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const FWCell &content = state_.design.grid.at(cell.x(), cell.y());
  const bool occupied = content.Bauteil != FwType::Empty;
  const int x = cell.x(), y = cell.y();
  const auto item = [&](const char *name, const char *english, int id, bool enabled, auto run) {
    QAction *a = menu->addAction(LookupText(QString::fromUtf8(english), id), this, run);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
  };
  item("Clear", "Clear", 7285, occupied, [this, x, y] { editor_.clearCell(x, y); });
  item("Cut", "Cut", 7286, occupied, [this, x, y] { editor_.cut(x, y); });
  item("Paste", "Paste", 7287, editor_.moveBuffer().has_value(), [this, x, y] { editor_.paste(x, y); });
  item("Rotate", "Rotate", 7268, occupied, [this, x, y] { editor_.rotate(x, y); });
  item("ChangeValue", "Change value (incl. DB parts)", 7288, occupied, [this, x, y] { editor_.changeValue(x, y); });
  QMenu *retype = menu->addMenu(LookupText(QStringLiteral("Change article type to"), 7289));
  // Retyping stays within a family. For an inductor only the two inductor entries are enabled, and
  // for a capacitor only the two capacitor entries. Every other part gets a disabled submenu.
  retype->setEnabled(isInductor(content.Bauteil) || isCapacitor(content.Bauteil));
  const std::tuple<uint8_t, const char *, int> types[] = {
      {FwType::FerriteInductor, "Inductor ferrite", 7290},
      {FwType::AirInductor, "Inductor air", 7291},
      {FwType::Capacitor, "Capacitor ", 7292},
      {FwType::Electrolytic, "Capacitor electrolytic", 7293},
  };
  for (const auto &[type, english, id] : types) {
    QAction *a = retype->addAction(LookupText(QString::fromUtf8(english), id), this,
                                   [this, x, y, type = type] { editor_.retype(x, y, type); });
    a->setEnabled((isInductor(type) && isInductor(content.Bauteil)) ||
                  (isCapacitor(type) && isCapacitor(content.Bauteil)));
  }
  menu->addSeparator();
  item("ChangePhase", "Change driver phase", 7294, true, [this] { editor_.toggleDriverPhase(); });
  item("AddDriver", "Add a driver", 7295, true, [this] { selectTool(FwType::Driver); });
  return menu;
}

void Tfwedit::onHover(std::optional<QPoint> cell) {
  if (!cell) {
    hover_->clear();
    canvas_->unsetCursor();
    return;
  }
  hover_->setText(editor_.describeCell(cell->x(), cell->y()));
  const bool occupied = state_.design.grid.at(cell->x(), cell->y()).Bauteil != FwType::Empty;
  // A pending move shows the drag cursor everywhere. The pointing hand marks occupied cells only
  // while the assistant is closed.
  if (editor_.moveBuffer())
    canvas_->setCursor(Qt::DragMoveCursor);
  else if (occupied && !assistantOpen_)
    canvas_->setCursor(Qt::PointingHandCursor);
  else
    canvas_->unsetCursor();
}

std::optional<ValueAnswer> Tfwedit::askValue(const ValueRequest &request) {
  // The dialog lists only the stored articles of the cell's type.
  return TFWin::ask(this, request, articlesOfType(storedArticles(), request.type));
}

QList<Article> Tfwedit::storedArticles() const {
  // The result is an empty list when there is no database provider, when the database is
  // unavailable, or when the query returns nothing.
  ComponentDatabase *database = articles_ ? articles_() : nullptr;
  if (!database || !database->available())
    return {};
  return database->store().articles(ArticleView::All, database->userIds()).value_or(QList<Article>());
}

// "Rotate" turns the part under the pointer, else the last one clicked.
void Tfwedit::rotatePointedPart() {
  // The cell under the pointer wins, and the last clicked cell is the fallback. With neither,
  // nothing rotates.
  const std::optional<QPoint> cell = canvas_->view().hover ? canvas_->view().hover : editor_.currentCell();
  if (cell)
    editor_.rotate(cell->x(), cell->y());
}

void Tfwedit::keyPressEvent(QKeyEvent *event) {
  // Esc is consumed only when it actually cancelled a move. Otherwise it goes on to the normal
  // handling.
  if (event->key() == Qt::Key_Escape && editor_.cancelMove())
    return;
  QMainWindow::keyPressEvent(event);
}

void Tfwedit::designChanged() {
  refresh();
  if (live_.hasRun())
    live_.rerun(state_.design, channels_, state_.simulation);
}

void Tfwedit::refresh() {
  const DriverSheet *sheet = currentDriverSheet();
  // The driver's name is taken from the current driver sheet, or an empty name when no sheet is
  // chosen.
  takeDriverNameWhenMissing(state_.design.basis, sheet ? sheet->value(DriverSheet::Name) : QString());
  SchematicView &view = canvas_->view();
  view.background = storedToColour(settings_.color);
  view.digits = {settings_.digit0, settings_.digit1, settings_.digit10, settings_.digit100};
  view.infoLine = infoLine(state_.design);
  // The ghost points into the editor's move buffer, and is nullptr when nothing is being moved.
  view.ghost = editor_.moveBuffer() ? &*editor_.moveBuffer() : nullptr;
  showToolHint();
  // The info line is cut to 180 characters before it is stored in the channels.
  channels_.Longtxt = view.infoLine.left(180);
  canvas_->update();
  // The parts list is rebuilt only while it is shown. `showView` rebuilds it on switching to it.
  if (this->view() == View::Bom)
    refreshBom();
  updateCaption();
}

void Tfwedit::refreshBom() {
  const QList<PartsListRow> rows = billOfMaterials(state_.design.grid);
  // Setting the row count first drops the rows left over from a longer earlier list.
  bom_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    const QStringList cells = partsListCells(rows[i]);
    for (int column = 0; column < cells.size(); ++column)
      bom_->setItem(i, column, new QTableWidgetItem(cells[column]));
  }
  const QString &price = state_.design.basis.Preis;
  // The price line is hidden while the price is empty or "0", for example before the Realizer has
  // run.
  bomPrice_->setVisible(!price.isEmpty() && price != QLatin1String("0"));
  bomPrice_->setText(priceInformation(state_.design.basis, appState().settings.system.currency));
}

void Tfwedit::showView(View view) {
  views_->setCurrentIndex(static_cast<int>(view));
  const char *names[] = {"acSchematic", "acBom", "acDcx"};
  action(QString::fromLatin1(names[static_cast<int>(view)]))->setChecked(true);
  if (view == View::Bom)
    refreshBom();
}

Tfwedit::View Tfwedit::view() const { return static_cast<View>(views_->currentIndex()); }

// --- files ---------------------------------------------------------------

QString Tfwedit::dialogFolder() const {
  // The project folder is used only when a project way is open and the folder is known. Otherwise
  // the remembered start folder of the crossover files is used.
  const ProjectWayAccess project = project_ ? project_() : ProjectWayAccess{};
  return project.way > 0 && !project.projectFolder.isEmpty()
             ? project.projectFolder
             : appState().settings.recent.crossover.startFolder(settings_.folder);
}

void Tfwedit::updateCaption() {
  // A saved file names the window. Without one, the text set by `setCaptionText` is used, and if
  // that is empty too, the default caption is used.
  QString title = hasFile(file_) ? editorCaption(file_) : (caption_.isEmpty() ? editorCaption(file_) : caption_);
  setWindowTitle(title + (editor_.modified() ? QStringLiteral(" *") : QString()));
}

void Tfwedit::forgetFile() {
  file_.clear();
  updateCaption();
}

void Tfwedit::setCaptionText(const QString &caption) {
  caption_ = caption;
  updateCaption();
}

bool Tfwedit::newDesign() {
  // With unsaved changes the user is asked first, and "Cancel" aborts. Choosing to save runs
  // `saveFile`.
  if (CheckAenderungsFlag(editor_.modified(), file_, [this] { return saveFile(); }) == Answer::Cancel)
    return false;
  state_.design.newDesign();
  file_.clear();
  caption_.clear();
  live_.forget();
  panel_->setChannel(1);
  // Channels 1 to 6 are cleared before the standard data is restored.
  for (int channel = 1; channel <= 6; ++channel)
    del(channels_, channel);
  channels_.StdDaten();
  editor_.resetHistory();
  showView(View::Schematic);
  refresh();
  return true;
}

bool Tfwedit::openFile(QString path) {
  if (CheckAenderungsFlag(editor_.modified(), file_, [this] { return saveFile(); }) == Answer::Cancel)
    return false;
  // An empty path opens a file dialog. If that dialog is cancelled too, nothing changes.
  if (path.isEmpty())
    path = QFileDialog::getOpenFileName(this, QString(), dialogFolder(), QStringLiteral("Audio Filter (*.fwd)"));
  if (path.isEmpty())
    return false;
  // Read into a copy: a refused file changes nothing, a file with damaged
  // cells shows what could be read.
  auto read = std::make_unique<CrossoverDesign>(state_.design);
  if (!ReadFwdFile(path, *read))
    return false;
  // The copy replaces the design only after a successful read. The grid image, history and live
  // simulation are then reset for the new design.
  state_.design = *read;
  InitImage(state_.design.grid);
  file_ = path;
  appState().settings.recent.crossover.remember(path);
  caption_.clear();
  live_.forget();
  editor_.resetHistory();
  showDriverModel();
  panel_->setDriverLabel(state_.design.basis.Lsp_Name.left(18));
  refresh();
  return true;
}

// A known file is saved in place, and without one the user is asked for a path.
bool Tfwedit::saveFile() { return hasFile(file_) ? saveFileAs(file_) : saveFileAs(); }

bool Tfwedit::saveFileAs(QString path) {
  if (path.isEmpty()) {
    QFileDialog dialog(this, LookupText(QStringLiteral("Audio filter"), 7345), dialogFolder(),
                       QStringLiteral("Audio filter (*.fwd)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("fwd"));
    if (hasFile(file_))
      dialog.selectFile(file_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return false;
    path = dialog.selectedFiles().front();
  }
  // The panel's fields are committed first, so edits not yet taken over are saved too.
  commitDriverModel();
  // Costing runs only with "Save with Realizer" checked or for a project way. It is made as an
  // undoable change. Without a database, an error is shown and the file is saved uncosted.
  if (settings_.realizerSave || projectWay_ > 0) {
    if (const std::optional<std::vector<RealizerArticle>> stock = realizerStock())
      editor_.change(LookupText(QStringLiteral("Cost"), 7346),
                     [&](CrossoverDesign &design) { calculateCost(design, *stock, realizerSettings()); });
  }
  // A failed save leaves the file name and the modified flag as they were.
  if (!saveCrossoverFile(path, state_.design))
    return false;
  file_ = path;
  appState().settings.recent.crossover.remember(path);
  caption_.clear();
  editor_.setModified(false);
  updateCaption();
  emit crossoverSaved(path);
  return true;
}

bool Tfwedit::openForProjectWay(int way, const QString &file) {
  // An empty file name starts a new design, and any other name opens that file. The way is
  // recorded only on success.
  if (!(file.isEmpty() ? newDesign() : openFile(file)))
    return false;
  projectWay_ = way;
  return true;
}

UnsavedAnswer Tfwedit::askUnsavedChanges() {
  // Any answer other than Yes or No counts as Cancel.
  switch (CheckAenderungsFlag(editor_.modified(), file_, [this] { return saveFile(); })) {
  case Answer::Yes:
    return UnsavedAnswer::Save;
  case Answer::No:
    return UnsavedAnswer::Discard;
  default:
    return UnsavedAnswer::Cancel;
  }
}

bool Tfwedit::transferToProject() {
  // Transfer is refused while the assistant is open.
  if (assistantOpen_)
    return false;
  return voxtrel::transferToProject(file_, settings_.folder, project_ ? project_() : ProjectWayAccess{}) ==
         TransferOutcome::Transferred;
}

void Tfwedit::headerNote(HeaderChain chain) {
  // The prompts work on a scratch copy, so a prompt cancelled halfway leaves the design as it was.
  // The result goes in as one undoable change only when something changed.
  CrossoverDesign scratch;
  scratch.basis = state_.design.basis;
  scratch.fwTyp = state_.design.fwTyp;
  const QString title = chain == HeaderChain::SchematicNote ? LookupText(QStringLiteral("Schematic note"), 7269)
                                                            : LookupText(QStringLiteral("Note driver"), 7270);
  const bool changed = runHeaderChain(chain, scratch, [&](const QString &prompt, const QString &current) {
    bool ok = false;
    const QString text = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, current, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
  });
  if (changed)
    editor_.change(title, [&](CrossoverDesign &design) {
      design.basis = scratch.basis;
      design.fwTyp = scratch.fwTyp;
    });
}

void Tfwedit::askThreshold(bool inductor) {
  // The reference writes straight into the settings.
  float &threshold = inductor ? settings_.inductorThreshold : settings_.capacitorThreshold;
  const QString caption =
      inductor ? LookupText(QStringLiteral("Threshold component switch L air <> L ferrite core at value"), 7296)
               : LookupText(QStringLiteral("Threshold component switch C <> CE electrolytic at value"), 7298);
  const QString prompt = inductor ? LookupText(QStringLiteral("Threshold in mH"), 7297)
                                  : LookupText(QStringLiteral("Threshold in µF"), 7299);
  bool ok = false;
  const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, FormatFixed(2, threshold), &ok);
  if (!ok)
    return;
  // Only a number above 0 is stored. Anything else shows an error and keeps the old threshold, and
  // a cancel keeps it silently.
  if (const std::optional<float> value = parseNumberText(text); value && *value > 0)
    threshold = *value;
  else
    ShowErrorBox(LookupText(QStringLiteral("Input error."), 1157));
}

void Tfwedit::chooseColour() {
  const QColor colour = QColorDialog::getColor(storedToColour(settings_.color), this);
  // A cancelled colour dialog returns an invalid colour, and the setting is then kept.
  if (!colour.isValid())
    return;
  settings_.color = colourToStored(colour);
  refresh();
}

// --- simulation ----------------------------------------------------------

void Tfwedit::commitDriverModel() { panel_->readModel(state_.design.driverModel); }

void Tfwedit::showDriverModel() { panel_->showModel(state_.design.driverModel); }

bool Tfwedit::copyDriverData() {
  // A sheet without a driver name counts as no driver chosen.
  const DriverSheet *sheet = currentDriverSheet();
  if (!sheet || sheet->value(DriverSheet::Name).isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("No driver is chosen in the driver database."), 7347));
    return false;
  }
  commitDriverModel();
  panel_->setDriverLabel(CopyTSData(*sheet, state_.design.driverModel, state_.design.basis));
  showDriverModel();
  refresh();
  return true;
}

SimulationRequest Tfwedit::simulationRequest() const {
  SimulationRequest request = panel_->request();
  request.autoY = settings_.simuYAuto;
  // Measurements are imported automatically only when the panel asks for it.
  if (panel_->autoImport())
    request.autoImport = [](int channel, tdata &target) { return Pw5Link().ImportPw5buPw5(channel, target); };
  return request;
}

bool Tfwedit::simulate() {
  commitDriverModel();
  const SimulationOutcome outcome = live_.run(state_.design, simulationRequest(), channels_, state_.simulation);
  panel_->markLevelOffset(outcome.splValid);
  if (outcome.done)
    emit diagramWanted();
  return outcome.done;
}

SimulationOutcome Tfwedit::simulateInto(int channel, SimulationOutput output) {
  // The panel is set to the channel and output first, so it shows what was simulated. The request
  // then uses them explicitly.
  panel_->setChannel(channel);
  panel_->setOutput(output);
  commitDriverModel();
  SimulationRequest request = simulationRequest();
  request.channel = channel;
  request.output = output;
  const SimulationOutcome outcome = live_.run(state_.design, request, channels_, state_.simulation);
  panel_->markLevelOffset(outcome.splValid);
  if (outcome.done)
    emit diagramWanted();
  return outcome;
}

bool Tfwedit::sum() {
  const QString question =
      LookupText(QStringLiteral("Phase correct addition from the frequency response, channel 1.. 5."), 1141) +
      QStringLiteral("\r\n") +
      LookupText(QStringLiteral("Important: Simulate first each way in a separate xy channel!"), 1142) +
      QStringLiteral("\r\n") +
      LookupText(
          QStringLiteral("Note: Driver phase location  (\"+\" sign  at the speaker) is relevant for simulation."),
          1143) +
      QStringLiteral("\r\n") +
      LookupText(QStringLiteral("The result is displayed in channel 6. Existing data will be overwritten."), 1144) +
      QStringLiteral("\r\n") + LookupText(QStringLiteral("Continue?"), 1145);
  // Summing starts only after the user answers "Yes".
  if (askQuestion(question) != Answer::Yes)
    return false;
  commitDriverModel();
  const bool done = ZeigeSummenFrequenzganz(state_.design, simulationRequest(), channels_, state_.simulation).done;
  if (done)
    emit diagramWanted();
  return done;
}

bool Tfwedit::importMeasurement() {
  commitDriverModel();
  const bool done =
      Pw5Messung(panel_->channel(), panel_->measurementChannel(), panel_->channel(), state_.design.driverModel.SPL,
                 channels_, [](int channel, tdata &target) { return Pw5Link().ImportPw5buPw5(channel, target); });
  if (done) {
    // The diagram is shown only after a successful import, with its y axis refitted first.
    fitYAxis(channels_, settings_.simuYAuto);
    emit diagramWanted();
  }
  return done;
}

// --- Realizer ------------------------------------------------------------

RealizerSettings Tfwedit::realizerSettings() const {
  return {settings_.searchDepth, float(settings_.searchAccuracyPercent), settings_.inductorThreshold,
          settings_.capacitorThreshold};
}

std::optional<std::vector<RealizerArticle>> Tfwedit::realizerStock() const {
  ComponentDatabase *database = articles_ ? articles_() : nullptr;
  // Unlike `storedArticles`, a missing database is reported with a message here.
  if (!database) {
    ShowErrorBox(LookupText(QStringLiteral("Article database not found or SQL command error!"), 906));
    return std::nullopt;
  }
  return loadRealizerArticles(database->store(), database->userIds());
}

bool Tfwedit::runRealizer() {
  if (!confirmRealizer())
    return false;
  const std::optional<std::vector<RealizerArticle>> stock = realizerStock();
  if (!stock)
    return false;
  RealizerHooks hooks;
  // While the panel is visible, events except user input are processed, so the progress bars
  // repaint without clicks reaching the editor mid-run.
  hooks.panel = [this](bool visible) {
    realizerPanel_->setVisible(visible);
    if (visible)
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  hooks.cellProgress = [this](int cell) { cellBar_->setValue(cell); };
  hooks.articleProgress = [this](int done, int total) {
    articleBar_->setRange(0, total);
    articleBar_->setValue(done);
  };
  hooks.hint = [this](const QString &text) { statusBar()->showMessage(text, 4000); };
  // The whole run is a single change, so one undo takes back every replaced value.
  editor_.change(QStringLiteral("REALIZER"),
                 [&](CrossoverDesign &design) { realize(design, *stock, realizerSettings(), hooks); });
  showView(View::Bom);
  showInformation(LookupText(QStringLiteral("Realizer finished. View the BOM for more details."), 1217));
  return true;
}

void Tfwedit::showPrice() {
  showInformation(priceInformation(state_.design.basis, appState().settings.system.currency));
}

// --- window --------------------------------------------------------------

void Tfwedit::closeEvent(QCloseEvent *event) {
  // The close is refused and the window minimized instead.
  event->ignore();
  showMinimized();
}

void Tfwedit::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  // Reacts only when the window has just become active, not when it loses the focus.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    activated();
}

void Tfwedit::activated() {
  const ProjectWayAccess project = project_ ? project_() : ProjectWayAccess{};
  // An open project way names the driver, unless the project gives no name.
  if (project.way > 0 && !project.driverName.isEmpty())
    state_.design.basis.Lsp_Name = project.driverName;
  action(QStringLiteral("acAutoY"))->setChecked(settings_.simuYAuto);
  action(QStringLiteral("acRealizerSave"))->setChecked(settings_.realizerSave);
  const DriverSheet *sheet = currentDriverSheet();
  const QString measurement = sheet ? sheet->value(DriverSheet::Measurement).trimmed() : QString();
  // The measurement counts as available only if the sheet names a file and that file exists.
  panel_->setMeasurementAvailable(!measurement.isEmpty() && QFileInfo::exists(measurement));
  // The panel's defaults are set only on the first activation, so later activations keep the
  // user's choices. The driver's data is copied then too, if a named driver is chosen.
  if (firstActivation_) {
    firstActivation_ = false;
    panel_->setModel(DriverModelType::Resistance);
    panel_->setOutput(SimulationOutput::Response);
    panel_->setImpedanceOption(ImpedanceOption::WithCorrection);
    commitDriverModel();
    if (sheet && !sheet->value(DriverSheet::Name).isEmpty())
      copyDriverData();
  }
  refresh();
}

} // namespace voxtrel
