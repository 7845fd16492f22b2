#pragma once
// The EQ window ("EQ"): the measured response from the measurement program,
// corrected by up to nine peaking bands that are set by hand, from two
// diagram cursors or by the wizard; the bands' EQ file; and the transfer of
// the bands to the DCX2496. The curves go into the diagram's channels (1 the
// corrected curve, 5 the measurement, 6 the target). The window translates
// between its controls and the EQ's plain code (eq/), which does the work.
#include "base/ui/ModuleInterfaces.h"
#include "eq/EqState.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class QWidget;

namespace voxtrel {

class DcxEqGroup;
class EqBandEditor;

class TEQfreqF : public QWidget, public UnsavedChangesGuard, public DocumentWindow {
  Q_OBJECT

public:
  explicit TEQfreqF(QWidget *parent = nullptr);
  ~TEQfreqF() override;

  // Loads an EQ setup file; without a name the file dialog asks for one. The
  // name of the file loaded; empty when nothing was (cancelled, refused).
  QString FileRead(const QString &stEQFile = {});
  // "Save": asks for the file through the save dialog. True when saved.
  bool FileSave();
  // Saves to `fileName` without asking; true when saved (else reported).
  bool saveTo(const QString &fileName);

  // "Import" and "Show measurement with EQ": the measurement of the source
  // channel with the active bands.
  bool showMeasurementWithEq();
  // "Import + EQ Auto": the wizard on the measurement of the source channel.
  int autoEq();
  // "Set EQ via chart + Cursor 1/2".
  bool bandFromCursors();
  // "EQ x" (the selected band) and "EQ All" (asks first).
  void clearSelectedBand();
  void clearAllBands();
  // Selects band n (1..9) in the list and shows it in the band panel.
  void selectBand(int n);
  // "EQ to channel".
  bool transmitEq();

  // The x values of the diagram's two cursors (0 where a cursor is not set).
  void setCursorSource(std::function<std::array<float, 2>()> source) { cursorSource_ = std::move(source); }
  // The launcher: losing the focus to it with unsaved bands asks to save them.
  void setLauncher(QWidget *launcher) { launcher_ = launcher; }

  EqState &state() { return state_; }
  const QString &fileName() const { return fileName_; }

  UnsavedAnswer askUnsavedChanges() override;
  // An EQ setup dropped onto the launcher; unsaved bands are offered for
  // saving first.
  QStringList documentSuffixes() const override;
  bool openDocument(const QString &path) override;

  // Controls, for the tests.
  QListWidget *bandList() const { return bandList_; }
  EqBandEditor *bandEditor() const { return editor_; }
  DcxEqGroup *dcxGroup() const { return dcx_; }
  QSpinBox *sourceChannel() const { return source_; }
  QSlider *targetOffset() const { return targetOffset_; }
  QCheckBox *autoRange() const { return autoRange_; }
  QLineEdit *rangeStart() const { return fStart_; }
  QLineEdit *rangeStop() const { return fStop_; }

signals:
  // The diagram is to come up, restored and in front, showing the EQ's curves.
  void diagramWanted();
  // A band line was selected: the crossovers loaded for the DCX2496 are stale.
  void bandSelected(int n);

protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QWidget *buildImportGroup();
  QWidget *buildSettingsGroup();
  void buildActions();
  void refreshBandList();
  void storeEditedBand(int n, const EQBand &band);
  bool importMeasurement(bool forWizard);
  void showResultInDiagram();
  void showTargetOffset();
  void askToSaveWhenLeavingForLauncher();
  QString startFolder() const;

  EqState state_;
  std::unique_ptr<tdata> measured_ = std::make_unique<tdata>(); // the last import; empty: none
  QString fileName_;
  std::function<std::array<float, 2>()> cursorSource_;
  QWidget *launcher_ = nullptr;
  bool asking_ = false;

  QSpinBox *source_ = nullptr;
  QSlider *targetOffset_ = nullptr;
  QLabel *targetOffsetLabel_ = nullptr;
  QCheckBox *autoRange_ = nullptr;
  QWidget *rangePanel_ = nullptr;
  QLineEdit *fStart_ = nullptr;
  QLineEdit *fStop_ = nullptr;
  QListWidget *bandList_ = nullptr;
  EqBandEditor *editor_ = nullptr;
  DcxEqGroup *dcx_ = nullptr;
};

} // namespace voxtrel
