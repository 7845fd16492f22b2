#pragma once
// The crossover assistant ("Filter Wizard"): four pages of choices (filter,
// impedance correction, driver impedance, level divider), the polarity and
// the channel; "Schematic" builds the crossover in the editor from a
// template and simulates it, "Read Z" reads the driver's impedance from the
// editor's driver model. The design steps are plain code; the window moves
// texts between its fields and them.
#include "crossover/CrossoverAssistant.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace voxtrel {

class Tfwedit;

class TFWAssist : public QWidget {
  Q_OBJECT

public:
  explicit TFWAssist(QWidget *parent = nullptr);

  // The editor whose grid, driver model and simulation the assistant uses.
  void setEditor(Tfwedit *editor) { editor_ = editor; }

  // The fields as a request of the design steps.
  AssistantRequest request() const;

  // "Schematic" (`bStartClick`): true when the crossover was built.
  bool schematic(bool closeAfterwards = true);
  // "Read Z" (`bset2Click`).
  bool readZ();
  // "Read driver values" (`sbTHSClick`).
  bool readDriverValues();
  // A project way's "x-over": the filter kind for its driver (a position of
  // the kind list; -1 keeps the choice), and the driver database's current
  // driver's impedance and values, without a message.
  void presetForWay(int kindPosition);
  // The impedance correction chosen (`RadioGroupLCRClick`).
  void correctionChosen(int type);

  QTabWidget *tabs() const { return tabs_; }
  QComboBox *functionList() const { return function_; }
  QComboBox *kindList() const { return kind_; }
  QComboBox *orderList() const { return order_; }
  QComboBox *attenuationList() const { return attenuation_; }
  QComboBox *channelList() const { return channel_; }
  QLineEdit *f1Field() const { return f1_; }
  QLineEdit *f2Field() const { return f2_; }
  QLineEdit *z1Field() const { return z1_; }
  QLineEdit *z2Field() const { return z2_; }
  QLineEdit *reField() const { return re_; }
  QLineEdit *leField() const { return le_; }
  QLineEdit *qecField() const { return qec_; }
  QLineEdit *qmcField() const { return qmc_; }
  QLineEdit *fmcField() const { return fmc_; }
  QCheckBox *freeAirBox() const { return freeAir_; }
  QCheckBox *levelDividerBox() const { return levelDivider_; }
  QCheckBox *autoPolarityBox() const { return autoPolarity_; }
  QButtonGroup *correctionGroup() const { return correction_; }
  QLineEdit *inductorResistanceField() const { return inductorResistance_; }

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  QWidget *buildFilterPage();
  QWidget *buildCorrectionPage();
  QWidget *buildImpedancePage();
  QWidget *buildLevelPage();
  void kindChosen(int position);
  void functionChosen(int position);
  void orderChosen(int position);
  void tabChosen(int tab);
  void enableCorrectionFields(ImpedanceCorrection correction);
  void fillCorrectionFields();
  void updateReadZCaption();
  int currentWay() const;

  Tfwedit *editor_ = nullptr;
  int shownTab_ = 0;
  bool settingUp_ = false;
  QTabWidget *tabs_ = nullptr;
  QComboBox *function_ = nullptr, *kind_ = nullptr, *order_ = nullptr;
  QLabel *f1Label_ = nullptr, *f2Label_ = nullptr;
  QLineEdit *f1_ = nullptr, *f2_ = nullptr;
  QButtonGroup *correction_ = nullptr;
  QGroupBox *correctionBox_ = nullptr, *rcBox_ = nullptr, *rlcBox_ = nullptr;
  QLineEdit *re_ = nullptr, *le_ = nullptr, *qec_ = nullptr, *qmc_ = nullptr, *fmc_ = nullptr;
  QCheckBox *freeAir_ = nullptr;
  QPushButton *readValues_ = nullptr;
  QLabel *z1Label_ = nullptr, *z2Label_ = nullptr;
  QLineEdit *z1_ = nullptr, *z2_ = nullptr;
  QPushButton *readZ_ = nullptr;
  QCheckBox *levelDivider_ = nullptr;
  QComboBox *attenuation_ = nullptr;
  QCheckBox *autoPolarity_ = nullptr;
  QComboBox *channel_ = nullptr;
  QLineEdit *inductorResistance_ = nullptr;
};

} // namespace voxtrel
