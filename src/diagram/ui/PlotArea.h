#pragma once
// The drawing area of the diagram window: shows the painted diagram and the
// measurement line that follows the mouse. The diagram is painted once per
// redraw into an image; the moving line is drawn over it, so moving the mouse
// never repaints the curves.
#include "diagram/PlotRenderer.h"

#include <QImage>
#include <QWidget>

namespace voxtrel {

class PlotArea : public QWidget {
  Q_OBJECT

public:
  explicit PlotArea(const ChannelStore &store, QWidget *parent = nullptr);

  // Paints the diagram afresh with these options.
  void redraw(const PlotOptions &options);
  const QImage &image() const { return image_; }
  PlotFrame frame() const;

  // The line under the mouse: vertical (x cursor), horizontal (y cursor) or
  // none, dotted in the cursor channel's colour.
  void setMouseLine(uint8_t mode, QPoint position, const QColor &color);

  QSize sizeHint() const override { return {800, 440}; }

signals:
  void mouseMovedTo(QPoint position);
  void mousePressedAt(QPoint position);

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  const ChannelStore &store_;
  PlotOptions options_;
  QImage image_;
  uint8_t lineMode_ = 0;
  QPoint linePosition_;
  QColor lineColor_;
};

} // namespace voxtrel
