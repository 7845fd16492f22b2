#pragma once
// The command exchange with the relay server that drives a Behringer DCX2496
// digital crossover, and the checks every transfer starts with.
#include "measlink/LinkEndpoint.h"

#include <functional>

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

// "#.#": one decimal at most, no trailing ".0", no leading "0" (0.5 -> ".5"),
// empty for values that round to 0.
QString formatDcxNumber(double value);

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
