#pragma once
// The enclosure assistant ("Enclosure Wizard"): a modal window over the
// construction model that proposes the box for the project's drivers, shows
// the volume check as the sizes are typed, and arranges the drivers. The
// work is done by EnclosureAssistant.
#include "enclosure/EnclosureAssistant.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace voxtrel {

class Tgehassistent : public QDialog {
  Q_OBJECT
public:
  Tgehassistent(ConstructionModel &model, std::span<const LSPtyp> ways, QWidget *parent = nullptr);

  EnclosureAssistant &assistant() { return assistant_; }
  // Takes the fields, checks the volume and shows the result.
  bool CheckVolumen();
  // The proposal for the project's drivers, into the fields and the box.
  void propose();
  // "Arrange the speaker".
  void arrange();

signals:
  // The construction model changed: the editor is to redraw it.
  void modelChanged();
  // The arranged box is to be seen in the construction editor.
  void constructionWanted();

protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

private:
  void showFields();
  void markTooSmall(QLineEdit *field, bool tooSmall);

  ConstructionModel &model_;
  EnclosureAssistant assistant_;
  bool proposed_ = false;
  bool filling_ = false;

  QLineEdit *width_ = nullptr;
  QLineEdit *height_ = nullptr;
  QLineEdit *depth_ = nullptr;
  QCheckBox *closeTogether_ = nullptr;
  QCheckBox *adjustVolume_ = nullptr;
  QComboBox *adjustBy_ = nullptr;
  QLabel *projectTotal_ = nullptr;
  QLabel *boxTotal_ = nullptr;
  QLabel *result_ = nullptr;
  QLabel *drivers_ = nullptr;
};

} // namespace voxtrel
