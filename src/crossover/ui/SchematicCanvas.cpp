#include "crossover/ui/SchematicCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace voxtrel {

SchematicCanvas::SchematicCanvas(const CrossoverDesign &design, QWidget *parent) : QWidget(parent), design_(design) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

namespace {
// Below this the labels would become hard to read; a scroll area takes over.
constexpr qreal kSmallestScale = 0.8;
} // namespace

QSize SchematicCanvas::sizeHint() const { return kSchematicSize; }
QSize SchematicCanvas::minimumSizeHint() const { return (QSizeF(kSchematicSize) * kSmallestScale).toSize(); }

qreal SchematicCanvas::scale() const {
  return std::max(kSmallestScale,
                  std::min(width() / qreal(kSchematicSize.width()), height() / qreal(kSchematicSize.height())));
}

// The schematic sits in the middle of the free space.
QPointF SchematicCanvas::origin() const {
  const qreal s = scale();
  return {std::max(0.0, (width() - kSchematicSize.width() * s) / 2),
          std::max(0.0, (height() - kSchematicSize.height() * s) / 2)};
}

QPointF SchematicCanvas::toSchematic(QPointF widget) const { return (widget - origin()) / scale(); }
QPointF SchematicCanvas::toWidget(QPointF schematic) const { return schematic * scale() + origin(); }

void SchematicCanvas::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), view_.background);
  painter.translate(origin());
  painter.scale(scale(), scale());
  paintSchematic(painter, design_, view_);
}

void SchematicCanvas::mouseReleaseEvent(QMouseEvent *event) {
  if (const std::optional<QPoint> cell = cellAtPixel(toSchematic(event->position()).toPoint()))
    emit cellClicked(*cell, event->button(), event->modifiers(), event->globalPosition().toPoint());
}

void SchematicCanvas::mouseMoveEvent(QMouseEvent *event) {
  setHover(cellAtPixel(toSchematic(event->position()).toPoint()));
}

void SchematicCanvas::leaveEvent(QEvent *) { setHover(std::nullopt); }

void SchematicCanvas::setHover(std::optional<QPoint> cell) {
  if (cell == view_.hover)
    return;
  view_.hover = cell;
  update();
  emit hoverChanged(cell);
}

} // namespace voxtrel
