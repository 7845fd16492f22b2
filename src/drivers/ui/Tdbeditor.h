#pragma once
// The driver database window: list, tree filters and parameter filter on the
// left, the driver list in the middle, the parameter sheet with its
// calculations and the notes on the right. All rules live in DriverDatabase.
#include "base/ui/ModuleInterfaces.h"
#include "cloud/CloudDriverSharing.h"
#include "drivers/DriverDatabase.h"
#include "drivers/DriverImport.h"
#include "drivers/DriverSheetActions.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QTableView;
class QTreeWidget;
class QTabWidget;
class QToolBar;

namespace voxtrel {

class DriverListWidget;
class DriverSheetModel;

class Tdbeditor : public QWidget, public CloudSyncParticipant {
  Q_OBJECT
public:
  // Where "Take over" sends the driver.
  enum class TakeOverTarget { EnclosureCalculator, PassiveRadiator, Project };
  Q_ENUM(TakeOverTarget)

  explicit Tdbeditor(QWidget *parent = nullptr);
  ~Tdbeditor() override;

  DriverDatabase &database() { return db_; }
  // The parameter sheet; rows can be set by number (measurement link).
  DriverSheetModel &sheetModel() { return *sheetModel_; }

  // At the end of the program (when the cloud is switched on).
  void synchroniseWithCloud() override;

  // Shows the window with the "Take over" button for a target.
  void showForTakeOver(TakeOverTarget target);

  // The setup changed the settings: user ids, currency, the cloud switch.
  // Shows all drivers again.
  void settingsChanged();
  // Opens another database file (chosen in the setup); true when it opened.
  bool openDatabaseFile(const QString &file);

  // The import menu's actions after their file choice (tests call them).
  void importFiles(DriverFileFormat format, const QStringList &files);
  void importAccessDatabase(const QString &file);

  // Seams for dialogs the window opens (tests replace them).
  using FileChooser = std::function<QString(const QString &caption, const QString &folder, const QString &filter)>;
  using FilesChooser = std::function<QStringList(const QString &caption, const QString &folder, const QString &filter)>;
  using UrlOpener = std::function<bool(const QUrl &url)>;
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void setFilesChooser(FilesChooser chooser) { chooseFiles_ = std::move(chooser); }
  void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
  void setInputBox(InputBox input) { inputBox_ = std::move(input); }
  // Where "Get T-S data (Pw5)" fetches a measured T-S set (by default the
  // measurement program's line link).
  void setTsFetcher(std::function<QStringList()> fetch) { fetchTs_ = std::move(fetch); }

  // Actions by their object names, for the launcher and tests.
  QAction *action(const QString &name) const;

signals:
  // "Take over" was confirmed: appState().currentDriver holds the driver;
  // `name` is the name the sheet shows. The target takes it from this signal.
  void driverTakenOver(voxtrel::Tdbeditor::TakeOverTarget target, const voxtrel::LSPtyp &driver, const QString &name);
  // "Chart": the driver's measurement file is to be shown as a curve.
  void chartRequested(const QString &measurementFile);
  // "Print": the data sheets of the selected drivers (names as listed).
  void printRequested(const QStringList &names);

protected:
  void closeEvent(class QCloseEvent *event) override;
  void showEvent(class QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void buildActions();
  QAction *buildImportMenu();
  void chooseAndImport(DriverFileFormat format);
  void chooseAndImportAccess();
  QWidget *buildFilterPanel();
  QWidget *buildSheetPanel();
  void applySettings();
  void firstActivation();
  void updateCaption();

  void refillList();
  void refillTrees();
  void showRecord();
  void resetFilters();
  void flash(bool passed);
  void updateEbpBar();
  void runFilter();
  void prepareConditionFields();
  void commitSheetEditor();
  void calculate(SheetCalculation calculation);
  void openWeb();
  void openPdf();
  void openChart();
  void takeOver();

  CloudDriverSharing sharing_;
  DriverDatabase db_;
  DriverSheetModel *sheetModel_ = nullptr;
  FileChooser chooseFile_;
  FilesChooser chooseFiles_;
  UrlOpener openUrl_;
  InputBox inputBox_;
  std::function<QStringList()> fetchTs_;
  bool firstActivationDone_ = false;
  bool showingRecord_ = false;
  TakeOverTarget takeOverTarget_ = TakeOverTarget::EnclosureCalculator;
  std::vector<int> fieldNumbers_;

  QToolBar *toolBar_ = nullptr;
  QComboBox *viewStyle_ = nullptr;
  QTabWidget *filterTabs_ = nullptr;
  QTreeWidget *manufacturerTree_ = nullptr;
  QTreeWidget *typeTree_ = nullptr;
  QCheckBox *manufacturerActive_ = nullptr;
  QCheckBox *typeActive_ = nullptr;
  QCheckBox *family_ = nullptr;
  QCheckBox *parameterActive_ = nullptr;
  QCheckBox *yours_ = nullptr;
  QLabel *manufacturerLabel_ = nullptr;
  QLabel *typeLabel_ = nullptr;
  QComboBox *field_ = nullptr;
  QComboBox *condition_ = nullptr;
  QLineEdit *value1_ = nullptr;
  QLineEdit *value2_ = nullptr;
  QLineEdit *statement_ = nullptr;
  QLabel *count_ = nullptr;
  DriverListWidget *list_ = nullptr;
  QTableView *sheetView_ = nullptr;
  QPlainTextEdit *notes_ = nullptr;
  QLabel *ebpLabel_ = nullptr;
  QSlider *ebpBar_ = nullptr;
};

} // namespace voxtrel
