#pragma once
// The three diagram windows as the workbench creates them, on a fresh
// channel store, with helpers to drive them like a user.
#include "diagram/ui/PlotArea.h"
#include "diagram/ui/Tmessw.h"
#include "diagram/ui/Txy.h"
#include "diagram/ui/Txyoption.h"

#include "diagram/ChannelOps.h"
#include "diagram/ChannelUnits.h"

#include "app/AppState.h"
#include "app/ui/ModuleWindows.h"
#include "support/RecordingPrompter.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace voxtrel::test {

class DiagramWindowTest : public testing::Test {
protected:
  void SetUp() override {
    appState().channels = std::make_unique<ChannelStore>();
    ModuleWindows::createAll();
    xy = ModuleWindows::get<Txy>(ModuleSlot::Diagram);
    messw = ModuleWindows::get<Tmessw>(ModuleSlot::MeasurementValues);
    tools = ModuleWindows::get<Txyoption>(ModuleSlot::ChannelTools);
    ASSERT_TRUE(xy && messw && tools);
    xy->resize(900, 600);
    xy->show();
    QApplication::processEvents();
    recorder().clear();
  }
  void TearDown() override {
    ModuleWindows::destroyAll();
    recorder().clear();
  }

  ChannelStore &store() { return *appState().channels; }

  // A straight line (in dB over log f) from (x0, y0) to (x1, y1), n points,
  // written like every module writes a curve (with its y unit when given).
  void writeLine(int channel, float x0, float y0, float x1, float y1, int n = 200, const QString &name = "line",
                 const QString &yUnit = {}) {
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      x[i] = static_cast<float>(x0 * std::pow(x1 / x0, t));
      y[i] = static_cast<float>(y0 + (y1 - y0) * t);
    }
    writeChannel(store(), channel, x, y, CurveInfo{name, yUnit.isEmpty() ? QString() : kUnitHz, yUnit, {}, false});
  }

  void sendMouse(QEvent::Type type, QPoint position, Qt::MouseButton button = Qt::NoButton) {
    PlotArea *plot = xy->plotArea();
    QMouseEvent event(type, QPointF(position), plot->mapToGlobal(QPointF(position)), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
  }
  void moveMouse(QPoint position) { sendMouse(QEvent::MouseMove, position); }
  void click(QPoint position) {
    moveMouse(position);
    sendMouse(QEvent::MouseButtonPress, position, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, position, Qt::LeftButton);
  }
  static void pressKey(QWidget *widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }
  // Lets the window's timers run for a while.
  static void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // The pixel column of frequency f and the row of value v on y1.
  QPoint at(double f, double v) {
    const PlotFrame frame = xy->plotArea()->frame();
    return {GetXPixel(frame, store().xAchse, f), GetyLIN(frame, store().YAchse[1], v)};
  }

  static void keepScreenshot(QWidget *widget, const QString &name) {
    const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
    if (folder.isEmpty())
      return;
    QApplication::processEvents();
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
  }

  Txy *xy = nullptr;
  Tmessw *messw = nullptr;
  Txyoption *tools = nullptr;
};

} // namespace voxtrel::test
