/*
 * Builds the print choice every printout shows from a TDruck request. It offers up to three option
 * boxes captioned from WahlString, a printer list with a Setup button, a PDF output box and the
 * author field. The widgets start from the request. result() copies the stored request and
 * overwrites only the parts the widgets hold, so all other request fields come back unchanged.
 * Setup works on the shared session printer and moves the list to the printer chosen there.
 */
#include "print/ui/PrintChoiceDialog.h"

#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"
#include "print/ui/PrintSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace voxtrel {

PrintChoiceDialog::PrintChoiceDialog(const TDruck &request, const QStringList &printers, QWidget *parent)
    : QDialog(parent), request_(request), printers_(printers) {
  setObjectName(QStringLiteral("PrintChoiceDialog"));
  // The request's own caption wins; otherwise the translated "Print" is used.
  if (request.Formcaption.isEmpty())
    setTranslatableTitle(this, QStringLiteral("Print"), 5417);
  else
    setWindowTitle(request.Formcaption);
  auto *layout = new QVBoxLayout(this);

  // Options without a caption stay hidden and are never chosen; without any
  // the box of options is not shown at all.
  auto *optionBox = new QGroupBox;
  setTranslatable(optionBox, QStringLiteral("Contents"), 8962);
  auto *optionLayout = new QVBoxLayout(optionBox);
  bool anyOption = false;
  // There are three slots, one per WahlString entry, with captions cut to kOptionCaptionLength. A
  // box starts checked only when the request chose it and it has a caption, so a hidden option can
  // never be chosen. The boxes are named option1 to option3.
  for (size_t i = 0; i < options_.size(); ++i) {
    const QString caption = request.WahlString[i].left(kOptionCaptionLength);
    auto *box = new QCheckBox(caption);
    box->setObjectName(QStringLiteral("option%1").arg(i + 1));
    box->setChecked(request.chosen(int(i)) && !caption.isEmpty());
    box->setVisible(!caption.isEmpty());
    anyOption = anyOption || !caption.isEmpty();
    options_[i] = box;
    optionLayout->addWidget(box);
  }
  optionBox->setVisible(anyOption);
  layout->addWidget(optionBox);

  auto *form = new QFormLayout;
  auto *printerRow = new QHBoxLayout;
  printerList_ = new QComboBox;
  printerList_->setObjectName(QStringLiteral("printers"));
  printerList_->addItems(printers);
  // A remembered index outside the list, such as -1 or one past a printer that was removed, falls
  // back to the first printer.
  printerList_->setCurrentIndex(request.DrIndex >= 0 && request.DrIndex < printers.size() ? request.DrIndex : 0);
  printerList_->setMinimumContentsLength(24);
  setupButton_ = new QPushButton;
  setupButton_->setObjectName(QStringLiteral("setup"));
  setTranslatable(setupButton_, QStringLiteral("Setup"), 8905);
  connect(setupButton_, &QPushButton::clicked, this, &PrintChoiceDialog::setup);
  printerRow->addWidget(printerList_, 1);
  printerRow->addWidget(setupButton_);
  auto *printerLabel = new QLabel;
  setTranslatable(printerLabel, QStringLiteral("Printer"), 8906);
  form->addRow(printerLabel, printerRow);

  pdf_ = new QCheckBox;
  pdf_->setObjectName(QStringLiteral("pdf"));
  setTranslatable(pdf_, QStringLiteral("Output to a PDF file"), 8907);
  // With no printer installed, PDF is forced on, the box is disabled and shown, so the one
  // possible choice is visible. With printers, the box appears only when the request asks for it.
  pdf_->setChecked(request.boPDFAusgabe || printers.isEmpty());
  pdf_->setEnabled(!printers.isEmpty());
  pdf_->setVisible(request.boPDFOptionZeigen || printers.isEmpty());
  form->addRow(QString(), pdf_);
  // While PDF is checked, the printer list and Setup are greyed out. The direct call makes the
  // starting state match the box.
  auto followPdf = [this] {
    printerList_->setEnabled(!pdf_->isChecked());
    setupButton_->setEnabled(!pdf_->isChecked());
  };
  connect(pdf_, &QCheckBox::toggled, this, followPdf);
  followPdf();

  // The author is cut to kAuthorLength both as given and while typing.
  author_ = new QLineEdit(request.Name.left(kAuthorLength));
  author_->setObjectName(QStringLiteral("author"));
  author_->setMaxLength(kAuthorLength);
  auto *authorLabel = new QLabel;
  setTranslatable(authorLabel, QStringLiteral("Author"), 8908);
  form->addRow(authorLabel, author_);
  layout->addLayout(form);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  setTranslatable(buttons->button(QDialogButtonBox::Ok), QStringLiteral("Ok"), 8909);
  setTranslatable(buttons->button(QDialogButtonBox::Cancel), QStringLiteral("Cancel"), 8910);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// The session printer starts on the printer selected in the list. If the system dialog is accepted
// and the printer chosen there is one of printers_, the list follows it; otherwise the list stays
// as it was.
void PrintChoiceDialog::setup() {
  QPrinter &printer = sessionPrinter();
  printer.setPrinterName(printerList_->currentText());
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted)
    return;
  const int chosen = printers_.indexOf(printer.printerName());
  if (chosen >= 0)
    printerList_->setCurrentIndex(chosen);
}

// Wahl is rebuilt as a bit mask, bit i for option i, counting only options with a caption: options
// 1 and 3 checked give 0b101 = 5. DrIndex becomes -1 without printers. Abbruch is set unless the
// dialog was accepted. QDialog::result is named in full because this result() hides it.
TDruck PrintChoiceDialog::result() const {
  TDruck chosen = request_;
  chosen.Wahl = 0;
  for (size_t i = 0; i < options_.size(); ++i)
    if (!request_.WahlString[i].isEmpty() && options_[i]->isChecked())
      chosen.Wahl |= uint8_t(1u << i);
  chosen.Name = author_->text();
  chosen.boPDFAusgabe = pdf_->isChecked();
  chosen.DrIndex = printers_.isEmpty() ? -1 : printerList_->currentIndex();
  chosen.Abbruch = this->QDialog::result() != QDialog::Accepted;
  return chosen;
}

} // namespace voxtrel
