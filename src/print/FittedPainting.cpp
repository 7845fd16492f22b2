/*
 * Scales a drawing by the smaller of its two axis ratios, so it keeps its proportions, and paints
 * it clipped into that part of the box.
 */
#include "print/FittedPainting.h"

#include <QPainter>

#include <algorithm>

namespace voxtrel {

QRectF fittedRect(const QSizeF &size, const QRectF &box) {
  // An empty size or box gives a zero-size rect, which paintFitted treats as nothing to paint;
  // this also avoids dividing by zero.
  if (size.isEmpty() || box.isEmpty())
    return {box.topLeft(), QSizeF(0, 0)};
  // For example, 800x600 into a 160x90 box: min(0.2, 0.15) = 0.15 gives 120x90 placed (160 - 120)
  // / 2 = 20 from the left.
  const qreal scale = std::min(box.width() / size.width(), box.height() / size.height());
  const QSizeF scaled = size * scale;
  return {QPointF(box.left() + (box.width() - scaled.width()) / 2, box.top()), scaled};
}

void paintFitted(QPainter &painter, const QSizeF &size, const QRectF &box,
                 const std::function<void(QPainter &)> &draw) {
  const QRectF target = fittedRect(size, box);
  if (target.isEmpty())
    return;
  painter.save();
  // IntersectClip keeps any clip the caller already set.
  painter.setClipRect(target, Qt::IntersectClip);
  painter.translate(target.topLeft());
  painter.scale(target.width() / size.width(), target.height() / size.height());
  draw(painter);
  painter.restore();
}

} // namespace voxtrel
