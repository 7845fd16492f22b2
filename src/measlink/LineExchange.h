#pragma once
// One request, one reply over TCP: connect, send one line (CR LF), read one
// line, disconnect. Runs on the calling thread and never takes longer than
// the endpoint's time-out in total, whatever the peer does.
#include "measlink/LinkEndpoint.h"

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
// sending anything, or does not answer within the time-out.
std::optional<LineReply> exchangeLine(const LinkEndpoint &endpoint, const QString &line);

} // namespace voxtrel
