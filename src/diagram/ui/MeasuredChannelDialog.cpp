/*
 * Builds a modal dialog that picks a measurement-program channel (1 to 6), a diagram channel (1 to
 * 6) and a curve name, then imports with those values. The button box's accepted signal runs
 * importChannel. importChannel calls importMeasuredChannel under a busy cursor, then either closes
 * the dialog or shows an error naming the source channel. On failure the dialog stays open with
 * the user's values, so they can change a channel and try again.
 */
#include "diagram/ui/MeasuredChannelDialog.h"

#include "app/AppState.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/FieldTips.h"
#include "base/ui/Translatable.h"
#include "measlink/Pw5Link.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace voxtrel {

MeasuredChannelDialog::MeasuredChannelDialog(QWidget *parent)
    : QDialog(parent), source_(new QSpinBox(this)), target_(new QSpinBox(this)), name_(new QLineEdit(this)) {
  setTranslatableTitle(this, QStringLiteral("Import measurement"), 5903);
  source_->setRange(1, 6);
  target_->setRange(1, 6);
  // The diagram channel starts at the store's current xy channel, so by default the import goes
  // into the channel the diagram is working on.
  target_->setValue(appState().channels->xykanal);
  name_->setText(QStringLiteral("Pw5 meas."));
  name_->setMaxLength(100);

  auto *form = new QFormLayout(this);
  form->addRow(LookupText(QStringLiteral("Channel of the measurement program"), 5904), source_);
  form->addRow(LookupText(QStringLiteral("Diagram channel"), 5905), target_);
  form->addRow(LookupText(QStringLiteral("Name"), 800), name_);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  // In AcceptRole, a click emits the box's accepted signal, which runs importChannel instead of
  // closing the dialog at once.
  QPushButton *import = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  setTranslatable(import, QStringLiteral("Import"), 1605);
  import->setDefault(true);
  form->addRow(buttons);
  tipFieldsByTheirCaptions(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &MeasuredChannelDialog::importChannel);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool MeasuredChannelDialog::importChannel() {
  bool imported = false;
  {
    BusyCursor busy;
    // The name is trimmed, so a name of only spaces reaches the import as an empty string.
    imported = importMeasuredChannel(Pw5Link(), source_->value(), *appState().channels, target_->value(),
                                     name_->text().trimmed());
  }
  if (!imported) {
    ShowErrorBox(measurementChannelUnreadableText(source_->value()));
    return false;
  }
  accept();
  return true;
}

} // namespace voxtrel
