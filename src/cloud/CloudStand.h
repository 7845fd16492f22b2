#pragma once
// `Stand`, the time of a record's last change, decides which copy of a record
// is newer. Stores hand it over as a date-time or as ISO text; the server
// keeps whole seconds, so both sides compare at that resolution.
#include <QDateTime>
#include <QVariant>

namespace voxtrel {

// The time of a stored value, cut to whole seconds; invalid when it has none.
QDateTime standValue(const QVariant &value);

// < 0 when a is older than b, 0 when equal, > 0 when newer. A missing time
// counts as older than any time.
int compareStand(const QVariant &a, const QVariant &b);

// The time to stamp on a record changed now (whole seconds).
QDateTime standNow();

} // namespace voxtrel
