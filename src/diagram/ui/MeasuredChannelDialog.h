#pragma once
// "Import measurement": fetches an xy channel of the measurement program
// into a diagram channel. For windows that offer the import without a panel
// of their own (the diagram).
#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace voxtrel {

class MeasuredChannelDialog : public QDialog {
  Q_OBJECT
public:
  explicit MeasuredChannelDialog(QWidget *parent = nullptr);

  QSpinBox *sourceChannel() const { return source_; }
  QSpinBox *diagramChannel() const { return target_; }
  QLineEdit *curveName() const { return name_; }

  // Imports with the chosen values; closes the dialog on success, reports
  // and stays open otherwise.
  bool importChannel();

private:
  QSpinBox *source_;
  QSpinBox *target_;
  QLineEdit *name_;
};

} // namespace voxtrel
