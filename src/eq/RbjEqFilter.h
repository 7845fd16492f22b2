#pragma once
// A biquad filter with the coefficient forms of the Audio EQ Cookbook
// (R. Bristow-Johnson), computed in double precision and run in single
// precision, direct form I.
//
// Two conventions of this program differ from the cookbook and are kept on
// purpose, because the EQ files and the measured band effects depend on them:
//   - the stored Q is 0.82 times the Q that is set (Setq), also when the
//     value is a bandwidth in octaves;
//   - the shelves always use the shelf term s*sqrt(A)/Q, even in bandwidth
//     mode, and type 9 is a peaking variant of our own (see CalcFilterCoeffs).
//
// A new filter passes only zeros: its coefficients are 0 until
// CalcFilterCoeffs runs. A filter whose frequency is at or above half the
// sample rate has no coefficients to compute and passes every sample
// unchanged (single-sample Process only).
#include <cstdint>
#include <vector>

namespace voxtrel {

namespace FilterType {
inline constexpr int LowPass = 0;
inline constexpr int HighPass = 1;
inline constexpr int BandPassSkirt = 2; // constant skirt gain, peak gain Q
inline constexpr int BandPassPeak = 3;  // 0 dB peak gain
inline constexpr int Notch = 4;
inline constexpr int AllPass = 5;
inline constexpr int Peaking = 6;
inline constexpr int LowShelf = 7;
inline constexpr int HighShelf = 8;
inline constexpr int PeakingVariant = 9;
inline constexpr int Last = PeakingVariant;
} // namespace FilterType

// The factor between the Q that is set and the Q the formulas use.
inline constexpr float kStoredQFactor = 0.82f;

class TRbjEqFilter {
public:
  // Coefficients divided by a0.
  float b0a0 = 0, b1a0 = 0, b2a0 = 0;
  float a1a0 = 0, a2a0 = 0;
  // Delay state: last and second-last input and output.
  float in1 = 0, in2 = 0;
  float ou1 = 0, ou2 = 0;

  // "create": type low-pass, 10 Hz, stored Q 0.3 (not through Setq), 0 dB,
  // bandwidth mode, state and coefficients 0.
  TRbjEqFilter(float SampleRate, int32_t MaxBlockSize);

  float SampleRate() const { return fSampleRate; }
  int32_t FilterType() const { return fFilterType; }
  void setFilterType(int32_t value) { fFilterType = value; }
  float Freq() const { return fFreq; }
  void setFreq(float value) { fFreq = value; }
  float DBGain() const { return fDBGain; }
  void setDBGain(float value) { fDBGain = value; }
  bool QIsBandWidth() const { return fQIsBandWidth; }
  void setQIsBandWidth(bool value) { fQIsBandWidth = value; }
  float q() const { return fQ; }
  // Stores kStoredQFactor x Value.
  void Setq(float Value);

  // Sets type, frequency, Q (through Setq), gain and mode, then computes.
  void CalcFilterCoeffs(int32_t pFilterType, float pFreq, float pQ, float pDBGain, bool pQIsBandWidth);
  // Computes the coefficients from the fields; the delay state stays. Nothing
  // changes at or above half the sample rate or for an unknown type.
  void CalcFilterCoeffs();

  // One sample. At or above half the sample rate the input comes back and
  // the state stays.
  float Process(float input);
  // `sampleframes` samples (at most MaxBlockSize) into out1(); no test of the
  // frequency here.
  void Process(const float *Input, int32_t sampleframes);
  const std::vector<float> &out1() const { return out1_; }

  // Whether the frequency lies at or above half the sample rate.
  bool passesUnchanged() const { return fSampleRate <= 2 * fFreq; }

private:
  float step(float x); // the recurrence, direct form I

  float fSampleRate;
  int32_t fMaxBlockSize;
  int32_t fFilterType = FilterType::LowPass;
  float fFreq = 10;
  float fQ = 0.3f;
  float fDBGain = 0;
  bool fQIsBandWidth = true;
  std::vector<float> out1_;
};

} // namespace voxtrel
