/*
 * Shows the construction as a turnable 3D wire frame. WireFrameView keeps a built WireFrame and a
 * ViewTurn. rebuild depends on the model and the picture size and runs on View3D and on every
 * resize, while dragging and the wheel only change turn_ and repaint without rebuilding.
 * TGehDesigner wraps the view with a hint and a reset button, and closing it only hides it, so the
 * turn survives.
 */
#include "construction/ui/TGehDesigner.h"

#include "app/AppState.h"
#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

// The coloured frame around the white picture, in pixels.
constexpr int kFrame = 8;
// Degrees of turn per pixel of mouse travel.
constexpr double kDegreesPerPixel = 0.5;

} // namespace

WireFrameView::WireFrameView(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WireFrameView"));
  setMinimumSize(200, 150);
  setCursor(Qt::OpenHandCursor);
}

// A 400x300 widget gives a 384x284 picture at (8, 8).
QRect WireFrameView::picture() const { return rect().adjusted(kFrame, kFrame, -kFrame, -kFrame); }

void WireFrameView::rebuild(bool tell) {
  const QSize size = picture().size();
  // Only an explicit View3D call passes tell = true, so dropped lines are reported then; resizes
  // rebuild silently.
  frame_ = tell ? View3D(appState().construction, size) : buildWireFrame(appState().construction, size);
  update();
}

void WireFrameView::setTurn(const ViewTurn &turn) {
  turn_ = turn;
  update();
}

void WireFrameView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), backgroundColour(appState().settings.construction));
  const QRect area = picture();
  // The clip and translation let paintWireFrame work in picture coordinates and leave the border
  // in the background colour.
  painter.setClipRect(area);
  painter.translate(area.topLeft());
  paintWireFrame(painter, area.size(), frame_, turn_);
}

void WireFrameView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  rebuild(false);
}

void WireFrameView::mousePressEvent(QMouseEvent *event) {
  pressed_ = event->position().toPoint();
  // The turn is recomputed from the press point and the turn at the press, not added up move by
  // move.
  turnAtPress_ = turn_;
  setCursor(Qt::ClosedHandCursor);
}

void WireFrameView::mouseMoveEvent(QMouseEvent *event) {
  if (!(event->buttons() & Qt::LeftButton))
    return;
  const QPoint moved = event->position().toPoint() - pressed_;
  ViewTurn turn = turnAtPress_;
  // Moving 100 px right adds 50°. fmod keeps yaw within (-360, 360), and pitch is held within
  // ±89°.
  turn.yaw = std::fmod(turnAtPress_.yaw + moved.x() * kDegreesPerPixel, 360.0);
  turn.pitch = std::clamp(turnAtPress_.pitch + moved.y() * kDegreesPerPixel, -89.0, 89.0);
  setTurn(turn);
}

void WireFrameView::wheelEvent(QWheelEvent *event) {
  ViewTurn turn = turn_;
  // Each 120-unit wheel notch multiplies the zoom by 1.1, so two notches back divide it by 1.21;
  // the result stays within 0.2..20.
  turn.zoom = std::clamp(turn.zoom * std::pow(1.1, event->angleDelta().y() / 120.0), 0.2, 20.0);
  setTurn(turn);
  event->accept();
}

TGehDesigner::TGehDesigner(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TGehDesigner"));
  setTranslatableTitle(this, QStringLiteral("3D View"), 7570);
  setMinimumSize(632, 422);
  auto *layout = new QVBoxLayout(this);
  view_ = new WireFrameView;
  layout->addWidget(view_, 1);
  auto *row = new QHBoxLayout;
  auto *hint = new QLabel;
  setTranslatable(hint, QStringLiteral("Drag to turn the box, turn the wheel to zoom."), 7568);
  row->addWidget(hint, 1);
  auto *reset = new QPushButton;
  setTranslatable(reset, QStringLiteral("Reset view"), 7569);
  reset->setObjectName(QStringLiteral("ResetView"));
  // Resets to the default ViewTurn: no yaw, no pitch and zoom 1.
  connect(reset, &QPushButton::clicked, view_, [this] { view_->setTurn({}); });
  row->addWidget(reset);
  layout->addLayout(row);
}

void TGehDesigner::View3D() {
  showNormal();
  raise();
  view_->rebuild(true);
}

void TGehDesigner::backgroundChanged() { view_->update(); }

void TGehDesigner::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // The title is set from the catalog each time the window becomes active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    setWindowTitle(LookupText(QStringLiteral("3D"), 7571));
}

void TGehDesigner::closeEvent(QCloseEvent *event) {
  // The close is ignored and the window hidden, so the same window and view come back on the next
  // View3D.
  event->ignore();
  hide();
}

} // namespace voxtrel
