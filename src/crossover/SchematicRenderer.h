#pragma once
// Paints the crossover grid as a schematic onto any QPainter (the editor's
// canvas, an image, a printer page): 55-pixel cells with the component
// symbols in their rotations, names and values (above and below a lying
// symbol, right of an upright one), marks, the "+" and "-" input terminals
// and the info line. Coordinates are the schematic's own
// pixels (kSchematicSize); a printout scales the painter.
#include "crossover/FwModel.h"

#include <QColor>
#include <QPoint>
#include <QSize>

#include <optional>

class QPainter;

namespace voxtrel {

// Cells 1..13 x 1..6 with centres at x*55, y*55, framed by half a cell.
inline constexpr QSize kSchematicSize{(kFwColumns + 1) * kFwCellPixels, (kFwRows + 1) * kFwCellPixels};
// A click hits a cell only this close to its centre (exclusive).
inline constexpr int kCellHitRadius = 15;

// Decimals of a drawn value: below 1, from 1, from 10 and from 100.
struct ValueDigits {
  int below1 = 2;
  int from1 = 2;
  int from10 = 1;
  int from100 = 0;
};

// The value as the schematic writes it (current locale).
QString formatCellValue(float value, const ValueDigits &digits);

// Colours that read well on the chosen background: light ink on dark
// backgrounds, dark ink on light ones.
struct SchematicPalette {
  QColor background;
  QColor ink;       // symbols, terminals
  QColor label;     // names and values ("blue")
  QColor marked;    // names and "X" of marked cells ("red")
  QColor accent;    // the driver's polarity mark
  QColor info;      // the info line
  QColor emptyCell; // the dot of an empty cell
  QColor hover;     // the frame of the cell under the pointer
  static SchematicPalette forBackground(const QColor &background);
};

// The background setting as stored (red in the low byte).
QColor schematicBackground(int storedColor);

struct SchematicView {
  QColor background = Qt::black;
  ValueDigits digits;
  QString infoLine;              // drawn at the top when not empty
  std::optional<QPoint> hover;   // cell (x, y) under the pointer
  const FWCell *ghost = nullptr; // drawn faintly at the hover cell (a cell being moved)
};

// Sets every cell's PixelX/PixelY to its centre, as the drawing uses them.
void InitImage(tfwtype &grid);

void paintSchematic(QPainter &painter, const CrossoverDesign &design, const SchematicView &view);

// The cell (x, y) that a click at pixel p hits: within kCellHitRadius of a
// centre in both directions. Only the 5 x 5 cells around p are searched.
std::optional<QPoint> cellAtPixel(QPoint p);

} // namespace voxtrel
