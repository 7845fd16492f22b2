#pragma once
// The 2D drawing of a box onto any QPainter: the front drawing (the panel
// shown with its elements and the volume limiters) and, 18 pixels to its
// right, the side drawing (depth by height, the front panel at its right
// edge, the rear panel at its left edge, the parts inside the box). The
// dimension view leaves out the other panel's elements, draws drivers and
// ports as their round cut-outs and adds the dimension lines and labels.
//
// A model point (X, Y) in cm lies at pixel (18 + X*Faktor, 18 + Y*Faktor) of
// its drawing.
#include "construction/ConstructionModel.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSize>

#include <optional>

class QPainter;

namespace voxtrel {

inline constexpr int kDrawingMargin = 18;

struct DrawingOptions {
  int faktor = 3;                                  // pixels per cm
  bool rear = false;                               // draw the rear panel instead of the front
  bool dimensions = false;                         // the dimension view
  QColor background = QColor(240, 240, 240);       // the window's colour: round cut-outs show it
  QFont font = QFont(QStringLiteral("Tahoma"), 8); // dimension texts
};

class GehDrawing {
public:
  GehDrawing(const ConstructionModel &model, const DrawingOptions &options);

  QSize frontSize() const;
  QSize sideSize() const;
  // Both drawings side by side.
  QSize size() const;
  QPoint sideOrigin() const { return {frontSize().width() + kDrawingMargin, 0}; }

  void paintFront(QPainter &painter) const;
  void paintSide(QPainter &painter) const;
  // Front drawing at (0, 0), side drawing at sideOrigin().
  void paint(QPainter &painter) const;

private:
  QPointF front(float x, float y) const;
  QPointF side(float z, float y) const; // z from the outer front face
  float px(float cm) const { return cm * float(options_.faktor); }
  bool drawnAtSide(const ElementTyp &e) const;
  uint8_t shapeOf(const ElementTyp &e) const;

  void paintPanels(QPainter &painter, float width) const;
  void paintFrontElement(QPainter &painter, const ElementTyp &e) const;
  void paintSideElement(QPainter &painter, const ElementTyp &e) const;
  void paintMarker(QPainter &painter, int slot) const;
  void paintFrontDimensions(QPainter &painter) const;
  QString sizeLabel(const ElementTyp &e) const;
  void paintSideDimensions(QPainter &painter) const;

  const ConstructionModel &model_;
  DrawingOptions options_;
};

// The drawing scale. With autoScale the largest whole number of pixels per cm
// at which both drawings fit the panel of `panel` pixels whose front drawing
// starts `frontTop` pixels down; else `zoom`. nullopt when that comes to 0 or
// less ("Dimension outside permissible values").
std::optional<int> drawingScale(QSize panel, int frontTop, float height, float width, float depth, bool autoScale,
                                int zoom);

} // namespace voxtrel
