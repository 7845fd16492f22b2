#pragma once
// The enclosure calculator window: the driver's T-S fields, one page per box
// type, the Qts adjustment and the simulation controls. The window only moves
// texts between its controls and EnclosureCalculator, which does the work.
#include "enclosure/CalcDriverLookup.h"
#include "enclosure/CalcToProject.h"
#include "enclosure/EnclosureCalculator.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace voxtrel {

class TGehaeuse : public QWidget {
  Q_OBJECT

public:
  explicit TGehaeuse(QWidget *parent = nullptr);
  ~TGehaeuse() override;

  // Finds a driver by its name for "Reload T-S" (the driver database's
  // store). Unset, the current driver record serves when its name matches.
  using DriverLookup = std::function<std::optional<StoredDriver>(const QString &name)>;
  void setDriverLookup(DriverLookup lookup) { driverLookup_ = std::move(lookup); }
  const DriverLookup &driverLookup() const { return driverLookup_; }

  // "Take over" from the driver database: the driver becomes the working one.
  void takeOverDriver(const QString &name);
  // "Take over" of a passive radiator: its data fill the radiator page.
  void DatenUebernahmePassiv(const LSPtyp &radiator);

  // The project opens the calculator for one of its ways: the way's driver
  // from the database, the page of the way's enclosure; "to Project" hands
  // the volume back to that way.
  void openForProjectWay(int way, const LSPtyp &record);
  // "to Project".
  void handOverToProject();

  // Where the "Import from xy channel" panel fetches a channel of the
  // measurement program (by default its line link); unset, the panel is off.
  void setMeasurementImport(MeasurementImport fetch);

  bool CalcGeh();
  bool Reload();
  bool GehSimulation();
  // The T-S check on the fields as they stand; shows the field colours.
  TsCheck SetTHSParameter();

  EnclosureCalculator &calculator() { return calc_; }
  QTabWidget *pages() const { return pages_; }

signals:
  // "Driver", "Calculate" without a driver, and "Radiator from database": the
  // driver database is to offer its "Take over" for the calculator, or for a
  // radiator with only the radiators listed.
  void driverDatabaseWanted(bool radiators);
  // "Print": the fields of calculator() hold what the window shows.
  void printRequested();
  // After a calculation: the diagram is to show the new curves (true), or to
  // be put away for the transmission line, which has no curve (false).
  void diagramWanted(bool show);
  // "to Project" changed the enclosure of the project's way.
  void volumeToProject(int way, const voxtrel::GehaeuseTyp &enclosure);
  // "to Project" is done: the project window is to come to the front.
  void projectWanted();
  // A radiator was taken over: the project keeps it among its ways.
  void radiatorTakenOver(const voxtrel::LSPtyp &radiator);
  // "Assistant", confirmed: the construction is to be emptied and the
  // enclosure assistant opened over it.
  void assistantWanted();

protected:
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  struct TextBinding {
    QLineEdit *edit;
    QString CalculatorFields::*field;
  };
  struct LabelBinding {
    QLabel *label;
    QString CalculatorFields::*field;
  };

  QWidget *buildDriverBar();
  QWidget *buildTsPanel();
  QWidget *buildQtsPanel();
  QWidget *buildSealedPage();
  QWidget *buildVentedPage();
  QWidget *buildRadiatorPage();
  QWidget *buildTransmissionPage();
  QWidget *buildSimulationPanel();
  QWidget *buildButtonBar();
  QLineEdit *addEdit(QString CalculatorFields::*field, bool readOnly = false);
  QLabel *addResultLabel(QString CalculatorFields::*field);

  void readFields();
  void showFields();
  void updateInputStates();
  void storeSettings();
  void pageChanged(int index);
  void afterCalculation(bool ok);
  void markResultsStale(bool stale);
  void radiatorFromProject();
  std::optional<StoredDriver> findDriver(const QString &name) const;
  void twoDriversParallel();
  void qtsAdjustmentToggled(bool on);
  void reEdited();
  void dampingToggled();
  void askRgDefault();
  void importChannel();

  LSPtyp &working_;
  EnclosureCalculator calc_;
  DriverLookup driverLookup_;
  std::vector<TextBinding> texts_;
  std::vector<LabelBinding> labels_;
  QString stOldLspBez_; // the driver in use while a radiator is picked
  CalcToProject toProject_;
  int projectWay_ = 0; // the project way the calculator was opened for
  LSPtyp projectWayRecord_;
  QPushButton *toProjectButton_ = nullptr;
  bool firstShow_ = true;
  bool syncing_ = false;

  QLineEdit *driverEdit_ = nullptr;
  std::array<QLineEdit *, kTsFieldCount> tsEdits_{};
  std::array<QLabel *, kTsFieldCount> tsNotes_{};
  QLineEdit *maxSplEdit_ = nullptr;
  QLabel *xmaxCaption_ = nullptr;
  QTabWidget *pages_ = nullptr;
  QLabel *sketch_ = nullptr;
  QComboBox *modes_ = nullptr;
  QComboBox *outputChannel_ = nullptr;
  QCheckBox *yAuto_ = nullptr;
  QComboBox *importChannel_ = nullptr;
  QCheckBox *autoImport_ = nullptr;
  QGroupBox *importBox_ = nullptr;
  QPushButton *importButton_ = nullptr;

  // Sealed
  QButtonGroup *basis_ = nullptr;
  QLineEdit *qTotalEdit_ = nullptr;
  QCheckBox *damping_ = nullptr;
  QLineEdit *dampingEdit_ = nullptr;
  QLineEdit *netVolumeEdit_ = nullptr;
  QLineEdit *resonanceEdit_ = nullptr;

  // Vented
  QButtonGroup *shape_ = nullptr;
  QComboBox *diameter_ = nullptr;
  QLineEdit *heightEdit_ = nullptr;
  QLineEdit *widthEdit_ = nullptr;
  QLineEdit *areaEdit_ = nullptr;
  QPushButton *inputVolume_ = nullptr;
  QLineEdit *ventedVolumeEdit_ = nullptr;
  QCheckBox *portResonance_ = nullptr;

  // Radiator
  QComboBox *volumeStep_ = nullptr;

  // Transmission line
  QComboBox *thickness_ = nullptr;
  QGroupBox *tlResults_ = nullptr;

  // Qts adjustment
  QCheckBox *qtsActive_ = nullptr;
  QLineEdit *rgEdit_ = nullptr;
};

} // namespace voxtrel
