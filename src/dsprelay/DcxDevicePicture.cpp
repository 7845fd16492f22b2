/*
 * Paints a schematic front view of the unit into a caller's rectangle. The painter is scaled
 * uniformly so that a fixed 400 by 100 design space fits the rectangle, centred, and every shape
 * is then drawn in those design units. A helper lays out rows of keys with a lamp above each, and
 * the caller's flag alone decides the EQ lamp's colour and glow. The painter's state is saved on
 * entry and restored at the end, so the caller's transform, pen, brush and font come back
 * unchanged.
 */
#include "dsprelay/DcxDevicePicture.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace voxtrel {
namespace {

// The unit in its own coordinates: 400 x 100.
constexpr double kWidth = 400, kHeight = kWidth / kDcxPictureAspect;

// Keys sit 17 units apart and are 13 wide, leaving a 4 unit gap. Each lamp is centred over its key
// at y 55, above the key's top edge at 62. The pen is set again for every key because the lamp
// step clears it.
void drawKeys(QPainter &painter, double left, int count, const QColor &lamp) {
  for (int k = 0; k < count; ++k) {
    const QRectF key(left + k * 17, 62, 13, 9);
    painter.setPen(QPen(QColor(20, 20, 20), 0.8));
    painter.setBrush(QColor(150, 150, 155));
    painter.drawRoundedRect(key, 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lamp);
    painter.drawEllipse(QPointF(key.center().x(), 55), 2, 2);
  }
}

} // namespace

void paintDcxDevice(QPainter &painter, const QRectF &area, bool eqOn) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The smaller ratio keeps the proportions. For an 800 by 100 area, scale is min(2, 1) = 1, so
  // the unit stays 400 wide with 200 spare on each side.
  const double scale = std::min(area.width() / kWidth, area.height() / kHeight);
  // The order is translate to the centre, scale, then shift back by half the design size. This
  // centres the design space; scaling first would also scale the centring offset.
  painter.translate(area.center());
  painter.scale(scale, scale);
  painter.translate(-kWidth / 2, -kHeight / 2);

  // Rack ears with their screw holes, then the front plate.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(70, 72, 76));
  painter.drawRect(QRectF(0, 8, kWidth, 84));
  painter.setBrush(QColor(25, 25, 28));
  for (const double x : {8.0, kWidth - 8})
    for (const double y : {22.0, 78.0})
      painter.drawEllipse(QPointF(x, y), 3, 3);
  QLinearGradient plate(0, 8, 0, 92);
  plate.setColorAt(0, QColor(105, 108, 114));
  plate.setColorAt(1, QColor(62, 64, 68));
  painter.setBrush(plate);
  painter.setPen(QPen(QColor(30, 30, 32), 1));
  painter.drawRoundedRect(QRectF(18, 10, kWidth - 36, 80), 3, 3);

  // Display.
  painter.setBrush(QColor(18, 40, 60));
  painter.drawRect(QRectF(40, 22, 70, 26));
  painter.setPen(QColor(120, 200, 255));
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(40, 22, 70, 26), Qt::AlignCenter, QStringLiteral("DCX2496"));

  // Input keys A, B, C and outputs 1 to 6 with their lamps.
  const QColor lampOff(60, 20, 20);
  drawKeys(painter, 130, 3, lampOff);
  drawKeys(painter, 195, 6, lampOff);

  // The EQ lamp.
  const QPointF eqLamp(330, 40);
  painter.setPen(QPen(QColor(20, 20, 20), 1));
  painter.setBrush(eqOn ? QColor(80, 255, 90) : QColor(30, 60, 32));
  painter.drawEllipse(eqLamp, 7, 7);
  // The glow is drawn over the lit lamp as a radial fade from semi-transparent green to fully
  // transparent at radius 16.
  if (eqOn) { // the glow
    QRadialGradient glow(eqLamp, 16);
    glow.setColorAt(0, QColor(80, 255, 90, 140));
    glow.setColorAt(1, QColor(80, 255, 90, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(eqLamp, 16, 16);
  }
  painter.setPen(QColor(230, 230, 230));
  font.setPixelSize(9);
  painter.setFont(font);
  painter.drawText(QRectF(310, 52, 40, 14), Qt::AlignCenter, QStringLiteral("EQ"));
  painter.restore();
}

} // namespace voxtrel
