#pragma once
// The picture of the project window for its number of ways: the front of a
// box with one driver per way, the smallest (tweeter) at the top and the
// largest at the bottom. Drawn in a page-independent size, so that a window
// and a printout can scale it.
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace voxtrel {

// The picture's own size (width : height = 3 : 5).
QSizeF wayPictureSize();

// Paints the picture for 1 to 5 ways (other numbers are kept within that)
// into `target`, keeping its proportions and centred.
void paintWayPicture(QPainter &painter, const QRectF &target, int ways);

} // namespace voxtrel
