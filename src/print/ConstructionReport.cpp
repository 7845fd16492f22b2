/*
 * Prints the construction editor's pages. The page bits choose the pages, always in the order
 * front views, rear views, bill of materials, and printing stops at the first page that fails.
 * Each views page holds two drawings of the same panel, one plain and one with dimensions. They
 * are converted from drawing pixels to millimetres by the print divisor, then to device units,
 * then shrunk to fit the content area. The layout, stacked or side by side, is whichever comes out
 * larger. The bill of materials becomes a numbered text table, fitted to the content width and
 * printed across as many pages as it needs.
 */
#include "print/ConstructionReport.h"

#include "base/TextCatalog.h"
#include "construction/BillOfMaterials.h"
#include "construction/GehDrawing.h"
#include "print/PrintJob.h"
#include "print/ReportPages.h"

#include <QFileInfo>

#include <QPainter>

#include <algorithm>

namespace voxtrel {
namespace {

// Used whenever the print divisor is 0 or less.
constexpr float kFallbackDivisor = 5;
// The dimension texts as the window shows them (Tahoma 8 on the screen).
constexpr int kDimensionFontPixels = 11;

DrawingOptions printOptions(const ConstructionModel &model, bool rear, bool dimensions) {
  DrawingOptions options;
  // The box's Faktor is clamped to at least 1 for the drawing scale.
  options.faktor = std::max<int>(1, model.box.Faktor);
  options.rear = rear;
  options.dimensions = dimensions;
  options.background = Qt::white;
  options.font.setPixelSize(kDimensionFontPixels);
  return options;
}

// For example, a divisor of 4 gives 0.25 mm per drawing pixel, and a divisor of 0 falls back to
// 1/5 = 0.2.
double mmPerPixel(float printDivisor) { return 1.0 / (printDivisor > 0 ? printDivisor : kFallbackDivisor); }

QString designerHeader() { return LookupText(QStringLiteral("Enclosure designer"), 1474); }

// `PrintGrafikAnsicht`.
bool printViewsPage(PrintJob &job, const ConstructionPrint &print, bool rear) {
  const QString panel = rear ? LookupText(QStringLiteral("Rear"), 1501) : LookupText(QStringLiteral("Front"), 1476);
  const QString name = LookupText(QStringLiteral("2D View & Dimension"), 1473) + QStringLiteral(": ") + panel;
  if (!startReportPage(job, fileLegend(print.legend, designerHeader(), name, print.file)))
    return false;
  PageCanvas &canvas = job.canvas();
  const QRectF area = contentArea(canvas.page());
  paintViewsBody(canvas.painter(), canvas.deviceRect(area.x(), area.y(), area.width(), area.height()),
                 canvas.page().pixelsPerMmX, print.model, rear, print.printDivisor);
  return true;
}

// `PrintStueckliste`.
bool printBomPages(PrintJob &job, const ConstructionPrint &print) {
  const QString name = LookupText(QStringLiteral("Bill of material "), 1475) + QFileInfo(print.file).fileName();
  const TLegendeText legend = fileLegend(print.legend, designerHeader(), name, print.file);
  if (!startReportPage(job, legend))
    return false;
  const QRectF area = contentArea(job.canvas().page());
  const TextTable table = fittedTextTable(bomTable(print.model), job.canvas(), area.width(), 5);
  // Success only when printTextTable returns a position below the table.
  return printTextTable(job, legend, area.x(), area.y(), table).has_value();
}

} // namespace

QSizeF printedViewsSize(const ConstructionModel &model, bool rear, float printDivisor, bool sideBySide) {
  const QSize plain = GehDrawing(model, printOptions(model, rear, false)).size();
  const QSize dimensioned = GehDrawing(model, printOptions(model, rear, true)).size();
  const double mm = mmPerPixel(printDivisor);
  // For example, plain 400x300 and dimensioned 480x360 pixels at divisor 4 give side by side (880
  // x 0.25 + 8) = 228 wide and 90 high, or stacked 120 wide and (660 x 0.25 + 8) = 173 high.
  if (sideBySide)
    return {(plain.width() + dimensioned.width()) * mm + kViewsGap,
            std::max(plain.height(), dimensioned.height()) * mm};
  return {std::max(plain.width(), dimensioned.width()) * mm, (plain.height() + dimensioned.height()) * mm + kViewsGap};
}

void paintViewsBody(QPainter &painter, const QRectF &box, double unitsPerMm, const ConstructionModel &model, bool rear,
                    float printDivisor) {
  // An empty box paints nothing.
  if (box.isEmpty())
    return;
  // Gives the factor, at most 1, by which a layout must shrink to fit the box.
  const auto shrink = [&](bool sideBySide) {
    const QSizeF size = printedViewsSize(model, rear, printDivisor, sideBySide) * unitsPerMm;
    return std::min({1.0, box.width() / size.width(), box.height() / size.height()});
  };
  // A tall box goes beside its dimensioned twin when it shows larger so.
  const bool sideBySide = shrink(true) > shrink(false);
  const double scale = mmPerPixel(printDivisor) * unitsPerMm * shrink(sideBySide);
  // For example, at divisor 4 the gap is 32 drawing pixels. Since it is drawn under the scale, it
  // prints as 8 mm times the shrink factor.
  const double gap = kViewsGap / mmPerPixel(printDivisor); // shrinks with the drawings
  // save and restore keep the translate and scale from leaking into the caller's painter.
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(scale, scale);
  const GehDrawing plain(model, printOptions(model, rear, false));
  plain.paint(painter);
  if (sideBySide)
    painter.translate(plain.size().width() + gap, 0);
  else
    painter.translate(0, plain.size().height() + gap);
  GehDrawing(model, printOptions(model, rear, true)).paint(painter);
  painter.restore();
}

QList<QStringList> bomTable(const ConstructionModel &model) {
  QList<QStringList> table{bomHeader()};
  const std::vector<BomRow> rows = bomRows(model);
  for (size_t i = 0; i < rows.size(); ++i)
    table << bomCells(int(i) + 1, rows[i]);
  return table;
}

bool printConstruction(PrintJob &job, const ConstructionPrint &print, unsigned pages) {
  if ((pages & ConstructionPages::Front) && !printViewsPage(job, print, false))
    return false;
  if ((pages & ConstructionPages::Rear) && !printViewsPage(job, print, true))
    return false;
  if ((pages & ConstructionPages::Bom) && !printBomPages(job, print))
    return false;
  return true;
}

} // namespace voxtrel
