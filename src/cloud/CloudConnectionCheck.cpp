/*
 * Tries a login with the given account, sorts the result into an outcome, then words that outcome
 * for the user. A missing driver is detected before any connect attempt. A failed login is classed
 * by its error code. A successful one is checked for the three tables the program expects.
 */
#include "cloud/CloudConnectionCheck.h"

#include "base/TextCatalog.h"

namespace voxtrel {
namespace {

// MySQL's client and server error numbers that have a plain meaning here.
CloudCheckOutcome outcomeOf(const QString &code) {
  // Codes are compared as text; any code not listed gives Failed.
  static const QStringList unreachable{"2002", "2003", "2005", "2006", "2013"};
  static const QStringList refused{"1045", "1698", "1251"};
  if (unreachable.contains(code))
    return CloudCheckOutcome::HostUnreachable;
  if (refused.contains(code))
    return CloudCheckOutcome::LoginRefused;
  if (code == QLatin1String("1049") || code == QLatin1String("1044"))
    return CloudCheckOutcome::DatabaseMissing;
  return CloudCheckOutcome::Failed;
}

} // namespace

CloudCheck checkCloudConnection(const CloudAccount &account) {
  CloudCheck check;
  CloudConnection connection;
  if (!connection.db().isValid()) {
    check.outcome = CloudCheckOutcome::NoDriver;
    return check;
  }
  if (!connection.open(account)) {
    check.outcome = outcomeOf(connection.errorCode());
    // Only failures carry the error text as detail.
    check.detail = connection.errorText();
    return check;
  }
  const QStringList present = connection.db().tables();
  // Table names match without regard to case; missing ones are listed in this order.
  for (const char *table : {"speaker", "article", "files"})
    if (!present.contains(QLatin1String(table), Qt::CaseInsensitive))
      check.missingTables << QString::fromLatin1(table);
  check.outcome = check.missingTables.isEmpty() ? CloudCheckOutcome::Ready : CloudCheckOutcome::TablesMissing;
  return check;
}

QString cloudCheckText(const CloudCheck &check, const CloudAccount &account) {
  // Each message is an English text with its catalog number for LookupText; Failed, like any
  // outcome not listed, falls through to the general message with the detail.
  switch (check.outcome) {
  case CloudCheckOutcome::Ready:
    return LookupText(QStringLiteral("The connection to the cloud works."), 7910);
  case CloudCheckOutcome::NoDriver:
    return LookupText(QStringLiteral("The program's MySQL driver (QMYSQL) is missing."), 7911);
  case CloudCheckOutcome::HostUnreachable:
    return LookupText(QStringLiteral("No cloud server answers at %1, port %2."), 7912)
        .arg(account.server)
        .arg(account.port);
  case CloudCheckOutcome::LoginRefused:
    return LookupText(QStringLiteral("The cloud server refused the login of user \"%1\": check user and password."),
                      7913)
        .arg(account.user);
  case CloudCheckOutcome::DatabaseMissing:
    return LookupText(QStringLiteral("The cloud server has no database \"%1\" for user \"%2\"."), 7914)
        .arg(account.database, account.user);
  case CloudCheckOutcome::TablesMissing:
    return LookupText(QStringLiteral("The cloud database lacks the tables: %1"), 7915)
        .arg(check.missingTables.join(QStringLiteral(", ")));
  case CloudCheckOutcome::Failed:
    break;
  }
  return LookupText(QStringLiteral("The cloud connection failed: %1"), 7916).arg(check.detail);
}

} // namespace voxtrel
