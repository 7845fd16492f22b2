/*
 * Builds and draws a 3D wire-frame of the box. buildWireFrame lays down axis lines, the box
 * outline and one figure per element through Builder, which converts cm to model units. WireFrame
 * stores lines up to a limit and holds the pivot at the box centre, and View3D reports any lines
 * that were lost. paintWireFrame turns, zooms and projects each line in perspective. The y axis
 * points up, so heights measured from the top become H - Y.
 */
#include "construction/WireFrame.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace voxtrel {
namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kGreen = 0xff008000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kRed = 0xffff0000;
constexpr uint8_t kSolid = 0, kDashDot = 1;

// Adds lines in cm; they are stored in model units.
class Builder {
public:
  explicit Builder(WireFrame &frame) : frame_(frame) {}

  void line(double xa, double ya, double za, double xb, double yb, double zb, QRgb color, uint8_t style = kSolid) {
    constexpr double k = WireFrame::kUnitsPerCm;
    frame_.add({xa * k, ya * k, za * k, xb * k, yb * k, zb * k, color, style});
  }

  // A rectangle in the plane z = const.
  void faceXY(double x0, double y0, double x1, double y1, double z, QRgb color, uint8_t style = kSolid) {
    line(x0, y0, z, x1, y0, z, color, style);
    line(x1, y0, z, x1, y1, z, color, style);
    line(x1, y1, z, x0, y1, z, color, style);
    line(x0, y1, z, x0, y0, z, color, style);
  }

  // A rectangle in the plane y = const.
  void faceXZ(double y, double x0, double z0, double x1, double z1, QRgb color) {
    line(x0, y, z0, x1, y, z0, color);
    line(x1, y, z0, x1, y, z1, color);
    line(x1, y, z1, x0, y, z1, color);
    line(x0, y, z1, x0, y, z0, color);
  }

  // A rectangle in the plane x = const.
  void faceYZ(double x, double y0, double z0, double y1, double z1, QRgb color) {
    line(x, y0, z0, x, y1, z0, color);
    line(x, y1, z0, x, y1, z1, color);
    line(x, y1, z1, x, y0, z1, color);
    line(x, y0, z1, x, y0, z0, color);
  }

  void octagon(double x, double y, double z, double diameter, QRgb color) {
    const double r = diameter / 2;
    // The circle is approximated by eight 45-degree chords around (x, y) in the plane z.
    for (int k = 0; k < 8; ++k) {
      const double a0 = k * std::numbers::pi / 4, a1 = (k + 1) * std::numbers::pi / 4;
      line(x + r * std::cos(a0), y + r * std::sin(a0), z, x + r * std::cos(a1), y + r * std::sin(a1), z, color);
    }
  }

private:
  WireFrame &frame_;
};

void addElement(Builder &b, const ConstructionModel &model, const ElementTyp &e) {
  const GehBox &box = model.box;
  const double H = box.Hoehe, W = box.Breite, D = box.Tiefe;
  // Elements of the rear panel sit on the rear face and reach towards the front.
  const double face = e.onRear() ? D : 0;
  const double inwards = e.onRear() ? -1 : 1;
  switch (e.Typ) {
  case GehType::TweeterRound:
  case GehType::ConeRound:
  case GehType::TweeterSquare:
  case GehType::CutoutRound:
  case GehType::BassReflexPort:
    // Round openings and ports are all drawn as octagons of diameter A on their panel.
    b.octagon(e.X, H - e.Y, face, e.A, kBlue);
    break;
  case GehType::TweeterSquare2:
    // The rectangular cut-out is A wide and E high, centred on (X, H - Y).
    b.faceXY(e.X - e.A / 2, H - e.Y - e.E / 2, e.X + e.A / 2, H - e.Y + e.E / 2, face, kBlack, kDashDot);
    break;
  case GehType::VolumeLimiter:
    b.faceXZ(H - e.Y, 0, 0, W, D, kGreen);
    break;
  case GehType::MidrangeVolume: {
    const double x0 = e.X - e.A / 2, x1 = e.X + e.A / 2, top = H - e.Y, bottom = top - e.A;
    // The depth includes Holz for the rear wall. The front, rear and two side faces together give
    // all twelve edges.
    const double rear = face + inwards * (midrangeDepth(e) + box.Holz);
    b.faceXY(x0, bottom, x1, top, face, kRed);
    b.faceXY(x0, bottom, x1, top, rear, kRed);
    b.faceYZ(x0, bottom, face, top, rear, kRed);
    b.faceYZ(x1, bottom, face, top, rear, kRed);
    break;
  }
  default:
    break;
  }
}

} // namespace

void WireFrame::add(const Line3D &line) {
  // Lines beyond kMaxLines are counted rather than stored, so the caller can report how many were
  // lost.
  if (int(lines_.size()) >= kMaxLines) {
    ++dropped_;
    return;
  }
  lines_.push_back(line);
}

void WireFrame::scale(double factor) {
  for (Line3D &l : lines_) {
    l.xa *= factor, l.ya *= factor, l.za *= factor;
    l.xb *= factor, l.yb *= factor, l.zb *= factor;
  }
}

void WireFrame::move(double dx, double dy, double dz) {
  for (Line3D &l : lines_) {
    l.xa += dx, l.ya += dy, l.za += dz;
    l.xb += dx, l.yb += dy, l.zb += dz;
  }
  // The pivot moves with the lines so that turning stays about the same point; scale leaves the
  // pivot unchanged.
  pivot = {pivot[0] + dx, pivot[1] + dy, pivot[2] + dz};
}

WireFrame buildWireFrame(const ConstructionModel &model, QSize picture) {
  WireFrame frame;
  frame.add({0, 0, 0, 2, 0, 0, kBlack, kDashDot});
  frame.add({0, 0, 0, 0, 2, 0, kBlack, kDashDot});
  frame.add({0, 0, 0, 0, 0, 2, kBlack, kDashDot});
  // Only the three axis lines exist at this point, so only they are scaled by 400. They are given
  // in model units directly, not through Builder.
  frame.scale(400);

  Builder b(frame);
  const GehBox &box = model.box;
  const double H = box.Hoehe, W = box.Breite, D = box.Tiefe;
  b.faceXY(0, 0, W, H, 0, kBlack);
  b.faceXY(0, 0, W, H, D, kBlack);
  // The bottom (y = 0) and top (y = H) rectangles together with the front and rear ones give every
  // edge of the box.
  b.faceXZ(0, 0, 0, W, D, kGreen);
  b.faceXZ(H, 0, 0, W, D, kGreen);
  for (int slot = 1; slot <= model.highestSlot; ++slot)
    addElement(b, model, model.element(slot));

  constexpr double k = WireFrame::kUnitsPerCm;
  // The pivot is set before move so that move shifts it along with the lines.
  frame.pivot = {W / 2 * k, H / 2 * k, D / 2 * k};
  const int cy = picture.height() / 2; // the picture's centre, whole pixels
  // Example: a picture 600 px high gives cy 300 and a y shift of -280.
  frame.move(0, 20 - cy, 0);
  return frame;
}

WireFrame View3D(const ConstructionModel &model, QSize picture) {
  WireFrame frame = buildWireFrame(model, picture);
  if (frame.dropped() > 0)
    ShowErrorBox(LookupText(QStringLiteral("GEHDES/line: max arraysize achieved"), 7523) +
                 QStringLiteral(" (%1)").arg(frame.dropped()));
  return frame;
}

void paintWireFrame(QPainter &painter, QSize picture, const WireFrame &frame, const ViewTurn &turn) {
  painter.save();
  painter.fillRect(QRect(QPoint(0, 0), picture), Qt::white);
  const int cx = picture.width() / 2, cy = picture.height() / 2; // the picture's centre, whole pixels
  const double d = WireFrame::kDistance;
  // Degrees are converted to radians. Yaw turns about the vertical y axis and pitch about the x
  // axis, in that order.
  const double yaw = turn.yaw * std::numbers::pi / 180, pitch = turn.pitch * std::numbers::pi / 180;
  const double cosYaw = std::cos(yaw), sinYaw = std::sin(yaw), cosPitch = std::cos(pitch), sinPitch = std::sin(pitch);
  const double px = frame.pivot[0], py = frame.pivot[1], pz = frame.pivot[2];
  // Once the user turns or zooms, the box's centre moves to the middle of
  // the picture so that it stays in view.
  const bool centred = !(turn == ViewTurn{});
  // With the default turn, the pivot's x and y are added back after turning.
  const double cxShift = centred ? 0 : px, cyShift = centred ? 0 : py;
  // Turns and zooms a point about the pivot and projects it; false when it
  // lies behind the eye.
  const auto project = [&](double x, double y, double z, QPointF &out) {
    x -= px, y -= py, z -= pz;
    const double x1 = cosYaw * x + sinYaw * z, z1 = -sinYaw * x + cosYaw * z;
    const double y2 = cosPitch * y - sinPitch * z1, z2 = sinPitch * y + cosPitch * z1;
    // z always gets the pivot's depth back, so the perspective divisor measures from the frame's
    // origin.
    x = x1 * turn.zoom + cxShift, y = y2 * turn.zoom + cyShift, z = z2 * turn.zoom + pz;
    // A point at or behind the eye drops its whole line; the line is not clipped.
    if (d + z < 1)
      return false;
    // The perspective divide is by d + z. Screen y is negated because pixel rows grow downwards.
    out = QPointF(cx + std::round(d * x / (d + z)), cy + std::round(-d * y / (d + z)));
    return true;
  };
  QPen pen;
  // A cosmetic pen keeps its width in device pixels under any painter transform.
  pen.setCosmetic(true);
  for (const Line3D &l : frame.lines()) {
    QPointF a, b;
    if (!project(l.xa, l.ya, l.za, a) || !project(l.xb, l.yb, l.zb, b))
      continue;
    pen.setColor(QColor::fromRgb(l.color));
    pen.setStyle(l.style == kDashDot ? Qt::DashDotLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.drawLine(a, b);
  }
  painter.restore();
}

} // namespace voxtrel
