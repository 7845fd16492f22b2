#pragma once
// The editor's simulation panel: the driver model ("R ", "Z" or the measured
// driver) with its values, the level offset, what is simulated into which
// channel, the import from the measurement program, and the buttons that
// run the simulation and the sum. It only moves texts between its fields
// and the design's driver model and the simulation request.
#include "crossover/FwModel.h"
#include "crossover/NetworkSimulation.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace voxtrel {

class DriverModelPanel : public QWidget {
  Q_OBJECT

public:
  explicit DriverModelPanel(QWidget *parent = nullptr);

  // Fills the fields from the design's driver model.
  void showModel(const DriverModelTexts &model);
  // The fields as typed into the model.
  void readModel(DriverModelTexts &model) const;
  // Output, impedance option, channel, measurement channel; the measurement
  // import and Auto y are the editor's.
  SimulationRequest request() const;

  int channel() const;
  void setChannel(int channel);
  int measurementChannel() const;
  bool autoImport() const;
  void setOutput(SimulationOutput output);
  void setImpedanceOption(ImpedanceOption option);
  void setModel(int model);
  int model() const;

  // The label beside "from DB": the driver's name (18 characters).
  void setDriverLabel(const QString &name);
  // Green while the current driver's measurement file exists.
  void setMeasurementAvailable(bool available);
  // Red when the level offset could not be read.
  void markLevelOffset(bool valid);

  QLineEdit *edz() const { return edz_; }
  QLineEdit *levelOffset() const { return spl_; }
  QComboBox *modelBox() const { return model_; }
  QComboBox *outputBox() const { return output_; }
  QPushButton *simulateButton() const { return simulate_; }
  QPushButton *sumButton() const { return sum_; }

signals:
  void simulateClicked();
  void sumClicked();
  void fromDatabaseClicked();
  void importClicked();
  void qmsClicked();
  // A field of the driver model changed (the editor keeps the model current).
  void modelEdited();
  void channelChanged(int channel);

private:
  QWidget *buildModelPages();
  void modelChosen(int model);
  void showPage(int model);
  QString browse(const QString &filter);

  QComboBox *model_ = nullptr;
  std::vector<QWidget *> pages_; // by driver model
  QLineEdit *edz_ = nullptr;
  QLineEdit *re_ = nullptr, *qms_ = nullptr, *zres_ = nullptr, *fres_ = nullptr;
  QTableWidget *table_ = nullptr;
  QLineEdit *frd_ = nullptr, *zma_ = nullptr;
  QLabel *driver_ = nullptr;
  QLineEdit *spl_ = nullptr;
  QComboBox *output_ = nullptr;
  QComboBox *impedanceOption_ = nullptr;
  QComboBox *channel_ = nullptr;
  QGroupBox *measurement_ = nullptr;
  QComboBox *measurementChannel_ = nullptr;
  QCheckBox *autoImport_ = nullptr;
  QPushButton *simulate_ = nullptr;
  QPushButton *sum_ = nullptr;
  bool filling_ = false;
};

} // namespace voxtrel
