#include "app/ui/ModuleWiring.h"

#include "app/ui/ModuleWindows.h"
#include "crossover/ui/DcxPanel.h"
#include "drivers/DriverSheet.h"
#include "dsprelay/ui/DcxWindowHooks.h"
#include "enclosure/CalcDriverLookup.h"
#include "measlink/ui/DriverDatabaseLink.h"

#include <QPointer>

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
// database.
void wireMeasurementLink() {
  if (auto *database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase))
    new DriverDatabaseLink(*database, database->database());
}

// The enclosure calculator takes its drivers and radiators from the driver
// database and shows its curves in the diagram.
void wireEnclosureCalculator() {
  auto *calculator = ModuleWindows::get<TGehaeuse>(ModuleSlot::EnclosureCalculator);
  if (!calculator)
    return;
  if (auto *database = ModuleWindows::get<Tdbeditor>(ModuleSlot::DriverDatabase)) {
    calculator->setDriverLookup([database = QPointer<Tdbeditor>(database)](const QString &name) {
      return database ? findStoredDriver(database->database().store(), name) : std::nullopt;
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

// The crossover editor takes the driver database's current driver and the
// component database's articles; its assistant works on its grid; its DSP
// view shows the relay's progress like every window.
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
  if (auto *assistant = ModuleWindows::get<TFWAssist>(ModuleSlot::FilterWizard)) {
    assistant->setEditor(editor);
    QObject::connect(editor, &Tfwedit::wizardWanted, assistant, [assistant] {
      assistant->showNormal();
      assistant->raise();
      assistant->activateWindow();
    });
  }
}

} // namespace

void wireModules() {
  wireDiagram();
  wireMeasurementLink();
  wireEnclosureCalculator();
  wireConstruction();
  wireCrossoverEditor();
}

} // namespace voxtrel
