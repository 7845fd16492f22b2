/*
 * Hands files and addresses to the desktop's associated program, waits while keeping events
 * processed, and returns the version text built into the program.
 */
#include "base/Shell.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

namespace voxtrel {

void RunDocument(const QString &pathOrAddress) {
  // An existing path is opened as a local file; any other text is read as user input, such as a
  // web address.
  const QUrl url =
      QFileInfo::exists(pathOrAddress) ? QUrl::fromLocalFile(pathOrAddress) : QUrl::fromUserInput(pathOrAddress);
  if (!QDesktopServices::openUrl(url))
    ShowErrorBox(LookupText(QStringLiteral("No program was found to open: "), 214) + pathOrAddress);
}

bool RunExistingDocument(const QString &path) {
  if (!QFileInfo::exists(path))
    return false;
  RunDocument(path);
  return true;
}

void WaitMilliseconds(int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  // Each pass processes events for up to 10 ms, and a 1 ms sleep keeps the loop from spinning.
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

// VOXTREL_VERSION must be defined as a string when this file is compiled.
QString programFileVersion() { return QStringLiteral(VOXTREL_VERSION); }

} // namespace voxtrel
