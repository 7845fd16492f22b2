#pragma once
// The command exchange with the relay server that drives a Behringer DCX2496
// digital crossover, and the checks every transfer starts with.
#include "measlink/LinkEndpoint.h"

#include <functional>
#include <optional>

namespace voxtrel {

// What the relay exchange needs from the user interface. The defaults pause
// for real; progress and busy pointer are optional.
struct DcxHooks {
  // Waits `ms`; when `responsive` the user interface keeps running meanwhile.
  std::function<void(int ms, bool responsive)> pause;
  std::function<void(int value)> progress;
  std::function<void(bool busy)> busyCursor;

  DcxHooks();
  void setProgress(int value) const;
  void setBusy(bool busy) const;
};

// EQ targets of the device: 0 "Sum", 1..6 "Out1".."Out6", 7..9 "In A".."In C";
// -1 for the second target's "Off".
inline constexpr int kDcxTargetOff = -1;
inline constexpr int kDcxTargetSum = 0;
inline constexpr int kDcxTargetInA = 7;
inline constexpr int kDcxTargetInC = 9;

struct DcxDeviceCheck {
  int inputLinkMode = -1; // -1: the check failed
  int outputConfiguration = 0;
  QString inputNote;  // what the device copies between inputs
  QString outputNote; // ... and between outputs
};

// Largest magnitude of a number field: beyond every frequency, level and Q
// that the device takes.
inline constexpr double kDcxNumberLimit = 1e6;
// True for a value that a number field can carry (finite, within the limit).
bool dcxNumberSendable(double value);

// "#.#": one decimal at most, no trailing ".0", no leading "0" (0.5 -> ".5"),
// empty for values that round to 0. Values that are not sendable are empty
// too: a transfer checks its values with dcxNumberSendable before it starts.
QString formatDcxNumber(double value);

// A reply that is one integer (a trailing ";" allowed); nullopt otherwise.
std::optional<int> dcxReplyNumber(QString reply);

// The client version a.b.c of a "GETCLIENTSWVERS;" reply as a*100 + b*10 + c;
// missing or unreadable parts count 0. nullopt when a part lies outside
// 0..kMaxVersionPart: no real version, so the check fails.
inline constexpr int kMaxVersionPart = 9999;
std::optional<int> clientVersionNumber(const QString &reply);

class DcxRelay {
public:
  explicit DcxRelay(LinkEndpoint endpoint = relayEndpoint(), DcxHooks hooks = {})
      : endpoint_(std::move(endpoint)), hooks_(std::move(hooks)) {}

  // One exchange: ";" + command out, one reply line back; "-1" on any failure.
  QString Transmit_DCXNetwork(const QString &command) const;

  // Checks relay, client version and device links; reports what is wrong.
  // The targets only shape the notes.
  DcxDeviceCheck checkDevice(int firstTarget, int secondTarget) const;

  // Polls "BUSY?;" up to `tries` times, 200 ms apart; true once idle.
  bool waitUntilIdle(int tries) const;

  const DcxHooks &hooks() const { return hooks_; }
  void pause(int ms, bool responsive = false) const { hooks_.pause(ms, responsive); }

private:
  LinkEndpoint endpoint_;
  DcxHooks hooks_;
};

} // namespace voxtrel
