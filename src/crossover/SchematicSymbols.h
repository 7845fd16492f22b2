#pragma once
// The symbols of the schematic, drawn as vector images (SVG) of one 55-pixel
// cell. In their base orientation components and the straight line lie
// horizontally with their leads at the middle of the left and right cell
// edges, the T-piece has its arms left and right and its stem down, and the
// corner joins left and bottom; the driver's "+" terminal is the left one.
// The renderer turns them by quarter turns around the cell centre, so that
// leads always meet the neighbouring cells' leads.
#include <QColor>
#include <QPointF>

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

// Draws the symbol centred on `centre`, turned by quarter turns clockwise.
// On a printer or PDF page it is drawn as vectors; on screen and into
// images it comes from a cache of images rendered at exactly the device's
// scale, so that it stays sharp and a full redraw stays fast.
void drawSymbol(QPainter &painter, Symbol symbol, int quarterTurns, QPointF centre, const QColor &ink,
                const QColor &accent);

} // namespace voxtrel
