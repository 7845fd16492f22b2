#pragma once
// The enclosure construction editor ("CAD"): the box's frame and material,
// the 2D drawing with its dimension view, the element list, the bill of
// materials and the cost. The work happens in ConstructionEditor and the
// element operations; the window moves texts between its fields and them.
#include "base/ui/ModuleInterfaces.h"
#include "construction/ConstructionEditor.h"
#include "construction/ElementInput.h"
#include "drivers/LspTyp.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace voxtrel {

class GehCanvas;

class TGehEdit : public QWidget, public UnsavedChangesGuard, public PeriodicModule, public DocumentWindow {
  Q_OBJECT

public:
  explicit TGehEdit(QWidget *parent = nullptr);
  ~TGehEdit() override;

  ConstructionEditor &editor() { return editor_; }
  ConstructionModel &model() { return editor_.model(); }
  GehCanvas *canvas() const { return canvas_; }

  // The input boxes of the element dialogs (tests answer from a script).
  void setAskValue(AskValue ask) { ask_ = std::move(ask); }
  // The file dialogs: the path to save to (proposing one) and to open;
  // empty when cancelled.
  void setFileDialogs(ConstructionEditor::SavePath save, std::function<QString()> open);

  // New, Open, Save with their dialogs and the change check.
  void acNewExecute();
  void DateiOpen();
  void saveAs();
  // Opens a file without a dialog (after the change check); false when it
  // cannot be read.
  bool openFile(const QString &path);
  QStringList documentSuffixes() const override { return {QStringLiteral("geh")}; }
  // A file dropped onto the launcher: the change check, then openFile.
  bool openDocument(const QString &path) override;
  // A new enclosure with this front (outer width and height, cm), taken
  // through the frame-and-material step (after the change check); false when
  // the user kept the enclosure he had.
  bool newEnclosure(float width, float height);

  // "Set enclosure frame and material": the typed sizes and the chosen
  // material become the box's.
  void setFrame();
  // "Set": the chosen material becomes the panel material.
  void setMaterial();
  // Loads the panel materials of the component database; false when it
  // cannot be read (the list stays as it was).
  bool loadMaterials();

  void View2D();
  void ViewMasse();
  void ViewBOM();
  void Holzkosten1Click();
  void View3D();

  // The drawing scale ("Auto" or the zoom bar) and a redraw.
  void ZeichnenUndSkalieren(bool onlyRescale = false);
  // Shows the construction anew (fields, drawing, element list) after it
  // changed outside the window, e.g. by the enclosure assistant.
  void refresh();

  // "+Driver": the driver database's current driver; "Add project driver":
  // the driver of that project way (1..5).
  void placeDriver(const LSPtyp &driver);
  void placeProjectDriver(int way);
  void acTransferExecute();

  // Context menu actions on the element under the mouse or the current one.
  void newElement(uint8_t typ);
  void deleteCurrent();
  void propertiesOfCurrent();
  void positionOfCurrent();
  void centerAll();
  void frontRearOfCurrent();
  void changeVolume();

  QString costText() const;
  QString statusText() const;

  UnsavedAnswer askUnsavedChanges() override;
  void stopTimers() override;

signals:
  // "+Driver" without a driver: the driver database is to be shown.
  void driverDatabaseWanted();
  // "3D-view": the 3D window is to show the construction.
  void view3DWanted();
  // "to Project": the project is to take this enclosure file.
  void projectTransferWanted(const QString &file);
  // The 3D view's background colour changed.
  void backgroundChanged();
  // "Print": the views or the bill of materials are to be printed.
  void printWanted();

protected:
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *buildToolBar();
  QWidget *buildSidePanel();
  QWidget *buildFramePanel();
  QWidget *buildMaterialPanel();
  QWidget *buildDriverPanel();
  QWidget *buildViews();
  void buildContextMenu();

  EditContext context();
  void showBox();
  void showMaterial();
  void showElements();
  void fillBom();
  void fillProjectDrivers();
  void hovered(QPointF cm, int slot);
  void chooseBackground();
  void showHelp();
  void updateStatus();
  void storeSettings();

  ConstructionEditor editor_;
  AskValue ask_;
  ConstructionEditor::SavePath savePath_;
  std::function<QString()> openPath_;
  bool firstActivation_ = true;

  QLineEdit *heightEdit_ = nullptr;
  QLineEdit *widthEdit_ = nullptr;
  QLineEdit *depthEdit_ = nullptr;
  QLineEdit *thicknessEdit_ = nullptr;
  QLabel *innerVolume_ = nullptr;
  QComboBox *materials_ = nullptr;
  QLabel *materialThickness_ = nullptr;
  QLabel *materialPrice_ = nullptr;
  QLabel *boxMaterial_ = nullptr;
  QLabel *cost_ = nullptr;
  QComboBox *projectDrivers_ = nullptr;
  QPushButton *dimensions_ = nullptr;
  QPushButton *bom_ = nullptr;
  QPushButton *rear_ = nullptr;
  QCheckBox *auto_ = nullptr;
  QSlider *zoom_ = nullptr;
  QStackedWidget *views_ = nullptr;
  QScrollArea *scroll_ = nullptr;
  GehCanvas *canvas_ = nullptr;
  QTableWidget *bomTable_ = nullptr;
  QTableWidget *elementTable_ = nullptr;
  QLabel *objects_ = nullptr;
  QLabel *position_ = nullptr;
  QMenu *contextMenu_ = nullptr;
  QTimer *timer_ = nullptr;
};

} // namespace voxtrel
