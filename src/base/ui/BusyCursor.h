#pragma once
// Marks a long action: shows the busy pointer while it lives. The launcher
// refuses to switch modules while any BusyCursor exists.
#include <QApplication>

namespace voxtrel {

class BusyCursor {
public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor &) = delete;
  BusyCursor &operator=(const BusyCursor &) = delete;

  static bool active() {
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
  }
};

} // namespace voxtrel
