/*
 * Builds the driver-model panel out of three groups: the driver model, the simulation and the
 * measurement program. The driver-model group has one page for each model index, and only the
 * chosen page is visible. showModel writes a DriverModelTexts into the fields, and readModel reads
 * them back. While showModel writes, filling_ is true, so the widget signals that its own writes
 * cause do not come back as modelEdited. User edits emit modelEdited. An edit of Re instead reads
 * the whole model, updates the impedance table, writes the model back and then emits once. Each
 * channel list maps its index 0..5 to channel 1..6.
 */
#include "crossover/ui/DriverModelPanel.h"

#include "base/TextCatalog.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"
#include "crossover/DriverValues.h"
#include "crossover/ui/Captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

// The item index plus one is the channel number; channel(), setChannel() and measurementChannel()
// all rely on this.
QComboBox *channelList() {
  auto *box = new QComboBox;
  for (int channel = 1; channel <= 6; ++channel)
    box->addItem(QString::number(channel));
  return box;
}

// Turning red off takes the base colour from the style's standard palette, not from whatever
// palette the field had before it was turned red.
void setRed(QLineEdit *edit, bool red) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base,
                   red ? QColor(0xFF, 0x9C, 0x9C) : edit->style()->standardPalette().color(QPalette::Base));
  edit->setPalette(palette);
}

} // namespace

// buildModelPages (called from the model group's layout) creates edz_, re_, table_ and the other
// fields, so it must run before the connections at the end of this constructor.
DriverModelPanel::DriverModelPanel(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DriverModelPanel"));
  auto *modelBox = translatedGroup("Driver model", 7314);
  model_ = new QComboBox;
  // The order R, Z, Measured is the model index. It matches the order of pages_ and the 0..2 clamp
  // in showModel and setModel.
  model_->addItems({QStringLiteral("R "), QStringLiteral("Z"), LookupText(QStringLiteral("Measured"), 7309)});
  model_->setToolTip(LookupText(QStringLiteral("R: a resistance; Z: the impedance from the T-S values; Measured: the "
                                               "driver's measured response and impedance"),
                                7321));
  auto *fromDb = new QPushButton;
  setTranslatable(fromDb, QStringLiteral("from DB"), 7302);
  driver_ = new QLabel;
  driver_->setWordWrap(true);
  auto *top = new QHBoxLayout;
  top->addWidget(model_, 1);
  top->addWidget(fromDb);
  spl_ = new QLineEdit;
  auto *level = new QFormLayout;
  level->addRow(translatedLabel("Level offset SPL (dB)", 7312), spl_);
  auto *modelLayout = new QVBoxLayout(modelBox);
  modelLayout->addLayout(top);
  modelLayout->addWidget(driver_);
  modelLayout->addWidget(buildModelPages());
  modelLayout->addLayout(level);

  auto *simulationBox = translatedGroup("Simulation", 7315);
  output_ = new QComboBox;
  output_->addItems(
      {LookupText(QStringLiteral("Resp. filter"), 7303), LookupText(QStringLiteral("Z Impedance"), 7304)});
  impedanceOption_ = new QComboBox;
  impedanceOption_->addItems(
      {LookupText(QStringLiteral("Z with RC/RLC"), 7305), LookupText(QStringLiteral("Z only driver"), 7306)});
  // This list stays disabled until the output list is set to index 1 ("Z Impedance"); the lambda
  // connected to output_ does this.
  impedanceOption_->setEnabled(false);
  channel_ = channelList();
  simulate_ = new QPushButton;
  setTranslatable(simulate_, QStringLiteral("Simulation"), 7278);
  simulate_->setDefault(true);
  sum_ = new QPushButton;
  setTranslatable(sum_, QStringLiteral("Sum"), 7279);
  auto *simulationForm = new QFormLayout;
  simulationForm->addRow(output_);
  simulationForm->addRow(impedanceOption_);
  simulationForm->addRow(translatedLabel("xy Channel", 1313), channel_);
  auto *runButtons = new QHBoxLayout;
  runButtons->addWidget(simulate_);
  runButtons->addWidget(sum_);
  auto *simulationLayout = new QVBoxLayout(simulationBox);
  simulationLayout->addLayout(simulationForm);
  simulationLayout->addLayout(runButtons);

  measurement_ = translatedGroup("Measurement program", 7313);
  // Without its own background fill, the Window colour that setMeasurementAvailable sets would not
  // show.
  measurement_->setAutoFillBackground(true);
  measurementChannel_ = channelList();
  auto *import = new QPushButton;
  setTranslatable(import, QStringLiteral("Import"), 7307);
  autoImport_ = new QCheckBox;
  setTranslatable(autoImport_, QStringLiteral("Auto"), 7308);
  auto *measurementLayout = new QHBoxLayout(measurement_);
  measurementLayout->addWidget(measurementChannel_);
  measurementLayout->addWidget(import);
  measurementLayout->addWidget(autoImport_);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(modelBox);
  layout->addWidget(simulationBox);
  layout->addWidget(measurement_);
  layout->addStretch();

  // Narrow windows: long labels go above their fields, lists shrink to their text.
  for (QFormLayout *form : findChildren<QFormLayout *>())
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  for (QComboBox *box : findChildren<QComboBox *>()) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(3);
  }

  // The model list also changes when showModel sets it, so modelChosen checks filling_ after it
  // has switched the page.
  connect(model_, &QComboBox::currentIndexChanged, this, &DriverModelPanel::modelChosen);
  connect(fromDb, &QPushButton::clicked, this, &DriverModelPanel::fromDatabaseClicked);
  connect(output_, &QComboBox::currentIndexChanged, this,
          [this](int output) { impedanceOption_->setEnabled(output == 1); });
  connect(channel_, &QComboBox::currentIndexChanged, this, [this] { emit channelChanged(channel()); });
  connect(simulate_, &QPushButton::clicked, this, &DriverModelPanel::simulateClicked);
  connect(sum_, &QPushButton::clicked, this, &DriverModelPanel::sumClicked);
  connect(import, &QPushButton::clicked, this, &DriverModelPanel::importClicked);
  // re_ is not in this list; its edits go through the handler below, which also updates the
  // impedance table.
  for (QLineEdit *edit : {edz_, zres_, fres_, qms_, frd_, zma_, spl_})
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      if (!filling_)
        emit modelEdited();
    });
  // A new Re moves the table's first impedance along.
  connect(re_, &QLineEdit::editingFinished, this, [this] {
    if (filling_)
      return;
    // Read all fields, let applyReToImpedanceTable change the table, then write everything back
    // under filling_, so the single modelEdited below is the only one emitted.
    DriverModelTexts model;
    readModel(model);
    applyReToImpedanceTable(model);
    showModel(model);
    emit modelEdited();
  });
  // showModel calls setItem for each cell, and each call fires cellChanged; filling_ keeps those
  // writes from emitting modelEdited.
  connect(table_, &QTableWidget::cellChanged, this, [this] {
    if (!filling_)
      emit modelEdited();
  });
}

// The pages are pushed in model order (resistance, impedance, measured), so a page's position in
// pages_ equals its model index, which showPage compares against. All three pages go into one
// layout.
QWidget *DriverModelPanel::buildModelPages() {
  auto *pages = new QWidget;
  auto *pageLayout = new QVBoxLayout(pages);
  pageLayout->setContentsMargins(0, 0, 0, 0);

  auto *resistance = new QWidget;
  edz_ = new QLineEdit;
  edz_->setToolTip(LookupText(QStringLiteral("Driver impedance"), 7301));
  auto *rForm = new QFormLayout(resistance);
  rForm->setContentsMargins(0, 0, 0, 0);
  rForm->addRow(translatedLabel("R (Ohm) ", 7300), edz_);
  pages_.push_back(resistance);

  auto *impedance = new QWidget;
  re_ = new QLineEdit;
  zres_ = new QLineEdit;
  fres_ = new QLineEdit;
  qms_ = new QLineEdit;
  auto *qmsButton = new QToolButton;
  qmsButton->setText(QStringLiteral("Qms"));
  connect(qmsButton, &QToolButton::clicked, this, &DriverModelPanel::qmsClicked);
  auto *qmsRow = new QHBoxLayout;
  qmsRow->addWidget(qms_, 1);
  qmsRow->addWidget(qmsButton);
  table_ = new QTableWidget(kImpedanceTableRows, 2);
  table_->setHorizontalHeaderLabels(
      {LookupText(QStringLiteral("f (Hz)"), 7317), LookupText(QStringLiteral("Z (Ohm)"), 7318)});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The table is tall enough to show every row without a scroll bar. For example, a 25 px header
  // and 5 rows of 30 px give 25 + 150 + 4 = 179 px.
  table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                         kImpedanceTableRows * table_->verticalHeader()->defaultSectionSize() + 4);
  auto *zForm = new QFormLayout(impedance);
  zForm->setContentsMargins(0, 0, 0, 0);
  re_->setToolTip(
      quantityTip(LookupText(QStringLiteral("DC resistance of the voice coil"), 8136) + QStringLiteral(" Re"),
                  QStringLiteral("Ohm")));
  zres_->setToolTip(quantityTip(LookupText(QStringLiteral("Impedance at resonance"), 8184) + QStringLiteral(" Zres"),
                                QStringLiteral("Ohm")));
  fres_->setToolTip(quantityTip(LookupText(QStringLiteral("Resonance frequency"), 8131) + QStringLiteral(" fres"),
                                QStringLiteral("Hz")));
  qms_->setToolTip(quantityTip(LookupText(QStringLiteral("Mechanical Q factor"), 8134) + QStringLiteral(" Qms")));
  zForm->addRow(QStringLiteral("Re"), re_);
  zForm->addRow(QStringLiteral("Zres"), zres_);
  zForm->addRow(QStringLiteral("fres"), fres_);
  zForm->addRow(QStringLiteral("Qms"), qmsRow);
  zForm->addRow(table_);
  pages_.push_back(impedance);

  auto *measured = new QWidget;
  frd_ = new QLineEdit;
  zma_ = new QLineEdit;
  // A path field with a "…" button next to it. setText does not fire editingFinished, so a picked
  // file emits modelEdited here directly. A cancelled dialog returns an empty string and leaves
  // the field unchanged.
  const auto fileRow = [this](QLineEdit *edit, const QString &filter) {
    auto *row = new QHBoxLayout;
    auto *pick = new QToolButton;
    pick->setText(QStringLiteral("…"));
    connect(pick, &QToolButton::clicked, this, [this, edit, filter] {
      const QString file = browse(filter);
      if (!file.isEmpty()) {
        edit->setText(file);
        emit modelEdited();
      }
    });
    row->addWidget(edit, 1);
    row->addWidget(pick);
    return row;
  };
  auto *mForm = new QFormLayout(measured);
  mForm->setContentsMargins(0, 0, 0, 0);
  // Every label goes above its field here, so long file paths get the whole width.
  mForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
  mForm->addRow(translatedLabel("Response file (.frd)", 7310), fileRow(frd_, QStringLiteral("*.frd *.txt")));
  mForm->addRow(translatedLabel("Impedance file (.zma)", 7311), fileRow(zma_, QStringLiteral("*.zma *.txt")));
  pages_.push_back(measured);
  for (QWidget *page : pages_)
    pageLayout->addWidget(page);
  return pages;
}

QString DriverModelPanel::browse(const QString &filter) {
  // The ";;*" appends a second filter that lists every file; the caption and the starting folder
  // are left empty.
  return QFileDialog::getOpenFileName(this, QString(), QString(), filter + QStringLiteral(";;*"));
}

// Only the page of the chosen model is shown; hidden pages take no room.
void DriverModelPanel::showPage(int model) {
  // A model outside 0..2 hides all three pages.
  for (size_t page = 0; page < pages_.size(); ++page)
    pages_[page]->setVisible(static_cast<int>(page) == model);
}

// The page is switched even while filling. Only a user's choice of Z fills in the table defaults
// and emits modelEdited.
void DriverModelPanel::modelChosen(int model) {
  showPage(model);
  if (filling_)
    return;
  if (model == DriverModelType::Impedance) {
    DriverModelTexts texts;
    readModel(texts);
    // fillImpedanceTableDefaults works on the texts just read, so the Re and other values already
    // typed in are kept.
    fillImpedanceTableDefaults(texts);
    showModel(texts);
  }
  emit modelEdited();
}

void DriverModelPanel::showModel(const DriverModelTexts &model) {
  // Any modelEdited fired from inside this block is suppressed. filling_ is cleared only at the
  // end, so this method must not return early.
  filling_ = true;
  // Out-of-range types are clamped: Typ 5 shows Measured, and Typ -1 shows R.
  model_->setCurrentIndex(std::clamp(model.Typ, 0, 2));
  showPage(model_->currentIndex());
  edz_->setText(model.R);
  re_->setText(model.Re);
  zres_->setText(model.Zres);
  fres_->setText(model.fres);
  qms_->setText(model.Qms);
  spl_->setText(model.SPL);
  frd_->setText(model.frdFile);
  zma_->setText(model.zmaFile);
  for (int row = 0; row < kImpedanceTableRows; ++row) {
    // Every cell gets a new item, which the table takes ownership of.
    table_->setItem(row, 0, new QTableWidgetItem(model.tableF[static_cast<size_t>(row)]));
    table_->setItem(row, 1, new QTableWidgetItem(model.tableZ[static_cast<size_t>(row)]));
  }
  filling_ = false;
}

// Only the file names are trimmed; all other texts go into the model exactly as typed. A cell that
// has no item reads as an empty string.
void DriverModelPanel::readModel(DriverModelTexts &model) const {
  model.Typ = model_->currentIndex();
  model.R = edz_->text();
  model.Re = re_->text();
  model.Zres = zres_->text();
  model.fres = fres_->text();
  model.Qms = qms_->text();
  model.SPL = spl_->text();
  model.frdFile = frd_->text().trimmed();
  model.zmaFile = zma_->text().trimmed();
  for (int row = 0; row < kImpedanceTableRows; ++row) {
    const QTableWidgetItem *f = table_->item(row, 0);
    const QTableWidgetItem *z = table_->item(row, 1);
    model.tableF[static_cast<size_t>(row)] = f ? f->text() : QString();
    model.tableZ[static_cast<size_t>(row)] = z ? z->text() : QString();
  }
}

// Index 1 selects Impedance and DriverOnly; any other index selects Response and WithCorrection.
// The impedance option is read even while its list is disabled.
SimulationRequest DriverModelPanel::request() const {
  SimulationRequest request;
  request.output = output_->currentIndex() == 1 ? SimulationOutput::Impedance : SimulationOutput::Response;
  request.impedanceOption =
      impedanceOption_->currentIndex() == 1 ? ImpedanceOption::DriverOnly : ImpedanceOption::WithCorrection;
  request.channel = channel();
  request.measurementChannel = measurementChannel();
  return request;
}

int DriverModelPanel::channel() const { return channel_->currentIndex() + 1; }
// Values out of range are clamped first: 9 selects channel 6 (index 5), and 0 selects channel 1
// (index 0).
void DriverModelPanel::setChannel(int channel) { channel_->setCurrentIndex(std::clamp(channel, 1, 6) - 1); }
int DriverModelPanel::measurementChannel() const { return measurementChannel_->currentIndex() + 1; }
bool DriverModelPanel::autoImport() const { return autoImport_->isChecked(); }
void DriverModelPanel::setOutput(SimulationOutput output) {
  output_->setCurrentIndex(output == SimulationOutput::Impedance ? 1 : 0);
}
void DriverModelPanel::setImpedanceOption(ImpedanceOption option) {
  impedanceOption_->setCurrentIndex(option == ImpedanceOption::DriverOnly ? 1 : 0);
}
// A changed index goes through modelChosen, so this switches the page and, for Z, fills the table
// defaults and emits modelEdited.
void DriverModelPanel::setModel(int model) { model_->setCurrentIndex(std::clamp(model, 0, 2)); }
int DriverModelPanel::model() const { return model_->currentIndex(); }
void DriverModelPanel::setDriverLabel(const QString &name) { driver_->setText(name); }

void DriverModelPanel::setMeasurementAvailable(bool available) {
  QPalette palette = measurement_->palette();
  // When nothing is available, the group takes the panel's own Window colour, not a fixed one.
  palette.setColor(QPalette::Window, available ? QColor(0xB8, 0xE6, 0xB0) : this->palette().color(QPalette::Window));
  measurement_->setPalette(palette);
}

// An invalid offset turns the field red; a valid offset restores the style's base colour.
void DriverModelPanel::markLevelOffset(bool valid) { setRed(spl_, !valid); }

} // namespace voxtrel
