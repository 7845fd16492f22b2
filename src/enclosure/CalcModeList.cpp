/*
 * Finds the files that belong to each enclosure page beside the program. modeListFileName picks
 * the file name by page and language. LoadModeList reads that file and falls back to the single
 * item "n/a" when the page has no file or the file is missing, unreadable or blank. pageSketchPath
 * looks for a sketch under a fixed base name per page.
 */
#include "enclosure/CalcModeList.h"

#include "base/Prompter.h"
#include "base/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace voxtrel {

QString modeListFileName(EnclosurePage page, bool german) {
  switch (page) {
  case EnclosurePage::Sealed:
    return german ? QStringLiteral("_GES_De.def") : QStringLiteral("_GES.def");
  case EnclosurePage::Vented:
    return german ? QStringLiteral("_BAS_de.def") : QStringLiteral("_BAS.def");
  case EnclosurePage::Radiator:
    return german ? QStringLiteral("_PAS_de.def") : QStringLiteral("_PAS.def");
  case EnclosurePage::TransmissionLine:
    // The transmission line has no mode file; the empty name makes LoadModeList return "n/a".
    break;
  }
  return {};
}

QStringList LoadModeList(const QString &folder, EnclosurePage page, bool german) {
  QStringList none{QStringLiteral("n/a")};
  const QString name = modeListFileName(page, german);
  if (name.isEmpty())
    return none;
  const QString path = QDir(folder).filePath(name);
  if (!QFileInfo::exists(path))
    return none;
  // A list of a dozen modes.
  const FileBytes file = readFileBounded(path, 1024 * 1024);
  if (!file.ok()) {
    ShowErrorBox(QStringLiteral("Error: Load combobox items from file! :") + name + QLatin1Char('\n') + file.error);
    return none;
  }
  QStringList modes;
  // Trimming drops the carriage returns of CRLF files, and blank lines are skipped, so a file of
  // only blank lines gives "n/a".
  for (const QString &line : QString::fromUtf8(file.bytes).split('\n')) {
    if (!line.trimmed().isEmpty())
      modes << line.trimmed();
  }
  return modes.isEmpty() ? none : modes;
}

QString pageSketchPath(const QString &folder, EnclosurePage page) {
  // Indexed by the page's integer value, so this order must follow the declaration order of
  // EnclosurePage.
  static const char *const kBaseNames[] = {"ge2", "ba2", "pa2", "tl2"};
  const QString base = QDir(folder).filePath(QString::fromLatin1(kBaseNames[static_cast<int>(page)]));
  // A bitmap beside the program takes precedence over the drawing we ship.
  for (const char *extension : {".png", ".svg"}) {
    QString path = base + QLatin1String(extension);
    if (QFileInfo::exists(path))
      return path;
  }
  // Empty when neither extension exists.
  return {};
}

} // namespace voxtrel
