#pragma once
// The band panel of the EQ window: centre frequency (field and a slider on a
// logarithmic scale), on/off, gain and Q sliders in tenths. Showing a band
// changes nothing; each control writes its value into the shown band at once
// and reports the whole band (bandEdited), so that the window can store it
// and show its effect while a slider is still being dragged.
#include "eq/EQSetup.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace voxtrel {

class EqBandEditor : public QGroupBox {
  Q_OBJECT

public:
  explicit EqBandEditor(QWidget *parent = nullptr);

  // Shows band n (1..9); 0 shows no band and disables the controls.
  void showBand(int n, const EQBand &band);
  int shownBand() const { return number_; }
  const EQBand &band() const { return band_; }

  QLineEdit *frequencyField() const { return frequency_; }
  QSlider *frequencySlider() const { return frequencySlider_; }
  QCheckBox *activeBox() const { return active_; }
  QSlider *gainSlider() const { return gain_; }
  QSlider *qSlider() const { return q_; }
  QLabel *gainLabel() const { return gainLabel_; }
  QLabel *qLabel() const { return qLabel_; }

signals:
  void bandEdited(int n, const voxtrel::EQBand &band);

private:
  void enableControls(bool enabled);
  void showValues();
  void frequencyTyped();
  void edited();

  int number_ = 0;
  EQBand band_;
  QLabel *title_ = nullptr;
  QLabel *note_ = nullptr;
  QLineEdit *frequency_ = nullptr;
  QSlider *frequencySlider_ = nullptr;
  QCheckBox *active_ = nullptr;
  QSlider *gain_ = nullptr;
  QSlider *q_ = nullptr;
  QLabel *gainLabel_ = nullptr;
  QLabel *qLabel_ = nullptr;
};

} // namespace voxtrel
