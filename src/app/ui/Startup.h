#pragma once
#include <QApplication>

namespace voxtrel {

// Runs the start-up sequence, the message loop and the shutdown.
int runWorkbench(QApplication &app);

struct ConfigEnvironment;
// Program folder, documents folder and version of this installation.
ConfigEnvironment workbenchEnvironment();

} // namespace voxtrel
