/*
 * Shows the 2D drawing of the shared construction model and lets the mouse pick and drag its
 * elements. No drawing is cached: each call builds a GehDrawing afresh from model_ and options_,
 * so model changes appear at the next paint. Pixels and cm are converted through kDrawingMargin
 * and the scale factor. Hovering selects the nearest element, a left press starts dragging it, and
 * the release ends the drag; hover, drag and context menu are passed on as signals.
 */
#include "construction/ui/GehCanvas.h"

#include "construction/ElementEditing.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace voxtrel {
namespace {

// How near the mouse must come to an element's reference point, in pixels.
constexpr float kPickPixels = 8;

} // namespace

GehCanvas::GehCanvas(ConstructionModel &model, QWidget *parent) : QWidget(parent), model_(model) {
  setMouseTracking(true);
  setObjectName(QStringLiteral("GehCanvas"));
}

void GehCanvas::setOptions(const DrawingOptions &options) {
  options_ = options;
  // The widget takes the drawing's full size, so the enclosing scroll area can scroll over it.
  const QSize size = GehDrawing(model_, options_).size();
  setMinimumSize(size);
  resize(size);
  update();
}

QSize GehCanvas::sizeHint() const { return GehDrawing(model_, options_).size(); }

QPointF GehCanvas::toPixel(QPointF cm) const {
  // With factor 5, the point (10 cm, 4 cm) lands at (kDrawingMargin + 50, kDrawingMargin + 20);
  // toCm reverses this.
  return {kDrawingMargin + cm.x() * options_.faktor, kDrawingMargin + cm.y() * options_.faktor};
}

QPointF GehCanvas::toCm(QPointF pixel) const {
  return {(pixel.x() - kDrawingMargin) / options_.faktor, (pixel.y() - kDrawingMargin) / options_.faktor};
}

bool GehCanvas::overFront(QPointF pixel) const {
  // The front drawing spans from the widget's origin to frontSize; mouse events outside it are
  // ignored.
  return QRectF(QPointF(0, 0), GehDrawing(model_, options_).frontSize()).contains(pixel);
}

void GehCanvas::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), options_.background);
  GehDrawing(model_, options_).paint(painter);
}

void GehCanvas::mouseMoveEvent(QMouseEvent *event) {
  const QPointF pixel = event->position();
  if (!overFront(pixel))
    return;
  last_ = toCm(pixel);
  // Dragging goes on only while the left button is held and the press picked a slot above 0.
  if (dragging_ > 0 && (event->buttons() & Qt::LeftButton)) {
    if (dragElement(model_, dragging_, last_))
      update();
    emit hovered(last_, dragging_);
    return;
  }
  // The pick radius is 8 pixels turned into cm: at factor 4 that is 2 cm. Selection and repaint
  // happen only when the slot changes, but the signal goes out on every move.
  const int slot = elementNear(model_, last_, kPickPixels / float(options_.faktor), options_.rear);
  if (slot != hovered_) {
    hovered_ = slot;
    selectElement(model_, slot);
    update();
  }
  emit hovered(last_, slot);
}

void GehCanvas::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || !overFront(event->position()))
    return;
  last_ = toCm(event->position());
  dragging_ = elementNear(model_, last_, kPickPixels / float(options_.faktor), options_.rear);
  if (dragging_ > 0) {
    selectElement(model_, dragging_);
    model_.changed = true;
    emit dragged(dragging_);
    update();
  }
}

// Any button release ends the drag.
void GehCanvas::mouseReleaseEvent(QMouseEvent *) { dragging_ = 0; }

void GehCanvas::contextMenuEvent(QContextMenuEvent *event) {
  // Outside the front drawing the previous last_ is kept, so the menu acts at the last position
  // inside it.
  if (overFront(event->pos()))
    last_ = toCm(event->pos());
  emit contextMenuWanted(last_, event->globalPos());
}

} // namespace voxtrel
