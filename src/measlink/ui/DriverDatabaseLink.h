#pragma once
// The measurement program in the driver database window: the source of
// "Get T-S data (Pw5)", the DDE indicator panels in the tool bar, and T-S
// values pushed over the DDE conversation written into the open driver.
#include "measlink/MeasurementDde.h"

#include <QObject>

namespace voxtrel {

class DdeIndicatorPanel;
class Tdbeditor;

class DriverDatabaseLink : public QObject {
  Q_OBJECT
public:
  // Lives as long as the window (its child).
  explicit DriverDatabaseLink(Tdbeditor &window);

  MeasurementDde &conversation() { return dde_; }
  DdeIndicatorPanel *panel() const { return panel_; }

private:
  void storePushedValue(const QString &field, const QString &value);

  Tdbeditor &window_;
  MeasurementDde dde_;
  DdeIndicatorPanel *panel_;
  qint64 recordOfAcceptance_ = 0;
};

} // namespace voxtrel
