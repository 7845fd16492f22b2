#pragma once
// One request, one reply over TCP: connect, send one line (CR LF), read one
// line, disconnect. Never takes longer than its deadline in total, whatever
// the peer does. While it waits, the calling thread's event loop keeps
// running (windows repaint, timers fire), but user input waits until the
// exchange is over, so that no second action starts meanwhile.
#include "measlink/LinkEndpoint.h"

#include <QDeadlineTimer>

#include <optional>

namespace voxtrel {

// Longest reply accepted. A curve of 32768 points needs well under 2 MB; a
// peer that streams more without a line end is cut off here.
inline constexpr qsizetype kMaxReplyBytes = 32 * 1024 * 1024;

struct LineReply {
  QString text;           // without the line end
  bool truncated = false; // no line end came: the last field may be partial
};

// nullopt when the peer cannot be reached, closes without a line end before
// sending anything, or does not answer before the deadline (by default the
// endpoint's time-out from now).
std::optional<LineReply> exchangeLine(const LinkEndpoint &endpoint, const QString &line);
std::optional<LineReply> exchangeLine(const LinkEndpoint &endpoint, const QString &line,
                                      const QDeadlineTimer &deadline);

} // namespace voxtrel
