#pragma once
// The drawing panel of the construction editor: both 2D drawings of the box,
// the element under the mouse, dragging an element and the context menu.
#include "construction/GehDrawing.h"

#include <QPointF>
#include <QWidget>

namespace voxtrel {

class GehCanvas : public QWidget {
  Q_OBJECT

public:
  GehCanvas(ConstructionModel &model, QWidget *parent = nullptr);

  void setOptions(const DrawingOptions &options);
  const DrawingOptions &options() const { return options_; }

  // The last mouse position over the front drawing, in cm from the panel's
  // outer top-left corner.
  QPointF lastPosition() const { return last_; }
  // A model point as a pixel of this widget, and back.
  QPointF toPixel(QPointF cm) const;
  QPointF toCm(QPointF pixel) const;

  QSize sizeHint() const override;

signals:
  // The mouse is over the front drawing at `cm`; `slot` is the element it
  // selects (0: none).
  void hovered(QPointF cm, int slot);
  // The user started dragging an element; the model changed.
  void dragged(int slot);
  // The right mouse button at `cm` of the front drawing.
  void contextMenuWanted(QPointF cm, QPoint globalPosition);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  bool overFront(QPointF pixel) const;

  ConstructionModel &model_;
  DrawingOptions options_;
  QPointF last_;
  int dragging_ = 0;
  int hovered_ = 0;
};

} // namespace voxtrel
