#pragma once
// The 3D view of a box: a wire frame of at most 500 lines in central
// perspective, painted onto any QPainter.
//
// Model space: x along the width (0..W), y upwards from the bottom (0..H), z
// from the front face (0) to the rear face (D), 4 units per cm. A point
// projects to (cx + d*x/(d + z), cy - d*y/(d + z)) with the distance d = 1000
// and (cx, cy) the centre of the picture.
#include "construction/ConstructionModel.h"

#include <QRgb>
#include <QSize>

#include <array>
#include <vector>

class QPainter;

namespace voxtrel {

struct Line3D {
  double xa = 0, ya = 0, za = 0;
  double xb = 0, yb = 0, zb = 0;
  QRgb color = 0xff000000;
  uint8_t style = 0; // 0 solid, 1 dash-dot
};

class WireFrame {
public:
  static constexpr int kMaxLines = 500;
  static constexpr double kDistance = 1000;
  static constexpr double kUnitsPerCm = 4;

  // Adds a line; a full list drops it and counts it.
  void add(const Line3D &line);
  void scale(double factor);
  void move(double dx, double dy, double dz);
  const std::vector<Line3D> &lines() const { return lines_; }
  int dropped() const { return dropped_; }

  // The point the view turns about (the centre of the box).
  std::array<double, 3> pivot{};

private:
  std::vector<Line3D> lines_;
  int dropped_ = 0;
};

// Builds the view of the model for a picture of that size: the three axes,
// the box (front and rear face, bottom and top plate), the round parts as
// octagons, rectangular cut-outs of square tweeters, limiters as plates and
// sub-enclosures as boxes, everything moved so that the box stands 20 pixels
// above the picture's bottom. Lines beyond 500 are dropped.
WireFrame buildWireFrame(const ConstructionModel &model, QSize picture);

// The same, telling the user once when lines were dropped: "GEHDES/line: max
// arraysize achieved".
WireFrame View3D(const ConstructionModel &model, QSize picture);

// How the user turned and zoomed the view (degrees; 1 = as built). The box
// turns about its centre, which then stands in the middle of the picture.
struct ViewTurn {
  double yaw = 0;   // about the vertical axis
  double pitch = 0; // about the horizontal axis
  double zoom = 1;
  bool operator==(const ViewTurn &) const = default;
};

// Clears the picture to white and draws the lines in their colours and
// styles. Lines that would reach behind the eye are left out.
void paintWireFrame(QPainter &painter, QSize picture, const WireFrame &frame, const ViewTurn &turn = {});

} // namespace voxtrel
