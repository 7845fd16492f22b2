/*
 * Runs the EQ window around one EqState: a list of the bands, the band editor, import and wizard
 * controls, file commands and a DcxEqGroup. A measured curve is read through Pw5Link from the xy
 * channel chosen in the spin box into measured_, and band edits, wizard runs and clears are drawn
 * through ShowWithEQ or runAutoEq into the application's shared channel store. Edits set
 * EQUnsaved, opening or saving a file clears it, and leaving for the launcher or opening another
 * file asks whether to save. Closing only minimises the window.
 */
#include "eq/ui/TEQfreqF.h"

#include "app/AppState.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/EnterAction.h"
#include "base/ui/FieldTips.h"
#include "base/ui/RecentFilesMenu.h"
#include "base/ui/Translatable.h"
#include "eq/EqBands.h"
#include "eq/EqDisplay.h"
#include "eq/EqSetupFile.h"
#include "eq/EqWizard.h"
#include "eq/ui/DcxEqGroup.h"
#include "eq/ui/EqBandEditor.h"
#include "measlink/Pw5Link.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace voxtrel {
namespace {

// The channel store shared by the whole application, where the corrected curves are drawn.
ChannelStore &channels() { return *appState().channels; }

// Buttons without an id keep their English text in every language.
QPushButton *button(const QString &english, int id = 0) {
  auto *b = new QPushButton(english);
  if (id > 0)
    setTranslatable(b, english, id);
  return b;
}

QString unsavedQuestion(const QString &fileName) {
  return LookupText(QStringLiteral("EQ parameter not saved! Do you want to save it? "), 1640) +
         QDir::toNativeSeparators(fileName);
}

} // namespace

TEQfreqF::TEQfreqF(QWidget *parent) : QWidget(parent) {
  setTranslatableTitle(this, QStringLiteral("EQ"), 107);
  setObjectName(QStringLiteral("EQfreqF"));

  bandList_ = new QListWidget;
  bandList_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  for (int n = 1; n <= kEqBands; ++n)
    bandList_->addItem(QString());
  // Wide enough for the longest line the list can show, plus 40 pixels for frame and scroll bar.
  bandList_->setMinimumWidth(bandList_->fontMetrics().horizontalAdvance(QStringLiteral("9<Off> fo=20000Hz Q =10.0 "
                                                                                       "Vu=-15.0dB")) +
                             40);
  bandList_->setMinimumHeight(kEqBands * bandList_->fontMetrics().height() + 12);
  // Row -1, when no row is current, gives band 0, which makes the editor show no band.
  connect(bandList_, &QListWidget::currentRowChanged, this, [this](int row) {
    state_.selectedBand = row + 1;
    editor_->showBand(state_.selectedBand, state_.band(state_.selectedBand));
    emit bandSelected(state_.selectedBand);
  });

  // The editor must exist before buildSettingsGroup, which places it, and before any row change
  // reaches the handler above.
  editor_ = new EqBandEditor;
  connect(editor_, &EqBandEditor::bandEdited, this, &TEQfreqF::storeEditedBand);

  auto *fromCursors = button(QStringLiteral("Set EQ via chart + Cursor 1/2"), 1611);
  auto *showWithEq = button(QStringLiteral("Show measurement with EQ"), 1600);
  connect(fromCursors, &QPushButton::clicked, this, &TEQfreqF::bandFromCursors);
  connect(showWithEq, &QPushButton::clicked, this, &TEQfreqF::showMeasurementWithEq);

  // The DCX group reads and writes the target selection in the application's EQ settings.
  dcx_ = new DcxEqGroup(appState().settings.eq);
  connect(dcx_, &DcxEqGroup::transmitWanted, this, &TEQfreqF::transmitEq);

  auto *left = new QVBoxLayout;
  left->addWidget(buildImportGroup());
  left->addWidget(buildSettingsGroup());
  left->addStretch();
  auto *right = new QVBoxLayout;
  right->addWidget(bandList_, 1);
  auto *chartButtons = new QHBoxLayout;
  chartButtons->addWidget(fromCursors);
  chartButtons->addWidget(showWithEq);
  right->addLayout(chartButtons);
  right->addWidget(dcx_);
  auto *columns = new QHBoxLayout(this);
  columns->addLayout(left);
  columns->addLayout(right, 1);

  // Runs after dcx_ is built, because the action list includes its "E&Q on" action.
  buildActions();
  refreshBandList();
}

TEQfreqF::~TEQfreqF() = default;

QWidget *TEQfreqF::buildImportGroup() {
  auto *group = new QGroupBox;
  setTranslatable(group, QStringLiteral("Pw5 Import + EQ Wizard"), 1601);
  auto *grid = new QGridLayout(group);

  auto *remote = new QHBoxLayout;
  const std::pair<QPushButton *, QString> commands[] = {{button(QStringLiteral("Measure"), 1602), pw5::kMeasure},
                                                        {button(QStringLiteral("Acoustic"), 1603), pw5::kAcoustic},
                                                        {button(QStringLiteral("Electric"), 1604), pw5::kElectric},
                                                        {button(QStringLiteral("Z")), pw5::kImpedance}};
  for (const auto &[b, command] : commands) {
    // Each button only sends its command through a new Pw5Link; the result of the exchange is not
    // used.
    connect(b, &QPushButton::clicked, this, [command] { Pw5Link().exchange(command); });
    remote->addWidget(b);
  }
  grid->addLayout(remote, 0, 0, 1, 3);

  auto *wizard = button(QStringLiteral("Import + EQ Auto"), 1613);
  auto *import = button(QStringLiteral("Import"), 1605);
  connect(wizard, &QPushButton::clicked, this, &TEQfreqF::autoEq);
  // "Import" reads the curve again and shows it with the current bands; it does not run the
  // wizard.
  connect(import, &QPushButton::clicked, this, &TEQfreqF::showMeasurementWithEq);
  source_ = new QSpinBox;
  source_->setRange(1, 6);
  source_->setValue(1);
  source_->setToolTip(LookupText(QStringLiteral("Diagram channel of the measured response"), 8189));
  auto *sourceRow = new QHBoxLayout;
  sourceRow->addWidget(new QLabel(QStringLiteral(" xy")));
  sourceRow->addWidget(source_);
  sourceRow->addStretch();
  grid->addWidget(wizard, 1, 0);
  grid->addWidget(import, 1, 1);
  grid->addLayout(sourceRow, 1, 2);

  targetOffset_ = new QSlider(Qt::Horizontal);
  // The slider counts tenths of a decibel, -50..50 for -5..5 dB; it stays disabled until a wizard
  // run yields a target level above 0.
  targetOffset_->setRange(-50, 50);
  targetOffset_->setValue(0);
  targetOffset_->setEnabled(false);
  targetOffsetLabel_ = new QLabel;
  connect(targetOffset_, &QSlider::valueChanged, this, &TEQfreqF::showTargetOffset);
  auto *wizardLabel = new QLabel;
  setTranslatable(wizardLabel, QStringLiteral("EQ Wizard"), 7711);
  grid->addWidget(wizardLabel, 2, 0);
  grid->addWidget(targetOffset_, 2, 1);
  grid->addWidget(targetOffsetLabel_, 2, 2);

  autoRange_ = new QCheckBox;
  setTranslatable(autoRange_, QStringLiteral("Auto f range"), 1606);
  autoRange_->setChecked(true);
  rangePanel_ = new QWidget;
  fStart_ = new QLineEdit(QStringLiteral("100"));
  fStop_ = new QLineEdit(QStringLiteral("20000"));
  fStart_->setToolTip(
      quantityTip(LookupText(QStringLiteral("Lowest frequency the EQ corrects"), 8190), QStringLiteral("Hz")));
  fStop_->setToolTip(
      quantityTip(LookupText(QStringLiteral("Highest frequency the EQ corrects"), 8191), QStringLiteral("Hz")));
  auto *range = new QHBoxLayout(rangePanel_);
  range->setContentsMargins(0, 0, 0, 0);
  range->addWidget(new QLabel(QStringLiteral("fStart")));
  range->addWidget(fStart_);
  range->addWidget(new QLabel(QStringLiteral("fStop")));
  range->addWidget(fStop_);
  range->addWidget(new QLabel(QStringLiteral("Hz")));
  rangePanel_->setVisible(false);
  // A range typed by hand is the wizard's input: Enter runs it.
  runOnEnter(rangePanel_, [this] { autoEq(); });
  // Switching back to the automatic range also restores the default bounds 100 and 20000 in the
  // hidden fields.
  connect(autoRange_, &QCheckBox::toggled, this, [this](bool on) {
    rangePanel_->setVisible(!on);
    if (on) {
      fStart_->setText(QStringLiteral("100"));
      fStop_->setText(QStringLiteral("20000"));
    }
  });
  // Typing anything but the two defaults into either field switches the automatic range off.
  for (QLineEdit *field : {fStart_, fStop_})
    connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
      if (text != QLatin1String("100") && text != QLatin1String("20000"))
        autoRange_->setChecked(false);
    });
  grid->addWidget(autoRange_, 3, 0);
  grid->addWidget(rangePanel_, 3, 1, 1, 2);
  // Sets the label at once; the chart is left alone because the window is not visible yet.
  showTargetOffset();
  return group;
}

QWidget *TEQfreqF::buildSettingsGroup() {
  auto *group = new QGroupBox;
  setTranslatable(group, QStringLiteral("EQ settings"), 1614);
  auto *open = button(QStringLiteral("Open"), 204);
  auto *save = button(QStringLiteral("Save"), 205);
  auto *clearOne = button(QStringLiteral("EQ x"));
  auto *clearAll = button(QStringLiteral("EQ All"), 1610);
  // A lambda, since clicked's bool cannot be passed to FileRead; the empty name makes FileRead
  // open a dialog.
  connect(open, &QPushButton::clicked, this, [this] { FileRead(); });
  connect(save, &QPushButton::clicked, this, &TEQfreqF::FileSave);
  connect(clearOne, &QPushButton::clicked, this, &TEQfreqF::clearSelectedBand);
  connect(clearAll, &QPushButton::clicked, this, &TEQfreqF::clearAllBands);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(open);
  // The recent-file list is read when the button is used, and opening from it goes through the
  // unsaved-changes question.
  buttons->addWidget(recentFilesButton([] { return appState().settings.recent.eq.files; },
                                       [this](const QString &path) { openDocument(path); }));
  for (QPushButton *b : {save, clearOne, clearAll})
    buttons->addWidget(b);
  auto *column = new QVBoxLayout(group);
  column->addLayout(buttons);
  column->addWidget(editor_);
  return group;
}

// The window's action list: the same functions by category.
void TEQfreqF::buildActions() {
  // Each action carries its category as the "category" property and is added to the widget, so it
  // also appears in the context menu set up below.
  const auto add = [this](const QString &category, const QString &english, int id, auto slot) {
    auto *action = new QAction(english, this);
    if (id > 0)
      setTranslatable(action, english, id);
    action->setProperty("category", category);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
  };
  add(QStringLiteral("Import"), QStringLiteral("Import + EQ Auto"), 1613, [this] { autoEq(); });
  add(QStringLiteral("Import"), QStringLiteral("Import"), 1605, [this] { showMeasurementWithEq(); });
  add(QStringLiteral("EQ"), QStringLiteral("Open"), 204, [this] { FileRead(); })->setShortcut(QKeySequence::Open);
  add(QStringLiteral("EQ"), QStringLiteral("Save"), 205, [this] { FileSave(); })->setShortcut(QKeySequence::Save);
  add(QStringLiteral("EQ"), QStringLiteral("Set EQ via chart + Cursor 1/2"), 1611, [this] { bandFromCursors(); });
  add(QStringLiteral("EQ"), QStringLiteral("EQ All"), 1610, [this] { clearAllBands(); });
  add(QStringLiteral("DCX2496"), QStringLiteral("EQ-Transmit"), 7710, [this] { transmitEq(); });
  // The DCX group's own action, so the menu entry and its check box stay in step.
  addAction(dcx_->eqOnAction());
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TEQfreqF::refreshBandList() {
  // Row n-1 shows band n.
  const QStringList lines = bandListLines(state_.setup);
  for (int row = 0; row < kEqBands; ++row)
    bandList_->item(row)->setText(lines[row]);
}

void TEQfreqF::selectBand(int n) {
  bandList_->setCurrentRow(n - 1);
  editor_->showBand(n, state_.band(n)); // also when the row was current already
}

void TEQfreqF::storeEditedBand(int n, const EQBand &band) {
  // Every edit, also each slider step, marks the setup unsaved and rewrites the whole list;
  // without a measurement of at least two points only the stored bands change.
  state_.band(n) = band;
  state_.EQUnsaved = true;
  refreshBandList();
  // The corrected curve follows every change, also while a slider moves.
  if (measured_->DATAxCount >= 2)
    ShowWithEQ(state_, *measured_, channels(), false);
}

bool TEQfreqF::importMeasurement(bool forWizard) {
  // A new curve is read first and moved into measured_ only on success, so a failed import keeps
  // the previous measurement.
  const int n = source_->value();
  auto curve = std::make_unique<tdata>();
  bool read = false;
  {
    const BusyCursor busy;
    read = Pw5Link().ImportPw5buPw5(n, *curve);
  }
  if (!read) {
    // The wizard gets a message advising another channel or a loaded measurement; a plain import
    // gets the shared unreadable-channel text.
    ShowErrorBox(forWizard ? LookupText(QStringLiteral("Measurement can not read from Pw5 xy channel: "), 1642) +
                                 QString::number(n) +
                                 LookupText(QStringLiteral(". Select another xy channel or load a measurement within "
                                                           "Pw5."),
                                            1643)
                           : measurementChannelUnreadableText(n));
    return false;
  }
  measured_ = std::move(curve);
  return true;
}

void TEQfreqF::showResultInDiagram() {
  refreshBandList();
  // The editor is refreshed because the bands under it may have changed before diagramWanted is
  // emitted.
  if (state_.selectedBand > 0)
    editor_->showBand(state_.selectedBand, state_.band(state_.selectedBand));
  emit diagramWanted();
}

bool TEQfreqF::showMeasurementWithEq() {
  // Returns false when the import fails or ShowWithEQ reports failure; the list and the editor
  // stay as they were then.
  if (!importMeasurement(false) || !ShowWithEQ(state_, *measured_, channels()))
    return false;
  showResultInDiagram();
  return true;
}

int TEQfreqF::autoEq() {
  AutoEqRange range;
  range.autoRange = autoRange_->isChecked();
  range.offset = float(targetOffset_->value()) / 10;
  // A hand-given range is checked before the device is read; text that does not parse becomes 0
  // and is left to autoEqRangeProblem. With the automatic range, fmin and fmax keep AutoEqRange's
  // defaults.
  if (!range.autoRange) {
    const std::optional<float> from = parseNumberText(fStart_->text());
    const std::optional<float> to = parseNumberText(fStop_->text());
    range.fmin = from ? int(std::lround(*from)) : 0;
    range.fmax = to ? int(std::lround(*to)) : 0;
    if (const QString problem = autoEqRangeProblem(range); !problem.isEmpty()) {
      ShowErrorBox(problem);
      return 0;
    }
  }
  if (!importMeasurement(true))
    return 0;
  int last = 0;
  {
    const BusyCursor busy;
    // The callback lets paint events through during the wizard while keeping clicks and keys out.
    last = runAutoEq(state_, *measured_, range, channels(),
                     [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  }
  // The list is refreshed whatever the wizard returned; only a positive result marks the bands
  // unsaved and selects a band.
  refreshBandList();
  if (last > 0) {
    state_.EQUnsaved = true;
    // The target offset can be moved only once the wizard found a target level above 0.
    targetOffset_->setEnabled(state_.setup.TargetLevel > 0);
    // Band 1 is selected when none was, so the editor shows a band after every successful run.
    selectBand(state_.selectedBand > 0 ? state_.selectedBand : 1);
    emit diagramWanted();
  }
  return last;
}

bool TEQfreqF::bandFromCursors() {
  // Without a cursor source both positions are 0, and voxtrel::bandFromCursors decides what that
  // means.
  const std::array<float, 2> cursors = cursorSource_ ? cursorSource_() : std::array<float, 2>{};
  if (!voxtrel::bandFromCursors(state_, cursors[0], cursors[1]))
    return false;
  state_.EQUnsaved = true;
  refreshBandList();
  // Re-imports the measurement to show the new band; its result is not checked, so the band stays
  // set even when the import fails.
  showMeasurementWithEq();
  editor_->showBand(state_.selectedBand, state_.band(state_.selectedBand));
  return true;
}

void TEQfreqF::clearSelectedBand() {
  if (state_.selectedBand < 1) {
    ShowErrorBox(LookupText(QStringLiteral("Select first an EQ channel."), 1655));
    return;
  }
  // ClearBands is given the band number here; clearAllBands passes 0. storeEditedBand then marks
  // the change and redraws.
  ClearBands(state_.setup, state_.selectedBand);
  storeEditedBand(state_.selectedBand, state_.band(state_.selectedBand));
  editor_->showBand(state_.selectedBand, state_.band(state_.selectedBand));
}

void TEQfreqF::clearAllBands() {
  // Only a Yes clears anything.
  if (askQuestion(LookupText(QStringLiteral("Clear all EQ settings?"), 1615), Buttons::YesNo) != Answer::Yes)
    return;
  ClearBands(state_.setup, 0);
  state_.EQUnsaved = true;
  refreshBandList();
  if (state_.selectedBand > 0)
    editor_->showBand(state_.selectedBand, state_.band(state_.selectedBand));
  if (measured_->DATAxCount >= 2)
    ShowWithEQ(state_, *measured_, channels(), false);
}

bool TEQfreqF::transmitEq() { return dcx_->transmit(state_.setup); }

void TEQfreqF::showTargetOffset() {
  const float offset = float(targetOffset_->value()) / 10;
  targetOffsetLabel_->setText(LookupText(QStringLiteral("Target offset: "), 1650) + FormatFixed(1, offset) +
                              QStringLiteral(" dB"));
  // The label always follows the slider; the chart follows only while the window is visible and a
  // target level exists.
  if (isVisible() && targetOffset_->isEnabled())
    voxtrel::showTargetOffset(channels(), state_.setup, offset);
}

QString TEQfreqF::startFolder() const {
  const Settings &s = appState().settings;
  // Starts in the folder of the current file when it still exists, otherwise in the recent EQ
  // folder for the project folder.
  return QFileInfo(fileName_).isFile() ? QFileInfo(fileName_).absolutePath()
                                       : s.recent.eq.startFolder(s.project.folder);
}

QString TEQfreqF::FileRead(const QString &stEQFile) {
  QString name = stEQFile;
  if (name.isEmpty())
    name = QFileDialog::getOpenFileName(this, LookupText(QStringLiteral("EQ Setup"), 7712), startFolder(),
                                        eqSetupFileFilter());
  // An empty name, as from a cancelled dialog, or a missing file returns an empty string without a
  // message; openDocument treats that as not opened.
  if (name.isEmpty() || !QFileInfo::exists(name))
    return {};
  const EqSetupRead read = readEqSetupFile(name);
  if (!read.ok()) {
    ShowErrorBox(read.error);
    return {};
  }
  state_.setup = read.setup;
  // A loaded file counts as saved and becomes the current file and a recent entry; band 1 is then
  // shown.
  state_.EQUnsaved = false;
  fileName_ = name;
  appState().settings.recent.eq.remember(name);
  refreshBandList();
  selectBand(1);
  return name;
}

bool TEQfreqF::FileSave() {
  QFileDialog dialog(this, LookupText(QStringLiteral("Save EQ setting"), 7713), startFolder(), eqSetupFileFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(kEqSetupSuffix);
  // Proposes the current file name when there is one.
  if (!fileName_.isEmpty())
    dialog.selectFile(fileName_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  return saveTo(dialog.selectedFiles().first());
}

bool TEQfreqF::saveTo(const QString &fileName) {
  // On a write error the file name and the unsaved flag stay as they were.
  if (const QString error = writeEqSetupFile(fileName, state_.setup); !error.isEmpty()) {
    ShowErrorBox(error);
    return false;
  }
  fileName_ = fileName;
  appState().settings.recent.eq.remember(fileName);
  state_.EQUnsaved = false;
  return true;
}

UnsavedAnswer TEQfreqF::askUnsavedChanges() {
  if (!state_.EQUnsaved)
    return UnsavedAnswer::Discard;
  switch (askQuestion(unsavedQuestion(fileName_), Buttons::YesNoCancel)) {
  case Answer::Yes:
    // Yes followed by a cancelled save dialog counts as Cancel, so the caller keeps the bands.
    return FileSave() ? UnsavedAnswer::Save : UnsavedAnswer::Cancel;
  case Answer::No:
    return UnsavedAnswer::Discard;
  default:
    return UnsavedAnswer::Cancel;
  }
}

QStringList TEQfreqF::documentSuffixes() const { return {kEqSetupSuffix}; }

bool TEQfreqF::openDocument(const QString &path) {
  // A failed read keeps the current bands, even when the question was answered with Discard.
  return askUnsavedChanges() != UnsavedAnswer::Cancel && !FileRead(path).isEmpty();
}

// Going over to the launcher with unsaved bands asks once whether to save.
void TEQfreqF::askToSaveWhenLeavingForLauncher() {
  // asking_ blocks a second question while the first dialog itself changes the active window;
  // without a launcher set nothing is asked.
  if (asking_ || !state_.EQUnsaved || !launcher_ || QApplication::activeWindow() != launcher_)
    return;
  asking_ = true;
  if (askQuestion(unsavedQuestion(fileName_), Buttons::YesNo) == Answer::Yes)
    FileSave();
  // The flag is cleared whatever the answer, so the question comes once per set of changes.
  state_.EQUnsaved = false;
  asking_ = false;
}

void TEQfreqF::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // Deferred to the next event-loop pass so that activeWindow already names the window that took
  // the focus.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow())
    QTimer::singleShot(0, this, &TEQfreqF::askToSaveWhenLeavingForLauncher);
}

void TEQfreqF::closeEvent(QCloseEvent *event) {
  // The window is never closed from here; it is minimised and keeps its bands.
  event->ignore();
  showMinimized();
}

} // namespace voxtrel
