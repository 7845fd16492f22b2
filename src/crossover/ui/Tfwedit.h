#pragma once
// The crossover editor ("Crossover calculation and simulation"): the
// schematic of one way with its tool palette, the parts list with the
// Realizer, the DSP-crossover view, and the simulation panel. Editing rules,
// drawing, parts list, Realizer and simulation are plain code; the window
// turns clicks and commands into their calls and shows the results.
#include "base/ui/ModuleInterfaces.h"
#include "crossover/CrossoverFiles.h"
#include "crossover/CrossoverState.h"
#include "crossover/HeaderNotes.h"
#include "crossover/LiveSimulation.h"
#include "crossover/Realizer.h"
#include "crossover/SchematicEditor.h"

#include <QMainWindow>

#include <functional>
#include <map>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QTableWidget;

namespace voxtrel {

class ComponentDatabase;
class DcxPanel;
class DriverModelPanel;
class DriverSheet;
class SchematicCanvas;
struct CrossoverEditorSettings;

class Tfwedit : public QMainWindow, public UnsavedChangesGuard, public DocumentWindow {
  Q_OBJECT

public:
  explicit Tfwedit(QWidget *parent = nullptr);
  ~Tfwedit() override;

  // What the editor takes from other modules (wired in app/ui):
  // the driver database's current driver,
  using DriverSheetSource = std::function<const DriverSheet *()>;
  void setDriverSheetSource(DriverSheetSource source) { driverSheet_ = std::move(source); }
  // the component database (nullptr or an unavailable one: none),
  using ArticleSource = std::function<ComponentDatabase *()>;
  void setArticleSource(ArticleSource source) { articles_ = std::move(source); }
  // and the open project's current way ("to Project"; none: no project open).
  using ProjectSource = std::function<ProjectWayAccess()>;
  void setProjectSource(ProjectSource source) { project_ = std::move(source); }
  // While the assistant is open "to Project" waits and the pointer stays plain.
  void setAssistantOpen(bool open) { assistantOpen_ = open; }

  // Files. Without a path Open and Save as ask for one.
  bool newDesign();
  bool openFile(QString path = {});
  bool saveFile();
  bool saveFileAs(QString path = {});
  QString currentFile() const { return file_; }
  // The design no longer belongs to the file (the assistant built a new one).
  void forgetFile();
  UnsavedAnswer askUnsavedChanges() override;
  QStringList documentSuffixes() const override { return {QStringLiteral("fwd")}; }
  bool openDocument(const QString &path) override { return openFile(path); }
  bool transferToProject();
  // A project way's "x-over": its crossover file, or a new design without
  // one. Saving then prices the design and hands the file to that way, until
  // the editor's own New or Open starts on something else.
  bool openForProjectWay(int way, const QString &file);
  int projectWay() const { return projectWay_; }

  // The simulation with the panel's settings; "Sum"; "Import".
  bool simulate();
  bool sum();
  bool importMeasurement();
  // Simulates into `channel` without asking, as the assistant and the
  // project do.
  SimulationOutcome simulateInto(int channel, SimulationOutput output);

  bool runRealizer();
  void showPrice();

  enum class View { Schematic, Bom, Dcx };
  void showView(View view);
  View view() const;

  // `ZeigeBauteile`: the schematic, its info line and the parts list anew.
  void refresh();
  // The driver model: panel to design, and design to panel.
  void commitDriverModel();
  void showDriverModel();
  // "from DB": the current driver's values into the driver model.
  bool copyDriverData();
  // The caption without a file ("Simulation :" after the assistant's build).
  void setCaptionText(const QString &caption);

  SchematicEditor &editor() { return editor_; }
  CrossoverState &state() { return state_; }
  SchematicCanvas *canvas() const { return canvas_; }
  DriverModelPanel *driverPanel() const { return panel_; }
  DcxPanel *dcxPanel() const { return dcx_; }
  QTableWidget *bomTable() const { return bom_; }
  QWidget *realizerPanel() const { return realizerPanel_; }
  // Actions by object name ("acNew", "acRealizer", "acR", ...).
  QAction *action(const QString &name) const;
  const DriverSheet *currentDriverSheet() const { return driverSheet_ ? driverSheet_() : nullptr; }
  CrossoverEditorSettings &settings() { return settings_; }

  // The mouse on the schematic, as the canvas reports it.
  void cellClicked(QPoint cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint globalPos);
  // The context menu of a cell (shown at `globalPos` unless `show` is false).
  QMenu *contextMenu(QPoint cell);

signals:
  // "Wizard": the assistant is to open.
  void wizardWanted();
  // A design was saved to `path` (for the project way `projectWay()`, when set).
  void crossoverSaved(const QString &path);
  // A simulation, sum or import filled a channel: the diagram is to be seen.
  void diagramWanted();
  // "Print": the schematic, the parts list or the simulation are to be printed.
  void printWanted();

protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void buildActions();
  void buildMenus();
  QWidget *buildToolPalette();
  QWidget *buildRealizerPanel();
  QAction *addAction(const char *name, const char *english, int id, const std::function<void()> &run);
  void selectTool(uint8_t type);
  void showToolHint();
  void rotatePointedPart();
  void onHover(std::optional<QPoint> cell);
  void designChanged();
  void refreshBom();
  void updateCaption();
  void activated();
  std::optional<ValueAnswer> askValue(const ValueRequest &request);
  QList<Article> storedArticles() const;
  std::optional<std::vector<RealizerArticle>> realizerStock() const;
  RealizerSettings realizerSettings() const;
  SimulationRequest simulationRequest() const;
  void askThreshold(bool inductor);
  void headerNote(HeaderChain chain);
  void chooseColour();
  QString dialogFolder() const;

  CrossoverState &state_;
  ChannelStore &channels_;
  CrossoverEditorSettings &settings_;
  SchematicEditor editor_;
  LiveSimulation live_;
  QString file_;
  QString caption_;
  DriverSheetSource driverSheet_;
  ArticleSource articles_;
  ProjectSource project_;
  bool assistantOpen_ = false;
  int projectWay_ = 0; // the project way the design belongs to; 0: none
  bool firstActivation_ = true;

  std::map<QString, QAction *> actions_;
  QActionGroup *tools_ = nullptr;
  SchematicCanvas *canvas_ = nullptr;
  QScrollArea *canvasScroll_ = nullptr;
  QStackedWidget *views_ = nullptr;
  QTableWidget *bom_ = nullptr;
  QLabel *bomPrice_ = nullptr;
  DcxPanel *dcx_ = nullptr;
  DriverModelPanel *panel_ = nullptr;
  QWidget *realizerPanel_ = nullptr;
  QProgressBar *cellBar_ = nullptr;
  QProgressBar *articleBar_ = nullptr;
  QLabel *toolHint_ = nullptr;
  QLabel *hover_ = nullptr;
};

} // namespace voxtrel
