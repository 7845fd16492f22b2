/*
 * Keeps the speaker table's column list in one ordered vector. The CREATE TABLE statement and the
 * case-insensitive lookups of a column's spelling and kind are all derived from that vector, so
 * adding, removing or reordering an entry changes all of them together.
 */
#include "drivers/SpeakerTable.h"

#include <QStringList>

namespace voxtrel {

// The vector is built on the first call with thread-safe static initialization; the returned
// reference stays valid until the program ends.
const std::vector<SpeakerColumn> &speakerColumns() {
  using K = ColumnKind;
  static const std::vector<SpeakerColumn> columns{
      {"ID", K::Key},
      {"BEZ", K::Text},
      {"FIRMA", K::Text},
      {"KAT", K::Text},
      {"ArtikelNr1", K::Text},
      {"Preis1", K::Number},
      {"PDF", K::Text},
      {"WWW", K::Text},
      {"KORBFORM", K::Text},
      {"einbautief", K::Number},
      {"aussenmm", K::Number},
      {"aussenmm2", K::Number},
      {"einbaumm", K::Number},
      {"SCHWINGMM", K::Number},
      {"Messdatei", K::Text},
      {"fms", K::Number},
      {"qms", K::Number},
      {"qes", K::Number},
      {"qts", K::Number},
      {"Vas", K::Number},
      {"Nref", K::Number},
      {"EBP", K::Number},
      {"Sd", K::Number},
      {"Bl", K::Number},
      {"Cms", K::Number},
      {"MMS", K::Number},
      {"RMS", K::Number},
      {"SPL", K::Number},
      {"Imp", K::Text},
      {"Re", K::Number},
      {"Zres", K::Number},
      {"LE", K::Number},
      {"BELSINUS", K::Number},
      {"BELMUSIK", K::Number},
      {"Spalthoehe", K::Number},
      {"XMS", K::Number},
      {"SCHWINGHOE", K::Number},
      {"Res", K::Number},
      {"fmc", K::Number},
      {"Qec", K::Number},
      {"Qmc", K::Number},
      {"volc", K::Number},
      {"Bemerkung", K::Text},
      {"MEMSICKE", K::Text},
      {"Stand", K::DateTime},
      {"UserID", K::Text},
  };
  return columns;
}

// Maps each kind to an SQLite column type and joins the parts in vector order, e.g. "CREATE TABLE
// speaker (ID INTEGER PRIMARY KEY AUTOINCREMENT, BEZ TEXT, ...)".
QString speakerTableDefinition() {
  QStringList parts;
  for (const SpeakerColumn &column : speakerColumns()) {
    const QString name = QString::fromLatin1(column.name);
    // No default branch: each of the four kinds has its case, so a new kind needs a case here.
    switch (column.kind) {
    case ColumnKind::Key:
      parts << name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
      break;
    case ColumnKind::Number:
      parts << name + QStringLiteral(" REAL");
      break;
    case ColumnKind::DateTime:
      parts << name + QStringLiteral(" DATETIME");
      break;
    case ColumnKind::Text:
      parts << name + QStringLiteral(" TEXT");
      break;
    }
  }
  return QStringLiteral("CREATE TABLE speaker (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A linear scan that returns the first match, e.g. "vas" or "VAS" gives "Vas".
QString speakerColumnName(const QString &anyCase) {
  for (const SpeakerColumn &column : speakerColumns())
    if (anyCase.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(column.name);
  return {};
}

// Unknown names also give Text, so this cannot tell a missing column from a text column;
// speakerColumnName can.
ColumnKind speakerColumnKind(const QString &column) {
  for (const SpeakerColumn &c : speakerColumns())
    if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
      return c.kind;
  return ColumnKind::Text;
}

} // namespace voxtrel
