#pragma once
#include <QDateTime>
#include <QString>

namespace voxtrel {

// A new user id: the hardware address of the first network adapter as 12
// upper-case hex digits, or, without one, the day number since 1899-12-30
// followed by a random number from 1000000 to 1999998.
QString generateUserId();
QString userIdFromHardwareAddress(const QString &address);
QString userIdFromDayAndRandom(const QDateTime &now, int random);

} // namespace voxtrel
