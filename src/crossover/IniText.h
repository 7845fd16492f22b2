#pragma once
// The INI text of crossover files: "[section]" lines and "key=value" lines in
// Windows-1252. Written with CRLF line ends; read with LF, CRLF or CR. Section and
// key names compare without regard to case, and the first occurrence of a key
// counts, as the Windows profile functions do.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace voxtrel {

class IniWriter {
public:
  void section(const QString &name);
  void value(const QString &key, const QString &text);
  void value(const QString &key, int number);
  QByteArray bytes() const { return bytes_; }

private:
  void line(const QString &text);
  QByteArray bytes_;
};

class IniReader {
public:
  explicit IniReader(const QByteArray &bytes);
  bool hasSection(const QString &section) const;
  // The trimmed value, or nullopt when the key is missing.
  std::optional<QString> value(const QString &section, const QString &key) const;
  QString text(const QString &section, const QString &key, const QString &fallback) const;

private:
  QHash<QString, QHash<QString, QString>> sections_;
};

} // namespace voxtrel
