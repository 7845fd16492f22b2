/*
 * Runs the enclosure calculator window: a driver bar, a T-S panel, tab pages for sealed, vented,
 * radiator and transmission-line boxes, a sketch and simulation panel, and a button bar. addEdit
 * and addResultLabel record each widget with a pointer to its CalculatorFields member. readFields
 * copies every widget into calc_.fields and stores the settings, and showFields copies them back
 * and then sets which fields take input. Nearly every action runs readFields, then a call on calc_
 * or a change to its fields, then showFields. Results and requests leave through signals such as
 * diagramWanted, driverDatabaseWanted and volumeToProject, and syncing_ marks the time showFields
 * spends writing widgets.
 */
#include "enclosure/ui/TGehaeuse.h"

#include "app/AppState.h"
#include "base/Language.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/EnterAction.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"
#include "enclosure/CalcModeList.h"
#include "enclosure/CalcNumbers.h"
#include "enclosure/CalcQtsAdjust.h"
#include "enclosure/CalcTransmission.h"
#include "enclosure/ui/FieldColours.h"
#include "measlink/Pw5Link.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

constexpr QSize kMinimumSize{750, 485};
constexpr QSize kDefaultSize{980, 540};
// The sketch label has this fixed size, and loadSketch scales or renders every picture to it.
constexpr QSize kSketchSize{220, 165};

// The label's text is set through setTranslatable from the English text and its text number.
QLabel *caption(const QString &english, int id) {
  auto *label = new QLabel;
  setTranslatable(label, english, id);
  return label;
}

// Pictures beside the program: a bitmap as it is, a drawing rendered to fit.
QPixmap loadSketch(const QString &path) {
  // Only the extension decides. A bitmap is scaled inside the rectangle keeping its proportions,
  // so a wide picture comes out lower than 165 pixels. An SVG is drawn over the full size of a
  // transparent pixmap.
  if (!path.endsWith(QLatin1String(".svg")))
    return QPixmap(path).scaled(kSketchSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QSvgRenderer renderer(path);
  QPixmap pixmap(kSketchSize);
  // A new QPixmap has undefined contents, so it is cleared before the drawing.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(kSketchSize)));
  return pixmap;
}

QGroupBox *titledBox(const QString &english, int id) {
  auto *box = new QGroupBox;
  setTranslatable(box, english, id);
  return box;
}

// Radio buttons numbered from 0, the first checked; a caption without a text
// number is a symbol and stays as it is.
QButtonGroup *radioGroup(QObject *owner, std::initializer_list<std::pair<const char *, int>> captions) {
  auto *group = new QButtonGroup(owner);
  // Ids count from 0 in the order of the captions. readFields casts checkedId to ClosedBasis or
  // PortShape, so the order must follow those enums.
  int id = 0;
  for (const auto &[english, number] : captions) {
    auto *radio = new QRadioButton;
    if (number)
      setTranslatable(radio, QString::fromLatin1(english), number);
    else
      radio->setText(QString::fromLatin1(english));
    group->addButton(radio, id++);
  }
  // Checking the first button keeps checkedId from being -1 when readFields casts it.
  group->button(0)->setChecked(true);
  return group;
}

// Items "1" to "6" sit at indexes 0 to 5: readFields adds 1 to the index, and showFields subtracts
// 1 from the stored channel.
void fillChannels(QComboBox *box) {
  for (int channel = 1; channel <= 6; ++channel)
    box->addItem(QString::number(channel));
}

} // namespace

// The working driver copy and the calculator both start from the application's calculator driver;
// calc_ is also given the channels and the calculator settings.
TGehaeuse::TGehaeuse(QWidget *parent)
    : QWidget(parent), working_(appState().calculatorDriver),
      calc_(appState().calculatorDriver, *appState().channels, appState().settings.calculator) {
  setObjectName(QStringLiteral("TGehaeuse"));
  setTranslatableTitle(this, QStringLiteral("Enclosure size calculator"), 1064);
  setMinimumSize(kMinimumSize);
  resize(kDefaultSize);

  auto *middle = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  left->addWidget(buildTsPanel());
  left->addWidget(buildQtsPanel());
  left->addStretch();
  middle->addLayout(left);

  pages_ = new QTabWidget;
  pages_->setUsesScrollButtons(false);
  // The tab texts come afterwards from setTranslatableTab. Tab order is EnclosurePage order,
  // because readFields, pageChanged and the setCurrentIndex calls convert between index and page
  // by a cast.
  pages_->addTab(buildSealedPage(), QString());
  pages_->addTab(buildVentedPage(), QString());
  pages_->addTab(buildRadiatorPage(), QString());
  pages_->addTab(buildTransmissionPage(), QString());
  setTranslatableTab(pages_, 0, QStringLiteral("Sealed"), 5360);
  setTranslatableTab(pages_, 1, QStringLiteral("Vented"), 5361);
  setTranslatableTab(pages_, 2, QStringLiteral("Radiator"), 5362);
  setTranslatableTab(pages_, 3, QStringLiteral("Transmission-Line"), 5363);
  middle->addWidget(pages_, 1);
  middle->addWidget(buildSimulationPanel());

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(buildDriverBar());
  layout->addLayout(middle, 1);
  layout->addWidget(buildButtonBar());

  // Connected only after all tabs exist, so adding them calls no pageChanged; the explicit call at
  // the end sets up the first page.
  connect(pages_, &QTabWidget::currentChanged, this, &TGehaeuse::pageChanged);
  // Installing this callback also enables the import box that buildSimulationPanel left disabled.
  // The busy cursor lasts as long as the import.
  setMeasurementImport([](int channel, tdata &target) {
    BusyCursor busy;
    return Pw5Link().ImportPw5buPw5(channel, target);
  });
  // showWorkingDriver runs before showFields, so the widgets show the fields as calc_ leaves them;
  // pageChanged(0) then loads the first page's modes and sketch.
  calc_.showWorkingDriver();
  showFields();
  pageChanged(0);
}

TGehaeuse::~TGehaeuse() = default;

// Every edit made here is listed in texts_, so readFields, showFields and markResultsStale all
// cover it.
QLineEdit *TGehaeuse::addEdit(QString CalculatorFields::*field, bool readOnly) {
  auto *edit = new QLineEdit;
  edit->setReadOnly(readOnly);
  if (readOnly) // a result: looks like the fields that take no input now
    setFieldColour(edit, FieldColour::Grey);
  texts_.push_back({edit, field});
  return edit;
}

// Results can be selected with the mouse for copying. labels_ is written by showFields and greyed
// by markResultsStale, but readFields never reads it back.
QLabel *TGehaeuse::addResultLabel(QString CalculatorFields::*field) {
  auto *label = new QLabel;
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  labels_.push_back({label, field});
  return label;
}

QWidget *TGehaeuse::buildDriverBar() {
  auto *bar = new QWidget;
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto *driverButton = new QPushButton;
  driverButton->setObjectName(QStringLiteral("sbLspDB"));
  setTranslatable(driverButton, QStringLiteral("Driver"), 1000);
  driverEdit_ = addEdit(&CalculatorFields::driverName);
  driverEdit_->setObjectName(QStringLiteral("Editlsp"));
  driverEdit_->setToolTip(LookupText(QStringLiteral("Name of the driver taken from the driver database"), 8129));
  auto *reload = new QPushButton;
  reload->setObjectName(QStringLiteral("reloadTs"));
  setTranslatable(reload, QStringLiteral("Reload T-S "), 5365);
  auto *parallel = new QPushButton;
  parallel->setObjectName(QStringLiteral("twoParallel"));
  setTranslatable(parallel, QStringLiteral("2 driver parallel"), 5366);
  row->addWidget(driverButton);
  row->addWidget(driverEdit_, 1);
  row->addWidget(reload);
  row->addWidget(parallel);

  // This button and Calculate emit false; the radiator page emits the same signal with true.
  connect(driverButton, &QPushButton::clicked, this, [this] { emit driverDatabaseWanted(false); });
  connect(reload, &QPushButton::clicked, this, [this] { Reload(); });
  connect(parallel, &QPushButton::clicked, this, &TGehaeuse::twoDriversParallel);
  // Only typing emits textEdited, and showFields' setText does not. So max SPL is cleared only
  // when the user changes the name.
  connect(driverEdit_, &QLineEdit::textEdited, this, [this] { maxSplEdit_->clear(); });
  return bar;
}

QWidget *TGehaeuse::buildTsPanel() {
  auto *box = titledBox(QStringLiteral("T-S parameter"), 5368);
  auto *grid = new QGridLayout(box);
  // Each row gives a label, an edit, a unit and a hidden note beneath, so an entry uses two grid
  // rows and row grows by two.
  const struct {
    TsField field;
    const char *name;
    const char *unit;
    const char *quantity;
    int quantityId;
  } rows[] = {{kTsVas, "Vas", "l", "Equivalent air volume of the suspension", 8130},
              {kTsFs, "fs", "Hz", "Resonance frequency", 8131},
              {kTsQts, "Qts", "", "Total Q factor", 8132},
              {kTsQes, "Qes", "", "Electrical Q factor", 8133},
              {kTsQms, "Qms", "", "Mechanical Q factor", 8134},
              {kTsSd, "Sd", "cm²", "Effective piston area", 8135},
              {kTsRe, "Re", "Ohm", "DC resistance of the voice coil", 8136},
              {kTsLe, "Le", "mH", "Voice coil inductance", 8137}};
  int row = 0;
  for (const auto &r : rows) {
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("ts_") + QLatin1String(r.name));
    edit->setToolTip(
        quantityTip(LookupText(QString::fromUtf8(r.quantity), r.quantityId) + QLatin1Char(' ') + QLatin1String(r.name),
                    QString::fromUtf8(r.unit)));
    // tsEdits_ is indexed by TsField. Xmax and Power are added after the table, and the loops over
    // tsEdits_ skip any slot without an edit.
    tsEdits_[r.field] = edit;
    grid->addWidget(new QLabel(QLatin1String(r.name)), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(r.unit)), row++, 2);
    // A note on an unusual value, below its field; a hidden note takes no room.
    tsNotes_[r.field] = new QLabel;
    tsNotes_[r.field]->setObjectName(QStringLiteral("note_") + QLatin1String(r.name));
    tsNotes_[r.field]->setStyleSheet(QStringLiteral("color: #a04000;"));
    tsNotes_[r.field]->hide();
    grid->addWidget(tsNotes_[r.field], row++, 0, 1, 3);
  }
  tsEdits_[kTsXmax] = new QLineEdit;
  tsEdits_[kTsXmax]->setObjectName(QStringLiteral("ts_Xmax"));
  tsEdits_[kTsXmax]->setToolTip(quantityTip(
      LookupText(QStringLiteral("Linear excursion of the voice coil (one way)"), 8138), QStringLiteral("mm")));
  // Kept because Reload switches this caption between linear and maximum excursion.
  xmaxCaption_ = caption(QStringLiteral("Coil Lin (±mm)"), 5370);
  grid->addWidget(xmaxCaption_, row, 0);
  grid->addWidget(tsEdits_[kTsXmax], row++, 1);
  tsEdits_[kTsPower] = new QLineEdit;
  tsEdits_[kTsPower]->setObjectName(QStringLiteral("ts_Power"));
  tsEdits_[kTsPower]->setToolTip(quantityTip(LookupText(QStringLiteral("Power"), 5372), QStringLiteral("W")));
  grid->addWidget(caption(QStringLiteral("Power"), 5372), row, 0);
  grid->addWidget(tsEdits_[kTsPower], row, 1);
  grid->addWidget(new QLabel(QStringLiteral("W")), row++, 2);
  // Max SPL is a read-only result bound through texts_. The T-S edits reach f.ts through tsEdits_
  // instead.
  maxSplEdit_ = addEdit(&CalculatorFields::maxSpl, true);
  maxSplEdit_->setObjectName(QStringLiteral("maxSpl"));
  maxSplEdit_->setMaximumWidth(80);
  maxSplEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("max SPL"), 5369), QStringLiteral("dB")));
  grid->addWidget(caption(QStringLiteral("max SPL"), 5369), row, 0);
  grid->addWidget(maxSplEdit_, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("dB")), row, 2);

  for (QLineEdit *edit : tsEdits_) {
    if (!edit)
      continue;
    edit->setMaximumWidth(80);
    // Typing any T-S value sets the window title back to the plain calculator title.
    connect(edit, &QLineEdit::textEdited, this,
            [this] { setWindowTitle(LookupText(QStringLiteral("Enclosure size calculator"), 1064)); });
  }
  // editingFinished comes from the user leaving or confirming the Re field, not from setText.
  // reEdited also returns while syncing_ is set.
  connect(tsEdits_[kTsRe], &QLineEdit::editingFinished, this, &TGehaeuse::reEdited);
  return box;
}

QWidget *TGehaeuse::buildQtsPanel() {
  auto *box = titledBox(QStringLiteral("QTS adjustment"), 5373);
  auto *grid = new QGridLayout(box);
  qtsActive_ = new QCheckBox;
  qtsActive_->setObjectName(QStringLiteral("qtsActive"));
  setTranslatable(qtsActive_, QStringLiteral("Active"), 5374);
  qtsActive_->setToolTip(LookupText(QStringLiteral("Qts adjustment via a resistor Rg in series"), 5375));
  rgEdit_ = addEdit(&CalculatorFields::rg);
  rgEdit_->setObjectName(QStringLiteral("rg"));
  rgEdit_->setMaximumWidth(60);
  rgEdit_->setToolTip(
      quantityTip(LookupText(QStringLiteral("Series resistor"), 8139) + QStringLiteral(" Rg"), QStringLiteral("Ohm")));
  // Opens askRgDefault, which keeps a default Rg in the settings.
  auto *rgDefault = new QPushButton(QStringLiteral("Rg…"));
  rgDefault->setToolTip(LookupText(QStringLiteral("Rg default in Ohm"), 1703));
  QLineEdit *note1 = addEdit(&CalculatorFields::qtsNote1);
  QLineEdit *note2 = addEdit(&CalculatorFields::qtsNote2);
  note1->setPlaceholderText(LookupText(QStringLiteral("Note"), 5376));
  for (QLineEdit *note : {note1, note2})
    note->setToolTip(LookupText(QStringLiteral("Note"), 5376));
  grid->addWidget(qtsActive_, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Rg (Ohm)")), 1, 0);
  grid->addWidget(rgEdit_, 1, 1);
  grid->addWidget(rgDefault, 1, 2);
  grid->addWidget(note1, 2, 0, 1, 3);
  grid->addWidget(note2, 3, 0, 1, 3);
  // clicked comes only from user clicks, so showFields' setChecked does not call
  // qtsAdjustmentToggled again.
  connect(qtsActive_, &QCheckBox::clicked, this, &TGehaeuse::qtsAdjustmentToggled);
  connect(rgDefault, &QPushButton::clicked, this, &TGehaeuse::askRgDefault);
  return box;
}

QWidget *TGehaeuse::buildSealedPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  auto *basisBox = titledBox(QStringLiteral("Calculation based on"), 5377);
  auto *basisRow = new QHBoxLayout(basisBox);
  // Ids 0, 1 and 2 stand for Q total, net volume and resonance. That is the order of input[] in
  // the handler below and of the ClosedBasis values updateInputStates compares.
  basis_ = radioGroup(this, {{"Q total ", 5378}, {"Vn", 0}, {"fr", 0}});
  for (QAbstractButton *radio : basis_->buttons())
    basisRow->addWidget(radio);
  layout->addWidget(basisBox);

  auto *grid = new QGridLayout;
  qTotalEdit_ = addEdit(&CalculatorFields::qTotal);
  qTotalEdit_->setObjectName(QStringLiteral("qTotal"));
  qTotalEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("Q total "), 5378)));
  grid->addWidget(caption(QStringLiteral("Q total "), 5378), 0, 0);
  grid->addWidget(qTotalEdit_, 0, 1);
  damping_ = new QCheckBox;
  damping_->setObjectName(QStringLiteral("damping"));
  setTranslatable(damping_, QStringLiteral("Damping (%)"), 5379);
  dampingEdit_ = addEdit(&CalculatorFields::dampingPercent);
  dampingEdit_->setObjectName(QStringLiteral("dampingPercent"));
  dampingEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("Damping (%)"), 5379)));
  grid->addWidget(damping_, 1, 0);
  grid->addWidget(dampingEdit_, 1, 1);
  grid->addWidget(caption(QStringLiteral("Default: 20%"), 5380), 1, 2);
  layout->addLayout(grid);

  auto *results = titledBox(QStringLiteral("Results"), 5419);
  auto *resultGrid = new QGridLayout(results);
  // The volume with damping is always a result, never an input.
  QLineEdit *volume = addEdit(&CalculatorFields::closedVolume, true);
  volume->setObjectName(QStringLiteral("closedVolume"));
  volume->setToolTip(quantityTip(LookupText(QStringLiteral("Volume with damping"), 5381), QStringLiteral("l")));
  netVolumeEdit_ = addEdit(&CalculatorFields::netVolume);
  netVolumeEdit_->setObjectName(QStringLiteral("netVolume"));
  netVolumeEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("Net volume Vn"), 5382), QStringLiteral("l")));
  resonanceEdit_ = addEdit(&CalculatorFields::resonance);
  resonanceEdit_->setObjectName(QStringLiteral("resonance"));
  resonanceEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("Resonance fr"), 5383), QStringLiteral("Hz")));
  resultGrid->addWidget(caption(QStringLiteral("Volume with damping"), 5381), 0, 0);
  resultGrid->addWidget(volume, 0, 1);
  resultGrid->addWidget(new QLabel(QStringLiteral("l")), 0, 2);
  resultGrid->addWidget(caption(QStringLiteral("Net volume Vn"), 5382), 1, 0);
  resultGrid->addWidget(netVolumeEdit_, 1, 1);
  resultGrid->addWidget(new QLabel(QStringLiteral("l")), 1, 2);
  resultGrid->addWidget(caption(QStringLiteral("Resonance fr"), 5383), 2, 0);
  resultGrid->addWidget(resonanceEdit_, 2, 1);
  resultGrid->addWidget(new QLabel(QStringLiteral("Hz")), 2, 2);
  layout->addWidget(results);
  layout->addStretch();

  // readFields stores the new basis, updateInputStates makes the matching field lime and editable,
  // and that field gets the focus. Clicking "fr" (id 2) focuses resonanceEdit_.
  connect(basis_, &QButtonGroup::idClicked, this, [this] {
    readFields();
    updateInputStates();
    QLineEdit *input[] = {qTotalEdit_, netVolumeEdit_, resonanceEdit_};
    input[basis_->checkedId()]->setFocus();
  });
  connect(damping_, &QCheckBox::clicked, this, &TGehaeuse::dampingToggled);
  return page;
}

QWidget *TGehaeuse::buildVentedPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  auto *portBox = titledBox(QStringLiteral("Port shape"), 5384);
  auto *grid = new QGridLayout(portBox);
  // Id 2 is PortShape::Area, which the shape handler below tests; updateInputStates enables only
  // the size fields of the chosen shape.
  shape_ = radioGroup(this, {{"Round", 5354}, {"Square", 5355}, {"Area", 5356}});
  for (int i = 0; i < 3; ++i)
    grid->addWidget(shape_->button(i), i, 0);
  diameter_ = new QComboBox;
  diameter_->setObjectName(QStringLiteral("portDiameter"));
  diameter_->setEditable(true);
  // The preset diameters follow the current locale, so 3.5 shows as "3,5" under a locale with a
  // decimal comma.
  for (double diameterCm : {3.5, 5.0, 7.0, 10.0})
    diameter_->addItem(QLocale().toString(diameterCm));
  // The combo box's own line edit is bound like an addEdit field, so a typed diameter reaches
  // portDiameter. thickness_ on the transmission page is bound the same way.
  texts_.push_back({diameter_->lineEdit(), &CalculatorFields::portDiameter});
  diameter_->setToolTip(quantityTip(LookupText(QStringLiteral("Port diameter"), 8142), QStringLiteral("cm")));
  heightEdit_ = addEdit(&CalculatorFields::portHeight);
  heightEdit_->setObjectName(QStringLiteral("portHeight"));
  heightEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("Port height"), 8143), QStringLiteral("cm")));
  widthEdit_ = addEdit(&CalculatorFields::portWidth);
  widthEdit_->setObjectName(QStringLiteral("portWidth"));
  widthEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("Port width"), 8144), QStringLiteral("cm")));
  areaEdit_ = addEdit(&CalculatorFields::portArea);
  areaEdit_->setObjectName(QStringLiteral("portArea"));
  areaEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("Port area"), 8145), QStringLiteral("cm²")));
  auto *sizeRow = new QHBoxLayout;
  sizeRow->addWidget(heightEdit_);
  sizeRow->addWidget(new QLabel(QStringLiteral("×")));
  sizeRow->addWidget(widthEdit_);
  grid->addWidget(diameter_, 0, 1);
  grid->addWidget(caption(QStringLiteral("d (cm)"), 5385), 0, 2);
  grid->addLayout(sizeRow, 1, 1);
  grid->addWidget(caption(QStringLiteral("H × W (cm)"), 5386), 1, 2);
  grid->addWidget(areaEdit_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("cm²")), 2, 2);
  layout->addWidget(portBox);

  auto *volumeRow = new QHBoxLayout;
  inputVolume_ = new QPushButton;
  inputVolume_->setObjectName(QStringLiteral("inputVolume"));
  inputVolume_->setCheckable(true);
  setTranslatable(inputVolume_, QStringLiteral("Input volume"), 5388);
  ventedVolumeEdit_ = addEdit(&CalculatorFields::ventedVolume);
  ventedVolumeEdit_->setObjectName(QStringLiteral("ventedVolume"));
  ventedVolumeEdit_->setToolTip(quantityTip(LookupText(QStringLiteral("Volume"), 5389), QStringLiteral("l")));
  volumeRow->addWidget(inputVolume_);
  volumeRow->addWidget(ventedVolumeEdit_);
  volumeRow->addWidget(new QLabel(QStringLiteral("l")));
  layout->addLayout(volumeRow);

  auto *results = titledBox(QStringLiteral("Results"), 5419);
  auto *resultGrid = new QGridLayout(results);
  // The results are labels, named result_ plus their text number so they can be found by object
  // name.
  const std::tuple<const char *, int, QString CalculatorFields::*, const char *> rows[] = {
      {"Port length L1", 5390, &CalculatorFields::portLength, ""},
      {"fu (f3)", 5391, &CalculatorFields::lowCutoff, "Hz"},
      {"Ripple", 5392, &CalculatorFields::ripple, ""},
      {"fb", 5393, &CalculatorFields::tuning, "Hz"}};
  int row = 0;
  for (const auto &[english, id, field, unit] : rows) {
    resultGrid->addWidget(caption(QString::fromLatin1(english), id), row, 0);
    QLabel *value = addResultLabel(field);
    value->setObjectName(QStringLiteral("result_") + QString::number(id));
    resultGrid->addWidget(value, row, 1);
    resultGrid->addWidget(new QLabel(QLatin1String(unit)), row++, 2);
  }
  resultGrid->setColumnStretch(1, 1);
  layout->addWidget(results);
  portResonance_ = new QCheckBox;
  portResonance_->setObjectName(QStringLiteral("portResonance"));
  setTranslatable(portResonance_, QStringLiteral("Simulation with port resonance"), 5394);
  layout->addWidget(portResonance_);
  layout->addStretch();

  // For Area, the user is told to type the area and calculate, and the now lime area field gets
  // the focus.
  connect(shape_, &QButtonGroup::idClicked, this, [this](int id) {
    readFields();
    updateInputStates();
    if (id == static_cast<int>(PortShape::Area)) {
      showInformation(LookupText(QStringLiteral("Input the area and press \"Calculation\"."), 1060));
      areaEdit_->setFocus();
    }
  });
  // readFields stores the new button state first, because showFields sets the button from the
  // fields again. Releasing the button sets the ripple to "0dB" before the fields are shown.
  connect(inputVolume_, &QPushButton::clicked, this, [this](bool down) {
    readFields();
    if (down) {
      showInformation(LookupText(QStringLiteral("Enter the volume and press \"Calculation\"."), 1715));
    } else {
      calc_.fields.ripple = QStringLiteral("0dB");
    }
    showFields();
    if (down)
      ventedVolumeEdit_->setFocus();
  });
  return page;
}

QWidget *TGehaeuse::buildRadiatorPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  auto *pickRow = new QHBoxLayout;
  auto *fromDb = new QPushButton;
  fromDb->setObjectName(QStringLiteral("radiatorFromDb"));
  setTranslatable(fromDb, QStringLiteral("From driver DB"), 5395);
  auto *fromProject = new QPushButton;
  fromProject->setObjectName(QStringLiteral("radiatorFromProject"));
  setTranslatable(fromProject, QStringLiteral("From project"), 5396);
  pickRow->addWidget(fromDb);
  pickRow->addWidget(fromProject);
  layout->addLayout(pickRow);

  auto *box = titledBox(QStringLiteral("Radiator"), 5362);
  auto *grid = new QGridLayout(box);
  QLabel *name = addResultLabel(&CalculatorFields::radiatorName);
  name->setObjectName(QStringLiteral("radiatorName"));
  grid->addWidget(caption(QStringLiteral("Name"), 5421), 0, 0);
  grid->addWidget(name, 0, 1, 1, 2);
  const std::tuple<const char *, QString CalculatorFields::*, const char *, const char *, int> rows[] = {
      {"fsp", &CalculatorFields::fsp, "Hz", "Resonance frequency", 8131},
      {"Mmp", &CalculatorFields::mmp, "gr", "Moving mass", 8140},
      {"Qmp", &CalculatorFields::qmp, "", "Mechanical Q factor", 8134},
      {"Sdp", &CalculatorFields::sdp, "cm²", "Effective piston area", 8135},
      {"Xpmax", &CalculatorFields::xpmax, "mm", "Maximum excursion (one way)", 8141}};
  int row = 1;
  for (const auto &[label, field, unit, quantity, quantityId] : rows) {
    QLineEdit *edit = addEdit(field);
    edit->setObjectName(QStringLiteral("radiator_") + QLatin1String(label));
    edit->setToolTip(
        quantityTip(LookupText(QString::fromUtf8(quantity), quantityId) + QLatin1Char(' ') + QLatin1String(label),
                    QString::fromUtf8(unit)));
    grid->addWidget(new QLabel(QLatin1String(label)), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(unit)), row++, 2);
  }
  grid->setColumnStretch(3, 1);
  layout->addWidget(box);

  auto *volumeGrid = new QGridLayout;
  QLineEdit *volume = addEdit(&CalculatorFields::radiatorVolume);
  volume->setObjectName(QStringLiteral("radiatorVolume"));
  volume->setToolTip(quantityTip(LookupText(QStringLiteral("Volume"), 5389), QStringLiteral("l")));
  volumeGrid->addWidget(caption(QStringLiteral("Volume"), 5389), 0, 0);
  volumeGrid->addWidget(volume, 0, 1);
  volumeGrid->addWidget(new QLabel(QStringLiteral("l")), 0, 2);
  volumeStep_ = new QComboBox;
  volumeStep_->setObjectName(QStringLiteral("volumeStep"));
  // readFields turns the index into a step of index times two: "-" gives 0 and "10" gives 10.
  volumeStep_->addItems({QStringLiteral("-"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"),
                         QStringLiteral("8"), QStringLiteral("10")});
  volumeGrid->addWidget(caption(QStringLiteral("Result for Vol ± Ltr"), 5397), 1, 0);
  volumeGrid->addWidget(volumeStep_, 1, 1);
  volumeGrid->setColumnStretch(3, 1);
  layout->addLayout(volumeGrid);
  layout->addStretch();

  connect(fromProject, &QPushButton::clicked, this, &TGehaeuse::radiatorFromProject);
  // A radiator is picked only when a driver is already named. stOldLspBez_ keeps that name so
  // DatenUebernahmePassiv can put it back, and the radiator volume starts again at "0".
  connect(fromDb, &QPushButton::clicked, this, [this] {
    readFields();
    if (calc_.fields.driverName.trimmed().isEmpty()) {
      ShowErrorBox(LookupText(QStringLiteral("Select first an \"active\" driver from database!"), 1456));
      return;
    }
    calc_.fields.radiatorVolume = QStringLiteral("0");
    stOldLspBez_ = calc_.fields.driverName;
    showFields();
    emit driverDatabaseWanted(true);
  });
  return page;
}

QWidget *TGehaeuse::buildTransmissionPage() {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  auto *grid = new QGridLayout;
  int row = 0;
  // Shared by the rows below: it advances row and builds the tooltip from the caption's text at
  // build time.
  auto addRow = [&](QLabel *label, QWidget *field, const QString &unit) {
    field->setToolTip(quantityTip(label->text(), unit));
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(new QLabel(unit), row++, 2);
  };
  QLineEdit *lineFs = addEdit(&CalculatorFields::lineFs);
  lineFs->setObjectName(QStringLiteral("lineFs"));
  addRow(caption(QStringLiteral("Tunnel frequency fs"), 5398), lineFs, QStringLiteral("Hz"));
  QLineEdit *driverWidth = addEdit(&CalculatorFields::driverWidth);
  driverWidth->setObjectName(QStringLiteral("driverWidth"));
  addRow(caption(QStringLiteral("Driver width"), 5404), driverWidth, QStringLiteral("mm"));
  thickness_ = new QComboBox;
  thickness_->setEditable(true);
  thickness_->addItems({QStringLiteral("16"), QStringLiteral("19"), QStringLiteral("22"), QStringLiteral("25")});
  texts_.push_back({thickness_->lineEdit(), &CalculatorFields::thickness});
  addRow(caption(QStringLiteral("Material thickness"), 5405), thickness_, QStringLiteral("mm"));
  QLineEdit *outside = addEdit(&CalculatorFields::outsideWidth);
  outside->setObjectName(QStringLiteral("outsideWidth"));
  auto *autoWidth = new QPushButton;
  setTranslatable(autoWidth, QStringLiteral("Auto width"), 5399);
  addRow(caption(QStringLiteral("Enclosure width outside"), 5400), outside, QStringLiteral("cm"));
  // row - 1 is the row addRow has just filled, so the button sits beside the outside width; the
  // Default button below sits beside VF the same way.
  grid->addWidget(autoWidth, row - 1, 3);
  QLineEdit *rf = addEdit(&CalculatorFields::rf);
  rf->setObjectName(QStringLiteral("rf"));
  addRow(caption(QStringLiteral("RF"), 5401), rf, {});
  // Replaces the tooltip that addRow built from the caption.
  rf->setToolTip(
      LookupText(QStringLiteral("Share of the quarter wavelength RF (line length = c·RF/(4·fs) - VF)"), 8146));
  QLineEdit *vf = addEdit(&CalculatorFields::vf);
  vf->setObjectName(QStringLiteral("vf"));
  addRow(caption(QStringLiteral("Vortex-Factor"), 5402), vf, QStringLiteral("m"));
  auto *defaults = new QPushButton;
  setTranslatable(defaults, QStringLiteral("Default"), 5403);
  grid->addWidget(defaults, row - 1, 3);
  layout->addLayout(grid);

  // showFields shows these results only while lineLengthText is not empty.
  tlResults_ = titledBox(QStringLiteral("Results"), 5419);
  auto *resultGrid = new QGridLayout(tlResults_);
  row = 0;
  for (QString CalculatorFields::*field : {&CalculatorFields::exitAreaText, &CalculatorFields::behindAreaText,
                                           &CalculatorFields::behindDepthText, &CalculatorFields::exitDepthText})
    resultGrid->addWidget(addResultLabel(field), row++, 0, 1, 2);
  resultGrid->addWidget(caption(QStringLiteral("Enclosure min. depth"), 5406), row, 0);
  resultGrid->addWidget(addResultLabel(&CalculatorFields::minDepthText), row++, 1);
  resultGrid->addWidget(caption(QStringLiteral("Line length"), 5407), row, 0);
  QLabel *length = addResultLabel(&CalculatorFields::lineLengthText);
  length->setObjectName(QStringLiteral("lineLength"));
  resultGrid->addWidget(length, row, 1);
  resultGrid->setColumnStretch(1, 1);
  layout->addWidget(tlResults_);
  layout->addStretch();

  connect(autoWidth, &QPushButton::clicked, this, [this] {
    readFields();
    // The widgets are refreshed only when transmissionAutoWidth returns true.
    if (transmissionAutoWidth(calc_.fields))
      showFields();
  });
  connect(defaults, &QPushButton::clicked, this, [this] {
    readFields();
    // The defaults are 0.15 for VF and 0.8 for RF, written with two decimals.
    calc_.fields.vf = FormatFixed(2, 0.15f);
    calc_.fields.rf = FormatFixed(2, 0.8f);
    showFields();
  });
  return page;
}

QWidget *TGehaeuse::buildSimulationPanel() {
  auto *panel = new QWidget;
  auto *column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto *sketchBox = titledBox(QStringLiteral("Enclosure sketch"), 5408);
  auto *sketchLayout = new QVBoxLayout(sketchBox);
  sketch_ = new QLabel;
  sketch_->setObjectName(QStringLiteral("sketch"));
  sketch_->setFixedSize(kSketchSize);
  sketch_->setAlignment(Qt::AlignCenter);
  sketchLayout->addWidget(sketch_);
  column->addWidget(sketchBox);

  auto *simulation = titledBox(QStringLiteral("Simulation"), 5409);
  auto *grid = new QGridLayout(simulation);
  modes_ = new QComboBox;
  modes_->setObjectName(QStringLiteral("cbSimulationR"));
  // pageChanged refills this list for each page.
  grid->addWidget(modes_, 0, 0, 1, 2);
  outputChannel_ = new QComboBox;
  outputChannel_->setObjectName(QStringLiteral("cbxyKanalRE"));
  fillChannels(outputChannel_);
  grid->addWidget(caption(QStringLiteral("XY Output"), 5410), 1, 0);
  grid->addWidget(outputChannel_, 1, 1);
  yAuto_ = new QCheckBox;
  yAuto_->setObjectName(QStringLiteral("yAuto"));
  setTranslatable(yAuto_, QStringLiteral("y-Auto"), 5411);
  grid->addWidget(yAuto_, 2, 0, 1, 2);
  column->addWidget(simulation);

  importBox_ = titledBox(QStringLiteral("Import from xy channel "), 5412);
  auto *importRow = new QHBoxLayout(importBox_);
  importChannel_ = new QComboBox;
  fillChannels(importChannel_);
  autoImport_ = new QCheckBox;
  setTranslatable(autoImport_, QStringLiteral("Auto"), 5413);
  importButton_ = new QPushButton;
  setTranslatable(importButton_, QStringLiteral("Import"), 5414);
  importRow->addWidget(importChannel_);
  importRow->addWidget(autoImport_);
  importRow->addWidget(importButton_);
  // Usable once the link to the measurement program is wired in.
  importBox_->setEnabled(false);
  column->addWidget(importBox_);
  column->addStretch();

  // importChannel reads the fields first, so calc_ works with the channel now chosen.
  connect(importButton_, &QPushButton::clicked, this, &TGehaeuse::importChannel);
  return panel;
}

QWidget *TGehaeuse::buildButtonBar() {
  auto *bar = new QWidget;
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto *assistant = new QPushButton;
  setTranslatable(assistant, QStringLiteral("Assistant"), 5416);
  auto *toProject = new QPushButton;
  toProject->setObjectName(QStringLiteral("toProject"));
  setTranslatable(toProject, QStringLiteral("to Project"), 5415);
  // Usable once the project has opened the calculator for one of its ways.
  toProject->setEnabled(false);
  // openForProjectWay enables the button through this pointer.
  toProjectButton_ = toProject;
  connect(toProject, &QPushButton::clicked, this, &TGehaeuse::handOverToProject);
  auto *print = new QPushButton;
  print->setObjectName(QStringLiteral("print"));
  setTranslatable(print, QStringLiteral("Print"), 5417);
  connect(print, &QPushButton::clicked, this, [this] {
    // The fields are read, and the settings stored with them, before printing is requested.
    readFields();
    emit printRequested();
  });
  assistant->setObjectName(QStringLiteral("assistant"));
  // A Yes/No question comes first; only Yes emits assistantWanted.
  connect(assistant, &QPushButton::clicked, this, [this] {
    if (askQuestion(LookupText(QStringLiteral("Remove enclosure? All not saved data will be lost!"), 1727),
                    Buttons::YesNo) == Answer::Yes)
      emit assistantWanted();
  });
  auto *calculate = new QPushButton;
  calculate->setObjectName(QStringLiteral("pngSimulation"));
  setTranslatable(calculate, QStringLiteral("Calculate"), 5367);
  calculate->setDefault(true);
  calculate->setMinimumWidth(140);
  row->addWidget(assistant);
  row->addWidget(toProject);
  row->addWidget(print);
  row->addStretch();
  row->addWidget(calculate);
  runOnEnter(this, [calculate] { calculate->click(); });
  connect(calculate, &QPushButton::clicked, this, [this] {
    readFields();
    const QString name = calc_.fields.driverName.trimmed();
    // With no driver name, or just "?", Calculate asks for the driver database instead of
    // calculating.
    if (name.isEmpty() || name == QLatin1String("?"))
      emit driverDatabaseWanted(false);
    else
      CalcGeh();
  });
  return bar;
}

// Copies widgets into calc_.fields, the reverse of showFields. It ends by storing the calculator
// settings, so every action that reads the fields also saves them.
void TGehaeuse::readFields() {
  CalculatorFields &f = calc_.fields;
  for (const TextBinding &b : texts_)
    f.*b.field = b.edit->text();
  for (int i = 0; i < kTsFieldCount; ++i)
    if (tsEdits_[i])
      f.ts[i] = tsEdits_[i]->text();
  f.page = static_cast<EnclosurePage>(pages_->currentIndex());
  f.basis = static_cast<ClosedBasis>(basis_->checkedId());
  f.dampingActive = damping_->isChecked();
  f.shape = static_cast<PortShape>(shape_->checkedId());
  f.inputVolume = inputVolume_->isChecked();
  f.portResonance = portResonance_->isChecked();
  // A combo index of 0 to 5 becomes a step of 0 to 10.
  f.volumeStep = volumeStep_->currentIndex() * 2;
  f.qtsAdjustActive = qtsActive_->isChecked();
  // modes_ reports -1 when it is empty, as between clear and addItems in pageChanged or for a page
  // without modes; max keeps the mode at 0.
  f.mode = std::max(0, modes_->currentIndex());
  f.outputChannel = outputChannel_->currentIndex() + 1;
  f.yAuto = yAuto_->isChecked();
  f.autoImport = autoImport_->isChecked();
  f.importChannel = importChannel_->currentIndex() + 1;
  storeSettings();
}

void TGehaeuse::showFields() {
  const CalculatorFields &f = calc_.fields;
  // syncing_ stays true while widgets are written, so handlers that test it, reEdited and
  // pageChanged, leave the fields alone.
  syncing_ = true;
  for (const TextBinding &b : texts_)
    b.edit->setText(f.*b.field);
  for (const LabelBinding &b : labels_)
    b.label->setText(f.*b.field);
  for (int i = 0; i < kTsFieldCount; ++i) {
    if (!tsEdits_[i])
      continue;
    tsEdits_[i]->setText(f.ts[i]);
    // A T-S field is red or yellow as its mark says, and otherwise has the normal field colour.
    setFieldColour(tsEdits_[i], f.tsMarks[i] == FieldMark::Red      ? FieldColour::Red
                                : f.tsMarks[i] == FieldMark::Yellow ? FieldColour::Yellow
                                                                    : FieldColour::Window);
    if (tsNotes_[i]) {
      tsNotes_[i]->setText(f.tsNotes[i]);
      tsNotes_[i]->setVisible(!f.tsNotes[i].isEmpty());
    }
  }
  basis_->button(static_cast<int>(f.basis))->setChecked(true);
  damping_->setChecked(f.dampingActive);
  shape_->button(static_cast<int>(f.shape))->setChecked(true);
  inputVolume_->setChecked(f.inputVolume);
  portResonance_->setChecked(f.portResonance);
  // The stored step is halved and clamped to the six items: a step of 7 selects index 3, "6".
  volumeStep_->setCurrentIndex(std::clamp(f.volumeStep / 2, 0, 5));
  qtsActive_->setChecked(f.qtsAdjustActive);
  // A stored channel outside 1 to 6 shows as the nearer end of that range.
  outputChannel_->setCurrentIndex(std::clamp(f.outputChannel, 1, 6) - 1);
  yAuto_->setChecked(f.yAuto);
  autoImport_->setChecked(f.autoImport);
  tlResults_->setVisible(!f.lineLengthText.isEmpty());
  syncing_ = false;
  // Last, so read-only states and colours follow the basis, shape and input-volume values just
  // shown.
  updateInputStates();
}

// Only the given of the three closed-box values and the port size of the
// chosen shape take input; the field to type into is lime.
void TGehaeuse::updateInputStates() {
  const CalculatorFields &f = calc_.fields;
  // An active field is editable and lime, an inactive one read-only and grey.
  const auto input = [](QLineEdit *edit, bool active) {
    edit->setReadOnly(!active);
    setFieldColour(edit, active ? FieldColour::Lime : FieldColour::Grey);
  };
  input(qTotalEdit_, f.basis == ClosedBasis::QTotal);
  input(netVolumeEdit_, f.basis == ClosedBasis::NetVolume);
  input(resonanceEdit_, f.basis == ClosedBasis::Resonance);
  // The damping percentage can be edited only while its checkbox is on.
  dampingEdit_->setEnabled(f.dampingActive);

  diameter_->setEnabled(f.shape == PortShape::Round);
  heightEdit_->setEnabled(f.shape == PortShape::Square);
  widthEdit_->setEnabled(f.shape == PortShape::Square);
  // Unlike the closed-box fields, the area and vented volume fields stay read-only with the normal
  // field colour when not in use, not grey.
  areaEdit_->setReadOnly(f.shape != PortShape::Area);
  setFieldColour(areaEdit_, f.shape == PortShape::Area ? FieldColour::Lime : FieldColour::Window);
  ventedVolumeEdit_->setReadOnly(!f.inputVolume);
  setFieldColour(ventedVolumeEdit_, f.inputVolume ? FieldColour::Lime : FieldColour::Window);
}

// Copies the fields into the application's calculator settings.
void TGehaeuse::storeSettings() { settingsFromFields(calc_.fields, appState().settings.calculator); }

void TGehaeuse::pageChanged(int index) {
  const auto page = static_cast<EnclosurePage>(index);
  const QString folder = programFolder();
  modes_->clear();
  // The mode list comes from the program folder, per page and in the UI language, and its first
  // mode is selected.
  modes_->addItems(LoadModeList(folder, page, IsGermanUI()));
  modes_->setCurrentIndex(0);
  const QString sketch = pageSketchPath(folder, page);
  sketch_->setPixmap(sketch.isEmpty() ? QPixmap() : loadSketch(sketch));
  // The whole sketch group is hidden when the page has no sketch.
  sketch_->parentWidget()->setVisible(!sketch.isEmpty());
  // The transmission line gives no curve (see afterCalculation), so its mode list is disabled.
  modes_->setEnabled(page != EnclosurePage::TransmissionLine);
  // While showFields is writing widgets, the page stored in the fields is left as it is.
  if (!syncing_)
    calc_.fields.page = page;
}

// checkTsFields works on the text fields and working_.THS; showFields then shows whatever it
// changed in them, such as marks and notes.
TsCheck TGehaeuse::SetTHSParameter() {
  readFields();
  const TsCheck check = checkTsFields(calc_.fields, working_.THS);
  showFields();
  return check;
}

bool TGehaeuse::CalcGeh() {
  readFields();
  bool ok = false;
  {
    // The busy cursor ends with this block, before afterCalculation shows results or messages.
    BusyCursor busy;
    ok = calc_.CalcGeh();
  }
  afterCalculation(ok);
  return ok;
}

bool TGehaeuse::GehSimulation() {
  readFields();
  // Unlike CalcGeh, no busy cursor is shown here.
  const bool ok = calc_.GehSimulation();
  afterCalculation(ok);
  return ok;
}

void TGehaeuse::afterCalculation(bool ok) {
  // showFields runs first, because markResultsStale judges the texts now in the widgets and greys
  // only those that are not empty.
  showFields();
  markResultsStale(!ok);
  if (!ok)
    return;
  // The diagram follows the calculator: shown for a simulated box, put away
  // for the transmission line, which has no curve.
  emit diagramWanted(calc_.fields.page != EnclosurePage::TransmissionLine);
}

// A refused calculation leaves the results of the one before: greyed, so
// that they do not pass for the answer to the values now in the fields.
void TGehaeuse::markResultsStale(bool stale) {
  // Only read-only edits count as results, so this depends on updateInputStates: with the net
  // volume basis, the Q total field is read-only and can turn stale. With stale false, every
  // binding is reset.
  for (const TextBinding &b : texts_)
    setStale(b.edit, stale && b.edit->isReadOnly() && !b.edit->text().isEmpty());
  for (const LabelBinding &b : labels_)
    setStale(b.label, stale && !b.label->text().isEmpty());
}

std::optional<StoredDriver> TGehaeuse::findDriver(const QString &name) const {
  // An installed driverLookup_ decides alone. Without it, only the application's current driver
  // can be found, and only by its exact name.
  if (driverLookup_)
    return driverLookup_(name);
  if (appState().currentDriver.LSPBezeichnung == name)
    return StoredDriver{appState().currentDriver};
  return std::nullopt;
}

bool TGehaeuse::Reload() {
  readFields();
  const QString name = calc_.fields.driverName.trimmed();
  const std::optional<StoredDriver> found = findDriver(name);
  // An unknown name leaves working_ and the fields as they were.
  if (!found) {
    ShowErrorBox(LookupText(QStringLiteral("Driver not found in the database: "), 5420) + name);
    return false;
  }
  working_ = found->record;
  // The excursion caption says Lin or Max, as the found record's linearExcursion says.
  setTranslatable(xmaxCaption_,
                  found->linearExcursion ? QStringLiteral("Coil Lin (±mm)") : QStringLiteral("Coil Max (±mm)"),
                  found->linearExcursion ? 5370 : 5371);
  calc_.showWorkingDriver();
  // A newly loaded driver starts without Qts adjustment.
  calc_.fields.qtsAdjustActive = false;
  showFields();
  return true;
}

void TGehaeuse::takeOverDriver(const QString &name) {
  // The name goes into the edit so that Reload's readFields picks it up; the window is shown
  // normal only when the driver was found.
  driverEdit_->setText(name);
  if (Reload())
    showNormal();
}

void TGehaeuse::DatenUebernahmePassiv(const LSPtyp &radiator) {
  readFields();
  CalculatorFields &f = calc_.fields;
  takeRadiatorFields(f, radiator);
  // The database may have moved on to the radiator: the driver stays ours.
  if (!stOldLspBez_.isEmpty())
    f.driverName = stOldLspBez_;
  showFields();
  pages_->setCurrentIndex(static_cast<int>(EnclosurePage::Radiator));
  emit radiatorTakenOver(radiator);
}

void TGehaeuse::openForProjectWay(int way, const LSPtyp &record) {
  // handOverToProject acts only while projectWay_ is nonzero; the record is kept for the
  // hand-over.
  projectWay_ = way;
  projectWayRecord_ = record;
  toProject_.openedForWay(record);
  toProjectButton_->setEnabled(true);
  // The tab is set before the driver is taken over, and the window is shown and raised even when
  // Reload fails.
  pages_->setCurrentIndex(static_cast<int>(toProject_.page()));
  takeOverDriver(record.LSPBezeichnung);
  showNormal();
  raise();
}

void TGehaeuse::handOverToProject() {
  // Does nothing until openForProjectWay has set a way.
  if (projectWay_ == 0)
    return;
  readFields();
  // volumeToProject is emitted only when handOver succeeds, projectWanted in every case.
  if (toProject_.handOver(calc_.fields, working_.Gehaeuse, projectWayRecord_))
    emit volumeToProject(projectWay_, projectWayRecord_.Gehaeuse);
  emit projectWanted();
}

// The first radiator among the project's drivers, with its stored data.
void TGehaeuse::radiatorFromProject() {
  const auto &ways = appState().project.data().ways;
  // The first way whose Wandler.Typ starts with "RADIATOR", in any letter case, counts as the
  // radiator.
  const auto radiator = std::find_if(ways.begin(), ways.end(), [](const LSPtyp &way) {
    return way.Wandler.Typ.startsWith(QLatin1String("RADIATOR"), Qt::CaseInsensitive);
  });
  if (radiator == ways.end()) {
    ShowErrorBox(LookupText(QStringLiteral("The project has no radiator."), 5422));
    return;
  }
  const std::optional<StoredDriver> stored = findDriver(radiator->LSPBezeichnung);
  // The database record is preferred when findDriver knows the name; otherwise the project's own
  // copy is used.
  DatenUebernahmePassiv(stored ? stored->record : *radiator);
}

void TGehaeuse::twoDriversParallel() {
  readFields();
  calc_.twoDriversParallel();
  showFields();
}

void TGehaeuse::qtsAdjustmentToggled(bool on) {
  readFields();
  // readFields has just stored the checkbox's new state, so the old one is put back before calc_
  // switches the adjustment.
  calc_.fields.qtsAdjustActive = !on; // the state before the click
  calc_.setQtsAdjustment(on);
  showFields();
}

void TGehaeuse::reEdited() {
  // Returns while showFields is writing widgets.
  if (syncing_)
    return;
  readFields();
  calc_.reChanged();
  showFields();
}

void TGehaeuse::dampingToggled() {
  readFields();
  updateInputStates();
  // Recalculates only when the window is active, the sealed page is shown, and an earlier
  // closed-box calculation left a net volume above 0.
  if (isActiveWindow() && calc_.lastClosedNetVolume() > 0 && pages_->currentIndex() == 0)
    CalcGeh();
}

void TGehaeuse::askRgDefault() {
  bool ok = false;
  const QString value = QInputDialog::getText(this, LookupText(QStringLiteral("Rg default in Ohm"), 1703),
                                              LookupText(QStringLiteral("Value"), 1704), QLineEdit::Normal,
                                              appState().settings.calculator.rg, &ok);
  // A cancelled dialog, or a value readSeriesResistor rejects, leaves the default and the field
  // unchanged.
  if (!ok || !readSeriesResistor(value))
    return;
  // The trimmed value becomes both the default and the current Rg, and readFields then copies it
  // into calc_.fields.
  appState().settings.calculator.rg = value.trimmed();
  rgEdit_->setText(value.trimmed());
  readFields();
}

void TGehaeuse::setMeasurementImport(MeasurementImport fetch) {
  calc_.fetchMeasurement = std::move(fetch);
  // The import box is enabled only while a callable is set, so passing an empty one disables it
  // again.
  importBox_->setEnabled(bool(calc_.fetchMeasurement));
}

void TGehaeuse::importChannel() {
  readFields();
  calc_.importChannel();
}

void TGehaeuse::closeEvent(QCloseEvent *event) {
  // Closing only minimizes the window, so it keeps its fields and state.
  event->ignore();
  showMinimized();
}

void TGehaeuse::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Everything below runs only on the first show.
  if (!firstShow_)
    return;
  firstShow_ = false;
  readFields();
  // The port shape always starts as Round on the first show.
  calc_.fields.shape = PortShape::Round;
  // Rewrites a text with two decimals when readField accepts it; otherwise the text stays and an
  // error box shows the given message.
  const auto twoDecimals = [](QString &text, const QString &message, int id) {
    if (const std::optional<float> value = readField(text, 2))
      text = FormatFixed(2, *value);
    else
      ShowErrorBox(LookupText(message, id));
  };
  twoDecimals(calc_.fields.rf, QStringLiteral("RF factor input wrong"), 1047);
  twoDecimals(calc_.fields.vf, QStringLiteral("Vortex factor input wrong"), 1048);
  showFields();
}

} // namespace voxtrel
