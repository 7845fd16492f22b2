#pragma once
// The print choice shared by every printout: options, printer or PDF file,
// printer setup and author.
#include "print/PrintRequest.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace voxtrel {

class PrintChoiceDialog : public QDialog {
  Q_OBJECT
public:
  // `printers` are the installed printers' names; without any, PDF output is
  // the one choice.
  PrintChoiceDialog(const TDruck &request, const QStringList &printers, QWidget *parent = nullptr);

  // The request as chosen: options, author, PDF output, printer, cancelled.
  TDruck result() const;

private:
  void setup();

  TDruck request_;
  QStringList printers_;
  std::array<QCheckBox *, 3> options_{};
  QComboBox *printerList_ = nullptr;
  QPushButton *setupButton_ = nullptr;
  QLineEdit *author_ = nullptr;
  QCheckBox *pdf_ = nullptr;
};

} // namespace voxtrel
