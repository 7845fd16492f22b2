/*
 * The construction editor window: a toolbar, a side panel for the box frame, the material and the
 * drivers, a stacked drawing/BOM view above an element table, and a status line. It edits the
 * shared appState().construction model through editor_ and free editing functions. After each
 * change it calls refresh, which rewrites the frame fields and then calls ZeichnenUndSkalieren;
 * that works out the scale, gives the canvas new options and refills the element table. File
 * dialogs and the text prompt are kept as replaceable function objects, materials are reloaded
 * from the component database at every activation, and a 500 ms timer updates the object count.
 */
#include "construction/ui/TGehEdit.h"

#include "app/AppState.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/FieldTips.h"
#include "base/ui/RecentFilesMenu.h"
#include "base/ui/Translatable.h"
#include "components/ComponentStore.h"
#include "construction/BoxEditing.h"
#include "construction/ElementEditing.h"
#include "construction/NetVolume.h"
#include "construction/PlaceDriver.h"
#include "construction/VolumeChange.h"
#include "construction/ui/GehCanvas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace voxtrel {
namespace {

// These page numbers must match the order in which buildViews adds the pages to views_.
constexpr int kDrawingPage = 0, kBomPage = 1;
// The zoom slider's range; the scale of an opened file is clamped into it.
constexpr int kZoomLowest = 3, kZoomHighest = 12;

QPushButton *button(const QString &english, int id, const char *name, bool checkable = false) {
  auto *b = new QPushButton;
  setTranslatable(b, english, id);
  b->setObjectName(QLatin1String(name));
  b->setCheckable(checkable);
  return b;
}

QLineEdit *sizeEdit(const char *name) {
  auto *edit = new QLineEdit;
  edit->setObjectName(QLatin1String(name));
  edit->setMaximumWidth(80);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

QLabel *caption(const QString &english, int id) {
  auto *label = new QLabel;
  setTranslatable(label, english, id);
  return label;
}

QString cm(float value) { return FormatFixed(1, value); }

// A size typed into a field, read with 1 decimal.
std::optional<float> fieldValue(const QLineEdit *edit) {
  // Text that NormalizeNumberText rejects comes back as kErrorText and gives nullopt; callers then
  // fall back on their own.
  const QString normalized = NormalizeNumberText(edit->text().trimmed(), 1);
  if (normalized == kErrorText)
    return std::nullopt;
  return numberFromNormalized(normalized);
}

QString panelName(const ElementTyp &e) {
  // Volume limiters and midrange volumes sit inside the box; every other element belongs to the
  // front or the rear by onRear.
  if (e.Typ == GehType::VolumeLimiter || e.Typ == GehType::MidrangeVolume)
    return LookupText(QStringLiteral("Inside"), 7567);
  return e.onRear() ? LookupText(QStringLiteral("Rear"), 1501) : LookupText(QStringLiteral("Front"), 1476);
}

void setHeaders(QTableWidget *table, const QStringList &headers) {
  // Both tables are read-only and select one whole row at a time.
  table->setColumnCount(int(headers.size()));
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Numbers right-aligned, the `texts` columns left-aligned.
void setRow(QTableWidget *table, int row, const QStringList &cells, std::initializer_list<int> texts) {
  // Column indexes not listed in `texts` are right-aligned; the element table passes {1, 9, 10}
  // for type, panel and material.
  for (int column = 0; column < cells.size(); ++column) {
    auto *item = new QTableWidgetItem(cells[column]);
    if (std::find(texts.begin(), texts.end(), column) == texts.end())
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
  }
}

} // namespace

// editor_ works on the app's one construction model, which the canvas and the 3D view share.
TGehEdit::TGehEdit(QWidget *parent) : QWidget(parent), editor_(appState().construction) {
  setObjectName(QStringLiteral("TGehEdit"));
  setTranslatableTitle(this, QStringLiteral("CAD"), 7530);
  setMinimumSize(670, 570);
  // Cancel gives nullopt; an accepted empty input comes back as an empty string.
  ask_ = [this](const QString &title, const QString &prompt, const QString &value) -> std::optional<QString> {
    bool ok = false;
    const QString text = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, value, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
  };
  const auto startFolder = [] {
    const Settings &s = appState().settings;
    // The start folder is the project folder when one is set, otherwise the construction folder,
    // passed through the recent-files list.
    return s.recent.construction.startFolder(s.project.folder.isEmpty() ? s.construction.folder : s.project.folder);
  };
  const QString filter = LookupText(QStringLiteral("Enclosure / Gehäuse (*.geh)"), 7573) + QStringLiteral(";;") +
                         LookupText(QStringLiteral("All / Alle (*.*)"), 7574);
  savePath_ = [this, startFolder, filter](const QString &proposed) {
    const QString start = proposed.isEmpty() ? startFolder() : proposed;
    QString path =
        QFileDialog::getSaveFileName(this, LookupText(QStringLiteral("Enclosure / Gehäuse"), 7572), start, filter);
    // ".geh" is added only when there is no suffix: "box" becomes "box.geh", while "box.txt" is
    // kept. Cancel gives an empty path.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
      path += QStringLiteral(".geh");
    return path;
  };
  openPath_ = [this, startFolder, filter] {
    return QFileDialog::getOpenFileName(this, LookupText(QStringLiteral("Enclosure / Gehäuse"), 7572), startFolder(),
                                        filter);
  };

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(buildToolBar());
  auto *body = new QHBoxLayout;
  body->addWidget(buildSidePanel());
  body->addWidget(buildViews(), 1);
  layout->addLayout(body, 1);
  auto *status = new QHBoxLayout;
  objects_ = new QLabel;
  objects_->setObjectName(QStringLiteral("Objects"));
  position_ = new QLabel;
  position_->setObjectName(QStringLiteral("Position"));
  status->addWidget(objects_);
  status->addWidget(position_, 1);
  layout->addLayout(status);
  buildContextMenu();

  // The box a new construction starts with, from the settings.
  const ConstructionSettings &settings = appState().settings.construction;
  heightEdit_->setText(settings.boxHeight);
  widthEdit_->setText(settings.boxWidth);
  depthEdit_->setText(settings.boxDepth);
  thicknessEdit_->setText(numberInUserNotation(settings.wallThickness));
  GehBox &box = model().box;
  // The starting box comes from the settings texts; an unreadable field counts as 0. The frame is
  // applied only when boxFrameProblem finds nothing wrong with it.
  const BoxFrame start{fieldValue(heightEdit_).value_or(0), fieldValue(widthEdit_).value_or(0),
                       fieldValue(depthEdit_).value_or(0), fieldValue(thicknessEdit_).value_or(0)};
  if (boxFrameProblem(start).isEmpty()) { // else the model's own default box
    box.Hoehe = start.height;
    box.Breite = start.width;
    box.Tiefe = start.depth;
    box.Holz = start.thickness;
  }
  box.Holztyp = settings.woodType;
  if (!loadMaterials())
    ShowErrorBox(LookupText(QStringLiteral("Article database without \"enclosure\" parts (type \"W\")!"), 1453));
  // When the stored wood type names a loaded material, its thickness, if known, replaces the wall
  // thickness.
  if (!box.Holztyp.isEmpty() && editor_.chooseMaterial(box.Holztyp)) {
    // Blocking keeps currentIndexChanged from running chooseMaterial and showMaterial a second
    // time.
    const QSignalBlocker quiet(materials_);
    materials_->setCurrentIndex(editor_.chosenMaterial());
    box.Holz = materialThickness(*editor_.chosen()).value_or(box.Holz);
  }
  showMaterial();
  showBox();

  // Every 500 ms the object count in the status line is rewritten until stopTimers is called.
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &TGehEdit::updateStatus);
  timer_->start(500);
  ZeichnenUndSkalieren(true);
}

TGehEdit::~TGehEdit() = default;

// Later saves and opens use these functions in place of the file dialogs.
void TGehEdit::setFileDialogs(ConstructionEditor::SavePath save, std::function<QString()> open) {
  savePath_ = std::move(save);
  openPath_ = std::move(open);
}

QWidget *TGehEdit::buildToolBar() {
  auto *bar = new QWidget;
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  // Returns the button so callers can add a shortcut or keep a pointer to it.
  const auto add = [&](QPushButton *b, void (TGehEdit::*action)()) {
    connect(b, &QPushButton::clicked, this, action);
    row->addWidget(b);
    return b;
  };
  add(button(QStringLiteral("New"), 7532, "acNew"), &TGehEdit::acNewExecute);
  add(button(QStringLiteral("Open"), 7533, "acOpen"), &TGehEdit::DateiOpen)->setShortcut(QKeySequence::Open);
  row->addWidget(recentFilesButton([] { return appState().settings.recent.construction.files; },
                                   [this](const QString &path) { openDocument(path); }));
  add(button(QStringLiteral("Save"), 7534, "acSave"), &TGehEdit::saveAs)->setShortcut(QKeySequence::Save);
  row->addSpacing(12);
  add(button(QStringLiteral("2D view"), 7535, "View2D"), &TGehEdit::View2D);
  // Dimension and BOM are toggles; ZeichnenUndSkalieren reads the first and ViewBOM the second.
  dimensions_ = add(button(QStringLiteral("Dimension"), 7536, "ViewMasse", true), &TGehEdit::ViewMasse);
  bom_ = add(button(QStringLiteral("BOM"), 7537, "ViewBOM", true), &TGehEdit::ViewBOM);
  add(button(QStringLiteral("3D-view"), 7538, "View3D"), &TGehEdit::View3D);
  add(button(QStringLiteral("Cost"), 7539, "Holzkosten"), &TGehEdit::Holzkosten1Click);
  add(button(QStringLiteral("Print"), 9011, "Print"), &TGehEdit::printWanted)->setShortcut(QKeySequence::Print);
  row->addSpacing(12);
  rear_ = button(QStringLiteral("Rear"), 1501, "Rear", true);
  // The rear state also decides where new elements and drivers go, through context() and
  // rear_->isChecked().
  connect(rear_, &QPushButton::toggled, this, [this] { ZeichnenUndSkalieren(true); });
  row->addWidget(rear_);
  auto_ = new QCheckBox;
  setTranslatable(auto_, QStringLiteral("Auto"), 7541);
  auto_->setObjectName(QStringLiteral("Auto"));
  auto_->setChecked(true);
  row->addWidget(auto_);
  zoom_ = new QSlider(Qt::Horizontal);
  zoom_->setObjectName(QStringLiteral("Zoom"));
  zoom_->setRange(kZoomLowest, kZoomHighest);
  zoom_->setValue(model().box.Faktor);
  // Auto starts checked, so the slider counts only once Auto is turned off.
  zoom_->setEnabled(false);
  zoom_->setMinimumWidth(90);
  zoom_->setMaximumWidth(140);
  row->addWidget(caption(QStringLiteral("Zoom"), 7542));
  row->addWidget(zoom_);
  connect(auto_, &QCheckBox::toggled, this, [this](bool on) {
    zoom_->setEnabled(!on);
    ZeichnenUndSkalieren(true);
  });
  // Every slider step redraws at the new scale.
  connect(zoom_, &QSlider::valueChanged, this, [this] { ZeichnenUndSkalieren(true); });
  row->addStretch(1);
  add(button(QStringLiteral("Background color"), 7540, "BackgroundColor"), &TGehEdit::chooseBackground);
  add(button(QStringLiteral("Help"), 7553, "Help"), &TGehEdit::showHelp);
  return bar;
}

QWidget *TGehEdit::buildSidePanel() {
  auto *panel = new QWidget;
  panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  auto *column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(buildFramePanel());
  column->addWidget(buildMaterialPanel());
  column->addWidget(buildDriverPanel());
  auto *transfer = button(QStringLiteral("to Project"), 7548, "acTransfer");
  connect(transfer, &QPushButton::clicked, this, &TGehEdit::acTransferExecute);
  column->addWidget(transfer);
  column->addStretch(1);
  return panel;
}

QWidget *TGehEdit::buildFramePanel() {
  auto *group = new QGroupBox;
  setTranslatable(group, QStringLiteral("Enclosure frame"), 7577);
  auto *form = new QFormLayout(group);
  heightEdit_ = sizeEdit("Hoehe");
  widthEdit_ = sizeEdit("Breite");
  depthEdit_ = sizeEdit("Tiefe");
  thicknessEdit_ = sizeEdit("Holz");
  form->addRow(caption(QStringLiteral("Height"), 1404), heightEdit_);
  form->addRow(caption(QStringLiteral("Width"), 1403), widthEdit_);
  form->addRow(caption(QStringLiteral("Depth"), 7549), depthEdit_);
  form->addRow(caption(QStringLiteral("Panel thickness"), 7550), thicknessEdit_);
  for (QLineEdit *edit : {heightEdit_, widthEdit_, depthEdit_, thicknessEdit_})
    edit->setToolTip(quantityTip(form->labelForField(edit)->property("text").toString(), QStringLiteral("cm")));
  for (QLineEdit *edit : {heightEdit_, widthEdit_, depthEdit_, thicknessEdit_}) {
    // Every keystroke stores the raw text in the settings; Return applies the frame to the model,
    // like the Set button.
    connect(edit, &QLineEdit::textEdited, this, &TGehEdit::storeSettings);
    connect(edit, &QLineEdit::returnPressed, this, &TGehEdit::setFrame);
  }
  auto *set = button(QStringLiteral("Set enclosure frame and material"), 7544, "SetFrame");
  connect(set, &QPushButton::clicked, this, &TGehEdit::setFrame);
  form->addRow(set);
  innerVolume_ = new QLabel;
  innerVolume_->setObjectName(QStringLiteral("InnerVolume"));
  form->addRow(innerVolume_);
  return group;
}

QWidget *TGehEdit::buildMaterialPanel() {
  auto *group = new QGroupBox;
  setTranslatable(group, QStringLiteral("Enclosure material"), 7545);
  auto *form = new QFormLayout(group);
  boxMaterial_ = new QLabel;
  boxMaterial_->setObjectName(QStringLiteral("BoxMaterial"));
  form->addRow(boxMaterial_);
  materials_ = new QComboBox;
  materials_->setObjectName(QStringLiteral("ComboBoxHolz"));
  form->addRow(materials_);
  materialThickness_ = new QLabel;
  materialPrice_ = new QLabel;
  form->addRow(caption(QStringLiteral("Thickness (cm):"), 7551), materialThickness_);
  form->addRow(caption(QStringLiteral("Price(qm):"), 1424), materialPrice_);
  // Choosing in the list only changes the editor's choice and the shown data; the model changes
  // when Set is pressed.
  connect(materials_, &QComboBox::currentIndexChanged, this, [this](int index) {
    editor_.chooseMaterial(index);
    showMaterial();
  });
  auto *set = button(QStringLiteral("Set"), 7543, "SetMaterial");
  connect(set, &QPushButton::clicked, this, &TGehEdit::setMaterial);
  form->addRow(set);
  cost_ = new QLabel;
  cost_->setObjectName(QStringLiteral("Cost"));
  cost_->setWordWrap(true);
  form->addRow(cost_);
  return group;
}

QWidget *TGehEdit::buildDriverPanel() {
  auto *group = new QGroupBox;
  setTranslatable(group, QStringLiteral("Drivers"), 7578);
  auto *column = new QVBoxLayout(group);
  auto *current = button(QStringLiteral("+Driver"), 7546, "AddDriver");
  connect(current, &QPushButton::clicked, this, [this] { placeDriver(appState().currentDriver); });
  column->addWidget(current);
  column->addWidget(caption(QStringLiteral("Project drivers"), 7582));
  projectDrivers_ = new QComboBox;
  projectDrivers_->setObjectName(QStringLiteral("ProjectDrivers"));
  column->addWidget(projectDrivers_);
  auto *add = button(QStringLiteral("Add project driver"), 7547, "AddProjectDriver");
  // The item data holds the way number 1..5 set by fillProjectDrivers. An empty list gives 0,
  // which placeProjectDriver rejects.
  connect(add, &QPushButton::clicked, this, [this] { placeProjectDriver(projectDrivers_->currentData().toInt()); });
  column->addWidget(add);
  return group;
}

QWidget *TGehEdit::buildViews() {
  auto *splitter = new QSplitter(Qt::Vertical);
  views_ = new QStackedWidget;
  views_->setObjectName(QStringLiteral("Views"));
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("DrawingPanel"));
  canvas_ = new GehCanvas(model());
  scroll_->setWidget(canvas_);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // "Auto" fits the drawing to the panel: rescale whenever the panel's size
  // changes (the window's own resize comes before its panels are laid out).
  scroll_->viewport()->installEventFilter(this);
  // Added first, so it is page kDrawingPage; the BOM table follows as kBomPage.
  views_->addWidget(scroll_);
  bomTable_ = new QTableWidget;
  bomTable_->setObjectName(QStringLiteral("BOM"));
  setHeaders(bomTable_, bomHeader());
  views_->addWidget(bomTable_);
  splitter->addWidget(views_);

  elementTable_ = new QTableWidget;
  elementTable_->setObjectName(QStringLiteral("Elements"));
  setHeaders(elementTable_,
             {QStringLiteral("#"), LookupText(QStringLiteral("Type"), 7565), QStringLiteral("X"), QStringLiteral("Y"),
              QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
              LookupText(QStringLiteral("Panel"), 7566), LookupText(QStringLiteral("Material"), 7531)});
  connect(elementTable_, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetItem *> selected = elementTable_->selectedItems();
    if (selected.isEmpty())
      return;
    // The row's slot number is kept in column 0 under Qt::UserRole by showElements; the selected
    // row becomes the model's current slot.
    model().currentSlot = elementTable_->item(selected.front()->row(), 0)->data(Qt::UserRole).toInt();
    canvas_->update();
  });
  // A double-click opens the properties of the slot that the selection just made current.
  connect(elementTable_, &QTableWidget::cellDoubleClicked, this, &TGehEdit::propertiesOfCurrent);
  splitter->addWidget(elementTable_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({600, 200});

  connect(canvas_, &GehCanvas::hovered, this, &TGehEdit::hovered);
  // A drag start changes the current slot, so the table is refilled to select its row.
  connect(canvas_, &GehCanvas::dragged, this, [this] { showElements(); });
  connect(canvas_, &GehCanvas::contextMenuWanted, this,
          [this](QPointF, QPoint global) { contextMenu_->popup(global); });
  return splitter;
}

void TGehEdit::buildContextMenu() {
  contextMenu_ = new QMenu(this);
  QMenu *add = contextMenu_->addMenu(LookupText(QStringLiteral("New element"), 7561));
  // The element types offered under "New element"; each action creates one at the last mouse
  // position.
  for (const uint8_t typ : {GehType::ConeRound, GehType::TweeterRound, GehType::TweeterSquare, GehType::TweeterSquare2,
                            GehType::BassReflexPort, GehType::CutoutRound, GehType::CutoutRectangle,
                            GehType::VolumeLimiter, GehType::MidrangeVolume})
    add->addAction(elementTypeName(typ), this, [this, typ] { newElement(typ); });
  const auto item = [this](const QString &english, int id, void (TGehEdit::*action)()) {
    auto *a = contextMenu_->addAction(QString());
    setTranslatable(a, english, id);
    connect(a, &QAction::triggered, this, action);
  };
  item(QStringLiteral("&Delete"), 7555, &TGehEdit::deleteCurrent);
  item(QStringLiteral("Properties"), 7556, &TGehEdit::propertiesOfCurrent);
  item(QStringLiteral("Position x/y"), 7557, &TGehEdit::positionOfCurrent);
  item(QStringLiteral("F-R (front/rear)"), 7559, &TGehEdit::frontRearOfCurrent);
  contextMenu_->addSeparator();
  item(QStringLiteral("&Center adjustment"), 7558, &TGehEdit::centerAll);
  item(QStringLiteral("Volume size (change)"), 7560, &TGehEdit::changeVolume);
}

// Built afresh for each call: the prompt function, the material chosen now and the current rear
// state.
EditContext TGehEdit::context() { return {ask_, editor_.chosen(), rear_->isChecked()}; }

void TGehEdit::refresh() {
  showBox();
  ZeichnenUndSkalieren(true);
}

void TGehEdit::showBox() {
  const GehBox &box = model().box;
  heightEdit_->setText(cm(box.Hoehe));
  widthEdit_->setText(cm(box.Breite));
  depthEdit_->setText(cm(box.Tiefe));
  thicknessEdit_->setText(cm(box.Holz));
  // Inner sizes are in cm, so dividing by 1000 gives litres: 30 x 20 x 25 = 15000 cm³ = 15.00 l.
  const float gross = model().innerHeight() * model().innerWidth() * model().innerDepth() / 1000;
  innerVolume_->setText(LookupText(QStringLiteral("Inner volume (gross): %1 l"), 7563).arg(FormatFixed(2, gross)));
  boxMaterial_->setText(
      LookupText(QStringLiteral("Panel material: %1"), 7583)
          .arg(box.Holztyp.isEmpty() ? LookupText(QStringLiteral("No article!"), 1454) : box.Holztyp));
  // Ends by storing the texts just shown, so the settings hold the current box after each refresh.
  storeSettings();
}

void TGehEdit::showMaterial() {
  const std::optional<PanelMaterial> material = editor_.chosen();
  const std::optional<float> thickness = material ? materialThickness(*material) : std::nullopt;
  const std::optional<float> price = material ? materialPrice(*material) : std::nullopt;
  // Without a chosen material, 2.2 and "1" are shown.
  materialThickness_->setText(FormatFixed(1, thickness.value_or(2.2f)));
  materialPrice_->setText(price ? FormatFixed(2, *price) : QStringLiteral("1"));
}

void TGehEdit::showElements() {
  const ConstructionModel &m = model();
  // Rebuilding the rows would fire itemSelectionChanged and overwrite the model's current slot.
  const QSignalBlocker quiet(elementTable_);
  elementTable_->setRowCount(0);
  // Empty slots are skipped, so row and slot numbers can differ: with slots 1 and 3 filled, slot 3
  // sits in row 1.
  for (int slot = 1; slot <= m.highestSlot; ++slot) {
    const ElementTyp &e = m.element(slot);
    if (e.isEmpty())
      continue;
    const int row = elementTable_->rowCount();
    elementTable_->insertRow(row);
    setRow(elementTable_, row,
           {QString::number(slot), elementTypeName(e.Typ), cm(e.X), cm(e.Y), cm(e.A), cm(e.B), cm(e.C), cm(e.D),
            cm(e.E), panelName(e), e.Holztyp},
           {1, 9, 10});
    elementTable_->item(row, 0)->setData(Qt::UserRole, slot);
    if (slot == m.currentSlot)
      elementTable_->selectRow(row);
  }
  elementTable_->resizeColumnsToContents();
}

void TGehEdit::fillBom() {
  const std::vector<BomRow> rows = bomRows(model());
  bomTable_->setRowCount(int(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i)
    setRow(bomTable_, int(i), bomCells(int(i) + 1, rows[i]), {5, 6});
  bomTable_->resizeColumnsToContents();
}

void TGehEdit::fillProjectDrivers() {
  const QSignalBlocker quiet(projectDrivers_);
  projectDrivers_->clear();
  for (int way = 1; way <= 5; ++way) {
    const QString name = appState().project.data().way(way).LSPBezeichnung;
    // Ways with an empty name or "?" are left out; the item data is the way number.
    if (!name.isEmpty() && name != QLatin1String("?"))
      projectDrivers_->addItem(name, way);
  }
}

void TGehEdit::storeSettings() {
  ConstructionSettings &settings = appState().settings.construction;
  settings.boxHeight = heightEdit_->text();
  settings.boxWidth = widthEdit_->text();
  settings.boxDepth = depthEdit_->text();
  settings.wallThickness = thicknessEdit_->text();
  // The wood type is stored only when it names a material in the loaded list.
  if (findPanelMaterial(editor_.materials(), model().box.Holztyp))
    settings.woodType = model().box.Holztyp;
}

bool TGehEdit::loadMaterials() {
  position_->setText(LookupText(QStringLiteral("Load material..."), 7576));
  ComponentStore store;
  // A database that cannot be opened and materials that cannot be loaded both leave the editor's
  // list and the combo box as they were, and the result is false.
  const std::optional<QList<PanelMaterial>> loaded =
      store.open(appState().settings.database.componentFile) ? loadPanelMaterials(store.db()) : std::nullopt;
  if (loaded) {
    // Clearing and refilling change the current index, which would otherwise run the selection
    // handler.
    const QSignalBlocker quiet(materials_);
    editor_.setMaterials(*loaded);
    materials_->clear();
    for (const PanelMaterial &material : *loaded)
      materials_->addItem(material.name);
    materials_->setCurrentIndex(editor_.chosenMaterial());
    showMaterial();
  }
  position_->setText(LookupText(QStringLiteral("Loading finished"), 7575));
  return loaded.has_value();
}

void TGehEdit::acNewExecute() {
  // A false result ends the action, for example when the user cancels the question about unsaved
  // changes.
  if (!editor_.acNewExecute(savePath_))
    return;
  setWindowTitle(editor_.title());
  editor_.giveBoxAMaterial();
  View2D();
}

bool TGehEdit::newEnclosure(float width, float height) {
  if (!editor_.acNewExecute(savePath_))
    return false;
  setWindowTitle(editor_.title());
  // Width and height are written in the user's locale so that fieldValue reads them back; depth
  // and thickness keep their field texts.
  widthEdit_->setText(QLocale().toString(width));
  heightEdit_->setText(QLocale().toString(height));
  setFrame();
  return true;
}

void TGehEdit::DateiOpen() {
  if (!editor_.CheckAenderungsFlag(savePath_))
    return;
  const QString path = openPath_();
  if (!path.isEmpty())
    openFile(path);
}

// Short-circuits: nothing is opened when the unsaved-changes check is declined.
bool TGehEdit::openDocument(const QString &path) { return editor_.CheckAenderungsFlag(savePath_) && openFile(path); }

bool TGehEdit::openFile(const QString &path) {
  const Settings &s = appState().settings;
  // A relative or moved path is looked up against the project and construction folders.
  if (editor_.open(resolveGehPath(path, s.project.folder, s.construction.folder)) != GehReadResult::Read)
    return false;
  appState().settings.recent.construction.remember(editor_.fileName());
  {
    const QSignalBlocker quiet(materials_);
    materials_->setCurrentIndex(editor_.chosenMaterial());
  }
  showMaterial();
  setWindowTitle(editor_.title());
  {
    const QSignalBlocker quiet(zoom_);
    // The signal is blocked so that setting the slider does not redraw before showBox has filled
    // the fields.
    zoom_->setValue(std::clamp(int(model().box.Faktor), kZoomLowest, kZoomHighest));
  }
  showBox();
  View2D();
  return true;
}

void TGehEdit::saveAs() {
  const QString path = savePath_(editor_.fileName());
  if (path.isEmpty())
    return;
  // Redrawing first writes the current scale into box.Faktor, so the saved file carries it.
  View2D();
  if (editor_.save(path)) {
    appState().settings.recent.construction.remember(path);
    setWindowTitle(editor_.title());
  }
}

void TGehEdit::setFrame() {
  BoxFrame frame;
  const std::optional<float> height = fieldValue(heightEdit_), width = fieldValue(widthEdit_),
                             depth = fieldValue(depthEdit_), thickness = fieldValue(thicknessEdit_);
  // If any field is unreadable, all four fields get the defaults of a fresh ConstructionSettings,
  // the user is told, and the retry reads those texts.
  if (!height || !width || !depth || !thickness) {
    const ConstructionSettings defaults;
    heightEdit_->setText(defaults.boxHeight);
    widthEdit_->setText(defaults.boxWidth);
    depthEdit_->setText(defaults.boxDepth);
    thicknessEdit_->setText(numberInUserNotation(defaults.wallThickness));
    showInformation(LookupText(QStringLiteral("New default dimension values stored."), 1451));
    return setFrame();
  }
  frame = {*height, *width, *depth, *thickness};
  if (!setBoxFrame(model(), frame))
    return;
  // After a new frame, the chosen material is applied to the box again.
  if (const std::optional<PanelMaterial> material = editor_.chosen())
    applyPanelMaterial(model(), &*material);
  refresh();
}

void TGehEdit::setMaterial() {
  const std::optional<PanelMaterial> material = editor_.chosen();
  // nullptr is passed when no material is chosen; the message appears only when applyPanelMaterial
  // reports a change.
  if (applyPanelMaterial(model(), material ? &*material : nullptr))
    showInformation(LookupText(QStringLiteral("Wood type of the housing replaced. Tip: Change the wood type of other "
                                              "parts via the popup menu / properties."),
                               1503));
  refresh();
}

void TGehEdit::View2D() {
  bom_->setChecked(false);
  views_->setCurrentIndex(kDrawingPage);
  ZeichnenUndSkalieren(true);
}

void TGehEdit::ViewMasse() {
  views_->setCurrentIndex(kDrawingPage);
  bom_->setChecked(false);
  // Same as View2D; the redraw picks up the Dimension toggle's new state.
  ZeichnenUndSkalieren(true);
}

void TGehEdit::ViewBOM() {
  // Unchecking BOM goes back to the drawing.
  if (!bom_->isChecked())
    return View2D();
  fillBom();
  views_->setCurrentIndex(kBomPage);
}

void TGehEdit::Holzkosten1Click() {
  cost_->setText(reportWoodCost(editor_.cost(), appState().settings.system.currency));
  View2D();
}

void TGehEdit::View3D() { emit view3DWanted(); }

QString TGehEdit::costText() const { return cost_->text(); }

QString TGehEdit::statusText() const { return objects_->text() + QLatin1Char(' ') + position_->text(); }

void TGehEdit::ZeichnenUndSkalieren(bool onlyRescale) {
  const GehBox &box = model().box;
  // drawingScale gets the viewport size, the box sizes, the Auto state and the slider value.
  // Without a result the factor becomes 1, and the error box appears only when onlyRescale is
  // false; every call in this file passes true.
  std::optional<int> faktor = drawingScale(scroll_->viewport()->size(), 0, box.Hoehe, box.Breite, box.Tiefe,
                                           auto_->isChecked(), zoom_->value());
  if (!faktor) {
    if (!onlyRescale)
      ShowErrorBox(
          LookupText(QStringLiteral("Dimension outside permissible values. Check dimension height or width."), 1496));
    faktor = 1;
  }
  // The scale is kept in the model so that a saved file keeps it and opening the file restores the
  // slider.
  model().box.Faktor = static_cast<uint16_t>(*faktor);
  DrawingOptions options;
  options.faktor = *faktor;
  options.rear = rear_->isChecked();
  options.dimensions = dimensions_->isChecked();
  // The canvas uses the window's palette colour; the background colour of the settings is not used
  // here.
  options.background = palette().color(QPalette::Window);
  canvas_->setOptions(options);
  showElements();
  updateStatus();
}

void TGehEdit::placeDriver(const LSPtyp &driver) {
  // NoDriver asks for the driver database; the view is refreshed in any case.
  if (PlaceDriver(model(), driver, 0, rear_->isChecked()) == PlaceDriverResult::NoDriver)
    emit driverDatabaseWanted();
  refresh();
}

void TGehEdit::placeProjectDriver(int way) {
  // The way must lie in 1..5 and be listed in the combo box.
  if (way < 1 || way > 5 || projectDrivers_->findData(way) < 0) {
    ShowErrorBox(LookupText(QStringLiteral("No driver selected or project empty"), 1468));
    return;
  }
  PlaceDriver(model(), appState().project.data().way(way), way, rear_->isChecked());
  refresh();
}

void TGehEdit::acTransferExecute() {
  if (editor_.fileName().isEmpty()) {
    showInformation(
        LookupText(QStringLiteral("Save first the enclosure in a file. Press afterwards the button again"), 1507));
    return;
  }
  // The transfer only works when something is connected to projectTransferWanted; otherwise the
  // user is told to open a project.
  if (!isSignalConnected(QMetaMethod::fromSignal(&TGehEdit::projectTransferWanted))) {
    showInformation(LookupText(QStringLiteral("No project is open. Open or create a project first, then press \"to "
                                              "Project\" again."),
                               7562));
    return;
  }
  emit projectTransferWanted(editor_.fileName());
}

void TGehEdit::newElement(uint8_t typ) {
  // The new element goes to the last mouse position over the front drawing, which is usually where
  // the context menu was opened.
  NeuesElement(model(), typ, canvas_->lastPosition(), context());
  refresh();
}

void TGehEdit::deleteCurrent() {
  const int slot = model().currentSlot;
  // The view is refreshed only when deleteElement reports success for a non-empty current slot.
  if (slot > 0 && !model().element(slot).isEmpty() && deleteElement(model(), slot))
    refresh();
}

void TGehEdit::propertiesOfCurrent() {
  const int slot = model().currentSlot;
  if (slot > 0 && !model().element(slot).isEmpty()) {
    EingabeElementdaten(model(), slot, false, context());
    refresh();
  }
}

void TGehEdit::positionOfCurrent() {
  const int slot = model().currentSlot;
  if (slot > 0 && EingabePosition(model(), slot, context()))
    refresh();
}

void TGehEdit::centerAll() {
  centerElements(model());
  refresh();
}

void TGehEdit::frontRearOfCurrent() {
  const int slot = model().currentSlot;
  if (slot > 0) {
    toggleFrontRear(model(), slot);
    refresh();
  }
}

void TGehEdit::changeVolume() {
  // The volume change acts at the height of the last mouse position.
  CalcVolumenChange(model(), float(canvas_->lastPosition().y()), ask_);
  refresh();
}

void TGehEdit::hovered(QPointF at, int slot) {
  QString text = LookupText(QStringLiteral("x %1 cm, y %2 cm"), 7564).arg(cm(float(at.x())), cm(float(at.y())));
  // Outside every chamber chamberAt gives nothing and no volume is shown.
  if (const std::optional<Chamber> chamber = chamberAt(model(), float(at.y())))
    text += QStringLiteral("   ") +
            LookupText(QStringLiteral("Net volume here: %1 l"), 7579).arg(FormatFixed(2, chamber->litres));
  if (slot > 0)
    text += QStringLiteral("   ") + elementTypeName(model().element(slot).Typ);
  position_->setText(text);
}

void TGehEdit::chooseBackground() {
  ConstructionSettings &settings = appState().settings.construction;
  const QColor colour = QColorDialog::getColor(backgroundColour(settings), this);
  // Cancel gives an invalid colour and changes nothing.
  if (!colour.isValid())
    return;
  setBackgroundColour(settings, colour);
  emit backgroundChanged();
}

void TGehEdit::showHelp() {
  showInformation(LookupText(
      QStringLiteral("Enclosure cost: every part of the bill of materials costs its width x height (one piece, in "
                     "square metres) x its quantity x the price per square metre of its material in the article "
                     "database. A part without a material, or whose material is not an enclosure material (type W) "
                     "of the article database, counts 0 and the cost is marked <Issue>; so does a material with a "
                     "price of 0 or a price that cannot be read."),
      7554));
}

void TGehEdit::updateStatus() { objects_->setText(editor_.objectsText()); }

UnsavedAnswer TGehEdit::askUnsavedChanges() {
  // An unchanged model counts as Discard without asking; otherwise the save-or-cancel question
  // decides.
  if (!model().changed)
    return UnsavedAnswer::Discard;
  return editor_.CheckAenderungsFlag(savePath_) ? UnsavedAnswer::Save : UnsavedAnswer::Cancel;
}

void TGehEdit::stopTimers() { timer_->stop(); }

void TGehEdit::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow())
    return;
  // Materials are reloaded at every activation; the empty-list warning appears only at the first
  // activation and only when loading succeeded.
  if (loadMaterials() && editor_.materials().isEmpty() && firstActivation_)
    showWarning(LookupText(QStringLiteral("Article database empty / no WOOD types!"), 7581));
  editor_.giveBoxAMaterial();
  fillProjectDrivers();
  if (firstActivation_)
    setWindowTitle(editor_.title());
  firstActivation_ = false;
  showBox();
  canvas_->update();
}

void TGehEdit::closeEvent(QCloseEvent *event) {
  event->ignore();
  // Closing only minimises; the window and its model stay.
  showMinimized();
}

bool TGehEdit::eventFilter(QObject *watched, QEvent *event) {
  // Only viewport resizes on the drawing page with Auto checked rescale; the event itself is
  // always passed on.
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize && views_->currentIndex() == kDrawingPage &&
      auto_->isChecked())
    ZeichnenUndSkalieren(true);
  return QWidget::eventFilter(watched, event);
}

} // namespace voxtrel
