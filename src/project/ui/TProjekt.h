#pragma once
// The project window: the ways as a matrix of buttons beside the picture for
// their number, the box's files, the notes, the cost table and the files
// shared through the cloud. All rules live in Project; the window shows its
// data and says by signals what another module is to open.
#include "base/ui/ModuleInterfaces.h"
#include "project/CloudFiles.h"
#include "project/Project.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace voxtrel {

class TProjekt : public QWidget, public UnsavedChangesGuard, public PeriodicModule, public DocumentWindow {
  Q_OBJECT
public:
  enum Page { ProjectPage = 0, NotesPage = 1, CostPage = 2, CloudPage = 3 };

  explicit TProjekt(Project &project, QWidget *parent = nullptr);

  Project &project() { return project_; }

  // Seams for the dialogs the window opens (tests replace them). A chooser
  // returns the chosen path, empty when cancelled.
  using FileChooser = std::function<QString(const QString &caption, const QString &folder, const QString &filter)>;
  using FolderChooser = std::function<QString(const QString &caption, const QString &folder)>;
  void setOpenChooser(FileChooser chooser) { chooseOpen_ = std::move(chooser); }
  void setSaveChooser(FileChooser chooser) { chooseSave_ = std::move(chooser); }
  void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

  // The window's actions, as its buttons and menus run them.
  void newProject();
  bool openProject(const QString &path);
  void openWithDialog();
  // A project file dropped onto the launcher; unsaved changes are offered
  // for saving first.
  QStringList documentSuffixes() const override { return {QStringLiteral("pr")}; }
  bool openDocument(const QString &path) override;
  bool save();
  bool saveAs();
  void review();
  void rearrange();
  void sumCrossovers();
  void wayDriver(int way);
  void wayVolume(int way);
  void wayCrossover(int way);
  void enclosure();
  void calculateCosts();

  // Everything shown is taken from the project again.
  void refresh();

  // At exit: the unsaved-changes question (Yes saves through the dialog).
  UnsavedAnswer askUnsavedChanges() override;
  void stopTimers() override;

  QTabWidget *pages() const { return pages_; }
  QTableWidget *costTable() const { return costs_; }
  QPlainTextEdit *notes() const { return notes_; }
  QTreeWidget *cloudList() const { return cloudList_; }

signals:
  // The driver database is to show this way's driver and offer "Take over".
  void driverWanted(int way);
  // The enclosure calculator is to open for this way's driver.
  void volumeWanted(int way);
  // The crossover editor and its assistant are to open for this way.
  void crossoverWanted(int way, const voxtrel::WayCrossover &opening);
  // The construction editor is to open this enclosure file.
  void enclosureWanted(const QString &path);
  // The construction editor is to start a new enclosure with this front.
  void newEnclosureWanted(const voxtrel::EnclosureFront &front);
  // The diagram is to show the summed crossovers.
  void diagramWanted();
  // The EQ window is to show an EQ file.
  void eqWanted(const QString &path);
  // The project is to be printed.
  void printWanted();

protected:
  void closeEvent(class QCloseEvent *event) override;
  void showEvent(class QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct WayControls {
    QLabel *caption = nullptr;
    QList<QWidget *> row; // every control of the way's row
    QToolButton *driver = nullptr;
    QToolButton *volume = nullptr;
    QToolButton *crossover = nullptr;
    QPushButton *clear = nullptr;
    QLabel *driverLine = nullptr;
    QLabel *volumeLine = nullptr;
    QLabel *corner = nullptr;
  };

  void buildUi();
  QWidget *buildProjectPage();
  QWidget *buildWays();
  void buildWay(QGridLayout *grid, int way);
  QWidget *buildFiles();
  QWidget *buildNotesPage();
  QWidget *buildCostPage();
  QWidget *buildCloudPage();
  void buildMenu();
  void refreshWay(int way);
  void refreshFiles();
  void refreshCosts();
  void refreshCornerLabels();
  void showCostTotal();
  void onTick();
  void afterOpenOrSave(const QString &path);
  QString projectFolderForDialogs() const;

  void chooseMeasurementFile();
  void viewMeasurementFile();
  void chooseEqFile(EqSide side);
  void chooseProjectFolder();
  void viewProjectFolder();

  void refreshCloudFiles();
  void uploadCloudFile();
  void downloadCloudFile();
  void deleteCloudFile();
  CloudFileFolders cloudFolders() const;

  Project &project_;
  FileChooser chooseOpen_;
  FileChooser chooseSave_;
  FolderChooser chooseFolder_;

  QTabWidget *pages_ = nullptr;
  QComboBox *wayCount_ = nullptr;
  QLabel *picture_ = nullptr;
  std::array<WayControls, kProjectWays> ways_{};
  QLabel *enclosureLabel_ = nullptr;
  QToolButton *enclosureButton_ = nullptr;
  QLabel *measurementLabel_ = nullptr;
  QLabel *eqLeftLabel_ = nullptr;
  QLabel *eqRightLabel_ = nullptr;
  QLabel *folderLabel_ = nullptr;
  QPlainTextEdit *notes_ = nullptr;
  QTableWidget *costs_ = nullptr;
  QLabel *total_ = nullptr;
  QTreeWidget *cloudList_ = nullptr;
  QListWidget *cloudIcons_ = nullptr;
  qint64 cloudSelection_ = 0;
  QTimer *timer_ = nullptr;
  bool filling_ = false;
};

} // namespace voxtrel
