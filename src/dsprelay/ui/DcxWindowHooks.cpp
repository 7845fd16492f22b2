/*
 * Builds relay hooks for a window while keeping the default pause. Progress goes to an optional
 * bar, held through QPointer so that a destroyed bar is skipped. The busy state drives the
 * application's wait cursor.
 */
#include "dsprelay/ui/DcxWindowHooks.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>

#include <memory>

namespace voxtrel {

DcxHooks windowDcxHooks(QProgressBar *progress) {
  DcxHooks hooks;
  if (progress)
    hooks.progress = [bar = QPointer<QProgressBar>(progress)](int value) {
      if (bar)
        bar->setValue(value);
    };
  // The shared flag makes a repeated call with the same state do nothing, so each override cursor
  // is set once and restored once. Copies of the hooks share the flag.
  hooks.busyCursor = [shown = std::make_shared<bool>(false)](bool busy) {
    if (busy == *shown)
      return;
    *shown = busy;
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };
  return hooks;
}

} // namespace voxtrel
