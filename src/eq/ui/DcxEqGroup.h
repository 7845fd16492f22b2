#pragma once
// The group "EQ => DCX2496 " of the EQ window: the two EQ targets of the
// device (kept in the settings), "Set EQ On", the link notes of the last
// device check, the progress of a transfer and a picture of the device that
// shows whether the bands went out switched on.
#include "dsprelay/DcxRelay.h"
#include "eq/EQSetup.h"

#include <QGroupBox>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;

namespace voxtrel {

struct EqSettings;

class DcxEqGroup : public QGroupBox {
  Q_OBJECT

public:
  // The targets start from and are written back into `settings` ("DCX2496
  // In1" and "In2": the positions of the two selectors).
  DcxEqGroup(EqSettings &settings, QWidget *parent = nullptr);

  // How the relay exchange shows progress and the busy pointer in a window;
  // without it the transfer runs without either.
  using HooksFactory = std::function<DcxHooks(QProgressBar *progress)>;
  void setHooksFactory(HooksFactory factory) { hooksFactory_ = std::move(factory); }

  // "EQ to channel": sends the bands of `setup` to the chosen targets.
  // True when they were sent.
  bool transmit(const EQSetup &setup);

  int firstTarget() const;
  int secondTarget() const; // -1: "Off"
  bool eqOn() const;
  void setEqOn(bool on);
  // The action "E&Q on", which mirrors the check box.
  QAction *eqOnAction() const { return eqOnAction_; }
  // The picture shows the device with its EQ switched on.
  bool pictureShowsEqOn() const;

  QComboBox *firstSelector() const { return first_; }
  QComboBox *secondSelector() const { return second_; }
  QLabel *inputNote() const { return inputNote_; }
  QLabel *outputNote() const { return outputNote_; }
  QProgressBar *progress() const { return progress_; }

signals:
  // "EQ to channel" was pressed.
  void transmitWanted();
  // A target selector moved (second -1: "Off").
  void targetsChanged(int first, int second);

private:
  EqSettings &settings_;
  HooksFactory hooksFactory_;
  QComboBox *first_ = nullptr;
  QComboBox *second_ = nullptr;
  QCheckBox *eqOnBox_ = nullptr;
  QAction *eqOnAction_ = nullptr;
  QLabel *inputNote_ = nullptr;
  QLabel *outputNote_ = nullptr;
  QProgressBar *progress_ = nullptr;
  class DevicePicture *picture_ = nullptr;
};

} // namespace voxtrel
