/*
 * Builds the filter wizard window: four tabs (filter, impedance correction, driver impedance,
 * level divider) plus polarity and the simulation channel. request() collects all of these into
 * one AssistantRequest. Every action that needs the editor does nothing or returns false while
 * editor_ is null. A tab change is checked against the request and can be sent back to another
 * tab. "Schematic" builds the crossover on a copy of the editor state, puts the result into the
 * design and simulates it. Showing and hiding the window loads the inductor resistance from the
 * editor's settings and stores it back, and tells the editor whether the wizard is open.
 */
#include "crossover/ui/TFWAssist.h"

#include "app/AppState.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"
#include "crossover/AssistantChecks.h"
#include "crossover/DriverValues.h"
#include "crossover/ReadDriverImpedance.h"
#include "crossover/ui/Captions.h"
#include "crossover/ui/DriverModelPanel.h"
#include "crossover/ui/Tfwedit.h"
#include "drivers/DriverSheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace voxtrel {
namespace {

// Fields default to 10 characters; the cut-off frequency fields use 5.
QLineEdit *numberField(int maxLength = 10) {
  auto *edit = new QLineEdit;
  edit->setMaxLength(maxLength);
  return edit;
}

} // namespace

// The pages are built before their tab titles are set, because setTranslatableTab addresses tabs
// by position 0..3.
TFWAssist::TFWAssist(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TFWAssist"));
  setTranslatableTitle(this, QStringLiteral("Filter Wizard"), 7353);
  tabs_ = new QTabWidget;
  tabs_->addTab(buildFilterPage(), QString());
  tabs_->addTab(buildCorrectionPage(), QString());
  tabs_->addTab(buildImpedancePage(), QString());
  tabs_->addTab(buildLevelPage(), QString());
  setTranslatableTab(tabs_, 0, QStringLiteral("1. Filter"), 1333);
  setTranslatableTab(tabs_, 1, QStringLiteral("2. EQ-Z"), 7350);
  setTranslatableTab(tabs_, 2, QStringLiteral("3. Z"), 7351);
  setTranslatableTab(tabs_, 3, QStringLiteral("4. -x dB"), 7352);

  auto *polarity = translatedGroup("Polarity", 1314);
  autoPolarity_ = new QCheckBox;
  setTranslatable(autoPolarity_, QStringLiteral("Auto"), 7308);
  autoPolarity_->setChecked(true);
  autoPolarity_->setToolTip(LookupText(
      QStringLiteral("Second-order filters of the even ways (2 and 4) get the driver connected inverted"), 7355));
  (new QHBoxLayout(polarity))->addWidget(autoPolarity_);
  auto *simulation = translatedGroup("Simulation", 7315);
  channel_ = new QComboBox;
  for (int c = 1; c <= 6; ++c)
    channel_->addItem(QString::number(c));
  auto *simulationLayout = new QHBoxLayout(simulation);
  simulationLayout->addWidget(translatedLabel("xy Channel", 1313));
  simulationLayout->addWidget(channel_);
  // This field stays hidden. It carries settings().lmOhm from showEvent to hideEvent.
  inductorResistance_ = new QLineEdit;
  inductorResistance_->hide();
  inductorResistance_->setToolTip(quantityTip(LookupText(QStringLiteral("R inductor mOhm"), 7240)));

  auto *close = new QPushButton;
  setTranslatable(close, QStringLiteral("&Close"), 1315);
  auto *build = new QPushButton;
  setTranslatable(build, QStringLiteral("Schematic"), 1337);
  build->setDefault(true);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(polarity);
  bottom->addWidget(simulation);
  bottom->addStretch();
  bottom->addWidget(close);
  bottom->addWidget(build);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);
  layout->addWidget(inductorResistance_);

  connect(close, &QPushButton::clicked, this, &TFWAssist::close);
  connect(build, &QPushButton::clicked, this, [this] { schematic(); });
  connect(tabs_, &QTabWidget::currentChanged, this, &TFWAssist::tabChosen);
  // Index 0..5 becomes channel 1..6 on the editor's driver panel.
  connect(channel_, &QComboBox::currentIndexChanged, this, [this](int position) {
    if (editor_)
      editor_->driverPanel()->setChannel(position + 1);
  });

  // As created: tweeter, second order, -4 dB.
  settingUp_ = true;
  // kind_ is already at index 0 after addItems, so this emits no signal. That is why kindChosen(0)
  // is called directly below, to set the labels and hide the rows for the second frequency.
  kind_->setCurrentIndex(0);
  order_->setCurrentIndex(1);
  // Index 4 is the "-4 " item of the attenuation list.
  attenuation_->setCurrentIndex(4);
  kindChosen(0);
  // Checks radio button 0 with the group's signals blocked and disables readValues_ and both
  // driver boxes.
  enableCorrectionFields(ImpedanceCorrection::None);
  settingUp_ = false;
}

QWidget *TFWAssist::buildFilterPage() {
  auto *choose = translatedGroup("Choose Filter", 1307);
  function_ = new QComboBox;
  function_->addItems(characteristicNames());
  kind_ = new QComboBox;
  kind_->addItems(driverKindNames());
  order_ = new QComboBox;
  order_->addItems(orderNames());
  auto *form = new QFormLayout(choose);
  form->addRow(translatedLabel("Function", 1300), function_);
  form->addRow(translatedLabel("Type", 1301), kind_);
  form->addRow(translatedLabel("Slope", 1302), order_);

  auto *cutoff = translatedGroup("Cutoff frequency", 1303);
  f1Label_ = new QLabel;
  f2Label_ = new QLabel;
  f1_ = numberField(5);
  f1_->setText(QStringLiteral("0"));
  f2_ = numberField(5);
  f2_->setText(QStringLiteral("0"));
  auto *frequencies = new QFormLayout(cutoff);
  frequencies->addRow(f1Label_, f1_);
  frequencies->addRow(f2Label_, f2_);

  auto *both = new QWidget;
  auto *layout = new QVBoxLayout(both);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(choose);
  layout->addWidget(cutoff);
  connect(kind_, &QComboBox::currentIndexChanged, this, &TFWAssist::kindChosen);
  connect(function_, &QComboBox::currentIndexChanged, this, &TFWAssist::functionChosen);
  connect(order_, &QComboBox::currentIndexChanged, this, &TFWAssist::orderChosen);
  return pageOf(both);
}

QWidget *TFWAssist::buildCorrectionPage() {
  correctionBox_ = translatedGroup("Lin. impedance curve", 1316);
  correction_ = new QButtonGroup(this);
  auto *types = new QHBoxLayout;
  // The button ids are cast to ImpedanceCorrection in request, correctionChosen and
  // enableCorrectionFields, so this order must follow that enum.
  const char *names[] = {"---", "RC (Z)", "RC (Z) + RLC (fr)"};
  for (int id = 0; id < 3; ++id) {
    auto *radio = new QRadioButton(QString::fromLatin1(names[id]));
    correction_->addButton(radio, id);
    types->addWidget(radio);
  }
  correction_->button(0)->setChecked(true);
  readValues_ = new QPushButton;
  setTranslatable(readValues_, QStringLiteral("Read driver values"), 1317);
  types->addStretch();
  types->addWidget(readValues_);

  rcBox_ = translatedGroup("Driver (RC)", 1310);
  re_ = numberField();
  le_ = numberField();
  auto *rc = new QFormLayout(rcBox_);
  rc->addRow(QStringLiteral("Re (Ohm)"), re_);
  rc->addRow(QStringLiteral("Le (mH)"), le_);
  rlcBox_ = translatedGroup("Driver (RLC)", 1311);
  freeAir_ = new QCheckBox;
  setTranslatable(freeAir_, QStringLiteral("use free air parameter "), 1312);
  freeAir_->setChecked(true);
  qec_ = numberField();
  qmc_ = numberField();
  fmc_ = numberField();
  auto *rlc = new QFormLayout(rlcBox_);
  rlc->addRow(freeAir_);
  rlc->addRow(QStringLiteral("Qec"), qec_);
  rlc->addRow(QStringLiteral("Qmc"), qmc_);
  rlc->addRow(QStringLiteral("fmc (Hz)"), fmc_);
  auto *groups = new QHBoxLayout;
  groups->addWidget(rcBox_);
  groups->addWidget(rlcBox_);

  auto *inner = new QVBoxLayout(correctionBox_);
  inner->addLayout(types);
  inner->addLayout(groups);
  connect(correction_, &QButtonGroup::idClicked, this, &TFWAssist::correctionChosen);
  connect(readValues_, &QPushButton::clicked, this, &TFWAssist::readDriverValues);
  return pageOf(correctionBox_);
}

QWidget *TFWAssist::buildImpedancePage() {
  auto *box = translatedGroup("Driver Impedance", 1308);
  z1Label_ = new QLabel;
  z2Label_ = new QLabel;
  z1_ = numberField();
  z2_ = numberField();
  auto *note = translatedLabel("Read data from the selected Z model simulation  (see X-Over screen)", 1305);
  note->setWordWrap(true);
  readZ_ = new QPushButton;
  auto *form = new QFormLayout(box);
  form->addRow(z1Label_, z1_);
  form->addRow(z2Label_, z2_);
  form->addRow(note);
  form->addRow(readZ_);
  connect(readZ_, &QPushButton::clicked, this, &TFWAssist::readZ);
  return pageOf(box);
}

QWidget *TFWAssist::buildLevelPage() {
  auto *box = translatedGroup("Level divider", 1306);
  auto *note = translatedLabel("Reduce the driver level (SPL level adjustment)", 1342);
  note->setWordWrap(true);
  levelDivider_ = new QCheckBox;
  setTranslatable(levelDivider_, QStringLiteral("enable"), 1304);
  attenuation_ = new QComboBox;
  // The items run from "-0 " to "-20", with a trailing space below 5. request passes the item's
  // text, not its index.
  for (int db = 0; db <= 20; ++db)
    attenuation_->addItem(QStringLiteral("-%1").arg(db) + (db < 5 ? QStringLiteral(" ") : QString()));
  auto *row = new QHBoxLayout;
  row->addWidget(levelDivider_);
  row->addWidget(attenuation_);
  row->addWidget(new QLabel(QStringLiteral("dB")));
  row->addStretch();
  auto *inner = new QVBoxLayout(box);
  inner->addWidget(note);
  inner->addLayout(row);
  return pageOf(box);
}

// The order list's index 0 means order 1. If no correction button is checked, checkedId is -1,
// which is clamped to 0. The two thresholds are filled in only when an editor is set.
AssistantRequest TFWAssist::request() const {
  AssistantRequest r;
  r.characteristic = function_->currentIndex();
  r.kind = kindAt(kind_->currentIndex());
  r.order = order_->currentIndex() + 1;
  r.f1 = f1_->text();
  r.f2 = f2_->text();
  r.z1 = z1_->text();
  r.z2 = z2_->text();
  r.correction = static_cast<ImpedanceCorrection>(std::max(0, correction_->checkedId()));
  r.re = re_->text();
  r.le = le_->text();
  r.qec = qec_->text();
  r.qmc = qmc_->text();
  r.fmc = fmc_->text();
  r.levelDivider = levelDivider_->isChecked();
  r.attenuation = attenuation_->currentText();
  r.autoPolarity = autoPolarity_->isChecked();
  r.way = currentWay();
  r.inductorResistance = inductorResistance_->text();
  r.channel = channel_->currentIndex() + 1;
  if (editor_) {
    r.inductorThreshold = editor_->settings().inductorThreshold;
    r.capacitorThreshold = editor_->settings().capacitorThreshold;
  }
  return r;
}

int TFWAssist::currentWay() const {
  // Without an open project the crossover counts as the first way.
  const int way = appState().project.data().currentWay;
  // A way outside 1..5, such as 0 or 7, counts as way 1.
  return way >= 1 && way <= 5 ? way : 1;
}

// Writes the chosen type straight into the editor's design, except during setup. The second
// frequency and the second impedance are shown only for a band pass.
void TFWAssist::kindChosen(int position) {
  const bool bandPass = kindAt(position) == FwKind::BandPass;
  if (editor_ && !settingUp_)
    editor_->state().design.fwTyp = kindAt(position);
  f1Label_->setText(bandPass ? QStringLiteral("fg ") + LookupText(QStringLiteral("Lower(Hz)"), 1338)
                             : QStringLiteral("f(Hz)"));
  f2Label_->setText(QStringLiteral("fg ") + LookupText(QStringLiteral("Upper(Hz)"), 1339));
  z1Label_->setText(bandPass ? LookupText(QStringLiteral("Z Lower (Ohm)"), 7354)
                             : LookupText(QStringLiteral("Z1(Ohm) - to fg/Lower(Hz) "), 1340));
  z2Label_->setText(LookupText(QStringLiteral("Z Upper (Ohm)"), 1341));
  for (QWidget *w : std::initializer_list<QWidget *>{f2Label_, f2_, z2Label_, z2_})
    w->setVisible(bandPass);
}

void TFWAssist::functionChosen(int position) {
  // The order list is blocked so that orderChosen does not run again. The order is passed 1-based
  // and converted back to an index.
  const QSignalBlocker quiet(order_);
  order_->setCurrentIndex(orderAfterFunctionChoice(position, order_->currentIndex() + 1) - 1);
  if (editor_)
    editor_->state().formulas.SetFilterCharacteristic(position);
}

void TFWAssist::orderChosen(int position) {
  // The blocker keeps this setCurrentIndex from calling orderChosen again.
  const QSignalBlocker quiet(order_);
  order_->setCurrentIndex(orderAfterOrderChoice(function_->currentIndex(), position + 1) - 1);
}

void TFWAssist::tabChosen(int tab) {
  if (settingUp_)
    return;
  // If the request does not allow the new tab, the view jumps to check.showTab, or to tab 0 if
  // that is negative. Signals are blocked so that this jump is not checked again.
  const PageCheck check = checkPageChange(tab, request());
  if (!check.allowed) {
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(std::max(0, check.showTab));
  }
  shownTab_ = tabs_->currentIndex();
}

void TFWAssist::enableCorrectionFields(ImpedanceCorrection correction) {
  // Any correction other than None enables readValues_ and the RC box; only RCAndLCR also enables
  // the RLC box.
  const bool rc = correction != ImpedanceCorrection::None;
  const bool rlc = correction == ImpedanceCorrection::RCAndLCR;
  readValues_->setEnabled(rc);
  rcBox_->setEnabled(rc);
  rlcBox_->setEnabled(rlc);
  const QSignalBlocker quiet(correction_);
  correction_->button(static_cast<int>(correction))->setChecked(true);
}

void TFWAssist::fillCorrectionFields() {
  const DriverSheet *sheet = editor_ ? editor_->currentDriverSheet() : nullptr;
  if (!sheet)
    return;
  // The caption and values come from the current driver's sheet, the free-air checkbox and the
  // correction type currently checked. Without a driver sheet, the fields keep their texts.
  const CorrectionFields fields =
      LadeTHS(*sheet, freeAir_->isChecked(), static_cast<ImpedanceCorrection>(correction_->checkedId()));
  correctionBox_->setTitle(fields.caption);
  re_->setText(fields.re);
  le_->setText(fields.le);
  qec_->setText(fields.qec);
  qmc_->setText(fields.qmc);
  fmc_->setText(fields.fmc);
}

void TFWAssist::correctionChosen(int type) {
  const auto requested = static_cast<ImpedanceCorrection>(type);
  // A correction other than None needs the Z driver model, so the driver panel is switched to Z
  // and the model is committed first.
  if (requested != ImpedanceCorrection::None && editor_) {
    editor_->driverPanel()->setModel(DriverModelType::Impedance);
    editor_->commitDriverModel();
  }
  // The fields are enabled for the requested type before they are filled. confirmCorrection may
  // then settle on a different type, and the fields and radio buttons are set again to match it.
  enableCorrectionFields(requested);
  fillCorrectionFields();
  enableCorrectionFields(confirmCorrection(requested, request()));
}

void TFWAssist::presetForWay(int kindPosition) {
  // A negative position keeps the current type. The driver's Z value goes into both impedance
  // fields only when it is not empty.
  if (kindPosition >= 0)
    kind_->setCurrentIndex(kindPosition);
  const DriverSheet *sheet = editor_ ? editor_->currentDriverSheet() : nullptr;
  const QString impedance = sheet ? sheet->value(DriverSheet::Z).trimmed() : QString();
  if (!impedance.isEmpty()) {
    z1_->setText(impedance);
    z2_->setText(impedance);
  }
  fillCorrectionFields();
}

bool TFWAssist::readDriverValues() {
  const DriverSheet *sheet = editor_ ? editor_->currentDriverSheet() : nullptr;
  // A sheet without a name counts as no driver chosen.
  if (!sheet || sheet->value(DriverSheet::Name).isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("No driver is chosen in the driver database."), 7347));
    return false;
  }
  fillCorrectionFields();
  showInformation(driverValuesTransferred(*sheet));
  return true;
}

void TFWAssist::updateReadZCaption() {
  // Without an editor, the caption names the "R " model.
  const QString model = editor_ ? editor_->driverPanel()->modelBox()->currentText() : QStringLiteral("R ");
  readZ_->setText(LookupText(QStringLiteral("Read from model "), 1309) + QStringLiteral(" <") + model +
                  QLatin1Char('>'));
}

bool TFWAssist::readZ() {
  if (!editor_)
    return false;
  // The driver model is committed first so that the reading uses the fields as typed.
  editor_->commitDriverModel();
  // The reading builds and simulates a scratch crossover: the design in the
  // editor stays as it is.
  auto scratch = std::make_unique<CrossoverState>(editor_->state());
  const ImpedanceReading reading = readDriverImpedance(request(), editor_->driverPanel()->edz()->text(), *scratch,
                                                       programFolder(), *appState().channels);
  // f1 is set from every reading; the impedances are set only when the reading is done.
  f1_->setText(reading.f1);
  if (reading.done) {
    z1_->setText(reading.z1);
    z2_->setText(reading.z2);
  }
  // The wizard is brought back to the front afterwards.
  raise();
  activateWindow();
  return reading.done;
}

// The crossover is built on a copy of the editor state. A failed build leaves the design untouched
// and shows the tab named by the outcome, unless that tab is negative.
bool TFWAssist::schematic(bool closeAfterwards) {
  if (!editor_)
    return false;
  editor_->commitDriverModel();
  const AssistantRequest r = request();
  auto built = std::make_unique<CrossoverState>(editor_->state());
  const AssistantOutcome outcome = buildCrossover(r, *built, programFolder());
  if (!outcome.built) {
    if (outcome.showTab >= 0) {
      const QSignalBlocker quiet(tabs_);
      tabs_->setCurrentIndex(outcome.showTab);
      shownTab_ = outcome.showTab;
    }
    return false;
  }
  // Within this one editor change, the built design and its formulas replace the editor's own.
  editor_->editor().change(LookupText(QStringLiteral("Filter Wizard"), 7353), [&](CrossoverDesign &design) {
    design = built->design;
    editor_->state().formulas = built->formulas;
  });
  editor_->forgetFile();
  editor_->setCaptionText(QStringLiteral("Simulation :"));
  editor_->showDriverModel();
  // simulationChannel picks the target from the requested channel, the channel list and the driver
  // panel's Auto setting.
  const int channel = simulationChannel(*appState().channels, r.channel, editor_->driverPanel()->autoImport());
  editor_->simulateInto(channel, SimulationOutput::Response);
  if (closeAfterwards)
    close();
  return true;
}

void TFWAssist::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!editor_)
    return;
  // Loads the inductor resistance from the settings into the hidden field so that hideEvent can
  // store it back.
  inductorResistance_->setText(QString::number(editor_->settings().lmOhm));
  updateReadZCaption();
  editor_->setAssistantOpen(true);
}

void TFWAssist::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  if (!editor_)
    return;
  bool ok = false;
  // Surrounding spaces are trimmed, so " 250 " gives 250. Text that cannot be read, such as "abc",
  // shows an error, and 100 is stored instead.
  const int milliohm = inductorResistance_->text().trimmed().toInt(&ok);
  if (!ok)
    ShowErrorBox(QStringLiteral("L default resistor value wrong"));
  editor_->settings().lmOhm = ok ? milliohm : 100;
  editor_->editor().setDefaultInductorResistance(editor_->settings().lmOhm);
  editor_->setAssistantOpen(false);
}

void TFWAssist::closeEvent(QCloseEvent *event) {
  // Closing only hides the window; hideEvent then stores the inductor resistance and tells the
  // editor the wizard is closed.
  event->accept();
  hide();
}

} // namespace voxtrel
