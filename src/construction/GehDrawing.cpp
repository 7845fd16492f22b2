/*
 * Paints the front and side drawings of a box and picks the drawing scale. Centimetres become
 * pixels through the scale in the options plus a fixed margin. paint draws the front at the
 * origin, then shifts the painter to sideOrigin for the side. paintFront and paintSide each save
 * and restore the painter, draw the panel frame, then the elements of slots 1 to highestSlot, then
 * the dimensions when that view is on. shapeOf and drawnAtSide decide how and whether an element
 * appears, so one switch per element painter serves both views.
 */
#include "construction/GehDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

const QColor kPanelGrey(192, 192, 192);
const QColor kSilver(192, 192, 192);
// How far a driver's flange stands out of the panel in the side drawing.
constexpr float kFlangeCm = 0.5f;

QRectF rectAround(QPointF centre, float width, float height) {
  return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

QPen blackPen(qreal width = 1, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(Qt::black, width, style);
  pen.setCosmetic(true);
  return pen;
}

} // namespace

GehDrawing::GehDrawing(const ConstructionModel &model, const DrawingOptions &options)
    : model_(model), options_(options) {}

QSize GehDrawing::frontSize() const {
  const GehBox &box = model_.box;
  // For example, a 40 cm wide box at scale 3 is 120 pixels plus 2×18 pixels of margin, 156 in all.
  return {int(std::lround(px(box.Breite))) + 2 * kDrawingMargin, int(std::lround(px(box.Hoehe))) + 2 * kDrawingMargin};
}

QSize GehDrawing::sideSize() const {
  const GehBox &box = model_.box;
  return {int(std::lround(px(box.Tiefe))) + 2 * kDrawingMargin, int(std::lround(px(box.Hoehe))) + 2 * kDrawingMargin};
}

QSize GehDrawing::size() const {
  // The width runs from 0 to the far edge of the side drawing; the height is the taller of the two
  // drawings.
  return {sideOrigin().x() + sideSize().width(), std::max(frontSize().height(), sideSize().height())};
}

QPointF GehDrawing::front(float x, float y) const { return {kDrawingMargin + px(x), kDrawingMargin + px(y)}; }

QPointF GehDrawing::side(float z, float y) const {
  // The side drawing is mirrored in depth, so z=0 (the outer front face) lies at the right edge.
  // For example, with depth 30 cm at scale 3, z=0 maps to x=108 and z=30 maps to x=18.
  return {kDrawingMargin + px(model_.box.Tiefe - z), kDrawingMargin + px(y)};
}

bool GehDrawing::drawnAtSide(const ElementTyp &e) const {
  // In the dimension view only elements that shownOnPanel accepts appear at the side. Otherwise
  // every non-empty element from both panels does.
  return options_.dimensions ? shownOnPanel(e, options_.rear) : !e.isEmpty();
}

uint8_t GehDrawing::shapeOf(const ElementTyp &e) const {
  // Outside the dimension view an element is drawn as its own type. In that view round drivers,
  // the square tweeter and the port become round cut-outs, while TweeterSquare2 keeps its shape.
  if (!options_.dimensions)
    return e.Typ;
  switch (e.Typ) {
  case GehType::TweeterRound:
  case GehType::ConeRound:
  case GehType::TweeterSquare:
  case GehType::BassReflexPort:
    return GehType::CutoutRound;
  default:
    return e.Typ;
  }
}

void GehDrawing::paintPanels(QPainter &painter, float width) const {
  const GehBox &box = model_.box;
  // Sizes are rounded to whole pixels. The grey outer rectangle minus the white inner one, inset
  // by the panel thickness, leaves the panels as a grey frame. For example, 1.9 cm at scale 3
  // gives 5.7, rounded to a 6-pixel frame.
  const QRectF outer(kDrawingMargin, kDrawingMargin, std::lround(px(width)), std::lround(px(box.Hoehe)));
  const qreal inset = std::lround(px(box.Holz));
  painter.setPen(blackPen());
  painter.setBrush(kPanelGrey);
  painter.drawRect(outer);
  painter.setBrush(Qt::white);
  painter.drawRect(outer.adjusted(inset, inset, -inset, -inset));
}

void GehDrawing::paintFrontElement(QPainter &painter, const ElementTyp &e) const {
  const QPointF c = front(e.X, e.Y);
  const GehBox &box = model_.box;
  painter.setPen(blackPen());
  painter.setBrush(Qt::NoBrush);
  switch (shapeOf(e)) {
  case GehType::TweeterRound:
  case GehType::ConeRound:
    // Two concentric circles of diameters B and A around the reference point.
    painter.drawEllipse(c, px(e.B) / 2, px(e.B) / 2);
    painter.drawEllipse(c, px(e.A) / 2, px(e.A) / 2);
    break;
  case GehType::TweeterSquare:
    painter.setBrush(Qt::white);
    painter.drawRect(rectAround(c, px(e.B), px(e.D)));
    painter.drawEllipse(c, px(e.A) / 2, px(e.A) / 2);
    break;
  case GehType::TweeterSquare2:
    painter.setBrush(Qt::white);
    painter.drawRect(rectAround(c, px(e.B), px(e.D)));
    painter.setBrush(kSilver);
    painter.drawRect(rectAround(c, px(e.A), px(e.E)));
    break;
  case GehType::CutoutRectangle:
    // A rectangle's reference point is its top-left corner; it spans B across and A down.
    painter.drawRect(QRectF(c, front(e.X + e.B, e.Y + e.A)));
    break;
  case GehType::CutoutRound:
    // Filling with the window's background colour makes the cut-out look like a hole through the
    // grey panel.
    painter.setBrush(options_.background);
    painter.drawEllipse(c, px(e.A) / 2, px(e.A) / 2);
    break;
  case GehType::VolumeLimiter:
    painter.setBrush(kPanelGrey);
    // A limiter fills the inner width between the side walls, with height A centred on Y.
    painter.drawRect(QRectF(front(box.Holz, e.Y - e.A / 2), front(box.Breite - box.Holz, e.Y + e.A / 2)));
    break;
  case GehType::MidrangeVolume: {
    QPen red(Qt::red, 1, Qt::DotLine);
    red.setCosmetic(true);
    painter.setPen(red);
    // The inner square, A by A, hangs down from Y and is centred on X. The outer one is grown by
    // the wall D on every side.
    painter.drawRect(QRectF(front(e.X - e.A / 2, e.Y), front(e.X + e.A / 2, e.Y + e.A)));
    painter.drawRect(QRectF(front(e.X - e.A / 2 - e.D, e.Y - e.D), front(e.X + e.A / 2 + e.D, e.Y + e.A + e.D)));
    break;
  }
  case GehType::BassReflexPort: {
    painter.setPen(blackPen(2));
    // The port shows its outer diameter B with a 2-pixel black pen and its bore A in blue.
    painter.drawEllipse(c, px(e.B) / 2, px(e.B) / 2);
    QPen blue(Qt::blue, 1);
    blue.setCosmetic(true);
    painter.setPen(blue);
    painter.drawEllipse(c, px(e.A) / 2, px(e.A) / 2);
    break;
  }
  default:
    break;
  }
}

void GehDrawing::paintSideElement(QPainter &painter, const ElementTyp &e) const {
  const GehBox &box = model_.box;
  // Depth measured into the box from the outer face of the element's panel.
  const auto at = [&](float depth, float y) { return side(e.onRear() ? box.Tiefe - depth : depth, y); };
  const auto section = [&](float fromDepth, float toDepth, float top, float bottom) {
    // Normalised because, for a rear element, the from and to corners swap sides.
    return QRectF(at(fromDepth, top), at(toDepth, bottom)).normalized();
  };
  // A driver in section: its flange outside the panel, its body inside.
  const auto driver = [&](float flangeHeight, float bodyHeight, float depth) {
    painter.setBrush(Qt::white);
    // The flange stands kFlangeCm outside the panel face; the body runs from the face to the given
    // depth.
    painter.drawRect(section(-kFlangeCm, 0, e.Y - flangeHeight / 2, e.Y + flangeHeight / 2));
    painter.drawRect(section(0, depth, e.Y - bodyHeight / 2, e.Y + bodyHeight / 2));
  };
  painter.setPen(blackPen());
  painter.setBrush(Qt::NoBrush);
  switch (shapeOf(e)) {
  case GehType::TweeterRound:
  case GehType::ConeRound:
    // Round drivers use B for the flange height and A for the body. TweeterSquare uses D and A,
    // and TweeterSquare2 uses D and E. Each is C deep.
    driver(e.B, e.A, e.C);
    break;
  case GehType::TweeterSquare:
    driver(e.D, e.A, e.C);
    break;
  case GehType::TweeterSquare2:
    driver(e.D, e.E, e.C);
    break;
  case GehType::CutoutRectangle:
    painter.setPen(blackPen(1, Qt::DashDotLine));
    // A cut-out shows only as a dash-dotted section through the panel thickness.
    painter.drawRect(section(0, box.Holz, e.Y, e.Y + e.A));
    break;
  case GehType::CutoutRound:
    painter.setPen(blackPen(1, Qt::DashDotLine));
    painter.drawRect(section(0, box.Holz, e.Y - e.A / 2, e.Y + e.A / 2));
    break;
  case GehType::VolumeLimiter:
    painter.setBrush(kPanelGrey);
    // In the side view a limiter spans the inner depth, from one panel's inner face to the
    // other's.
    painter.drawRect(QRectF(side(box.Holz, e.Y - e.A / 2), side(box.Tiefe - box.Holz, e.Y + e.A / 2)).normalized());
    break;
  case GehType::MidrangeVolume: {
    QPen red(Qt::red, 1, Qt::DotLine);
    red.setCosmetic(true);
    painter.setPen(red);
    // The volume starts behind the panel at depth Holz. The outer outline adds the wall D behind
    // it and above and below it.
    const float depth = midrangeDepth(e);
    painter.drawRect(section(box.Holz, box.Holz + depth, e.Y, e.Y + e.A));
    painter.drawRect(section(box.Holz, box.Holz + depth + e.D, e.Y - e.D, e.Y + e.A + e.D));
    break;
  }
  case GehType::BassReflexPort:
    painter.setBrush(Qt::white);
    // The port tube runs from the panel face to its length C, with diameter A.
    painter.drawRect(section(0, e.C, e.Y - e.A / 2, e.Y + e.A / 2));
    break;
  default:
    break;
  }
}

void GehDrawing::paintMarker(QPainter &painter, int slot) const {
  const ElementTyp &e = model_.element(slot);
  const bool current = slot == model_.currentSlot;
  // The current slot is always marked; any other element only when its X is above 1.
  if (!current && !(e.X > 1))
    return;
  painter.setPen(blackPen());
  // The marker is a 4×4 pixel square around the rounded reference point: cyan for the current
  // slot, yellow for the others.
  painter.setBrush(current ? QColor(0, 255, 255) : QColor(255, 255, 0));
  const QPointF c = front(e.X, e.Y);
  painter.drawRect(QRectF(std::round(c.x()) - 2, std::round(c.y()) - 2, 4, 4));
}

void GehDrawing::paintFront(QPainter &painter) const {
  painter.save();
  paintPanels(painter, model_.box.Breite);
  for (int slot = 1; slot <= model_.highestSlot; ++slot) {
    const ElementTyp &e = model_.element(slot);
    if (!shownOnPanel(e, options_.rear))
      continue;
    paintFrontElement(painter, e);
    // Each marker is drawn right after its element so that the element does not cover it.
    paintMarker(painter, slot);
  }
  // Dimensions come last so that their white label grounds lie over the element outlines.
  if (options_.dimensions)
    paintFrontDimensions(painter);
  painter.restore();
}

void GehDrawing::paintSide(QPainter &painter) const {
  painter.save();
  paintPanels(painter, model_.box.Tiefe);
  for (int slot = 1; slot <= model_.highestSlot; ++slot) {
    const ElementTyp &e = model_.element(slot);
    if (drawnAtSide(e))
      paintSideElement(painter, e);
  }
  if (options_.dimensions)
    paintSideDimensions(painter);
  painter.restore();
}

void GehDrawing::paint(QPainter &painter) const {
  paintFront(painter);
  painter.save();
  // The side drawing uses the same coordinates as paintSide, shifted by sideOrigin. restore()
  // undoes the shift.
  painter.translate(sideOrigin());
  paintSide(painter);
  painter.restore();
}

std::optional<int> drawingScale(QSize panel, int frontTop, float height, float width, float depth, bool autoScale,
                                int zoom) {
  int faktor = zoom;
  if (autoScale) {
    // Height, width and depth are rounded to whole cm before dividing.
    const int h = int(std::lround(height)), w = int(std::lround(width)), d = int(std::lround(depth));
    // Returns nullopt before any division by zero or by a negative number.
    if (h <= 0 || w + d <= 0)
      return std::nullopt;
    const int m = kDrawingMargin;
    // byHeight is the height left below frontTop minus one margin, per cm of height. byWidth is
    // the panel width minus one margin and margin+78 pixels, per cm of width plus depth. The scale
    // starts at the smaller of byWidth-1 and byHeight and then moves by one step for the height
    // checks. For example, panel 800×600, frontTop 40, sizes 50/40/30: byHeight=542/50=10 and
    // byWidth=686/70=9, so it starts at 8. 600 is not below 436, but it is above 50·9+36=486, so
    // the result is 9.
    const int byHeight = (panel.height() - m - frontTop) / h;
    const int byWidth = (panel.width() - m - (m + 78)) / (w + d);
    faktor = std::min(byWidth - 1, byHeight);
    if (panel.height() < h * faktor + 2 * m)
      --faktor;
    if (panel.height() > h * (faktor + 1) + 2 * m)
      ++faktor;
  }
  // A zoom of 0 or less is refused the same way as a computed one.
  if (faktor <= 0)
    return std::nullopt;
  return faktor;
}

} // namespace voxtrel
