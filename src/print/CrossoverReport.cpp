/*
 * Prints the crossover editor's pages. Schematic, parts list and simulation are chosen by page
 * bits and printed in that order, and printing stops at the first failure. The simulation page is
 * skipped when no simulation curves are given. The schematic and the diagram are painted through
 * paintFitted, which scales a fixed logical size into a device rectangle. The parts list is a
 * table built from the design grid's bill of materials; the same table is also exported as CSV.
 * The Realizer's price is printed under the schematic and under the parts list only when the
 * design carries a price.
 */
#include "print/CrossoverReport.h"

#include "base/CsvText.h"
#include "base/TextCatalog.h"
#include "crossover/BillOfMaterials.h"
#include "crossover/CrossoverFiles.h"
#include "crossover/InfoLine.h"
#include "crossover/Realizer.h"
#include "diagram/DiagramColors.h"
#include "diagram/PlotRenderer.h"
#include "print/FittedPainting.h"
#include "print/PrintJob.h"
#include "print/ReportPages.h"

#include <QPainter>

#include <memory>

namespace voxtrel {
namespace {

// The diagram's own size on paper: a window of this size, scaled to the box,
// keeps its texts legible and its curves fine.
constexpr QSize kPrintedDiagram{1000, 620};
constexpr PrintFont kPriceFont{Typeface::Sans, Plain, 3.5};

// A price counts only when it is non-empty and not "0".
bool pricePriced(const TFWBasis &basis) { return !basis.Preis.isEmpty() && basis.Preis != QLatin1String("0"); }

TLegendeText legendOf(const CrossoverPrint &print, const QString &pageName) {
  // The file path goes into the legend only when hasFile accepts it; otherwise the legend gets an
  // empty path.
  return fileLegend(print.legend, editorCaption(print.file), pageName, hasFile(print.file) ? print.file : QString());
}

// The Realizer's cost under the content, when the design was priced.
void printPrice(PageCanvas &canvas, const CrossoverPrint &print, double y) {
  if (pricePriced(print.design.basis))
    canvas.text(contentArea(canvas.page()).left(), y, priceInformation(print.design.basis, print.currency), kPriceFont);
}

bool printSchematicPage(PrintJob &job, const CrossoverPrint &print) {
  if (!startReportPage(job, legendOf(print, schematicPageName())))
    return false;
  PageCanvas &canvas = job.canvas();
  const QRectF area = contentArea(canvas.page());
  // The box is 10 units shorter than the content area, which leaves room for the price line.
  const QRectF box = canvas.deviceRect(area.x(), area.y(), area.width(), area.height() - 10);
  const QRectF drawn = fittedRect(QSizeF(kSchematicSize), box);
  paintSchematicBody(canvas.painter(), box, print.design, print.digits);
  // The price goes 4 below the drawing's fitted height, converted from device pixels to page
  // units. For example, 1200 pixels at 10 per mm gives y = top + 120 + 4.
  printPrice(canvas, print, area.y() + drawn.height() / canvas.page().pixelsPerMmY + 4);
  return true;
}

bool printPartsListPages(PrintJob &job, const CrossoverPrint &print) {
  const TLegendeText legend = legendOf(print, partsListPageName());
  if (!startReportPage(job, legend))
    return false;
  const QRectF area = contentArea(job.canvas().page());
  const TextTable table = fittedTextTable(partsListTable(print.design.grid), job.canvas(), area.width(), 4);
  const std::optional<double> below = printTextTable(job, legend, area.x(), area.y(), table);
  // No position below the table means printing failed, and no price is drawn.
  if (!below)
    return false;
  printPrice(job.canvas(), print, *below + 4);
  return true;
}

bool printSimulationPage(PrintJob &job, const CrossoverPrint &print) {
  if (!startReportPage(job, legendOf(print, simulationPageName())))
    return false;
  PageCanvas &canvas = job.canvas();
  const QRectF area = contentArea(canvas.page());
  paintSimulationBody(canvas.painter(), canvas.deviceRect(area.x(), area.y(), area.width(), area.height()),
                      *print.simulation);
  return true;
}

} // namespace

void paintSchematicBody(QPainter &painter, const QRectF &box, const CrossoverDesign &design,
                        const ValueDigits &digits) {
  SchematicView view;
  view.background = Qt::white;
  view.digits = digits;
  view.infoLine = infoLine(design);
  paintFitted(painter, QSizeF(kSchematicSize), box, [&](QPainter &p) { paintSchematic(p, design, view); });
}

void paintSimulationBody(QPainter &painter, const QRectF &box, const ChannelStore &channels) {
  // Paper is white whatever the window's scheme.
  auto light = std::make_unique<ChannelStore>(channels);
  light->boXYFarbeInvert = false;
  applySchemeToAxes(*light);
  paintFitted(painter, QSizeF(kPrintedDiagram), box, [&](QPainter &p) { paintDiagram(p, kPrintedDiagram, *light); });
}

QList<QStringList> partsListTable(const tfwtype &grid) {
  QList<QStringList> table{partsListHeader()};
  for (const PartsListRow &row : billOfMaterials(grid))
    table << partsListCells(row);
  return table;
}

QByteArray partsListCsv(const tfwtype &grid) {
  QByteArray csv;
  for (const QStringList &row : partsListTable(grid)) {
    QStringList fields;
    for (const QString &cell : row)
      fields << csvTextField(cell);
    // Every cell goes through csvTextField, and each row is joined with commas and ends with a
    // newline. The header row is included.
    csv += fields.join(QLatin1Char(',')).toUtf8() + '\n';
  }
  return csv;
}

QString schematicPageName() { return LookupText(QStringLiteral("Schematic"), 9000); }
QString partsListPageName() { return LookupText(QStringLiteral("Part List /BOM"), 9001); }
QString simulationPageName() { return LookupText(QStringLiteral("Simulation"), 9002); }

bool printCrossover(PrintJob &job, const CrossoverPrint &print, unsigned pages) {
  if ((pages & CrossoverPages::Schematic) && !printSchematicPage(job, print))
    return false;
  if ((pages & CrossoverPages::PartsList) && !printPartsListPages(job, print))
    return false;
  // A missing simulation is skipped without failing the print.
  if ((pages & CrossoverPages::Simulation) && print.simulation && !printSimulationPage(job, print))
    return false;
  return true;
}

} // namespace voxtrel
