/*
 * Locates the measurement program and starts it with a measurement file after ending its running
 * instances. Instances are found through /proc: a process counts when it is owned by the effective
 * user and its /proc/<pid>/exe resolves to the same device and inode as the program file. Each one
 * gets SIGTERM and is waited for, and one still running after the grace time gets SIGKILL.
 */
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
#include <optional>
#include <sys/stat.h>

namespace voxtrel {
namespace {

// Device and inode identify the file itself, so a hard link under another path matches, while a
// copy with the same name does not.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity &) const = default;
};

// stat follows symbolic links, so for /proc/<pid>/exe it reports the binary the process runs.
std::optional<FileIdentity> identityOf(const QString &path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

// Processes of this user (never our own) that run the program file itself:
// the same file, not one whose name merely looks alike.
QList<pid_t> instancesOf(const FileIdentity &program) {
  QList<pid_t> found;
  const qint64 self = QCoreApplication::applicationPid();
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &entry : entries) {
    bool numeric = false;
    const qint64 pid = entry.toLongLong(&numeric);
    if (!numeric || pid == self)
      continue;
    struct stat owner {};
    const QString folder = QStringLiteral("/proc/") + entry;
    // The owner of the /proc/<pid> folder is the process's user; other users' processes and
    // entries that cannot be read are skipped.
    if (::stat(QFile::encodeName(folder).constData(), &owner) != 0 || owner.st_uid != ::geteuid())
      continue;
    if (identityOf(folder + QStringLiteral("/exe")) == program)
      found << pid_t(pid);
  }
  return found;
}

// A process is gone once its entry disappears or only its exit status is left.
bool processGone(pid_t pid) {
  // The state field is read after the last ')', because the command name in parentheses may itself
  // hold ')' or spaces. For example, "12 (a) b) Z 1" has state "Z". A stat file that cannot be
  // opened counts as gone.
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return true;
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close >= 0 && text.mid(close + 2, 1) == "Z";
}

bool waitUntilGone(pid_t pid, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!processGone(pid)) {
    if (deadline.hasExpired())
      return false;
    QThread::msleep(10);
  }
  return true;
}

} // namespace

// All instances get SIGTERM before any wait, and the waits then run one after another. Later
// instances therefore also end during the earlier waits. The count is of instances found, not of
// those that ended; a path that cannot be stat'ed gives 0.
int endProgramInstances(const QString &programPath, int graceMs) {
  const std::optional<FileIdentity> program = identityOf(programPath);
  if (!program)
    return 0;
  const QList<pid_t> instances = instancesOf(*program);
  // Asked to end first, so that the program can save and close its files.
  for (const pid_t pid : instances)
    ::kill(pid, SIGTERM);
  for (const pid_t pid : instances) {
    if (!waitUntilGone(pid, graceMs)) {
      ::kill(pid, SIGKILL);
      waitUntilGone(pid, 2000);
    }
  }
  return int(instances.size());
}

// For example, an empty setting and install folder "/opt/m" give "/opt/m/harvelPw5.exe" if that
// file exists, else an empty string.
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
  // The count of ended instances is not used; the result is whether the detached start succeeded.
  endProgramInstances(programPath);
  return QProcess::startDetached(programPath, {file});
}

} // namespace voxtrel
