#pragma once
// The line protocol of the measurement program: remote control of its
// display, import of a measured xy channel and of its T-S results.
//
// Every failure (program not running, no reply in time, a reply that makes
// no sense) is silent and gives an empty result; the callers say what it
// means for them.
#include "diagram/Tdata.h"
#include "measlink/LineExchange.h"

#include <QStringList>

namespace voxtrel {

// Remote commands whose reply only matters when it says "BUSY".
namespace pw5 {
inline const QString kElectric = QStringLiteral("AMPLE;");
inline const QString kImpedance = QStringLiteral("Z;");
inline const QString kAcoustic = QStringLiteral("AMPLA;");
inline const QString kFft = QStringLiteral("FFT;");
inline const QString kMeasure = QStringLiteral("MEASURE;");
inline const QString kBusyQuery = QStringLiteral("BUSY?;");
} // namespace pw5

class Pw5Link {
public:
  explicit Pw5Link(LinkEndpoint endpoint = measurementEndpoint()) : endpoint_(std::move(endpoint)) {}

  // Sends one command; empty reply on any failure. A reply whose first field
  // is "BUSY" shows "Busy " and the program's reason.
  LineReply exchange(const QString &command) const;
  LineReply exchange(const QString &command, const QDeadlineTimer &deadline) const;

  // Fetches xy channel `channel` of the measurement program into `target`.
  // True when more than one point arrived; on false `target` is unchanged.
  // Fetching and reading together keep the endpoint's time-out.
  bool ImportPw5buPw5(int channel, tdata &target) const;

  // The fields of the T-S reply; empty when nothing came back.
  QStringList ImportPw5THS() const;

  const LinkEndpoint &endpoint() const { return endpoint_; }

private:
  LinkEndpoint endpoint_;
};

// Longest field read as a number.
inline constexpr qsizetype kMaxNumberChars = 64;

// Reads a reply of alternating x and y fields into `target`: pairs are taken
// while a complete pair remains, at most kMaxPoints of them (more are cut
// with a message). Fails, leaving `target` unchanged, when a field is not a
// number (or longer than kMaxNumberChars), fewer than two points arrived or
// the deadline passes.
bool readMeasReply(const LineReply &reply, tdata &target,
                   const QDeadlineTimer &deadline = QDeadlineTimer(QDeadlineTimer::Forever));

// "Can not read measurement data from Pw5 channel <n>. Load first ...".
QString measurementChannelUnreadableText(int channel);

// Fetches channel `source` of the measurement program into diagram channel
// `channel` of the store under `name`. On false the store is unchanged.
bool importMeasuredChannel(const Pw5Link &link, int source, ChannelStore &store, int channel, const QString &name);

} // namespace voxtrel
