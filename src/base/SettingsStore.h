#pragma once
// The per-user hierarchical settings store: a root path (the key of one
// program), sections below it and named values of four kinds. Each root is
// kept as one INI file under the configuration folder
// (VOXTREL_CONFIG_HOME, else the user's configuration folder), named after the
// root: "Software\harvel-engineering\Lumo\Wq9" -> harvel-engineering/Lumo/Wq9.ini.
// Sections are INI groups; the empty section is the root key itself.
#include <QDateTime>
#include <QString>

#include <memory>

class QSettings;

namespace voxtrel {

inline const QString kRootVoxtrel = QStringLiteral("Software\\harvel-engineering\\Lumo\\Wq9");
inline const QString kRootEarlierProduct = QStringLiteral("Software\\harvel-engineering\\Lumo\\Zm3\\2.x");
inline const QString kRootMeasurementProgram = QStringLiteral("Software\\harvel-engineering\\Lumo\\Pw5\\2.x");

class SettingsStore {
public:
  SettingsStore();
  ~SettingsStore();

  // Opens (creating when needed) the root; with remember it becomes the
  // current root. False when the store cannot be used.
  bool OpenRoot(const QString &root, bool remember);
  void CloseRoot();
  QString currentRoot() const { return root_; }

  // A value that does not exist, or has another kind, or any read while no
  // root is open, yields the default.
  QString ReadString(const QString &section, const QString &name, const QString &fallback) const;
  int ReadInteger(const QString &section, const QString &name, int fallback) const;
  bool ReadBool(const QString &section, const QString &name, bool fallback) const;
  QDateTime ReadDateTime(const QString &section, const QString &name, const QDateTime &fallback) const;

  void WriteString(const QString &section, const QString &name, const QString &value);
  void WriteInteger(const QString &section, const QString &name, int value);
  void WriteBool(const QString &section, const QString &name, bool value);
  void WriteDateTime(const QString &section, const QString &name, const QDateTime &value);

  // Writes pending values to disk; false (with the reason) when that failed.
  bool flush(QString *reason = nullptr);

  static QString configFolder();
  static QString fileOfRoot(const QString &root);

private:
  QString read(const QString &section, const QString &name, bool *found) const;
  void write(const QString &section, const QString &name, const QString &value);

  QString root_;
  std::unique_ptr<QSettings> settings_;
};

} // namespace voxtrel
