#pragma once
// The editor's drawing area: the schematic scaled to fit the space (down to
// four fifths of its own size), the cell under the pointer framed, and
// mouse clicks turned into cells. Clicks take effect when the button is
// released.
#include "crossover/SchematicRenderer.h"

#include <QWidget>

#include <functional>

namespace voxtrel {

class SchematicCanvas : public QWidget {
  Q_OBJECT

public:
  explicit SchematicCanvas(const CrossoverDesign &design, QWidget *parent = nullptr);

  // What is drawn besides the grid (colour, digits, info line, a cell being moved).
  SchematicView &view() { return view_; }
  // The schematic's pixel under a widget position, and back.
  QPointF toSchematic(QPointF widget) const;
  QPointF toWidget(QPointF schematic) const;
  qreal scale() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // A released mouse button over a cell.
  void cellClicked(QPoint cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint globalPos);
  // The pointer moved onto another cell, or off every cell (nullopt).
  void hoverChanged(std::optional<QPoint> cell);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  QPointF origin() const;
  void setHover(std::optional<QPoint> cell);

  const CrossoverDesign &design_;
  SchematicView view_;
};

} // namespace voxtrel
