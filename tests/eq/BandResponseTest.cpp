// One band's effect, measured with sines through the biquad.
#include "eq/BandResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace voxtrel;

namespace {

std::unique_ptr<tdata> flatCurve(float from, float to, float level) {
  auto curve = std::make_unique<tdata>();
  curve->DATAx[0] = from, curve->DATAy[0] = level;
  curve->DATAx[1] = to, curve->DATAy[1] = level;
  curve->DATAxCount = 2;
  return curve;
}

TEST(BandResponseTest, GridAndSampleRates) {
  const std::span<const float> grid = bandResponseGrid();
  ASSERT_EQ(grid.size(), 217u);
  const auto at = [&](float f) { return std::find(grid.begin(), grid.end(), f) != grid.end(); };
  for (const float f : {20.0f, 100.0f, 105.0f, 115.0f, 995.0f, 1005.0f, 1105.0f, 10005.0f, 10505.0f, 19505.0f})
    EXPECT_TRUE(at(f)) << f;
  EXPECT_FALSE(at(110)) << "the step turns to 10 Hz only after 105";
  EXPECT_EQ(grid.back(), 19505.0f);

  EXPECT_EQ(bandSampleRate(4999), 11025);
  EXPECT_EQ(bandSampleRate(5000), 22050);
  EXPECT_EQ(bandSampleRate(9999), 22050);
  EXPECT_EQ(bandSampleRate(10000), 44100);
}

struct MethodCase {
  BandFilter band;
  size_t levels; // grid points up to half the sample rate (5505, 11005 or 19505 Hz)
};

class SineLevelMethodTest : public testing::TestWithParam<MethodCase> {};

// The closed form reproduces the samples run through the single-precision
// filter, transients from the previous frequency included.
TEST_P(SineLevelMethodTest, ClosedFormGivesTheLevelsOfTheSamples) {
  const MethodCase &c = GetParam();
  const std::vector<double> closed = bandLevels(c.band, SineLevelMethod::ClosedForm);
  const std::vector<double> samples = bandLevels(c.band, SineLevelMethod::Samples);
  ASSERT_EQ(closed.size(), c.levels);
  ASSERT_EQ(samples.size(), c.levels);
  for (size_t k = 0; k < closed.size(); ++k)
    ASSERT_NEAR(closed[k], samples[k], 0.003) << "at " << bandResponseGrid()[k] << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Bands, SineLevelMethodTest,
                         testing::Values(MethodCase{{20, 10, 15}, 153},  // narrowest, slowest decay
                                         MethodCase{{50, 10, -15}, 153}, // deep narrow cut
                                         MethodCase{{1000, 0.1f, 15}, 153},
                                         MethodCase{{600, 0.5f / 0.82f, 0}, 153}, // unity with (nearly) equal poles
                                         MethodCase{{300, 1e-12f, 6}, 153},       // no width: poles on the unit circle
                                         MethodCase{{5000, 2, -8}, 200}, MethodCase{{12000, 3, 12}, 217},
                                         MethodCase{{800, 5, 0, FilterType::Notch}, 153},
                                         MethodCase{{2000, 0.7f, 0, FilterType::LowPass}, 153}));

// A 0 dB band is the identity; what remains is the reference: a sine of
// amplitude 1 reads 20 log10((1/sqrt 2) / 0.707), just above 0 dB.
TEST(BandResponseTest, LevelsAreReadAgainst0707) {
  const auto curve = flatCurve(10, 30000, 80);
  auto result = std::make_unique<tdata>();
  BandResponse(*curve, {1000, 1, 0}, *result);
  ASSERT_EQ(result->DATAxCount, 217u);
  const double reference = 20 * std::log10(std::sqrt(0.5) / 0.707);
  for (uint32_t i = 0; i < result->DATAxCount; ++i) // the band acts up to 5505 Hz
    ASSERT_NEAR(result->DATAy[i], result->DATAx[i] <= 5505 ? 80 + reference : 80, 2e-5) << result->DATAx[i];
}

TEST(BandResponseTest, PeakAtTheCentreFrequency) {
  for (const float gain : {-12.0f, 6.0f}) {
    const std::vector<double> levels = bandLevels({1005, 2, gain});
    const auto grid = bandResponseGrid();
    const size_t centre = size_t(std::find(grid.begin(), grid.end(), 1005.0f) - grid.begin());
    EXPECT_NEAR(levels[centre], gain, 0.01);
    EXPECT_NEAR(levels[0], 0, 0.01) << "20 Hz lies far outside the band";
  }
}

// Below 5 kHz the band is measured at 11025 Hz, so its effect ends at the
// last grid point below 5512.5 Hz; above that the result is the curve.
TEST(BandResponseTest, EffectEndsAtHalfTheSampleRate) {
  const auto curve = flatCurve(20, 20000, 70);
  auto low = std::make_unique<tdata>(), high = std::make_unique<tdata>();
  BandResponse(*curve, {4999, 1, 6}, *low);
  BandResponse(*curve, {5000, 1, 6}, *high);
  const auto grid = bandResponseGrid();
  for (uint32_t i = 0; i < low->DATAxCount; ++i) {
    const float f = low->DATAx[i];
    if (f <= 5505) {
      EXPECT_GT(low->DATAy[i], 70.0f) << f;
    } else {
      EXPECT_EQ(low->DATAy[i], 70.0f) << f;
    }
  }
  EXPECT_GT(high->DATAy[std::find(grid.begin(), grid.end(), 5605.0f) - grid.begin()], 73.0f)
      << "at 22050 Hz the band goes on";
}

// The curve is read between its points, flat left of its first point, and
// where it has no value (right of its last point) the grid ends.
TEST(BandResponseTest, ReadsTheCurveWhereItHasValues) {
  auto curve = std::make_unique<tdata>();
  const float points[][2] = {{50, 60}, {1000, 80}, {9950, 70}};
  for (const auto &[x, y] : points) {
    curve->DATAx[curve->DATAxCount] = x;
    curve->DATAy[curve->DATAxCount++] = y;
  }
  auto result = std::make_unique<tdata>();
  BandResponse(*curve, {15000, 1, 0}, *result); // 0 dB: the curve plus the reference
  const double reference = 20 * std::log10(std::sqrt(0.5) / 0.707);
  EXPECT_EQ(result->DATAx[0], 20.0f);
  EXPECT_NEAR(result->DATAy[0], 60 + reference, 1e-4);
  EXPECT_EQ(result->DATAx[result->DATAxCount - 1], 9905.0f);
  const auto grid = bandResponseGrid();
  const size_t at525 = size_t(std::find(grid.begin(), grid.end(), 525.0f) - grid.begin());
  EXPECT_NEAR(result->DATAy[at525], 70 + reference, 1e-4);
}

} // namespace
