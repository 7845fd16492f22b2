#pragma once
// The construction editor's printouts: the 2D views of a box (front or rear
// panel with the side, once as drawn and once with dimensions) and its bill
// of materials.
#include "construction/ConstructionModel.h"
#include "print/PageFrame.h"

#include <QList>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace voxtrel {

class PrintJob;

// The views as printed: both drawings at the box's drawing scale, each pixel
// 1/printDivisor mm on paper (the setting "Druck-Div"), the plain pair above
// (or beside) the pair with dimensions, `kViewsGap` mm apart. A divisor of 0
// or less counts as the setting's fallback 5.
inline constexpr double kViewsGap = 8;
QSizeF printedViewsSize(const ConstructionModel &model, bool rear, float printDivisor, bool sideBySide = false);

// Paints the views at the top left of `box` (device units, `unitsPerMm` of
// them to the millimetre), shrunk to fit when they are larger than the box;
// the two pairs side by side when they show larger so.
void paintViewsBody(QPainter &painter, const QRectF &box, double unitsPerMm, const ConstructionModel &model, bool rear,
                    float printDivisor);

// The bill of materials as printed: the header row, then one row per part.
QList<QStringList> bomTable(const ConstructionModel &model);

// The pages of a printout, as bits in the order the print choice offers them.
namespace ConstructionPages {
inline constexpr unsigned Front = 1;
inline constexpr unsigned Rear = 2;
inline constexpr unsigned Bom = 4;
} // namespace ConstructionPages

struct ConstructionPrint {
  const ConstructionModel &model;
  QString file;           // the box's file; empty when it has none
  float printDivisor = 4; // "Druck-Div"
  TLegendeText legend;    // author and program of the title blocks
};

// Prints the chosen pages (front view, rear view, bill of materials, in this
// order). False after a message when the printer failed.
bool printConstruction(PrintJob &job, const ConstructionPrint &print, unsigned pages);

} // namespace voxtrel
