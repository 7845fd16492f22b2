/*
 * Builds the diagram window around the shared channel store in the app state: a menu bar, a
 * flowing tool strip of action, axis and channel groups, a hidden title editor and the PlotArea.
 * Most actions change the store and then call redraw. redraw adjusts the axes, repaints the plot,
 * refreshes the controls and buttons, and turns the changes since the last drawing into one undo
 * step. Mouse moves and presses on the plot move or set the cursor and are sent on as cursorMoved
 * and cursorSet to the Tmessw companion given by setCompanions.
 */
#include "diagram/ui/Txy.h"

#include "base/ui/FileDrop.h"
#include "base/ui/FlowLayout.h"
#include "diagram/ui/PlotArea.h"
#include "diagram/ui/Tmessw.h"
#include "diagram/ui/Txyoption.h"

#include "diagram/ChannelArithmetic.h"
#include "diagram/ChannelOps.h"
#include "diagram/ChannelTexts.h"
#include "diagram/DiagramAxes.h"
#include "diagram/DiagramExport.h"
#include "diagram/FrdFile.h"
#include "diagram/Smoothing.h"
#include "diagram/XySnapshotFile.h"

#include "app/AppState.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/RecentFilesMenu.h"
#include "base/ui/Translatable.h"
#include "diagram/ui/MeasuredChannelDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace voxtrel {
namespace {

// These minimums also limit the saved geometry restored in the constructor, and kMinimumWidth sets
// the smallest export width.
constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 400;

QToolButton *toolButton(const QString &text, const QString &hint = {}) {
  auto *button = new QToolButton;
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(false);
  // Text-only style, so every strip button shows its label and never an icon.
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

QToolButton *translatableButton(const QString &english, int id) {
  auto *button = toolButton({});
  setTranslatable(button, english, id);
  return button;
}

// A group of controls that stays together on one row of the tool strip.
QHBoxLayout *newGroup(FlowLayout *flow) {
  // Each group is a widget of its own, so the flow layout wraps it as one item; callers add their
  // controls to the returned row.
  auto *group = new QWidget;
  auto *row = new QHBoxLayout(group);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  flow->addWidget(group);
  return row;
}

QLineEdit *numberField(int width, const QString &hint) {
  auto *field = new QLineEdit;
  field->setFixedWidth(width);
  field->setAlignment(Qt::AlignRight);
  field->setToolTip(hint);
  return field;
}

// Empty or unparseable text gives nullopt, which callers treat as "no value". A parsed number is
// rounded to the nearest integer, with halves away from zero: 19.6 gives 20 and -2.5 gives -3.
std::optional<int> fieldInteger(const QLineEdit *field) {
  if (field->text().trimmed().isEmpty())
    return std::nullopt;
  const std::optional<float> value = parseNumberText(field->text().trimmed());
  if (!value)
    return std::nullopt;
  return static_cast<int>(std::lround(*value));
}

} // namespace

Txy::Txy(QWidget *parent) : QWidget(parent) {
  setTranslatableTitle(this, QStringLiteral("Diagram"), 5654);
  ChannelStore &channels = store();
  // The store is initialised first, then the history takes that state as its starting point.
  InitDiagramm(channels);
  channels.history.reset(channels);
  setAcceptDrops(true);
  // The cursor starts on channel 1 until a channel is selected.
  cursor_.index = 1;
  // The listener holds only a weak copy of alive_. Once the window is destroyed, lock() fails and
  // the lambda no longer touches this.
  std::weak_ptr<bool> alive = alive_;
  channels.redrawListeners.push_back([this, alive] {
    if (alive.lock())
      StdDaten();
  });

  plot_ = new PlotArea(channels, this);
  connect(plot_, &PlotArea::mouseMovedTo, this, &Txy::onMouseMoved);
  connect(plot_, &PlotArea::mousePressedAt, this, &Txy::onMousePressed);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(3);
  // setMenuBar puts the menu above every row of the layout.
  layout->setMenuBar(buildMenuBar());
  auto *tools = new QWidget;
  auto *flow = new FlowLayout(tools, 12);
  buildActionGroups(flow);
  buildAxisGroups(flow);
  layout->addWidget(tools);
  titleEditor_ = new QWidget;
  {
    auto *row = new QHBoxLayout(titleEditor_);
    row->setContentsMargins(0, 0, 0, 0);
    titleField_ = new QLineEdit;
    titleField_->setMaxLength(200);
    titleField_->setToolTip(LookupText(QStringLiteral("Title of the diagram"), 8194));
    auto *apply = translatableButton(QStringLiteral("Apply"), 5623);
    auto applyTitle = [this] {
      store().Longtxt = titleField_->text();
      redraw();
    };
    connect(apply, &QToolButton::clicked, this, applyTitle);
    connect(titleField_, &QLineEdit::returnPressed, this, applyTitle);
    row->addWidget(titleField_, 1);
    row->addWidget(apply);
  }
  // The title editor stays hidden until the Title button is checked.
  titleEditor_->hide();
  layout->addWidget(titleEditor_);
  layout->addWidget(plot_, 1);

  const SystemSettings &system = appState().settings.system;
  // The saved position is used as stored, while width and height are raised to at least the
  // minimums.
  setGeometry(system.diagramLeft, system.diagramTop, std::max(system.diagramWidth, kMinimumWidth),
              std::max(system.diagramHeight, kMinimumHeight));
  setMinimumSize(kMinimumWidth, kMinimumHeight);

  // The 100 ms timer keeps the channel buttons in step with store changes made elsewhere, without
  // a full redraw.
  auto *buttonTimer = new QTimer(this);
  connect(buttonTimer, &QTimer::timeout, this, &Txy::updateChannelButtons);
  buttonTimer->start(100);
  // The first redraw paints the initial state and sets the undo and redo actions from the fresh
  // history.
  redraw();
}

// Dropping alive_ tells the store's listener that the window is gone.
Txy::~Txy() = default;

void Txy::setCompanions(Tmessw *measurement, Txyoption *tools) {
  measurement_ = measurement;
  tools_ = tools;
}

ChannelStore &Txy::store() { return *appState().channels; }

RecentFileSettings &Txy::recentFiles() { return appState().settings.recent; }

QWidget *Txy::buildMenuBar() {
  auto *bar = new QMenuBar(this);
  QMenu *file = bar->addMenu(LookupText(QStringLiteral("File"), 5634));
  file->menuAction()->setProperty(kTextIdProperty, 5634);
  connect(setTranslatable(file->addAction(QString()), QStringLiteral("Open snapshot..."), 5635), &QAction::triggered,
          this, [this] { openSnapshotFile(); });
  connect(setTranslatable(file->addAction(QString()), QStringLiteral("Save snapshot..."), 5636), &QAction::triggered,
          this, [this] { saveSnapshotFile(); });
  QMenu *snapshots = file->addMenu(QString());
  setTranslatable(snapshots->menuAction(), QStringLiteral("Recent snapshots"), 8253);
  fillRecentFilesMenu(
      snapshots, [] { return appState().settings.recent.snapshot.files; },
      [this](const QString &path) { openSnapshotFile(path); });
  file->addSeparator();
  connect(setTranslatable(file->addAction(QString()), QStringLiteral("Import curve (FRD/ZMA)..."), 5637),
          &QAction::triggered, this, [this] { importCurveFile(); });
  connect(setTranslatable(file->addAction(QString()), QStringLiteral("Import from measurement program..."), 5906),
          &QAction::triggered, this, [this] { MeasuredChannelDialog(this).exec(); });
  connect(setTranslatable(file->addAction(QString()), QStringLiteral("Export curve (FRD)..."), 5638),
          &QAction::triggered, this, [this] { exportCurveFile(); });
  QMenu *curves = file->addMenu(QString());
  setTranslatable(curves->menuAction(), QStringLiteral("Recent curves"), 8254);
  fillRecentFilesMenu(
      curves, [] { return appState().settings.recent.curves.files; },
      [this](const QString &path) { importCurveFile(path); });
  file->addSeparator();
  connect(setTranslatable(file->addAction(QString()), QStringLiteral("Export picture as PNG..."), 5639),
          &QAction::triggered, this, [this] { exportPictureFile(QStringLiteral("png")); });
  connect(setTranslatable(file->addAction(QString()), QStringLiteral("Export picture as SVG..."), 5640),
          &QAction::triggered, this, [this] { exportPictureFile(QStringLiteral("svg")); });

  // Shortcuts are given by position: the first action is Open snapshot and the second is Save
  // snapshot. Reordering the menu's first actions moves the shortcuts with them.
  file->actions().constFirst()->setShortcut(QKeySequence::Open);
  file->actions().at(1)->setShortcut(QKeySequence::Save);

  QMenu *edit = bar->addMenu(LookupText(QStringLiteral("Edit"), 8112));
  edit->menuAction()->setProperty(kTextIdProperty, 8112);
  undoAction_ = setTranslatable(edit->addAction(QString()), QStringLiteral("Undo"), 7265);
  undoAction_->setShortcut(QKeySequence::Undo);
  connect(undoAction_, &QAction::triggered, this, [this] {
    // The window is redrawn only when the history reports that it changed the store.
    if (store().history.undo(store()))
      redraw();
  });
  redoAction_ = setTranslatable(edit->addAction(QString()), QStringLiteral("Redo"), 7266);
  redoAction_->setShortcuts(QKeySequence::Redo);
  connect(redoAction_, &QAction::triggered, this, [this] {
    if (store().history.redo(store()))
      redraw();
  });
  edit->addSeparator();
  QAction *copy = setTranslatable(edit->addAction(QString()), QStringLiteral("Copy "), 5614);
  copy->setShortcut(QKeySequence::Copy);
  connect(copy, &QAction::triggered, this, [this] { copyChannel(); });
  QAction *paste = setTranslatable(edit->addAction(QString()), QStringLiteral("Paste"), 5615);
  paste->setShortcut(QKeySequence::Paste);
  connect(paste, &QAction::triggered, this, [this] { pasteChannel(); });

  QMenu *view = bar->addMenu(LookupText(QStringLiteral("View"), 5641));
  view->menuAction()->setProperty(kTextIdProperty, 5641);
  QAction *dark = setTranslatable(view->addAction(QString()), QStringLiteral("Dark scheme"), 5642);
  dark->setCheckable(true);
  connect(dark, &QAction::toggled, this, [this](bool on) {
    // InvertStyle flips the scheme, so it runs only when the check state differs from
    // boXYFarbeInvert. refreshControls sets the check under a signal blocker so that syncing never
    // flips it.
    if (on != store().boXYFarbeInvert)
      InvertStyle(store());
    redraw();
  });
  darkAction_ = dark;
  QAction *legend = setTranslatable(view->addAction(QString()), QStringLiteral("Legend"), 5643);
  legend->setCheckable(true);
  legend->setChecked(true);
  connect(legend, &QAction::toggled, this, [this](bool on) {
    // The legend flag lives only in this window and reaches the plot through PlotOptions; the
    // store does not change.
    legendVisible_ = on;
    redraw();
  });
  return bar;
}

void Txy::buildActionGroups(FlowLayout *flow) {
  QHBoxLayout *row = newGroup(flow);

  auto *setting = translatableButton(QStringLiteral("Setting"), 5610);
  connect(setting, &QToolButton::clicked, this, &Txy::openChannelTools);
  auto *full = toolButton(QStringLiteral("100%"));
  connect(full, &QToolButton::clicked, this, &Txy::fitToCurrentChannel);
  auto *zoom = translatableButton(QStringLiteral("Zoom"), 5612);
  connect(zoom, &QToolButton::clicked, this, [this] {
    if (measurement_)
      measurement_->zoomToCursors();
  });
  for (QWidget *w : {static_cast<QWidget *>(setting), static_cast<QWidget *>(full), static_cast<QWidget *>(zoom)})
    row->addWidget(w);
  row = newGroup(flow);

  auto *cut = translatableButton(QStringLiteral("Cut"), 5613);
  // Cut, delete and clear all run through runClipboardAction, which calls the function on the
  // store and redraws whatever it returns.
  connect(cut, &QToolButton::clicked, this, [this] { runClipboardAction(&cutCurrentChannel); });
  auto *copy = translatableButton(QStringLiteral("Copy "), 5614);
  connect(copy, &QToolButton::clicked, this, [this] { copyChannel(); });
  auto *paste = translatableButton(QStringLiteral("Paste"), 5615);
  connect(paste, &QToolButton::clicked, this, [this] { pasteChannel(); });
  auto *channel = translatableButton(QStringLiteral("Channel"), 5616);
  channel->setToolTip(LookupText(QStringLiteral("Delete the current channel"), 5655));
  connect(channel, &QToolButton::clicked, this, [this] { runClipboardAction(&deleteCurrentChannel); });
  auto *all = translatableButton(QStringLiteral("All"), 5617);
  all->setToolTip(LookupText(QStringLiteral("Delete all channels"), 5656));
  connect(all, &QToolButton::clicked, this, [this] { runClipboardAction(&clearAllChannels); });
  for (QToolButton *b : {cut, copy, paste, channel, all})
    row->addWidget(b);
  row = newGroup(flow);

  auto *clipboard = translatableButton(QStringLiteral("Clipboard"), 5618);
  connect(clipboard, &QToolButton::clicked, this, &Txy::copyPictureToClipboard);
  row->addWidget(clipboard);
  row = newGroup(flow);

  row->addWidget(setTranslatable(new QLabel, QStringLiteral("Smooth"), 5619));
  smoothList_ = new QComboBox;
  smoothList_->addItems(smoothingListItems());
  // activated, not currentIndexChanged, so resetting the list to item 0 from code does not start
  // smoothing again.
  connect(smoothList_, &QComboBox::activated, this, &Txy::onSmoothingChosen);
  row->addWidget(smoothList_);
  auto *up = translatableButton(QStringLiteral("Chart+"), 5620);
  connect(up, &QToolButton::clicked, this, [this] { shiftCurrentChannel(1); });
  auto *down = translatableButton(QStringLiteral("Chart-"), 5621);
  connect(down, &QToolButton::clicked, this, [this] { shiftCurrentChannel(-1); });
  row->addWidget(up);
  row->addWidget(down);
  row = newGroup(flow);

  auto *title = translatableButton(QStringLiteral("Title"), 5622);
  title->setCheckable(true);
  // Each toggle fills the field from Longtxt; edits reach the store only through Apply or Return.
  connect(title, &QToolButton::toggled, this, [this](bool on) {
    titleField_->setText(store().Longtxt);
    titleEditor_->setVisible(on);
  });
  row->addWidget(title);
}

void Txy::buildAxisGroups(FlowLayout *flow) {
  QHBoxLayout *row = newGroup(flow);

  auto *xDown = toolButton(QStringLiteral("x-"));
  connect(xDown, &QToolButton::clicked, this, [this] { stepX(0.5); });
  auto *xUp = toolButton(QStringLiteral(" x+"));
  connect(xUp, &QToolButton::clicked, this, [this] { stepX(2); });
  fminField_ = numberField(52, LookupText(QStringLiteral("Lowest frequency"), 5648));
  fmaxField_ = numberField(52, LookupText(QStringLiteral("Highest frequency (linear axis)"), 5649));
  connect(fminField_, &QLineEdit::editingFinished, this, &Txy::applyXFields);
  connect(fmaxField_, &QLineEdit::editingFinished, this, &Txy::applyXFields);
  logButton_ = toolButton(QStringLiteral("Log"));
  logButton_->setCheckable(true);
  // The log button, the decades list and both frequency fields all run applyXFields.
  // refreshControls blocks the button and list signals while syncing them, so syncing does not
  // write back.
  connect(logButton_, &QToolButton::toggled, this, &Txy::applyXFields);
  decadesList_ = new QComboBox;
  // Item index plus one is the decade count: index 2 means 3 decades.
  decadesList_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  decadesList_->setToolTip(LookupText(QStringLiteral("Decades"), 5650));
  connect(decadesList_, &QComboBox::currentIndexChanged, this, &Txy::applyXFields);
  auto *defaultX = toolButton(QStringLiteral("20-20k"),
                              LookupText(QStringLiteral("Set x axis to default setting: 3 decades, Min= 20 "), 5628));
  connect(defaultX, &QToolButton::clicked, this, &Txy::setDefaultXAxis);
  for (QWidget *w :
       std::initializer_list<QWidget *>{xDown, xUp, fminField_, fmaxField_, logButton_, decadesList_, defaultX})
    row->addWidget(w);
  row = newGroup(flow);

  auto *yUp = toolButton(QStringLiteral("y+"));
  // y+ and y- step by 5 and -5 through yStep on the whole store.
  connect(yUp, &QToolButton::clicked, this, [this] { stepY(5); });
  auto *yDown = toolButton(QStringLiteral("y-"));
  connect(yDown, &QToolButton::clicked, this, [this] { stepY(-5); });
  yMaxField_ = numberField(46, LookupText(QStringLiteral("Top of the y axis"), 5651));
  yMinField_ = numberField(46, LookupText(QStringLiteral("Bottom of the y axis"), 5652));
  connect(yMaxField_, &QLineEdit::editingFinished, this, [this] { applyYField(true); });
  connect(yMinField_, &QLineEdit::editingFinished, this, [this] { applyYField(false); });
  for (QWidget *w : std::initializer_list<QWidget *>{yUp, yDown, yMaxField_, yMinField_})
    row->addWidget(w);
  flow->addWidget(buildChannelStrip());
}

QWidget *Txy::buildChannelStrip() {
  channelStrip_ = new QFrame;
  channelStrip_->setObjectName(QStringLiteral("channelStrip"));
  channelStrip_->setAutoFillBackground(true);
  auto *row = new QHBoxLayout(channelStrip_);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  channelNameField_ = new QLineEdit;
  channelNameField_->setMaxLength(100);
  channelNameField_->setFixedWidth(130);
  channelNameField_->setToolTip(LookupText(QStringLiteral("Channel name"), 5653));
  auto *apply = toolButton(QStringLiteral("OK"));
  auto applyName = [this] {
    // The name goes to currentChannel after cutShortText, and the redraw puts the stored text back
    // into the field.
    store().Data[currentChannel(store())].DATASHORTTXT = cutShortText(channelNameField_->text());
    redraw();
  };
  connect(apply, &QToolButton::clicked, this, applyName);
  connect(channelNameField_, &QLineEdit::returnPressed, this, applyName);
  row->addWidget(channelNameField_);
  row->addWidget(apply);
  const QString channelHint =
      LookupText(QStringLiteral("Click: show or hide the channel. Right click: work on this channel"), 5646);
  for (int i = 1; i <= 6; ++i) {
    auto *button = toolButton(QString::number(i), channelHint);
    button->setCheckable(true);
    button->setFixedWidth(26);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    // clicked carries the new check state, so a left click shows or hides the channel. A right
    // click selects the channel through the custom context menu and leaves visibility alone.
    connect(button, &QToolButton::clicked, this, [this, i](bool down) { setChannelVisible(i, down); });
    connect(button, &QToolButton::customContextMenuRequested, this, [this, i] { selectChannel(i); });
    channelButtons_[i] = button;
    row->addWidget(button);
  }
  onlySelectedButton_ = toolButton(LookupText(QStringLiteral("All-Ch"), 8117),
                                   LookupText(QStringLiteral("View only selected channel"), 5633));
  onlySelectedButton_->setCheckable(true);
  // With the button down, only the current channel stays visible. With it up, all six are made
  // visible, empty ones included. For example, with channel 3 current, pressing it leaves only
  // Data[3] visible.
  connect(onlySelectedButton_, &QToolButton::clicked, this, [this](bool onlySelected) {
    for (int i = 1; i <= 6; ++i)
      store().Data[i].DATAVISIBLE = !onlySelected || i == currentChannel(store());
    redraw();
  });
  auto *yAxis = toolButton(QStringLiteral("y1/y2"));
  connect(yAxis, &QToolButton::clicked, this, [this] {
    toggleYAxis(store());
    redraw();
  });
  row->addWidget(onlySelectedButton_);
  row->addWidget(yAxis);
  return channelStrip_;
}

void Txy::redraw() {
  ChannelStore &channels = store();
  // Also after loading a snapshot saved in the other scheme.
  applySchemeToAxes(channels);
  // Both y axes are checked before painting; the x axis is left as it is.
  resetCollapsedAxis(channels.YAchse[1]);
  resetCollapsedAxis(channels.YAchse[2]);
  PlotOptions options;
  options.ShortTxtVisible = legendVisible_;
  options.cursors = cursor_.marks();
  plot_->redraw(options);
  refreshControls();
  updateChannelButtons();
  // Whatever changed the channels since the last drawing becomes one undo step.
  channels.history.settle(channels);
  // Undo and redo are enabled from the history only after the settle above, so they include the
  // change just drawn.
  undoAction_->setEnabled(channels.history.canUndo());
  redoAction_->setEnabled(channels.history.canRedo());
}

// The store's redraw listener calls this: it redraws and brings the window up, restoring it first
// if minimised.
void Txy::StdDaten() {
  redraw();
  if (isMinimized())
    showNormal();
  else
    show();
}

void Txy::refreshControls() {
  const ChannelStore &channels = store();
  const tachse &x = channels.xAchse;
  {
    // The blockers stop toggled and currentIndexChanged from reaching applyXFields while the
    // controls are synced from the store.
    const QSignalBlocker blockLog(logButton_), blockDecades(decadesList_);
    logButton_->setChecked(x.LOGMODE);
    // Lines is clamped to 1..4 and turned into a list index: 3 lines select index 2, and 0 or 9
    // select index 0 or 3.
    decadesList_->setCurrentIndex(std::clamp<int>(x.Lines, 1, 4) - 1);
  }
  fminField_->setText(QString::number(std::lround(x.MIN)));
  fmaxField_->setText(QString::number(std::lround(x.MAX)));
  // The highest-frequency field shows only on a linear axis and the decades list only on a log
  // axis.
  fmaxField_->setVisible(!x.LOGMODE);
  decadesList_->setVisible(x.LOGMODE);
  // The y fields show the axis that currentYAxisIndex picks, so they follow the y1/y2 switch.
  const tachse &y = channels.YAchse[currentYAxisIndex(channels)];
  yMaxField_->setText(QString::number(std::lround(y.MAX)));
  yMinField_->setText(QString::number(std::lround(y.MIN)));
  {
    const QSignalBlocker blockDark(darkAction_);
    darkAction_->setChecked(channels.boXYFarbeInvert);
  }
  // The field is left alone while it has focus, so a redraw never overwrites a name being typed.
  if (!channelNameField_->hasFocus())
    channelNameField_->setText(channels.Data[currentChannel(channels)].DATASHORTTXT);
}

void Txy::updateChannelButtons() {
  const ChannelStore &channels = store();
  const bool dark = channels.boXYFarbeInvert;
  for (int i = 1; i <= 6; ++i) {
    QToolButton *button = channelButtons_[i];
    const bool hasPoints = channels.Data[i].DATAxCount > 0;
    // Channels with points get a trailing dot and red text; empty channels show only their number,
    // in black on the dark scheme and grey otherwise.
    button->setText(hasPoints ? QStringLiteral("%1.").arg(i) : QString::number(i));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, hasPoints ? QColor(Qt::red) : (dark ? QColor(Qt::black) : QColor(Qt::gray)));
    button->setPalette(palette);
    // setChecked does not emit clicked, so syncing the buttons never calls setChannelVisible.
    button->setChecked(channels.Data[i].DATAVISIBLE);
    QFont font = button->font();
    font.setBold(i == currentChannel(channels));
    button->setFont(font);
  }
  QPalette strip = channelStrip_->palette();
  // The strip takes the current channel's colour, which shows which channel the name field and
  // right-click actions work on.
  strip.setColor(QPalette::Window, toQColor(channels.Data[currentChannel(channels)].DATACOLOR));
  channelStrip_->setPalette(strip);
}

void Txy::fitToCurrentChannel() {
  yautostart(store());
  xAchseAufMax(store());
  redraw();
}

void Txy::stepX(double factor) {
  xStep(store().xAchse, factor);
  redraw();
}

void Txy::stepY(float delta) {
  yStep(store(), delta);
  redraw();
}

void Txy::applyXFields() {
  const bool log = logButton_->isChecked();
  // Decades are the list index plus one. On a log axis the highest frequency is not passed, and an
  // empty field passes nullopt. The window is redrawn only when applyXAxisSetting reports a
  // change.
  if (applyXAxisSetting(store().xAchse, log, decadesList_->currentIndex() + 1, fieldInteger(fminField_),
                        log ? std::nullopt : fieldInteger(fmaxField_)))
    redraw();
}

void Txy::applyYField(bool maxField) {
  const std::optional<int> value = fieldInteger(maxField ? yMaxField_ : yMinField_);
  // Unusable text changes nothing, and the fields are refilled from the store so the bad text
  // disappears.
  if (!value) {
    refreshControls();
    return;
  }
  tachse &y = currentYAxis(store());
  if (maxField)
    setYMax(y, *value);
  else
    setYMin(y, *value);
  redraw();
}

void Txy::setDefaultXAxis() {
  // The defaults are 20 to 20000 on a log axis with 3 decades (index 2). The blockers keep the log
  // and decade signals quiet, so applyXFields runs once, at the end, with every value in place.
  fminField_->setText(QStringLiteral("20"));
  fmaxField_->setText(QStringLiteral("20000"));
  {
    const QSignalBlocker blockLog(logButton_), blockDecades(decadesList_);
    logButton_->setChecked(true);
    decadesList_->setCurrentIndex(2);
  }
  applyXFields();
}

void Txy::selectChannel(int channel) {
  // The channel is clamped to 1..6, and the cursor moves to the selected channel so the read-outs
  // follow it.
  store().xykanal = static_cast<uint8_t>(std::clamp(channel, 1, 6));
  cursor_.index = store().xykanal;
  channelNameField_->setText(store().Data[store().xykanal].DATASHORTTXT);
  redraw();
}

void Txy::setChannelVisible(int channel, bool visible) {
  ChannelStore &channels = store();
  channels.Data[channel].DATAVISIBLE = visible;
  int shown = 0;
  for (int i = 1; i <= 6; ++i)
    shown += channels.Data[i].DATAVISIBLE ? 1 : 0;
  // Once more than one channel is visible, the "only selected" button is released to match.
  if (shown > 1)
    onlySelectedButton_->setChecked(false);
  redraw();
}

void Txy::copyChannel() {
  if (copyCurrentChannel(store()))
    plot_->setCursor(Qt::DragCopyCursor); // until the next paste
}

void Txy::pasteChannel() {
  if (pasteIntoCurrentChannel(store()))
    plot_->setCursor(Qt::CrossCursor);
  redraw();
}

void Txy::runClipboardAction(bool (*action)(ChannelStore &)) {
  action(store());
  redraw();
}

void Txy::shiftCurrentChannel(float delta) {
  // f_offset takes a list of channels; a one-element array limits it to the current channel.
  const int channel[] = {currentChannel(store())};
  // The y axis is rescaled only when the offset succeeded and autoScalesY allows it for offsets.
  if (f_offset(store(), channel, delta) && autoScalesY(ChannelOperation::Offset))
    yautostart(store());
  redraw();
}

void Txy::onSmoothingChosen(int index) {
  // Quick enough to need no busy pointer, which would also hang over the question.
  if (smoothproc(store(), index, true) != SmoothingOutcome::Applied)
    smoothList_->setCurrentIndex(0);
  redraw();
}

void Txy::copyPictureToClipboard() {
  // The window is raised and activated before copying; the clipboard gets the image of the last
  // redraw.
  raise();
  activateWindow();
  QApplication::clipboard()->setImage(plot_->image());
  showInformation(LookupText(QStringLiteral("XY screen copied into the clipboard"), 5601));
}

bool Txy::exportPicture(const QString &fileName) {
  PlotOptions options;
  options.ShortTxtVisible = legendVisible_;
  options.cursors = cursor_.marks();
  // The export is at least kMinimumWidth by 300. The suffix is compared without case, and any
  // suffix other than svg exports as PNG.
  const QSize size = plot_->size().expandedTo(QSize(kMinimumWidth, 300));
  if (QFileInfo(fileName).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
    return exportDiagramSvg(store(), size, fileName, options);
  return exportDiagramPng(store(), size, fileName, options);
}

void Txy::onMouseMoved(QPoint position) {
  // Mouse moves are ignored while the cursor is off, so no line and no readings appear.
  if (cursor_.mode == kCursorOff)
    return;
  // moveCursor updates cursor_ and returns the reading. The line is drawn at cursor_.x and
  // cursor_.y, not at the raw mouse point, in the cursor channel's colour.
  lastReading_ = moveCursor(store(), plot_->frame(), cursor_, position);
  plot_->setMouseLine(cursor_.mode, QPoint(cursor_.x, cursor_.y),
                      toQColor(store().Data[std::clamp<int>(cursor_.index, 1, 6)].DATACOLOR));
  emit cursorMoved(lastReading_);
}

void Txy::onMousePressed(QPoint position) {
  // A click while the measurement window is hidden only opens that window; it sets no cursor.
  if (measurement_ && !measurement_->isVisible()) {
    openMeasurementWindow();
    return;
  }
  if (!measurement_ || cursor_.mode == kCursorOff)
    return;
  lastReading_ = moveCursor(store(), plot_->frame(), cursor_, position);
  // setNextCursor returns which cursor was set; Tmessw treats 1 as cursor 1 and any other number
  // as cursor 2.
  const int number = setNextCursor(store(), plot_->frame(), cursor_);
  emit cursorSet(number, lastReading_);
  redraw();
}

void Txy::openMeasurementWindow() {
  Tmessw *measurement = measurement_;
  if (!measurement)
    return;
  // The window is reset to x mode, which also clears its set cursors when it has a diagram, before
  // it is shown and sized.
  measurement->setCursorMode(kCursorX);
  measurement->show();
  measurement->adjustSize();
  const QRect diagram = frameGeometry();
  // adjustSize comes first so the width is right. The window is then placed 10 pixels inside the
  // diagram's right edge and 20 below its top.
  measurement->move(diagram.right() - 10 - measurement->frameGeometry().width(), diagram.top() + 20);
  measurement->raise();
}

void Txy::openChannelTools() {
  if (tools_) {
    tools_->showNormal();
    tools_->raise();
    tools_->activateWindow();
  }
  redraw();
}

QString Txy::chooseFile(bool save, const QString &filter, const QString &suffix, const RecentFiles &recent) {
  const QString folder = recent.startFolder(documentsFolder());
  if (!save)
    return QFileDialog::getOpenFileName(this, {}, folder, filter);
  QString fileName = QFileDialog::getSaveFileName(this, {}, folder, filter);
  // A suffix is added only when the chosen name has none: "curve" becomes "curve.frd", while
  // "curve.txt" stays as it is. A cancelled dialog stays empty.
  if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
    fileName += QLatin1Char('.') + suffix;
  return fileName;
}

bool Txy::openSnapshotFile(QString fileName) {
  if (fileName.isEmpty())
    fileName = chooseFile(false, snapshotFileFilter(), kSnapshotSuffix, recentFiles().snapshot);
  if (fileName.isEmpty() || !openSnapshot(store(), fileName))
    return false;
  // The file is remembered only after it opened, so failed files never enter the recent list.
  recentFiles().snapshot.remember(fileName);
  redraw();
  return true;
}

bool Txy::saveSnapshotFile(QString fileName) {
  if (fileName.isEmpty())
    fileName = chooseFile(true, snapshotFileFilter(), kSnapshotSuffix, recentFiles().snapshot);
  if (fileName.isEmpty() || !saveSnapshot(store(), fileName))
    return false;
  recentFiles().snapshot.remember(fileName);
  return true;
}

bool Txy::importCurveFile(QString fileName) {
  const int channel = currentChannel(store());
  // The curve replaces the channel's own, which may be a simulation not kept elsewhere.
  if (store().Data[channel].DATAxCount > 0 && askQuestion(channeltext::targetHasData(), Buttons::YesNo) != Answer::Yes)
    return false;
  if (fileName.isEmpty())
    fileName = chooseFile(false, frdFileFilter(), QStringLiteral("frd"), recentFiles().curves);
  if (fileName.isEmpty() || !importFrd(store(), channel, fileName))
    return false;
  recentFiles().curves.remember(fileName);
  redraw();
  return true;
}

bool Txy::exportCurveFile(QString fileName) {
  const int channel = currentChannel(store());
  // An empty channel is refused before any dialog appears.
  if (store().Data[channel].DATAxCount == 0) {
    ShowErrorBox(channeltext::channelEmpty());
    return false;
  }
  if (fileName.isEmpty())
    fileName = chooseFile(true, frdFileFilter(), QStringLiteral("frd"), recentFiles().curves);
  if (fileName.isEmpty() || !exportFrd(store(), channel, fileName))
    return false;
  recentFiles().curves.remember(fileName);
  return true;
}

void Txy::exportPictureFile(const QString &suffix) {
  const QString filter = suffix == QLatin1String("svg") ? LookupText(QStringLiteral("SVG drawing (*.svg)"), 5645)
                                                        : LookupText(QStringLiteral("PNG image (*.png)"), 5644);
  // Pictures start in the snapshot list's folder, but picture files are never added to that list.
  const QString fileName = chooseFile(true, filter, suffix, recentFiles().snapshot);
  if (!fileName.isEmpty())
    exportPicture(fileName);
}

void Txy::keyPressEvent(QKeyEvent *event) {
  // Delete removes the current channel only when no line edit has focus, so Delete still edits
  // text in the fields.
  if (event->key() == Qt::Key_Delete && !qobject_cast<QLineEdit *>(focusWidget())) {
    runClipboardAction(&deleteCurrentChannel);
    return;
  }
  QWidget::keyPressEvent(event);
}

QStringList Txy::documentSuffixes() const { return frdFileSuffixes(); }

void Txy::dragEnterEvent(QDragEnterEvent *event) {
  // The drag is accepted only when droppedFile finds a file with one of the curve suffixes.
  if (!droppedFile(event->mimeData(), frdFileSuffixes()).isEmpty())
    event->acceptProposedAction();
}

// The same as the menu's import: a full channel asks first.
void Txy::dropEvent(QDropEvent *event) {
  const QString path = droppedFile(event->mimeData(), frdFileSuffixes());
  if (path.isEmpty())
    return;
  // The path is copied into the lambda, so it outlives the event.
  event->acceptProposedAction();
  // After the drop has ended: the import may ask a question.
  QTimer::singleShot(0, this, [this, path] { importCurveFile(path); });
}

void Txy::closeEvent(QCloseEvent *event) {
  // Closing is refused and the window minimised instead, so the window, its companions and the
  // store listener stay alive.
  event->ignore();
  showMinimized();
}

void Txy::rememberGeometry() {
  // A minimised or hidden window saves nothing, so the stored geometry stays that of the last
  // normal, visible state.
  if (isMinimized() || !isVisible())
    return;
  SystemSettings &system = appState().settings.system;
  const QRect bounds = geometry();
  system.diagramLeft = bounds.left();
  system.diagramTop = bounds.top();
  system.diagramWidth = bounds.width();
  system.diagramHeight = bounds.height();
}

void Txy::moveEvent(QMoveEvent *event) {
  QWidget::moveEvent(event);
  rememberGeometry();
}

void Txy::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  rememberGeometry();
}

} // namespace voxtrel
