/*
 * Builds the modal enclosure window over a ConstructionModel and passes its inputs to the
 * EnclosureAssistant member. Every action copies the three field texts into assistant_.fields,
 * calls the assistant, writes the assistant's fields back with showFields and reruns CheckVolumen.
 * CheckVolumen refreshes the labels and emits modelChanged. The first show runs one proposal, and
 * every way of closing marks the model changed.
 */
#include "enclosure/ui/Tgehassistent.h"

#include "base/NumberText.h"
#include "base/TextCatalog.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace voxtrel {
namespace {

// Makes a named, right-aligned size field at most 80 pixels wide, owned by `parent` through Qt's
// parent chain.
QLineEdit *sizeField(const QString &name, QWidget *parent) {
  auto *field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaximumWidth(80);
  field->setAlignment(Qt::AlignRight);
  return field;
}

// The group box has no parent here; layout->addWidget later reparents it to the dialog.
QGroupBox *step(const QString &english, int id) {
  auto *box = new QGroupBox;
  setTranslatable(box, english, id);
  return box;
}

} // namespace

// Builds the steps top to bottom, then makes the connections, and loads the model's box sizes
// last, so all widgets exist before showFields writes into them.
Tgehassistent::Tgehassistent(ConstructionModel &model, std::span<const LSPtyp> ways, QWidget *parent)
    : QDialog(parent), model_(model), assistant_(ways) {
  setObjectName(QStringLiteral("Tgehassistent"));
  setModal(true);
  setTranslatableTitle(this, QStringLiteral("Enclosure Wizard"), 8820);
  auto *layout = new QVBoxLayout(this);

  QGroupBox *first = step(QStringLiteral("Step 1: Width (outer) in cm"), 8821);
  auto *firstLayout = new QHBoxLayout(first);
  width_ = sizeField(QStringLiteral("width"), first);
  width_->setToolTip(quantityTip(LookupText(QStringLiteral("Width"), 8756), QStringLiteral("cm")));
  auto *note = new QLabel(first);
  setTranslatable(note, QStringLiteral("Min: Largest speaker inner diameter + 2x wood thickness "), 8822);
  firstLayout->addWidget(width_);
  firstLayout->addWidget(note, 1);
  layout->addWidget(first);

  QGroupBox *second = step(QStringLiteral("Step 2: Set Height/Depth in cm"), 8823);
  auto *secondLayout = new QFormLayout(second);
  height_ = sizeField(QStringLiteral("height"), second);
  depth_ = sizeField(QStringLiteral("depth"), second);
  secondLayout->addRow(LookupText(QStringLiteral("Height"), 1404), height_);
  secondLayout->addRow(LookupText(QStringLiteral("Depth"), 8755), depth_);
  height_->setToolTip(quantityTip(LookupText(QStringLiteral("Height"), 1404), QStringLiteral("cm")));
  depth_->setToolTip(quantityTip(LookupText(QStringLiteral("Depth"), 8755), QStringLiteral("cm")));
  layout->addWidget(second);

  QGroupBox *third = step(QStringLiteral("Step 3: Auto speaker arranger "), 8824);
  auto *thirdLayout = new QVBoxLayout(third);
  closeTogether_ = new QCheckBox(third);
  closeTogether_->setObjectName(QStringLiteral("closeTogether"));
  setTranslatable(closeTogether_, QStringLiteral("Speakers close together"), 8825);
  closeTogether_->setChecked(true);
  adjustVolume_ = new QCheckBox(third);
  adjustVolume_->setObjectName(QStringLiteral("adjustVolume"));
  setTranslatable(adjustVolume_, QStringLiteral("&Adjust enclosure to the needed volume "), 8826);
  adjustVolume_->setChecked(true);
  auto *adjustRow = new QHBoxLayout;
  auto *adjustCaption = new QLabel(third);
  setTranslatable(adjustCaption, QStringLiteral("Adjust due to change of"), 8827);
  adjustBy_ = new QComboBox(third);
  adjustBy_->setObjectName(QStringLiteral("adjustBy"));
  // The item order carries meaning: arrange maps index 1 to AdjustBy::Width and every other index
  // to Depth, so reordering these items swaps the choice.
  adjustBy_->addItems({LookupText(QStringLiteral("Depth"), 8755), LookupText(QStringLiteral("Width"), 8756)});
  adjustRow->addWidget(adjustCaption);
  adjustRow->addWidget(adjustBy_);
  adjustRow->addStretch();
  auto *arrangeButton = new QPushButton(third);
  arrangeButton->setObjectName(QStringLiteral("arrange"));
  setTranslatable(arrangeButton, QStringLiteral("&Arrange the speaker"), 8828);
  thirdLayout->addWidget(closeTogether_);
  thirdLayout->addWidget(adjustVolume_);
  thirdLayout->addLayout(adjustRow);
  thirdLayout->addWidget(arrangeButton, 0, Qt::AlignLeft);
  layout->addWidget(third);

  QGroupBox *check = step(QStringLiteral("Volume check"), 8829);
  auto *checkLayout = new QFormLayout(check);
  projectTotal_ = new QLabel(check);
  boxTotal_ = new QLabel(check);
  result_ = new QLabel(check);
  drivers_ = new QLabel(check);
  projectTotal_->setObjectName(QStringLiteral("projectTotal"));
  boxTotal_->setObjectName(QStringLiteral("boxTotal"));
  result_->setObjectName(QStringLiteral("result"));
  drivers_->setObjectName(QStringLiteral("drivers"));
  checkLayout->addRow(LookupText(QStringLiteral("Project total :"), 8830), projectTotal_);
  checkLayout->addRow(LookupText(QStringLiteral("Loudspeaker box (total) : "), 8831), boxTotal_);
  checkLayout->addRow(result_);
  checkLayout->addRow(drivers_);
  layout->addWidget(check);

  auto *close = new QPushButton(this);
  setTranslatable(close, QStringLiteral("&Close"), 8832);
  layout->addWidget(close, 0, Qt::AlignRight);

  // textEdited fires only on user typing, not on setText, so the check follows what is typed and
  // not what showFields writes.
  for (QLineEdit *field : {width_, height_, depth_})
    connect(field, &QLineEdit::textEdited, this, [this] { CheckVolumen(); });
  // Changing the adjust choice reruns the whole proposal, not only the check.
  connect(adjustBy_, &QComboBox::currentIndexChanged, this, [this] { propose(); });
  connect(arrangeButton, &QPushButton::clicked, this, &Tgehassistent::arrange);
  // accept ends in the overridden done, which marks the model changed.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // The fields start from the sizes already in the model; no check runs here, and the first one
  // comes from propose on the first show.
  const GehBox &box = model_.box;
  assistant_.fields = {FormatSignificant(0, box.Breite), FormatSignificant(0, box.Hoehe),
                       FormatSignificant(0, box.Tiefe)};
  showFields();
}

void Tgehassistent::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // proposed_ limits the proposal to the first show, so later shows keep the typed sizes.
  if (!proposed_) {
    proposed_ = true;
    propose();
  }
}

void Tgehassistent::showFields() {
  // While filling_ is set, any CheckVolumen call returns at once without reading half-written
  // fields.
  filling_ = true;
  width_->setText(assistant_.fields.width);
  height_->setText(assistant_.fields.height);
  depth_->setText(assistant_.fields.depth);
  filling_ = false;
}

void Tgehassistent::markTooSmall(QLineEdit *field, bool tooSmall) {
  // An empty style sheet restores the field's normal look.
  field->setStyleSheet(tooSmall ? QStringLiteral("QLineEdit { background: #f4b4b4; }") : QString());
}

// Returns true untouched while filling. Otherwise it returns the assistant's result and shows its
// findings: height and width turn red when too small, and depth is never marked. It shows the
// driver count, and Vp and Vbox in litres with two decimals. It shows the verdict text, beeping
// only on NotSufficient.
bool Tgehassistent::CheckVolumen() {
  if (filling_)
    return true;
  // The raw texts are passed on; parsing them is left to the assistant.
  assistant_.fields = {width_->text(), height_->text(), depth_->text()};
  VolumeCheck check;
  const bool result = assistant_.CheckVolumen(model_, &check);
  markTooSmall(height_, check.heightTooSmall);
  markTooSmall(width_, check.widthTooSmall);
  drivers_->setText(QString::number(check.drivers) + LookupText(QStringLiteral(" Speaker"), 8195));
  projectTotal_->setText(FormatFixed(2, check.Vp) + QStringLiteral(" Ltr."));
  boxTotal_->setText(FormatFixed(2, check.Vbox) + QStringLiteral(" Ltr."));
  switch (check.verdict) {
  case VolumeVerdict::NotSufficient:
    QApplication::beep();
    result_->setText(LookupText(QStringLiteral("Volume not sufficient!"), 8833));
    break;
  case VolumeVerdict::MissingData:
    result_->setText(LookupText(QStringLiteral("Missing project data!"), 8834));
    break;
  case VolumeVerdict::Sufficient:
    result_->setText(LookupText(QStringLiteral("Volume sufficient."), 8835));
    break;
  }
  // Green only for Sufficient; missing data shows red like an insufficient volume.
  result_->setStyleSheet(check.verdict == VolumeVerdict::Sufficient ? QStringLiteral("color: #1f7a35;")
                                                                    : QStringLiteral("color: #c0262d;"));
  // Emitted after every check, whether or not anything in the model changed.
  emit modelChanged();
  return result;
}

void Tgehassistent::propose() {
  // The typed texts go in first so the proposal starts from them; the proposed values are then
  // shown and checked.
  assistant_.fields = {width_->text(), height_->text(), depth_->text()};
  assistant_.propose(model_);
  showFields();
  CheckVolumen();
}

void Tgehassistent::arrange() {
  assistant_.fields = {width_->text(), height_->text(), depth_->text()};
  ArrangeOptions options;
  options.closeTogether = closeTogether_->isChecked();
  options.adjustVolume = adjustVolume_->isChecked();
  options.adjustBy = adjustBy_->currentIndex() == 1 ? AdjustBy::Width : AdjustBy::Depth;
  // Emitted before arranging, so the editor is asked to show the box even when arrange fails.
  emit constructionWanted();
  // On failure the fields and labels stay as they were.
  if (!assistant_.arrange(model_, options))
    return;
  showFields();
  CheckVolumen();
}

// accept, reject and Esc all end here, so every close sets model_.changed and emits modelChanged
// before the window closes.
void Tgehassistent::done(int result) {
  model_.changed = true;
  emit modelChanged();
  QDialog::done(result);
}

} // namespace voxtrel
