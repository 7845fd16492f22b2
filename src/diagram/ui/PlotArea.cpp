/*
 * Paints the diagram of a channel store into an off-screen image on each redraw, and copies that
 * image to the screen on every paint. Only the dotted cursor line is drawn on top, so mouse
 * movement never repaints the curves. The last options are kept so that a resize can repaint with
 * them. frame gives the plot rectangle for the current size. Mouse moves and left presses go out
 * as signals in widget coordinates.
 */
#include "diagram/ui/PlotArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace voxtrel {

PlotArea::PlotArea(const ChannelStore &store, QWidget *parent) : QWidget(parent), store_(store) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setFocusPolicy(Qt::ClickFocus);
}

void PlotArea::redraw(const PlotOptions &options) {
  options_ = options;
  // Painted at the screen's resolution, so that text and curves stay sharp
  // on a scaled desktop; the diagram itself is laid out in logical pixels.
  const QSize area = size().expandedTo(QSize(1, 1));
  const qreal dpr = devicePixelRatioF();
  // A new image is made only when the pixel size or the ratio changes; for example, 800x440 at
  // ratio 1.5 needs a 1200x660 image.
  if (image_.size() != area * dpr || image_.devicePixelRatio() != dpr) {
    image_ = QImage(area * dpr, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(dpr);
  }
  QPainter painter(&image_);
  paintDiagram(painter, area, store_, options_);
  painter.end();
  update();
}

PlotFrame PlotArea::frame() const {
  // When short texts are shown, their strip height is taken out of the frame, so cursor lines stay
  // inside the plot.
  return PlotFrame::forArea(width(), height(), options_.ShortTxtVisible ? kShortTxtHeight : 0);
}

void PlotArea::setMouseLine(uint8_t mode, QPoint position, const QColor &color) {
  lineMode_ = mode;
  linePosition_ = position;
  lineColor_ = color;
  update();
}

void PlotArea::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  if (lineMode_ == 0)
    return;
  const PlotFrame plot = frame();
  painter.setPen(QPen(lineColor_, 1, Qt::DotLine));
  // Mode 1 draws a vertical line at the mouse x across the plot's height; any other non-zero mode
  // draws a horizontal line at the mouse y.
  if (lineMode_ == 1)
    painter.drawLine(linePosition_.x(), plot.Starty, linePosition_.x(), plot.Stoppy);
  else
    painter.drawLine(plot.Startx, linePosition_.y(), plot.Stoppx, linePosition_.y());
}

void PlotArea::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  redraw(options_);
}

void PlotArea::mouseMoveEvent(QMouseEvent *event) { emit mouseMovedTo(event->position().toPoint()); }

void PlotArea::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    emit mousePressedAt(event->position().toPoint());
  // Passing the press on lets the base class handle focus for ClickFocus.
  QWidget::mousePressEvent(event);
}

} // namespace voxtrel
