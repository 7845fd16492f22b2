#pragma once
#include <QApplication>

namespace voxtrel {

// Runs the start-up sequence, the message loop and the shutdown.
int runWorkbench(QApplication &app);

} // namespace voxtrel
