#pragma once
// The "Print" of the crossover editor, the construction editor and the
// project window: the print choice with their options, then their pages on
// the printer or into a PDF file. The wiring calls these with what the
// windows hold.
#include "base/SystemSettings.h"
#include "construction/ConstructionModel.h"
#include "crossover/FwModel.h"
#include "crossover/SchematicRenderer.h"
#include "diagram/Tdata.h"

#include <QString>

#include <functional>

class QWidget;

namespace voxtrel {

class Project;

// `acDruck`: schematic, parts list and simulation (the diagram as it is
// now). A parts list cannot go into a PDF file: it is offered as a CSV file.
void printCrossoverEditor(QWidget *parent, const CrossoverDesign &design, const QString &file,
                          const ChannelStore &channels, const ValueDigits &digits, const SystemSettings &settings);

// `Print` of the construction editor: front view, rear view, bill of materials.
void printConstructionEditor(QWidget *parent, const ConstructionModel &model, const QString &file, float printDivisor,
                             const SystemSettings &settings);

// `Print` of the project window: overview, crossovers (and, when asked for,
// their parts lists) and enclosure, then "Printing finished".
void printProjectWindow(QWidget *parent, const Project &project, const ValueDigits &digits, float printDivisor,
                        const SystemSettings &settings);

// The file the parts list goes to instead of a PDF; empty when cancelled.
// Tests replace the save dialog.
std::function<QString(QWidget *parent, const QString &proposed)> &partsListCsvDialog();

} // namespace voxtrel
