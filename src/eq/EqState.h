#pragma once
// What the EQ keeps besides its setup: the work curve that the bands are
// applied to, the wizard's next band number, the region boundaries of the
// last search, the unsaved mark and the selected band.
#include "diagram/Tdata.h"
#include "eq/BandResponse.h"
#include "eq/EQSetup.h"

#include <QList>

#include <memory>

namespace voxtrel {

// One entry of the region search: a region starts or ends at a frequency.
struct RegionBoundary {
  bool start;
  int frequency; // Hz
  bool operator==(const RegionBoundary &) const = default;
};

struct EqState {
  EQSetup setup;
  std::unique_ptr<tdata> WorkCurve = std::make_unique<tdata>();
  int BandCounter = 1; // the wizard's next band, 1..10
  QList<RegionBoundary> boundaries;
  QList<int> openBroadBands; // broad bands of the last estimate that had no width to spread over
  bool EQUnsaved = false;
  int selectedBand = 0; // 1..9, 0 = none

  // The band n = 1..9.
  EQBand &band(int n) { return setup.Bands[size_t(n - 1)]; }
  const EQBand &band(int n) const { return setup.Bands[size_t(n - 1)]; }

  // Replaces the work curve by itself with band n applied (BandResponse), so
  // that the next band acts on the corrected curve.
  void applyBand(int n);

private:
  std::unique_ptr<tdata> scratch_ = std::make_unique<tdata>();
};

// A peaking band as the filter receives it (Q as entered).
inline BandFilter peakingBand(const EQBand &band) { return {float(band.f0), band.Q, band.Gain, FilterType::Peaking}; }

} // namespace voxtrel
