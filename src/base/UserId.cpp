/*
 * Builds a user id from the first non-loopback adapter with a 17-character, non-zero hardware
 * address, else from the day count and a random number.
 */
#include "base/UserId.h"

#include <QNetworkInterface>
#include <QRandomGenerator>

namespace voxtrel {

QString userIdFromHardwareAddress(const QString &address) {
  // For example "0a-1b-2c-3d-4e-5f" becomes "0A1B2C3D4E5F".
  return address.toUpper().remove(QLatin1Char('-')).remove(QLatin1Char(':'));
}

QString userIdFromDayAndRandom(const QDateTime &now, int random) {
  const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
  return QString::number(days) + QString::number(random);
}

QString generateUserId() {
  for (const QNetworkInterface &adapter : QNetworkInterface::allInterfaces()) {
    if (adapter.flags().testFlag(QNetworkInterface::IsLoopBack))
      continue;
    const QString address = adapter.hardwareAddress();
    if (address.size() == 17 && address != QLatin1String("00:00:00:00:00:00"))
      return userIdFromHardwareAddress(address);
  }
  // The upper bound of bounded() is exclusive, so the random part always has seven digits.
  return userIdFromDayAndRandom(QDateTime::currentDateTime(), QRandomGenerator::global()->bounded(1000000, 1999999));
}

} // namespace voxtrel
