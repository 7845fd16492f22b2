// The dimension view of the 2D drawing: outer sizes on the margins, the
// position of every element of the panel shown, its size beside it, and the
// material at the bottom of the side drawing.
#include "base/NumberText.h"
#include "base/TextCatalog.h"
#include "construction/GehDrawing.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace voxtrel {
namespace {

const QColor kDimensionBlue(0, 0, 255);

// Every dimension text shows the value with one decimal.
QString cm(float value) { return FormatFixed(1, value); }

void dimensionLine(QPainter &painter, QPointF from, QPointF to) {
  QPen pen(kDimensionBlue, 1);
  // A cosmetic pen stays 1 pixel wide whatever transform the painter has.
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.drawLine(from, to);
  // End ticks across the line.
  const bool vertical = std::fabs(to.x() - from.x()) < std::fabs(to.y() - from.y());
  const QPointF tick = vertical ? QPointF(3, 0) : QPointF(0, 3);
  painter.drawLine(from - tick, from + tick);
  painter.drawLine(to - tick, to + tick);
}

// A text on a white ground, placed by `alignment` relative to `anchor`.
void label(QPainter &painter, QPointF anchor, const QString &text, Qt::Alignment alignment) {
  const QFontMetrics metrics(painter.font());
  // The box is 2 pixels wider than the text and is then moved off the anchor. For example, a
  // 40-pixel text right-aligned at x=100 gets a 42-wide box from 58 to 100, so it ends at the
  // anchor.
  const QSizeF size(metrics.horizontalAdvance(text) + 2, metrics.height());
  QPointF topLeft = anchor;
  if (alignment & Qt::AlignRight)
    topLeft.rx() -= size.width();
  else if (alignment & Qt::AlignHCenter)
    topLeft.rx() -= size.width() / 2;
  if (alignment & Qt::AlignBottom)
    topLeft.ry() -= size.height();
  else if (alignment & Qt::AlignVCenter)
    topLeft.ry() -= size.height() / 2;
  const QRectF box(topLeft, size);
  // The white ground hides any dimension or element line that runs under the text.
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignCenter, text);
}

// A label along a vertical line, read from bottom to top.
void verticalLabel(QPainter &painter, QPointF centre, const QString &text) {
  painter.save();
  painter.translate(centre);
  // Rotating by -90 degrees about the centre makes the text run upwards along the line. save() and
  // restore() drop the transform before later labels are drawn.
  painter.rotate(-90);
  label(painter, QPointF(0, 0), text, Qt::AlignCenter);
  painter.restore();
}

} // namespace

QString GehDrawing::sizeLabel(const ElementTyp &e) const {
  switch (e.Typ) {
  case GehType::BassReflexPort:
    // A port shows its length C and its diameter A.
    return LookupText(QStringLiteral("Port"), 1502) + QStringLiteral(" L=") + cm(e.C) + QStringLiteral(" ø") + cm(e.A);
  case GehType::TweeterSquare2:
    return LookupText(QStringLiteral("W:"), 1431) + cm(e.A) + QStringLiteral(" H:") + cm(e.E);
  case GehType::CutoutRectangle:
    return QStringLiteral("H:") + cm(e.A) + QStringLiteral(" ") + LookupText(QStringLiteral("W:"), 1431) + cm(e.B);
  case GehType::MidrangeVolume:
    return cm(e.A) + QStringLiteral(" x ") + cm(e.A);
  case GehType::VolumeLimiter:
    // A limiter gets no size text; paintFrontDimensions also stops at its height label.
    return {};
  default:
    return QStringLiteral("ø") + cm(e.A);
  }
}

void GehDrawing::paintFrontDimensions(QPainter &painter) const {
  const GehBox &box = model_.box;
  painter.setFont(options_.font);
  const qreal edge = kDrawingMargin / 2.0;
  // The outer height and width lines run half a margin (9 pixels) in from the drawing's left and
  // top edges.
  dimensionLine(painter, {edge, front(0, 0).y()}, {edge, front(0, box.Hoehe).y()});
  verticalLabel(painter, {edge, front(0, box.Hoehe / 2).y()}, cm(box.Hoehe));
  dimensionLine(painter, {front(0, 0).x(), edge}, {front(box.Breite, 0).x(), edge});
  label(painter, {front(box.Breite / 2, 0).x(), edge}, cm(box.Breite), Qt::AlignCenter);

  for (int slot = 1; slot <= model_.highestSlot; ++slot) {
    const ElementTyp &e = model_.element(slot);
    if (!shownOnPanel(e, options_.rear))
      continue;
    const bool limiter = e.Typ == GehType::VolumeLimiter;
    // A limiter spans the width; its height is measured near the left wall.
    const float x = limiter ? box.Holz + 1 : e.X;
    const QPointF reference = front(x, e.Y);
    dimensionLine(painter, front(x, 0), reference);
    // Each height is measured down from the outer top edge to the element's Y. Its text sits
    // halfway down the line, right-aligned 2 pixels to its left.
    label(painter, front(x, e.Y / 2) - QPointF(2, 0), cm(e.Y), Qt::AlignRight | Qt::AlignVCenter);
    if (limiter)
      continue;
    label(painter, reference + QPointF(0, 4), QStringLiteral("x ") + cm(e.X), Qt::AlignHCenter | Qt::AlignTop);
    // Gives the distance from X to the element's right edge. A rectangle's reference is its left
    // edge, so the whole width B is used. A midrange volume adds its wall D to half of A, and
    // every other element uses half its diameter A.
    const float halfWidth = e.Typ == GehType::CutoutRectangle  ? e.B
                            : e.Typ == GehType::MidrangeVolume ? e.A / 2 + e.D
                                                               : e.A / 2;
    const QPointF beside =
        e.Typ == GehType::CutoutRectangle ? front(e.X + halfWidth, e.Y + e.A / 2) : front(e.X + halfWidth, e.Y);
    label(painter, beside + QPointF(3, 0), sizeLabel(e), Qt::AlignLeft | Qt::AlignVCenter);
  }
}

void GehDrawing::paintSideDimensions(QPainter &painter) const {
  const GehBox &box = model_.box;
  painter.setFont(options_.font);
  const qreal edge = kDrawingMargin / 2.0;
  // The depth line runs from the rear face (left) to the front face (right) of the side drawing.
  dimensionLine(painter, {side(box.Tiefe, 0).x(), edge}, {side(0, 0).x(), edge});
  label(painter, {side(box.Tiefe / 2, 0).x(), edge}, cm(box.Tiefe), Qt::AlignCenter);
  // The point is 3 pixels inside the inner bottom-left corner. The material name is placed one
  // text line above it and the thickness just above it, both bottom-aligned.
  const QPointF corner = side(box.Tiefe - box.Holz, box.Hoehe - box.Holz) + QPointF(3, -3);
  const qreal line = QFontMetrics(options_.font).height();
  label(painter, corner - QPointF(0, line), box.Holztyp, Qt::AlignLeft | Qt::AlignBottom);
  label(painter, corner, FormatFixed(1, box.Holz) + QStringLiteral("cm"), Qt::AlignLeft | Qt::AlignBottom);
}

} // namespace voxtrel
