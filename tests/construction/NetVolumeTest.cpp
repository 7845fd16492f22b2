/*
 * Checks the net air volume that CalcVolumen and chambers report, first against hand-worked
 * numbers and then against an independent slice-by-slice integration. Heights run down from the
 * top panel in cm, and volumes come out in litres. In a box(100, 20, 30, 2.2) the inner faces lie
 * 2.2 cm in, so the free space is 95.6 x 15.6 x 25.6 cm. Each limiter splits that space into
 * chambers. Sub-enclosures take up room only in the chamber they sit in.
 */
#include "construction/NetVolume.h"
#include "construction/ConstructionFixture.h"

#include <algorithm>
#include <cmath>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

class NetVolumeTest : public ConstructionTest {};

TEST_F(NetVolumeTest, EmptyBoxHoldsItsInnerVolume) {
  const ConstructionModel model = box(100, 20, 30, 2.2f);
  // 95.6 * 15.6 = 1491.36 cm² and * 25.6 = 38178.8 cm³; dividing by 1000 turns cm³ into litres.
  EXPECT_NEAR(CalcVolumen(model, 50), 95.6 * 15.6 * 25.6 / 1000, 1e-3); // 38.18 l
  EXPECT_NEAR(CalcVolumen(model, 50), 38.18, 0.005);
  // A box with room inside reports nothing to the user.
  EXPECT_TRUE(recorder().messages.isEmpty());
}

TEST_F(NetVolumeTest, LimiterBoundsTheChambersAboveAndBelow) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  // A 2.2 cm limiter centred at 50 spans 48.9 to 51.1, so 20 lies in the upper chamber and 70 in
  // the lower one.
  model.setElement(1, limiter(50, 2.2f));
  // Above: from the top panel's inner face (2.2) to the limiter (48.9).
  EXPECT_NEAR(CalcVolumen(model, 20), 18.65, 0.005);
  // 46.7 cm * 399.36 cm² = 18650 cm³, the same for both chambers because the limiter sits in the
  // middle.
  EXPECT_NEAR(CalcVolumen(model, 20), (48.9 - 2.2) * 15.6 * 25.6 / 1000, 1e-3);
  // Below: from 51.1 to the bottom panel's inner face (97.8).
  EXPECT_NEAR(CalcVolumen(model, 70), (97.8 - 51.1) * 15.6 * 25.6 / 1000, 1e-3);

  // Chambers come back in order from the top down; each one is bounded by the slot above it and
  // the slot below it.
  const std::vector<Chamber> all = chambers(model);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].above.slot, 0);
  EXPECT_EQ(all[0].below.slot, 1);
  EXPECT_NEAR(all[0].top(), 2.2, 1e-5);
  EXPECT_NEAR(all[0].bottom(), 48.9, 1e-5);
  EXPECT_NEAR(all[1].top(), 51.1, 1e-5);
  EXPECT_NEAR(all[1].bottom(), 97.8, 1e-5);
}

TEST_F(NetVolumeTest, SubEnclosureTakesItsPlaceOnlyInItsOwnChamber) {
  ConstructionModel model = box(100, 20, 30, 2.2f);
  model.setElement(1, limiter(50, 2.2f));
  model.setElement(2, midrange(10, 10, 10, 2, 1.6f));
  // 13.2 x 13.2 across, 20 deep inside plus a 1.6 rear wall.
  const double solid = 13.2 * 13.2 * 21.6 / 1000;
  // Following solidsOf below, front 10 and volume 2 give a depth of round(1000 * 2 / 100) = 20, so
  // the outer body is 13.2 * 13.2 * 21.6 = 3763.5 cm³.
  EXPECT_NEAR(midrangeSolidLitres(model.element(2)), solid, 1e-4);
  // The sub-enclosure spans 8.4 to 21.6, inside the upper chamber only, so only that chamber loses
  // its volume.
  EXPECT_NEAR(CalcVolumen(model, 20), 18.650 - solid, 2e-3);
  EXPECT_NEAR(CalcVolumen(model, 70), 18.650, 2e-3);
}

TEST_F(NetVolumeTest, PanelsThickerThanHalfTheBoxGiveNoVolume) {
  const ConstructionModel model = box(100, 20, 30, 10);
  // An inner width of 20 - 2 * 10 = 0 already counts as an impossible size, not just a negative
  // one.
  EXPECT_EQ(CalcVolumen(model, 50), 0);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Size W,H or D <0!")});
  EXPECT_TRUE(chambers(model).empty());
}

// The net volume found a second way: thin horizontal slices through each
// chamber, each the inner floor area less the cross-sections of the
// sub-enclosures it cuts (outer sizes worked out here from their front, volume
// and wall).
struct SolidBox {
  // Vertical extent in cm from the top of the box, and the horizontal cross-section in cm² that
  // the body takes from each slice it crosses.
  double top, bottom, area;
};

std::vector<SolidBox> solidsOf(const ConstructionModel &model) {
  std::vector<SolidBox> solids;
  for (int slot = 1; slot <= model.highestSlot; ++slot) {
    const ElementTyp &e = model.element(slot);
    if (e.Typ != GehType::MidrangeVolume)
      continue;
    // Uses double arithmetic so that A * A cannot be rounded as a float before the division.
    const double depth = std::round(1000.0 * e.B / (double(e.A) * e.A));
    solids.push_back({e.Y - e.D, e.Y + e.A + e.D, (e.A + 2.0 * e.D) * (depth + e.D)});
  }
  return solids;
}

// Integrates free area over height between two inner faces, in litres. With no solids, 46.7 cm
// gives 46700 slices of 399.36 cm² * 0.001 cm, which is 18650 cm³ or 18.65 l.
double slicedLitres(const ConstructionModel &model, double top, double bottom) {
  const double t = model.box.Holz;
  const double floor = (model.box.Breite - 2 * t) * (model.box.Tiefe - 2 * t);
  const std::vector<SolidBox> solids = solidsOf(model);
  constexpr double step = 0.001;
  double cubic = 0;
  // Sampling each slice at its midpoint keeps the sum from being biased towards either end.
  for (double y = top + step / 2; y < bottom; y += step) {
    double free = floor;
    for (const SolidBox &s : solids)
      if (y > s.top && y < s.bottom)
        free -= s.area;
    cubic += free * step;
  }
  return cubic / 1000;
}

struct VolumeCase {
  const char *name;
  ConstructionModel model;
};

class IndependentVolume : public testing::TestWithParam<VolumeCase> {};

// Builds the expected chambers from the limiters alone. Each limiter ends one chamber at Y -
// thickness/2 and starts the next at Y + thickness/2. The first chamber starts at the top panel's
// inner face and the last ends at Hoehe - t.
TEST_P(IndependentVolume, EveryChamberAgreesWithSlicing) {
  const ConstructionModel &model = GetParam().model;
  std::vector<std::pair<double, double>> limiters;
  for (int slot = 1; slot <= model.highestSlot; ++slot)
    if (model.element(slot).Typ == GehType::VolumeLimiter)
      limiters.emplace_back(model.element(slot).Y, model.element(slot).A);
  // Slots may hold limiters in any height order; TwoLimitersTwoMidranges puts the one at 80 before
  // the one at 40. Pairs sort by Y first, which matches the top-down order that chambers uses.
  std::sort(limiters.begin(), limiters.end());
  const double t = model.box.Holz;
  double top = t;
  std::vector<double> expected;
  for (const auto &[y, thickness] : limiters) {
    expected.push_back(slicedLitres(model, top, y - thickness / 2));
    top = y + thickness / 2;
  }
  expected.push_back(slicedLitres(model, top, model.box.Hoehe - t));

  const std::vector<Chamber> found = chambers(model);
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    // A relative tolerance of 0.2 % absorbs the rounding in slicing and in the model's own sizes.
    EXPECT_NEAR(found[i].litres, expected[i], 2e-3 * expected[i]) << "chamber " << i + 1;
    // Any height inside the chamber finds the same chamber.
    const float inside = (found[i].top() + found[i].bottom()) / 2;
    EXPECT_NEAR(CalcVolumen(model, inside), found[i].litres, 1e-4);
  }
}

// Fills slots 1, 2 and so on in list order. The model is taken by value, so each case gets its own
// copy.
ConstructionModel withElements(ConstructionModel model, std::initializer_list<ElementTyp> elements) {
  int slot = 0;
  for (const ElementTyp &e : elements)
    model.setElement(++slot, e);
  return model;
}

// The lambda turns each case's name into the test name, so a failing case shows which box it was.
INSTANTIATE_TEST_SUITE_P(
    Boxes, IndependentVolume,
    testing::Values(
        VolumeCase{"OneLimiterOneMidrange",
                   withElements(box(100, 20, 30, 2.2f), {limiter(50, 2.2f), midrange(10, 10, 10, 2, 1.6f)})},
        VolumeCase{"TwoLimitersTwoMidranges",
                   withElements(box(120, 40, 35, 1.9f), {midrange(20, 50, 15, 3, 1.9f), limiter(80, 1.6f),
                                                         limiter(40, 1.9f), midrange(20, 8, 13, 2.5f, 1.6f)})},
        VolumeCase{"NoLimiterTwoMidranges", withElements(box(60, 25, 40, 1.8f), {midrange(12.5f, 5, 12, 1.5f, 1.2f),
                                                                                 midrange(12.5f, 30, 12, 2, 1.2f)})}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
