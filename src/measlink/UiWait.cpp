/*
 * One pause runs a local event loop until a precise single-shot timer quits it; the other pause
 * sleeps the thread.
 */
#include "measlink/UiWait.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace voxtrel {

void waitResponsive(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void waitBlocking(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

} // namespace voxtrel
