#pragma once
// The measurement program's DDE conversation in the driver database window:
// the indicator panels under its contents, and T-S values pushed by the program
// written into the open driver.
#include "measlink/MeasurementDde.h"

#include <QObject>

namespace voxtrel {

class DdeIndicatorPanel;
class DriverDatabase;

class DriverDatabaseLink : public QObject {
  Q_OBJECT
public:
  // Lives as long as the driver database window `window` (its child), whose
  // database is `database`; the panels go under the window's contents.
  DriverDatabaseLink(QWidget &window, DriverDatabase &database);

  MeasurementDde &conversation() { return dde_; }
  DdeIndicatorPanel *panel() const { return panel_; }

private:
  void storePushedValue(const QString &field, const QString &value);

  DriverDatabase &db_;
  MeasurementDde dde_;
  DdeIndicatorPanel *panel_;
  qint64 recordOfAcceptance_ = 0;
};

} // namespace voxtrel
