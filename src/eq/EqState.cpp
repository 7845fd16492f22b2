/*
 * Applies one band by filtering into scratch, then swapping buffers.
 */
#include "eq/EqState.h"

namespace voxtrel {

void EqState::applyBand(int n) {
  BandResponse(*WorkCurve, peakingBand(band(n)), *scratch_);
  std::swap(WorkCurve, scratch_);
}

} // namespace voxtrel
