#pragma once
// Places a drawing made in its own pixel coordinates (the schematic, the
// diagram, the enclosure views) into a box of a page: scaled to fit while
// keeping its proportions, centred horizontally and at the top of the box.
// The renderers use pixel-sized fonts and scalable pens, so the page shows
// them as the window does, only larger or smaller.
#include <QRectF>
#include <QSizeF>

#include <functional>

class QPainter;

namespace voxtrel {

// The part of `box` the drawing of `size` takes up at the largest scale that fits.
QRectF fittedRect(const QSizeF &size, const QRectF &box);

// Paints `draw` (which paints from (0, 0) to `size`) into `fittedRect(size, box)`.
void paintFitted(QPainter &painter, const QSizeF &size, const QRectF &box, const std::function<void(QPainter &)> &draw);

} // namespace voxtrel
