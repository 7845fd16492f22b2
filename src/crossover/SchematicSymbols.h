#pragma once
// The symbols of the schematic, drawn as vector images (SVG) of one 55-pixel
// cell. In their base orientation components and the straight line lie
// horizontally with their leads at the middle of the left and right cell
// edges, the T-piece has its arms left and right and its stem down, and the
// corner joins left and bottom; the driver's "+" terminal is the left one.
// The renderer turns them by quarter turns around the cell centre, so that
// leads always meet the neighbouring cells' leads.
#include <QColor>
#include <QRectF>

#include <cstdint>

class QPainter;

namespace voxtrel {

enum class Symbol {
  EmptyCell,
  Resistor,
  AirInductor,
  FerriteInductor,
  Capacitor,
  Electrolytic,
  Driver,
  DriverInverted, // driver connected with inverted polarity
  Line,
  TPiece,
  Corner,
  Junction,
};

// The symbol of a cell type code; EmptyCell for codes without a symbol.
Symbol symbolOf(uint8_t type, bool invertedPolarity);

// The SVG text of a symbol: `ink` draws the lines, `accent` the driver's
// polarity mark (a "+" at its "+" terminal; the inverted driver has it at
// the other terminal and its magnet filled).
QByteArray symbolSvg(Symbol symbol, const QColor &ink, const QColor &accent);

// Draws the symbol into `target` (a cell square) on any painter; the vector
// image stays sharp at every scale. Parsed images are kept per colour pair.
void drawSymbol(QPainter &painter, Symbol symbol, const QRectF &target, const QColor &ink, const QColor &accent);

} // namespace voxtrel
