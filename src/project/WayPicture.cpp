/*
 * Paints the front of a loudspeaker box as a fixed 120 by 200 unit drawing and scales it into any
 * target rectangle. paintWayPicture maps the target onto that unit space, draws the wood cabinet,
 * then stacks one driver per way down the cabinet's centre line, taking the diameters from
 * driverSizes. paintDriver builds each driver from four concentric ellipses. The painter's state
 * is saved before the transform and restored at the end, so the caller's pen, brush and transform
 * survive.
 */
#include "project/WayPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <vector>

namespace voxtrel {
namespace {

constexpr qreal kWidth = 120;
constexpr qreal kHeight = 200;

// Driver diameters (in picture units) from the top to the bottom of the box.
std::vector<qreal> driverSizes(int ways) {
  switch (ways) {
  case 1:
    return {70};
  case 2:
    return {26, 76};
  case 3:
    return {22, 42, 74};
  case 4:
    return {18, 30, 46, 70};
  default:
    return {16, 22, 34, 48, 66};
  }
}

// Four layers are each painted over the last: rim at radius r, surround at 0.9r, cone at 0.72r and
// cap at 0.26r. The cone and cap gradients are centred up and to the left of the middle, so their
// bright spot sits off-centre.
void paintDriver(QPainter &painter, QPointF centre, qreal diameter) {
  const qreal r = diameter / 2;
  painter.setPen(QPen(QColor(20, 20, 22), r * 0.08));
  painter.setBrush(QColor(58, 60, 64)); // basket rim
  painter.drawEllipse(centre, r, r);

  QRadialGradient surround(centre, r * 0.9);
  surround.setColorAt(0.78, QColor(30, 30, 32));
  surround.setColorAt(0.9, QColor(88, 90, 95));
  surround.setColorAt(1.0, QColor(30, 30, 32));
  painter.setPen(Qt::NoPen);
  painter.setBrush(surround);
  painter.drawEllipse(centre, r * 0.9, r * 0.9);

  QRadialGradient cone(centre - QPointF(r * 0.2, r * 0.25), r * 0.85);
  cone.setColorAt(0, QColor(150, 152, 158));
  cone.setColorAt(1, QColor(40, 42, 46));
  painter.setBrush(cone);
  painter.drawEllipse(centre, r * 0.72, r * 0.72);

  QRadialGradient cap(centre - QPointF(r * 0.08, r * 0.1), r * 0.3);
  cap.setColorAt(0, QColor(225, 226, 230));
  cap.setColorAt(1, QColor(95, 97, 102));
  painter.setBrush(cap);
  painter.drawEllipse(centre, r * 0.26, r * 0.26);
}

} // namespace

QSizeF wayPictureSize() { return {kWidth, kHeight}; }

void paintWayPicture(QPainter &painter, const QRectF &target, int ways) {
  // The smaller ratio keeps the 3:5 shape. For a 240 by 200 target, min(2, 1) = 1, so the picture
  // stays 120 by 200 with 60 units free on each side. An empty target gives 0 and nothing is
  // drawn.
  const qreal scale = std::min(target.width() / kWidth, target.height() / kHeight);
  if (scale <= 0)
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(target.center() - QPointF(kWidth * scale / 2, kHeight * scale / 2));
  painter.scale(scale, scale);

  const QRectF cabinet(4, 4, kWidth - 8, kHeight - 8);
  QLinearGradient wood(cabinet.topLeft(), cabinet.bottomRight());
  wood.setColorAt(0, QColor(92, 64, 44));
  wood.setColorAt(1, QColor(60, 40, 28));
  painter.setPen(QPen(QColor(40, 26, 18), 2));
  painter.setBrush(wood);
  painter.drawRoundedRect(cabinet, 6, 6);

  const std::vector<qreal> sizes = driverSizes(std::clamp(ways, 1, 5));
  qreal stacked = 0;
  for (const qreal size : sizes)
    stacked += size;
  // The cabinet is 192 high with 8 units of padding at top and bottom, and the free height is
  // split into one more gap than there are drivers. For 2 ways: (192 - 16 - 102) / 3 ≈ 24.7.
  const qreal gap = (cabinet.height() - 16 - stacked) / static_cast<qreal>(sizes.size() + 1);
  qreal y = cabinet.top() + 8 + gap;
  for (const qreal size : sizes) {
    paintDriver(painter, QPointF(cabinet.center().x(), y + size / 2), size);
    y += size + gap;
  }
  painter.restore();
}

} // namespace voxtrel
