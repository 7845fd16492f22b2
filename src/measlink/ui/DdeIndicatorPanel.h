#pragma once
// The three DDE indicator panels of the driver database window: "DDE Online"
// (double click starts the link), "DDE Busy" and "DDE Command", coloured
// from the conversation's lamps.
#include "measlink/MeasurementDde.h"

#include <QWidget>

class QLabel;

namespace voxtrel {

class DdeIndicatorPanel : public QWidget {
  Q_OBJECT
public:
  explicit DdeIndicatorPanel(MeasurementDde &dde, QWidget *parent = nullptr);

  QLabel *onlinePanel() const { return online_; }
  QLabel *busyPanel() const { return busy_; }
  QLabel *commandPanel() const { return command_; }

  // Double click on "DDE Online": links to the measurement program, asking
  // for it when the settings do not name it.
  void startLink();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void refresh();

  MeasurementDde &dde_;
  QLabel *online_;
  QLabel *busy_;
  QLabel *command_;
};

} // namespace voxtrel
