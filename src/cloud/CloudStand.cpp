/*
 * Turns a stored `Stand`, a date-time or ISO-like text, into a date-time cut to whole seconds, and
 * orders two of them.
 */
#include "cloud/CloudStand.h"

namespace voxtrel {
namespace {

// Example: 10:15:30.750 becomes 10:15:30, so a local value with milliseconds equals the server's
// copy.
QDateTime wholeSeconds(QDateTime time) {
  if (time.isValid())
    time.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
  return time;
}

} // namespace

QDateTime standValue(const QVariant &value) {
  if (value.isNull())
    return {};
  if (value.metaType().id() == QMetaType::QDateTime)
    return wholeSeconds(value.toDateTime());
  const QString text = value.toString().trimmed();
  QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  // Tried as ISO with milliseconds, then with a space separator without and with them.
  if (!time.isValid())
    time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  if (!time.isValid())
    time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
  return wholeSeconds(time);
}

int compareStand(const QVariant &a, const QVariant &b) {
  const QDateTime left = standValue(a);
  const QDateTime right = standValue(b);
  if (!left.isValid() || !right.isValid())
    return int(left.isValid()) - int(right.isValid());
  return left < right ? -1 : (right < left ? 1 : 0);
}

QDateTime standNow() { return wholeSeconds(QDateTime::currentDateTime()); }

} // namespace voxtrel
