#include "crossover/ui/SchematicCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace voxtrel {

SchematicCanvas::SchematicCanvas(const CrossoverDesign &design, QWidget *parent) : QWidget(parent), design_(design) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(minimumSizeHint()); // a scroll area around it scrolls below this
}

namespace {
// Below this the labels would become hard to read; a scroll area takes over.
constexpr qreal kSmallestScale = 0.8;
} // namespace

QSize SchematicCanvas::sizeHint() const { return kSchematicSize; }
QSize SchematicCanvas::minimumSizeHint() const { return (QSizeF(kSchematicSize) * kSmallestScale).toSize(); }

// A cell is a whole number of device pixels, so that lines meet without
// seams and the symbols stay sharp.
qreal SchematicCanvas::scale() const {
  const qreal fit = std::max(
      kSmallestScale, std::min(width() / qreal(kSchematicSize.width()), height() / qreal(kSchematicSize.height())));
  const qreal cellPixels = std::max(1.0, std::floor(fit * kFwCellPixels * devicePixelRatioF()));
  return cellPixels / (kFwCellPixels * devicePixelRatioF());
}

// The schematic sits in the middle of the free space, on whole device pixels.
QPointF SchematicCanvas::origin() const {
  const qreal s = scale(), ratio = devicePixelRatioF();
  const auto snap = [ratio](qreal v) { return std::floor(std::max(0.0, v) * ratio) / ratio; };
  return {snap((width() - kSchematicSize.width() * s) / 2), snap((height() - kSchematicSize.height() * s) / 2)};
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
