#pragma once
#include <QApplication>

class QTranslator;

namespace voxtrel {

// Runs the start-up sequence, the message loop and the shutdown.
int runWorkbench(QApplication &app);

// With a German interface Qt's own dialogs (message-box buttons, file
// dialogs) speak German too; the translator must outlive the dialogs.
void installQtTranslation(QTranslator &translator);

struct ConfigEnvironment;
// Program folder, documents folder and version of this installation.
ConfigEnvironment workbenchEnvironment();

} // namespace voxtrel
