#pragma once
// The 3D view of the construction: the wire frame in central perspective on
// a white picture, framed by the background colour of the settings. Dragging
// with the mouse turns the box, the wheel zooms.
#include "construction/WireFrame.h"

#include <QPoint>
#include <QWidget>

class QLabel;

namespace voxtrel {

class WireFrameView : public QWidget {
  Q_OBJECT

public:
  explicit WireFrameView(QWidget *parent = nullptr);

  // Builds the frame of the construction anew; `tell` reports dropped lines.
  void rebuild(bool tell);
  const WireFrame &frame() const { return frame_; }
  const ViewTurn &turn() const { return turn_; }
  void setTurn(const ViewTurn &turn);
  // The picture inside the coloured frame.
  QRect picture() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

private:
  WireFrame frame_;
  ViewTurn turn_;
  QPoint pressed_;
  ViewTurn turnAtPress_;
};

class TGehDesigner : public QWidget {
  Q_OBJECT

public:
  explicit TGehDesigner(QWidget *parent = nullptr);

  // Builds the view of the construction and shows the window.
  void View3D();
  // Repaints with the background colour of the settings.
  void backgroundChanged();
  WireFrameView *view() const { return view_; }

protected:
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  WireFrameView *view_ = nullptr;
};

} // namespace voxtrel
