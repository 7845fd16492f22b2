/*
 * Stores per-user settings as INI files through QSettings, one file per root path. OpenRoot maps a
 * root path to a file below configFolder, creates that file's folder, and, when asked to remember,
 * keeps the QSettings as the current store. Every value is stored as text: the typed writers
 * format it, and the typed readers parse it, falling back to the caller's default when it is
 * missing or does not parse. A write while no root is open first reopens the remembered root, or
 * kRootVoxtrel. flush and CloseRoot push pending changes to disk.
 */
#include "base/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace voxtrel {
namespace {

QString keyOf(const QString &section, const QString &name) {
  // Value names may hold "/" (which QSettings reads as a group separator).
  QString escapedName = name;
  // The slash in a name is replaced before the section is joined with "/": section "Eq" and name
  // "a/b" give "Eq/a\b".
  escapedName.replace(QLatin1Char('/'), QLatin1Char('\\'));
  // An empty section puts the value at the top level of the file.
  return section.isEmpty() ? escapedName : section + QLatin1Char('/') + escapedName;
}

} // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

QString SettingsStore::configFolder() {
  QString fromEnvironment = qEnvironmentVariable("VOXTREL_CONFIG_HOME");
  if (!fromEnvironment.isEmpty())
    return fromEnvironment;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsStore::fileOfRoot(const QString &root) {
  QString relative = root;
  // The leading "Software\" is dropped case-insensitively; 9 is its length.
  if (relative.startsWith(QLatin1String("Software\\"), Qt::CaseInsensitive))
    relative = relative.mid(9);
  // For example, "Software\A\B" becomes "<config folder>/A/B.ini".
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return configFolder() + QLatin1Char('/') + relative + QStringLiteral(".ini");
}

bool SettingsStore::OpenRoot(const QString &root, bool remember) {
  const QString file = fileOfRoot(root);
  // The file's folder must exist for QSettings to write there; if it cannot be created, the root
  // counts as unusable.
  if (!QDir().mkpath(QFileInfo(file).path()))
    return false;
  auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  if (settings->status() != QSettings::NoError)
    return false;
  // Without remember, the root is only checked to be usable; the QSettings is discarded and the
  // current root is unchanged.
  if (remember) {
    root_ = root;
    settings_ = std::move(settings);
  }
  return true;
}

void SettingsStore::CloseRoot() {
  // Syncs before release so pending changes reach disk. root_ is kept, so a later write reopens
  // the same root.
  if (settings_)
    settings_->sync();
  settings_.reset();
}

QString SettingsStore::read(const QString &section, const QString &name, bool *found) const {
  *found = false;
  if (!settings_)
    return {};
  const QVariant value = settings_->value(keyOf(section, name));
  // An invalid QVariant means the key is absent.
  if (!value.isValid())
    return {};
  *found = true;
  return value.toString();
}

QString SettingsStore::ReadString(const QString &section, const QString &name, const QString &fallback) const {
  bool found = false;
  const QString value = read(section, name, &found);
  return found ? value : fallback;
}

int SettingsStore::ReadInteger(const QString &section, const QString &name, int fallback) const {
  bool found = false;
  const QString text = read(section, name, &found);
  bool ok = false;
  // Text that is not a whole integer, such as "12a" or "", gives the fallback.
  const int value = text.toInt(&ok);
  return found && ok ? value : fallback;
}

bool SettingsStore::ReadBool(const QString &section, const QString &name, bool fallback) const {
  bool found = false;
  // Lower-cased, so "TRUE" is accepted; other text such as "yes" gives the fallback.
  const QString text = read(section, name, &found).toLower();
  if (!found)
    return fallback;
  if (text == QLatin1String("true") || text == QLatin1String("1"))
    return true;
  if (text == QLatin1String("false") || text == QLatin1String("0"))
    return false;
  return fallback;
}

QDateTime SettingsStore::ReadDateTime(const QString &section, const QString &name, const QDateTime &fallback) const {
  bool found = false;
  // Expects ISO 8601 text, as WriteDateTime writes it.
  const QDateTime value = QDateTime::fromString(read(section, name, &found), Qt::ISODate);
  return found && value.isValid() ? value : fallback;
}

void SettingsStore::write(const QString &section, const QString &name, const QString &value) {
  // Reopens lazily after CloseRoot; if opening fails, the value is dropped without any report.
  if (!settings_ && !OpenRoot(root_.isEmpty() ? kRootVoxtrel : root_, true))
    return;
  settings_->setValue(keyOf(section, name), value);
}

void SettingsStore::WriteString(const QString &section, const QString &name, const QString &value) {
  write(section, name, value);
}
void SettingsStore::WriteInteger(const QString &section, const QString &name, int value) {
  write(section, name, QString::number(value));
}
void SettingsStore::WriteBool(const QString &section, const QString &name, bool value) {
  write(section, name, value ? QStringLiteral("true") : QStringLiteral("false"));
}
void SettingsStore::WriteDateTime(const QString &section, const QString &name, const QDateTime &value) {
  write(section, name, value.toString(Qt::ISODate));
}

bool SettingsStore::flush(QString *reason) {
  if (!settings_)
    return true;
  settings_->sync();
  if (settings_->status() == QSettings::NoError)
    return true;
  // AccessError and any other status are told apart only in the wording of the reason.
  if (reason)
    *reason = settings_->status() == QSettings::AccessError ? QStringLiteral("the file cannot be written")
                                                            : QStringLiteral("the file is not a settings file");
  return false;
}

} // namespace voxtrel
