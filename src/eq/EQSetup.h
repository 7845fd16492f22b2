#pragma once
// The nine parametric EQ bands with the wizard's range and target level. The
// record is also the exact image of the EQ setup file (".eqs"): little-endian,
// 380 bytes, so the layout below (padding included) must not change.
#include <array>
#include <cstdint>

namespace voxtrel {

inline constexpr int kEqBands = 9;

struct EQBand {
  int32_t RegionLow = 0;  // start of the deviating region, Hz (0 = no region)
  int32_t RegionHigh = 0; // end of the region, Hz
  uint8_t Irregular = 0;  // 1 = the region is asymmetric or has several humps
  uint8_t padding1[3] = {0, 0, 0};
  float Extreme = 0; // highest (peak) or lowest (dip) level in the region, dB
  int32_t f0 = 0;    // centre frequency, Hz (0 = no band)
  float Q = 0;       // quality factor as entered (the filter applies 0.82 x Q)
  int32_t fLow = 0;  // lower edge used for Q, Hz
  int32_t fHigh = 0; // upper edge used for Q, Hz
  float Gain = 0;    // band gain, dB (positive lifts, negative cuts)
  uint8_t reserved = 0;
  uint8_t Active = 0; // 1 = band is on
  uint8_t padding2[2] = {0, 0};
};
static_assert(sizeof(EQBand) == 40);

struct EQSetup {
  int32_t fStart = 0;                   // lower end of the wizard's frequency range, Hz
  int32_t fStop = 0;                    // upper end of that range, Hz
  int32_t LevelWindow = 0;              // level window of the automatic range, dB
  float Hysteresis = 0;                 // level hysteresis of the region search, dB
  std::array<EQBand, kEqBands> Bands{}; // Bands[0] is band 1
  float TargetLevel = 0;                // target level of the last wizard run or display, dB
};
static_assert(sizeof(EQSetup) == 380);

} // namespace voxtrel
