#pragma once
// The crossover editor's printouts: the schematic, the parts list and the
// simulation diagram, each on pages of their own.
#include "crossover/FwModel.h"
#include "crossover/SchematicRenderer.h"
#include "diagram/Tdata.h"
#include "print/PageFrame.h"

#include <QList>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace voxtrel {

class PrintJob;

// The schematic as the editor draws it, dark on white paper, with its info
// line, fitted into `box`.
void paintSchematicBody(QPainter &painter, const QRectF &box, const CrossoverDesign &design, const ValueDigits &digits);

// The diagram with the simulated curves in the light colour scheme, fitted
// into `box`.
void paintSimulationBody(QPainter &painter, const QRectF &box, const ChannelStore &channels);

// The parts list as printed: the header row, then one row per part.
QList<QStringList> partsListTable(const tfwtype &grid);
// The same table as CSV text, for where a parts list cannot be printed.
QByteArray partsListCsv(const tfwtype &grid);

// The pages of a printout, as bits in the order the print choice offers them.
namespace CrossoverPages {
inline constexpr unsigned Schematic = 1;
inline constexpr unsigned PartsList = 2;
inline constexpr unsigned Simulation = 4;
} // namespace CrossoverPages

struct CrossoverPrint {
  const CrossoverDesign &design;
  QString file; // the design's file; empty when it has none
  ValueDigits digits;
  QString currency;
  TLegendeText legend;                      // author and program of the title blocks
  const ChannelStore *simulation = nullptr; // the diagram of the simulation page
};

// The page names: "Schematic", "Part List /BOM", "Simulation".
QString schematicPageName();
QString partsListPageName();
QString simulationPageName();

// Prints the chosen pages; the simulation page only with a diagram. False
// after a message when the printer failed.
bool printCrossover(PrintJob &job, const CrossoverPrint &print, unsigned pages);

} // namespace voxtrel
