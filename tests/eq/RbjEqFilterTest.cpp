// The biquad against the published cookbook formulas, evaluated here on
// their own in double precision, and against its frequency response.
#include "eq/RbjEqFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace voxtrel;

namespace {

constexpr double kPi = std::numbers::pi;

struct Coefficients {
  double b0, b1, b2, a1, a2; // divided by a0
};

// The Audio EQ Cookbook, written out as it is published (Q as the filter
// uses it, i.e. 0.82 x the Q that was set).
Coefficients cookbook(int type, double fs, double f0, double Q, double dBgain, bool bandwidth) {
  const double A = std::pow(10.0, dBgain / 40);
  const double w0 = 2 * kPi * f0 / fs;
  const double cosw = std::cos(w0), sinw = std::sin(w0);
  const double alpha = bandwidth ? sinw * std::sinh(std::log(2.0) / 2 * Q * w0 / sinw) : sinw / (2 * Q);
  const double shelfAlpha = sinw / (2 * Q); // the shelves take Q, here with S left out
  double b0 = 0, b1 = 0, b2 = 0, a0 = 0, a1 = 0, a2 = 0;
  switch (type) {
  case 0: // LPF
    b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = (1 - cosw) / 2, a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
    break;
  case 1: // HPF
    b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = (1 + cosw) / 2, a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
    break;
  case 2: // BPF, constant skirt gain
    b0 = sinw / 2, b1 = 0, b2 = -sinw / 2, a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
    break;
  case 3: // BPF, constant 0 dB peak gain
    b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
    break;
  case 4: // notch
    b0 = 1, b1 = -2 * cosw, b2 = 1, a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
    break;
  case 5: // APF
    b0 = 1 - alpha, b1 = -2 * cosw, b2 = 1 + alpha, a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
    break;
  case 6: // peakingEQ
    b0 = 1 + alpha * A, b1 = -2 * cosw, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a1 = -2 * cosw, a2 = 1 - alpha / A;
    break;
  case 7: { // lowShelf
    const double t = 2 * std::sqrt(A) * shelfAlpha;
    b0 = A * ((A + 1) - (A - 1) * cosw + t), b1 = 2 * A * ((A - 1) - (A + 1) * cosw);
    b2 = A * ((A + 1) - (A - 1) * cosw - t), a0 = (A + 1) + (A - 1) * cosw + t;
    a1 = -2 * ((A - 1) + (A + 1) * cosw), a2 = (A + 1) + (A - 1) * cosw - t;
    break;
  }
  case 8: { // highShelf
    const double t = 2 * std::sqrt(A) * shelfAlpha;
    b0 = A * ((A + 1) + (A - 1) * cosw + t), b1 = -2 * A * ((A - 1) + (A + 1) * cosw);
    b2 = A * ((A + 1) + (A - 1) * cosw - t), a0 = (A + 1) - (A - 1) * cosw + t;
    a1 = 2 * ((A - 1) - (A + 1) * cosw), a2 = (A + 1) - (A - 1) * cosw - t;
    break;
  }
  }
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

std::complex<double> response(const TRbjEqFilter &filter, double f) {
  const std::complex<double> zi = std::polar(1.0, -2 * kPi * f / filter.SampleRate());
  return (double(filter.b0a0) + zi * (double(filter.b1a0) + zi * double(filter.b2a0))) /
         (1.0 + zi * (double(filter.a1a0) + zi * double(filter.a2a0)));
}

TEST(RbjEqFilterTest, NewFilterPassesOnlyZerosUntilItsCoefficientsAreComputed) {
  TRbjEqFilter filter(44100, 4);
  EXPECT_EQ(filter.FilterType(), FilterType::LowPass);
  EXPECT_FLOAT_EQ(filter.Freq(), 10);
  EXPECT_FLOAT_EQ(filter.q(), 0.3f); // stored as it stands, not through Setq
  EXPECT_TRUE(filter.QIsBandWidth());
  for (const float x : {1.0f, -0.5f, 0.25f})
    EXPECT_EQ(filter.Process(x), 0.0f);
  const float block[] = {1, 1, 1, 1};
  filter.Process(block, 4);
  EXPECT_EQ(filter.out1(), std::vector<float>(4, 0.0f));

  filter.CalcFilterCoeffs(FilterType::Peaking, 1000, 1, 6, false);
  EXPECT_FLOAT_EQ(filter.q(), 0.82f);
  EXPECT_NE(filter.Process(1.0f), 0.0f);
}

TEST(RbjEqFilterTest, AtOrAboveHalfTheSampleRateTheInputPassesAndNothingChanges) {
  TRbjEqFilter filter(11025, 0);
  filter.CalcFilterCoeffs(FilterType::Peaking, 1000, 2, 10, false);
  filter.Process(0.5f);
  const TRbjEqFilter before = filter;
  for (const float f0 : {5512.5f, 6000.0f}) {
    filter.CalcFilterCoeffs(FilterType::Peaking, f0, 2, -10, false);
    EXPECT_EQ(filter.b0a0, before.b0a0) << "coefficients keep their values at " << f0;
    EXPECT_EQ(filter.a1a0, before.a1a0);
    EXPECT_EQ(filter.Process(0.3f), 0.3f);
    EXPECT_EQ(filter.in1, before.in1) << "state untouched";
    EXPECT_EQ(filter.ou1, before.ou1);
  }
}

TEST(RbjEqFilterTest, BlockAndSingleSamplesRunTheSameRecurrence) {
  TRbjEqFilter single(44100, 64), block(44100, 64);
  single.CalcFilterCoeffs(FilterType::LowShelf, 300, 0.7f, -4, false);
  block.CalcFilterCoeffs(FilterType::LowShelf, 300, 0.7f, -4, false);
  std::vector<float> input(64);
  for (size_t k = 0; k < input.size(); ++k)
    input[k] = float(std::sin(0.3 * double(k)) + (k == 0 ? 1 : 0));
  block.Process(input.data(), 64);
  for (size_t k = 0; k < input.size(); ++k)
    ASSERT_EQ(block.out1()[k], single.Process(input[k])) << k;
  block.Process(input.data(), 1000); // more than the block holds: only the block is filled
  EXPECT_EQ(block.out1().size(), 64u);
}

struct CookbookCase {
  int type;
  double fs, f0, q, gain;
  bool bandwidth;
};

class CookbookTest : public testing::TestWithParam<CookbookCase> {};

TEST_P(CookbookTest, CoefficientsMatchThePublishedFormulas) {
  const CookbookCase &c = GetParam();
  TRbjEqFilter filter(float(c.fs), 0);
  filter.CalcFilterCoeffs(c.type, float(c.f0), float(c.q), float(c.gain), c.bandwidth);
  // The filter stores 0.82 x Q; the cookbook gets that value.
  const Coefficients expected = cookbook(c.type, c.fs, c.f0, double(filter.q()), c.gain, c.bandwidth);
  const auto near = [](double actual, double wanted) {
    EXPECT_NEAR(actual, wanted, 1e-6 * std::max(1.0, std::abs(wanted)));
  };
  near(filter.b0a0, expected.b0);
  near(filter.b1a0, expected.b1);
  near(filter.b2a0, expected.b2);
  near(filter.a1a0, expected.a1);
  near(filter.a2a0, expected.a2);
}

std::vector<CookbookCase> cookbookCases() {
  std::vector<CookbookCase> cases;
  for (int type = 0; type <= 8; ++type) {
    cases.push_back({type, 44100, 1000, 1.0, 6, false});
    cases.push_back({type, 11025, 63, 7.5, -12, false});
    cases.push_back({type, 22050, 8000, 0.3, 15, false});
    if (type <= 6) // the cookbook's bandwidth form; the shelves have none
      cases.push_back({type, 44100, 2500, 1.5, -3, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Types0To8, CookbookTest, testing::ValuesIn(cookbookCases()));

// A peaking band lifts or cuts exactly its gain at its centre frequency.
TEST(RbjEqFilterTest, PeakingGainAtTheCentreFrequency) {
  struct Case {
    float fs, f0, q, gain;
    bool bandwidth;
  };
  for (const Case &c :
       {Case{44100, 1000, 1, 6, false}, Case{44100, 100, 4, -12, false}, Case{11025, 3000, 0.5f, 15, false},
        Case{22050, 7000, 10, -15, false}, Case{44100, 440, 1, 9, true}}) {
    TRbjEqFilter filter(c.fs, 0);
    filter.CalcFilterCoeffs(FilterType::Peaking, c.f0, c.q, c.gain, c.bandwidth);
    EXPECT_NEAR(20 * std::log10(std::abs(response(filter, c.f0))), c.gain, 1e-3) << c.f0 << " Hz";
    EXPECT_NEAR(std::abs(response(filter, c.f0 / 20)), 1.0, 0.05) << "far below the band nothing happens";
  }
}

// At 0 dB the peaking and shelving forms (and the variant) are the identity:
// numerator and denominator agree, and a signal passes (up to the rounding of
// the single-precision recurrence, largest for low frequencies).
TEST(RbjEqFilterTest, ZeroDecibelsIsUnity) {
  for (const int type : {FilterType::Peaking, FilterType::LowShelf, FilterType::HighShelf, FilterType::PeakingVariant})
    for (const float f0 : {40.0f, 1000.0f, 15000.0f}) {
      TRbjEqFilter filter(44100, 0);
      filter.CalcFilterCoeffs(type, f0, 2, 0, false);
      EXPECT_FLOAT_EQ(filter.b0a0, 1.0f) << type << " at " << f0;
      EXPECT_FLOAT_EQ(filter.b1a0, filter.a1a0) << type << " at " << f0;
      EXPECT_FLOAT_EQ(filter.b2a0, filter.a2a0) << type << " at " << f0;
      for (int k = 0; k < 200; ++k) {
        const float x = float(std::sin(0.05 * k));
        ASSERT_NEAR(filter.Process(x), x, 1e-4f) << type << " at " << f0 << " sample " << k;
      }
    }
}

} // namespace
