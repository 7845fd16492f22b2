/*
 * Builds three CREATE TABLE IF NOT EXISTS statements for the cloud server, `speaker`, `article`
 * and `files`, and runs them in that order on an open connection. Each table starts with an
 * auto-increment `ID` primary key, then its listed columns and index keys, and ends with InnoDB
 * and utf8mb4; the key and user-id columns use utf8mb4_bin so they compare byte for byte.
 */
#include "cloud/CloudSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace voxtrel {

QStringList cloudServerTableStatements() {
  // Starts with the closing parenthesis of the column list, so the lambda adds only a newline
  // before it.
  static const QString suffix = QStringLiteral(") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
  // Column order follows this list; the loops below insert runs of DOUBLE columns between the
  // typed ones.
  QStringList speaker{QStringLiteral("`BEZ` VARCHAR(255) COLLATE utf8mb4_bin"),
                      QStringLiteral("`FIRMA` VARCHAR(255)"),
                      QStringLiteral("`KAT` VARCHAR(64)"),
                      QStringLiteral("`ArtikelNr1` VARCHAR(255)"),
                      QStringLiteral("`Preis1` DOUBLE"),
                      QStringLiteral("`PDF` TEXT"),
                      QStringLiteral("`WWW` TEXT"),
                      QStringLiteral("`KORBFORM` VARCHAR(64)")};
  for (const char *column : {"einbautief", "aussenmm", "aussenmm2", "einbaumm", "SCHWINGMM"})
    speaker << QStringLiteral("`%1` DOUBLE").arg(QLatin1String(column));
  speaker << QStringLiteral("`Messdatei` TEXT");
  for (const char *column : {"fms", "qms", "qes", "qts", "Vas", "Nref", "EBP", "Sd", "Bl", "Cms", "MMS", "RMS", "SPL"})
    speaker << QStringLiteral("`%1` DOUBLE").arg(QLatin1String(column));
  speaker << QStringLiteral("`Imp` VARCHAR(64)");
  for (const char *column : {"Re", "Zres", "LE", "BELSINUS", "BELMUSIK", "Spalthoehe", "XMS", "SCHWINGHOE", "Res",
                             "fmc", "Qec", "Qmc", "volc"})
    speaker << QStringLiteral("`%1` DOUBLE").arg(QLatin1String(column));
  // The KEY entries sit in the same list and are joined like columns, so they must stay after the
  // columns they index.
  speaker << QStringLiteral("`Bemerkung` TEXT") << QStringLiteral("`MEMSICKE` VARCHAR(16)")
          << QStringLiteral("`Stand` DATETIME") << QStringLiteral("`UserID` VARCHAR(64) COLLATE utf8mb4_bin")
          << QStringLiteral("KEY `speaker_bez` (`BEZ`)") << QStringLiteral("KEY `speaker_user` (`UserID`)");

  // Spelled `UserId` here and `UserID` in `speaker`; the table specs of the synchronisation name
  // each spelling.
  const QStringList article{QStringLiteral("`OrderId` VARCHAR(255) COLLATE utf8mb4_bin"),
                            QStringLiteral("`Type` VARCHAR(8)"),
                            QStringLiteral("`Note` TEXT"),
                            QStringLiteral("`Price` DOUBLE"),
                            QStringLiteral("`Vendor` VARCHAR(255)"),
                            QStringLiteral("`www` TEXT"),
                            QStringLiteral("`R_W` DOUBLE"),
                            QStringLiteral("`L` DOUBLE"),
                            QStringLiteral("`C` DOUBLE"),
                            QStringLiteral("`Stand` DATETIME"),
                            QStringLiteral("`UserId` VARCHAR(64) COLLATE utf8mb4_bin"),
                            QStringLiteral("`MATERIAL` VARCHAR(16)"),
                            QStringLiteral("KEY `article_order` (`OrderId`)"),
                            QStringLiteral("KEY `article_user` (`UserId`)")};

  const QStringList files{QStringLiteral("`FILENAME` TEXT"),
                          QStringLiteral("`Stand` VARCHAR(32)"),
                          QStringLiteral("`TYP` VARCHAR(16)"),
                          QStringLiteral("`DATEN` MEDIUMTEXT"),
                          QStringLiteral("`NOTE` TEXT"),
                          QStringLiteral("`UserId` VARCHAR(64) COLLATE utf8mb4_bin"),
                          QStringLiteral("KEY `files_user` (`UserId`)")};

  // Example: table("files", files) gives "CREATE TABLE IF NOT EXISTS `files` (", the `ID` line,
  // the columns joined by a comma and a newline, then a newline and ") ENGINE=InnoDB DEFAULT
  // CHARSET=utf8mb4".
  const auto table = [](const char *name, const QStringList &columns) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS `%1` (\n  `ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,\n  ")
               .arg(QLatin1String(name)) +
           columns.join(QStringLiteral(",\n  ")) + QStringLiteral("\n") + suffix;
  };
  return {table("speaker", speaker), table("article", article), table("files", files)};
}

bool createCloudServerTables(QSqlDatabase &cloud, QString *error) {
  QSqlQuery query(cloud);
  for (const QString &statement : cloudServerTableStatements()) {
    // Stops at the first failing statement; tables created before it stay, and a repeat run skips
    // every table that exists.
    if (!query.exec(statement)) {
      if (error)
        *error = query.lastError().text();
      return false;
    }
  }
  return true;
}

} // namespace voxtrel
