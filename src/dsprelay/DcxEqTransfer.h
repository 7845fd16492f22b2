#pragma once
// The nine EQ bands into one or two EQ targets of the DCX2496.
#include "dsprelay/DcxRelay.h"
#include "eq/EQSetup.h"

namespace voxtrel {

struct DcxEqTransferResult {
  bool sent = false;
  DcxDeviceCheck device; // notes to show beside the targets
};

// "EQ to channel": `secondTarget` may be kDcxTargetOff. `eqOn` is "Set EQ On".
DcxEqTransferResult transmitEqToDcx(const DcxRelay &relay, const EQSetup &setup, int firstTarget, int secondTarget,
                                    bool eqOn);

// The "EQ;" command of one band (1..9) for one target.
QString dcxEqCommand(int target, int band, const EQBand &data, bool eqOn);

} // namespace voxtrel
