#pragma once
// A small front view of the DCX2496 for the EQ transfer: a 1U rack unit with
// its display, the input and output keys, and an "EQ" lamp that is lit when
// the bands are sent switched on. Paints into any rectangle of any QPainter,
// keeping the unit's proportions.
#include <QRectF>

class QPainter;

namespace voxtrel {

// Width / height of the picture.
inline constexpr double kDcxPictureAspect = 4.0;

void paintDcxDevice(QPainter &painter, const QRectF &area, bool eqOn);

} // namespace voxtrel
