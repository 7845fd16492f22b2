#include "app/ui/ModuleWiring.h"

#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "crossover/ui/DcxPanel.h"
#include "drivers/DriverSheet.h"
#include "dsprelay/ui/DcxWindowHooks.h"
#include "enclosure/CalcDriverLookup.h"
#include "enclosure/ui/Tgehassistent.h"
#include "eq/ui/DcxEqGroup.h"
#include "measlink/MeasurementProgram.h"
#include "measlink/MeasurementSettings.h"
#include "measlink/ui/DriverDatabaseLink.h"
#include "print/ui/CalculatorPrint.h"
#include "print/ui/DriverSheetPrint.h"
#include "print/ui/ReportPrinting.h"

#include <QPointer>

#include <array>

namespace voxtrel {
namespace {

// The diagram and the two windows beside it work on each other's cursors and
// redraws.
void wireDiagram() {
  auto *diagram = ModuleWindows::get<Txy>(ModuleSlot::Diagram);
  auto *measurement = ModuleWindows::get<Tmessw>(ModuleSlot::MeasurementValues);
  auto *tools = ModuleWindows::get<Txyoption>(ModuleSlot::ChannelTools);
  if (!diagram)
    return;
  diagram->setCompanions(measurement, tools);
  if (measurement)
    measurement->setDiagram(diagram);
  if (tools)
    tools->setDiagram(diagram);
}

// The measurement program's DDE panels and pushed T-S values in the driver
// database; its "Chart" shows the driver's measurement file in the program.
void wireMeasurementLink() {
  auto *database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
  if (!database)
    return;
  new DriverDatabaseLink(*database, database->database());
  QObject::connect(database, &Tdbeditor::chartRequested, database, [](const QString &file) {
    ViewMessData(file, configuredMeasurementProgram(appState().settings.system.measurementProgram));
  });
}

// The enclosure calculator takes its drivers and radiators from the driver
// database and shows its curves in the diagram.
void wireEnclosureCalculator() {
  auto *calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator);
  if (!calculator)
    return;
  if (auto *database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase)) {
    // "Reload T-S" finds the driver by its name: the exact name, else the
    // first name that begins with it.
    calculator->setDriverLookup([database = QPointer<Tdbeditor>(database)](const QString &name) {
      const std::optional<DriverColumns> row =
          database ? database->database().GehezumdBSatz(QStringLiteral("BEZ"), QStringLiteral("BEZ"), name)
                   : std::nullopt;
      return row ? std::optional<StoredDriver>(storedDriver(*row)) : std::nullopt;
    });
    QObject::connect(calculator, &TGehaeuse::driverDatabaseWanted, database, [database](bool radiators) {
      if (radiators)
        database->database().DBSuche(QStringLiteral("RADIATOR"), true);
      database->showForTakeOver(radiators ? Tdbeditor::TakeOverTarget::PassiveRadiator
                                          : Tdbeditor::TakeOverTarget::EnclosureCalculator);
    });
    QObject::connect(database, &Tdbeditor::driverTakenOver, calculator,
                     [calculator](Tdbeditor::TakeOverTarget target, const LSPtyp &driver, const QString &name) {
                       if (target == Tdbeditor::TakeOverTarget::EnclosureCalculator)
                         calculator->takeOverDriver(name);
                       else if (target == Tdbeditor::TakeOverTarget::PassiveRadiator)
                         calculator->DatenUebernahmePassiv(driver);
                     });
  }
  if (QWidget *diagram = ModuleWindows::window(ModuleSlot::Diagram))
    QObject::connect(calculator, &TGehaeuse::diagramWanted, diagram, [diagram](bool show) {
      if (show)
        diagram->showNormal();
      else if (diagram->isVisible()) // minimising a hidden window would show it
        diagram->showMinimized();
    });
}

// The setup opens a newly chosen database file in its window at once, and
// after "Ok" both database windows follow the changed settings.
void wireSetup() {
  auto *setup = ModuleWindows::get<Tsetup>(ModuleSlot::Setup);
  if (!setup)
    return;
  QPointer<Tdbeditor> drivers = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase);
  QPointer<TBauteildb> articles = ModuleWindows::get<TBauteildb>(ModuleSlot::ComponentDatabase);
  setup->setDatabaseOpeners([drivers](const QString &file) { return drivers && drivers->openDatabaseFile(file); },
                            [articles](const QString &file) { return articles && articles->openDatabaseFile(file); });
  QObject::connect(setup, &Tsetup::settingsConfirmed, setup, [drivers, articles] {
    if (articles)
      articles->settingsChanged();
    if (drivers)
      drivers->settingsChanged();
  });
}

// The construction editor shows its enclosure in the 3D view and asks the
// driver database for a driver to place.
void wireConstruction() {
  auto *editor = ModuleWindows::get<TGehEdit>(ModuleSlot::Construction);
  if (!editor)
    return;
  if (auto *view = ModuleWindows::get<TGehDesigner>(ModuleSlot::View3D)) {
    QObject::connect(editor, &TGehEdit::view3DWanted, view, &TGehDesigner::View3D);
    QObject::connect(editor, &TGehEdit::backgroundChanged, view, &TGehDesigner::backgroundChanged);
  }
  if (auto *database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase))
    QObject::connect(editor, &TGehEdit::driverDatabaseWanted, database, [database] {
      database->showNormal();
      database->raise();
      database->activateWindow();
    });
}

// Brings a module window up in front of the others.
void bringUp(QWidget *window) {
  if (!window)
    return;
  window->showNormal();
  window->raise();
  window->activateWindow();
}

// The project's enclosure file goes to the construction editor and comes back
// by its "to Project"; the calculator's "Assistant" arranges the project's
// drivers in the construction.
void wireProjectEnclosure(TProjekt &projectWindow) {
  auto *editor = ModuleWindows::get<TGehEdit>(ModuleSlot::Construction);
  if (!editor)
    return;
  QObject::connect(editor, &TGehEdit::projectTransferWanted, &projectWindow, [&projectWindow](const QString &file) {
    projectWindow.project().takeOverEnclosureFile(file);
    bringUp(&projectWindow);
  });
  QObject::connect(&projectWindow, &TProjekt::enclosureWanted, editor, [editor](const QString &path) {
    if (editor->askUnsavedChanges() != UnsavedAnswer::Cancel && editor->openFile(path))
      bringUp(editor);
  });
  QObject::connect(&projectWindow, &TProjekt::newEnclosureWanted, editor, [editor](const EnclosureFront &front) {
    if (editor->newEnclosure(static_cast<float>(front.width), static_cast<float>(front.height)))
      bringUp(editor);
  });
  auto *calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator);
  if (!calculator)
    return;
  QObject::connect(calculator, &TGehaeuse::assistantWanted, editor, [editor, calculator, &projectWindow] {
    ConstructionModel &model = editor->model();
    model.clearElements();
    model.changed = true;
    editor->refresh();
    Tgehassistent assistant(model, projectWindow.project().data().ways, calculator);
    QObject::connect(&assistant, &Tgehassistent::modelChanged, editor, &TGehEdit::refresh);
    QObject::connect(&assistant, &Tgehassistent::constructionWanted, editor, [editor] { bringUp(editor); });
    assistant.exec();
  });
}

// A way's "x-over" opens its crossover (or a new one) in the crossover editor
// with the assistant preset for the way's driver; the editor's "to Project"
// and its saving of a crossover opened for a way enter the file in the way.
void wireProjectCrossover(TProjekt &projectWindow, Tdbeditor *database) {
  auto *editor = ModuleWindows::get<Tfwedit>(ModuleSlot::CrossoverEditor);
  if (!editor)
    return;
  Project &project = projectWindow.project();
  editor->setProjectSource([&project] {
    const int way = project.data().currentWay;
    const LSPtyp &driver = project.data().way(way);
    ProjectWayAccess access;
    access.way = way;
    access.wayFile = isSet(driver.FWDatei) ? project.crossoverPath(way) : QString();
    access.projectFolder = project.data().folder;
    access.setWayFile = [&project, way](const QString &entry) { project.setCrossoverEntry(way, entry); };
    if (hasDriver(driver))
      access.driverName = driver.LSPBezeichnung;
    return access;
  });
  // The editor's DSP-crossover view reads the ways' crossover files.
  const auto showWayFiles = [editor, &project] {
    std::array<QString, kDcxWays> files;
    for (int way = 1; way <= kDcxWays; ++way)
      if (isSet(project.data().way(way).FWDatei))
        files[static_cast<size_t>(way - 1)] = project.crossoverPath(way);
    editor->dcxPanel()->setWayFiles(files);
  };
  QObject::connect(&project, &Project::projectChanged, editor, showWayFiles);
  showWayFiles();
  QObject::connect(editor, &Tfwedit::crossoverSaved, &projectWindow, [editor, &project](const QString &path) {
    if (editor->projectWay() > 0)
      project.crossoverSavedForWay(editor->projectWay(), path);
  });
  auto *assistant = ModuleWindows::get<TFWAssist>(ModuleSlot::FilterWizard);
  QObject::connect(&projectWindow, &TProjekt::crossoverWanted, editor,
                   [editor, assistant, database, &project](int way, const WayCrossover &opening) {
                     if (database)
                       database->database().GeheZumDatensatz(QStringLiteral("bez"),
                                                             project.data().way(way).LSPBezeichnung, false, true);
                     if (!editor->openForProjectWay(way, opening.file))
                       return;
                     bringUp(editor);
                     if (assistant) {
                       assistant->presetForWay(opening.assistantFilter);
                       bringUp(assistant);
                     }
                   });
}

// The project takes its drivers from the driver database and its volumes and
// radiators from the enclosure calculator, and shows its summed crossovers in
// the diagram.
void wireProject() {
  auto *projectWindow = ModuleWindows::get<TProjekt>(ModuleSlot::Project);
  if (!projectWindow)
    return;
  Project &project = projectWindow->project();
  if (auto *database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase)) {
    project.setDriverStore(&database->database().store());
    QObject::connect(projectWindow, &TProjekt::driverWanted, database, [database, &project](int way) {
      const LSPtyp &driver = project.data().way(way);
      if (hasDriver(driver))
        database->database().GeheZumDatensatz(QStringLiteral("bez"), driver.LSPBezeichnung, false, true);
      database->showForTakeOver(Tdbeditor::TakeOverTarget::Project);
    });
    QObject::connect(database, &Tdbeditor::driverTakenOver, projectWindow,
                     [projectWindow](Tdbeditor::TakeOverTarget target, const LSPtyp &driver, const QString &) {
                       if (target != Tdbeditor::TakeOverTarget::Project)
                         return;
                       projectWindow->project().takeOverDriver(driver);
                       bringUp(projectWindow);
                     });
  }
  if (auto *calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator)) {
    QObject::connect(projectWindow, &TProjekt::volumeWanted, calculator,
                     [calculator, &project](int way) { calculator->openForProjectWay(way, project.data().way(way)); });
    QObject::connect(calculator, &TGehaeuse::volumeToProject, projectWindow,
                     [&project](int way, const GehaeuseTyp &enclosure) {
                       project.takeOverVolume(way, enclosure.Typ, enclosure.Volumen, enclosure.Boxdaten);
                     });
    QObject::connect(calculator, &TGehaeuse::projectWanted, projectWindow, [projectWindow] { bringUp(projectWindow); });
    QObject::connect(calculator, &TGehaeuse::radiatorTakenOver, projectWindow,
                     [&project](const LSPtyp &radiator) { project.takeOverRadiator(radiator); });
  }
  if (QWidget *diagram = ModuleWindows::window(ModuleSlot::Diagram))
    QObject::connect(projectWindow, &TProjekt::diagramWanted, diagram, [diagram] { bringUp(diagram); });
  wireProjectEnclosure(*projectWindow);
  wireProjectCrossover(*projectWindow, ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase));
}

// The crossover editor takes the driver database's current driver and the
// component database's articles; its assistant works on its grid; its DSP
// view shows the relay's progress like every window; its simulations show
// the diagram.
void wireCrossoverEditor() {
  auto *editor = ModuleWindows::get<Tfwedit>(ModuleSlot::CrossoverEditor);
  if (!editor)
    return;
  if (auto *database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase))
    editor->setDriverSheetSource([database = QPointer<Tdbeditor>(database)]() -> const DriverSheet * {
      return database ? &database->database().sheet() : nullptr;
    });
  if (auto *components = ModuleWindows::get<TBauteildb>(ModuleSlot::ComponentDatabase))
    editor->setArticleSource([components = QPointer<TBauteildb>(components)]() -> ComponentDatabase * {
      return components ? &components->database() : nullptr;
    });
  editor->dcxPanel()->setHooksFactory(&windowDcxHooks);
  // A simulated curve is seen at once; a diagram already in view stays where it is.
  if (QWidget *diagram = ModuleWindows::window(ModuleSlot::Diagram))
    QObject::connect(editor, &Tfwedit::diagramWanted, diagram, [diagram] {
      if (!diagram->isVisible() || diagram->isMinimized())
        diagram->showNormal();
    });
  if (auto *assistant = ModuleWindows::get<TFWAssist>(ModuleSlot::FilterWizard)) {
    assistant->setEditor(editor);
    QObject::connect(editor, &Tfwedit::wizardWanted, assistant, [assistant] { bringUp(assistant); });
  }
}

// The EQ window shows its curves in the diagram, takes its bands from the
// diagram's cursors and opens the project's EQ files; its DCX2496 group shows the relay's progress like every
// window and shares its EQ targets and stale cut-offs with the crossover
// editor's DCX view.
void wireEq() {
  auto *eq = ModuleWindows::get<TEQfreqF>(ModuleSlot::Eq);
  if (!eq)
    return;
  eq->dcxGroup()->setHooksFactory(&windowDcxHooks);
  if (auto *editor = ModuleWindows::get<Tfwedit>(ModuleSlot::CrossoverEditor)) {
    DcxPanel *dcx = editor->dcxPanel();
    QObject::connect(eq, &TEQfreqF::bandSelected, dcx, &DcxPanel::forgetCutOffs);
    QObject::connect(eq->dcxGroup(), &DcxEqGroup::targetsChanged, dcx, &DcxPanel::setEqTargets);
  }
  // The project's EQ files open here; unsaved bands are asked about first.
  if (auto *project = ModuleWindows::get<TProjekt>(ModuleSlot::Project))
    QObject::connect(project, &TProjekt::eqWanted, eq, [eq](const QString &path) {
      if (eq->askUnsavedChanges() != UnsavedAnswer::Cancel && !eq->FileRead(path).isEmpty())
        bringUp(eq);
    });
  auto *diagram = ModuleWindows::get<Txy>(ModuleSlot::Diagram);
  if (!diagram)
    return;
  QObject::connect(eq, &TEQfreqF::diagramWanted, diagram, [diagram] {
    diagram->showNormal();
    diagram->raise();
  });
  eq->setCursorSource([diagram = QPointer<Txy>(diagram)]() -> std::array<float, 2> {
    if (!diagram || diagram->cursor().mode != kCursorX)
      return {};
    const tCursordata &cursor = diagram->cursor();
    return {cursor.sindex >= 1 ? cursor.s[0] : 0.0f, cursor.sindex >= 2 ? cursor.s[1] : 0.0f};
  });
}

ValueDigits crossoverDigits() {
  const CrossoverEditorSettings &s = appState().settings.crossover;
  return {s.digit0, s.digit1, s.digit10, s.digit100};
}

// The windows' "Print" actions, each printing its report through the print
// choice with the settings of the moment.
void wirePrinting() {
  if (auto *database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase))
    QObject::connect(database, &Tdbeditor::printRequested, database, [database](const QStringList &names) {
      printDriverSelection(database, database->database().store(), names);
    });
  if (auto *calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator))
    QObject::connect(calculator, &TGehaeuse::printRequested, calculator,
                     [calculator] { DruckMain(calculator, calculator->calculator().fields, *appState().channels); });
  if (auto *editor = ModuleWindows::get<Tfwedit>(ModuleSlot::CrossoverEditor))
    QObject::connect(editor, &Tfwedit::printWanted, editor, [editor] {
      printCrossoverEditor(editor, editor->state().design, editor->currentFile(), *appState().channels,
                           crossoverDigits(), appState().settings.system);
    });
  if (auto *editor = ModuleWindows::get<TGehEdit>(ModuleSlot::Construction))
    QObject::connect(editor, &TGehEdit::printWanted, editor, [editor] {
      printConstructionEditor(editor, editor->model(), editor->editor().fileName(),
                              appState().settings.construction.printDivisor, appState().settings.system);
    });
  if (auto *projectWindow = ModuleWindows::get<TProjekt>(ModuleSlot::Project))
    QObject::connect(projectWindow, &TProjekt::printWanted, projectWindow, [projectWindow] {
      printProjectWindow(projectWindow, projectWindow->project(), crossoverDigits(),
                         appState().settings.construction.printDivisor, appState().settings.system);
    });
}

} // namespace

void wireModules() {
  wireSetup();
  wireDiagram();
  wireMeasurementLink();
  wireEnclosureCalculator();
  wireConstruction();
  wireProject();
  wireCrossoverEditor();
  wireEq();
  wirePrinting();
}

void wireLauncher(QWidget *launcher) {
  if (auto *eq = ModuleWindows::get<TEQfreqF>(ModuleSlot::Eq))
    eq->setLauncher(launcher);
}

} // namespace voxtrel
