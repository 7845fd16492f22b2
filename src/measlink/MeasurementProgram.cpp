#include "measlink/MeasurementProgram.h"

#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace voxtrel {
namespace {

// Processes of this user whose image name contains `name` (never our own).
QList<qint64> processesNamed(const QString &name) {
  QList<qint64> found;
  const qint64 self = QCoreApplication::applicationPid();
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &entry : entries) {
    bool numeric = false;
    const qint64 pid = entry.toLongLong(&numeric);
    if (!numeric || pid == self)
      continue;
    const QString image = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!image.isEmpty() && QFileInfo(image).fileName().contains(name, Qt::CaseInsensitive))
      found << pid;
  }
  return found;
}

// A process is gone once its entry disappears or only its exit status is left.
bool processGone(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return true;
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close >= 0 && text.mid(close + 2, 1) == "Z";
}

void endProcess(qint64 pid) {
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  const QDeadlineTimer deadline(2000);
  while (!processGone(pid) && !deadline.hasExpired())
    QThread::msleep(10);
}

} // namespace

int endProcessesNamed(const QString &name) {
  const QList<qint64> processes = processesNamed(name);
  for (const qint64 pid : processes)
    endProcess(pid);
  return int(processes.size());
}

QString measurementProgramPath(const QString &setting, const QString &installFolder) {
  if (!setting.isEmpty() && QFileInfo::exists(setting))
    return setting;
  if (installFolder.isEmpty())
    return {};
  const QString candidate = withTrailingSeparator(installFolder) + QStringLiteral("harvelPw5.exe");
  return QFileInfo::exists(candidate) ? candidate : QString();
}

bool ViewMessData(const QString &file, const QString &programPath) {
  if (programPath.isEmpty() || !QFileInfo(programPath).isFile()) {
    ShowErrorBox(LookupText(QStringLiteral("Measuring software not found! Check input from setup."), 489) +
                 programPath);
    return false;
  }
  if (!QFileInfo(file).isFile()) {
    ShowErrorBox(LookupText(QStringLiteral("Measuring file not found! File: "), 490) + file);
    return false;
  }
  endProcessesNamed(QFileInfo(programPath).fileName());
  return QProcess::startDetached(programPath, {file});
}

} // namespace voxtrel
