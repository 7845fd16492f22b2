/*
 * Drives the crossover assistant from request to finished design. buildCrossover loads a template
 * from the program folder and fills in the values computed for the requested kind, order and
 * cut-offs. It then inserts optional level-divider and impedance-correction blocks ahead of the
 * driver and retypes parts whose values pass the thresholds. runAssistant also simulates the
 * result into a channel. Each test gets a fresh CrossoverState and ChannelStore, and refused
 * builds report through the shared recorder while the previous design stays untouched. The last
 * test checks the simulated level against a chain-matrix calculation of the same network.
 */
#include "crossover/CrossoverAssistant.h"
#include "base/Paths.h"
#include "crossover/FwdFile.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <complex>
#include <memory>

using namespace voxtrel;
using voxtrel::test::recorder;

namespace {

// Fills kind, order, f1 and z1 from text. Everything else keeps its default, so f2 is empty and no
// blocks or corrections are requested.
AssistantRequest request(uint8_t kind, int order, const char *f1, const char *z1) {
  AssistantRequest r;
  r.kind = kind;
  r.order = order;
  r.f1 = QLatin1String(f1);
  r.z1 = QLatin1String(z1);
  return r;
}

// Returns the first non-empty cell whose cellName matches, or null. Callers that dereference the
// result rely on the part existing.
const FWCell *named(const tfwtype &grid, const QString &name) {
  for (const FWCell &cell : grid.cells)
    if (cell.Bauteil != FwType::Empty && cellName(cell) == name)
      return &cell;
  return nullptr;
}

// Walks columns from 1 upward and, within each, rows from 1. It returns the first column holding
// the driver, or 0 when there is none.
int driverColumn(const tfwtype &grid) {
  for (int x = 1; x <= kFwColumns; ++x)
    for (int y = 1; y <= kFwRows; ++y)
      if (grid.at(x, y).Bauteil == FwType::Driver)
        return x;
  return 0;
}

// SetUp clears the recorder so that messages from earlier tests are not counted. build and run
// bind the fixture's state, the program folder and, for run, the channel store.
class CrossoverAssistantTest : public testing::Test {
protected:
  void SetUp() override { recorder().clear(); }
  AssistantOutcome build(const AssistantRequest &r) { return buildCrossover(r, *state, programFolder()); }
  AssistantOutcome run(const AssistantRequest &r) { return runAssistant(r, *state, programFolder(), *channels); }
  // Heap-allocated so that each test starts from default-constructed state without copying large
  // structures.
  std::unique_ptr<CrossoverState> state = std::make_unique<CrossoverState>();
  std::unique_ptr<ChannelStore> channels = std::make_unique<ChannelStore>();
};

} // namespace

TEST_F(CrossoverAssistantTest, EveryTemplateTakesEveryComputedValue) {
  for (uint8_t kind : {FwKind::HighPass, FwKind::LowPass, FwKind::BandPass}) {
    for (int order = 1; order <= 4; ++order) {
      SCOPED_TRACE(testing::Message() << templatePath({}, kind, order).toStdString());
      CrossoverDesign plain;
      ASSERT_TRUE(ReadFwdFile(templatePath(programFolder(), kind, order), plain));
      // Templates put the driver in column 8 for a band-pass and in column 6 otherwise. Nothing
      // may sit to the right of it, and no template holds a resistor, so the columns the blocks
      // need are free.
      const int insertion = kind == FwKind::BandPass ? 8 : 6;
      EXPECT_EQ(driverColumn(plain.grid), insertion);
      for (int x = 1; x <= kFwColumns; ++x)
        for (int y = 1; y <= kFwRows; ++y) {
          EXPECT_NE(plain.grid.at(x, y).Bauteil, FwType::Resistor);
          if (x > insertion) {
            EXPECT_EQ(plain.grid.at(x, y).Bauteil, FwType::Empty) << x << "," << y;
          }
        }

      // f2 is set for every kind so that the band-pass templates also get a valid upper cut-off.
      AssistantRequest r = request(kind, order, "1200", "8");
      r.f2 = QStringLiteral("3000");
      ASSERT_TRUE(build(r).built);
      int parts = 0;
      // Every inductor and capacitor must receive a positive Wert and a G between 1 and the order,
      // so that no template part is left uncomputed.
      for (const FWCell &cell : state->design.grid.cells) {
        if (!isInductor(cell.Bauteil) && !isCapacitor(cell.Bauteil))
          continue;
        ++parts;
        EXPECT_GT(cell.Wert, 0) << cellName(cell).toStdString();
        EXPECT_TRUE(cell.G >= 1 && cell.G <= order) << cellName(cell).toStdString();
      }
      // A band-pass carries twice as many reactive parts as its order, the other kinds exactly as
      // many.
      EXPECT_EQ(parts, kind == FwKind::BandPass ? 2 * order : order);
      EXPECT_TRUE(recorder().messages.isEmpty());
    }
  }
}

TEST_F(CrossoverAssistantTest, WooferSecondOrderButterworth) {
  AssistantRequest r = request(FwKind::LowPass, 2, "3000", "8");
  state->design.driverModel.SPL = QStringLiteral("3");
  const AssistantOutcome outcome = run(r);
  ASSERT_TRUE(outcome.built);
  const CrossoverDesign &d = state->design;
  // These values match the worked low-pass at 3000 Hz and 8 ohm in FilterFormulasTest.
  EXPECT_NEAR(named(d.grid, QStringLiteral("L1"))->Wert, 0.6001f, 5e-5);
  EXPECT_NEAR(named(d.grid, QStringLiteral("C1"))->Wert, 4.689f, 5e-4);
  // Wert2 stays at 100 when the request names no inductor resistance.
  EXPECT_EQ(named(d.grid, QStringLiteral("L1"))->Wert2, 100);
  // The header records 12 for a second order and Filterart 0. Both impedances come from z1 and the
  // level is 0.
  EXPECT_EQ(d.basis.FilterOrdnungdB, 12);
  EXPECT_EQ(d.basis.Filterart, 0);
  EXPECT_FLOAT_EQ(d.basis.fu, 3000);
  EXPECT_FLOAT_EQ(d.basis.Zu, 8);
  EXPECT_FLOAT_EQ(d.basis.Zo, 8);
  EXPECT_FLOAT_EQ(d.basis.db, 0);
  EXPECT_EQ(d.basis.Filtertyp, FwKind::LowPass);
  EXPECT_EQ(d.fwTyp, FwKind::LowPass);
  EXPECT_EQ(d.driverModel.R, QStringLiteral("8"));
  EXPECT_EQ(d.driverModel.SPL, QStringLiteral("3")) << "the template does not replace the level offset";
  // The simulation lands in channel 1 and writes 363 frequency points there.
  EXPECT_EQ(outcome.channel, 1);
  EXPECT_EQ(channels->Data[1].DATAxCount, 363u);
}

TEST_F(CrossoverAssistantTest, BlocksSitBetweenFilterAndDriver) {
  AssistantRequest r = request(FwKind::HighPass, 2, "2500", "8");
  r.levelDivider = true;
  r.attenuation = QStringLiteral("-6 ");
  r.correction = ImpedanceCorrection::RC;
  r.re = QStringLiteral("6");
  r.le = QStringLiteral("0,5");
  ASSERT_TRUE(build(r).built);
  const tfwtype &grid = state->design.grid;
  // A divider plus an RC correction takes three columns, moving the driver from 6 to 9. The
  // divider's R1 and R2 sit in columns 6 and 7, and the RC parts sit in column 8.
  EXPECT_EQ(driverColumn(grid), 9);
  EXPECT_EQ(cellName(grid.at(6, 1)), QStringLiteral("R1"));
  // For -6 dB, k = 10^(-6/20) = 0.501, so R1 = 8(1-k) = 3.99. The 8.04 for R2 below is 8k/(1-k).
  EXPECT_NEAR(grid.at(6, 1).Wert, 3.99f, 5e-3) << "divider matched to Z1";
  EXPECT_EQ(grid.at(6, 1).G, 5);
  EXPECT_EQ(cellName(grid.at(7, 3)), QStringLiteral("R2"));
  EXPECT_NEAR(grid.at(7, 3).Wert, 8.04f, 5e-3);
  EXPECT_EQ(cellName(grid.at(8, 3)), QStringLiteral("R3"));
  // R3 equals re. C2 = Le/Re² = 0.5 mH / 36 = 13.89 µF.
  EXPECT_FLOAT_EQ(grid.at(8, 3).Wert, 6);
  EXPECT_EQ(grid.at(8, 3).G, 7);
  EXPECT_EQ(cellName(grid.at(8, 4)), QStringLiteral("C2"));
  EXPECT_NEAR(grid.at(8, 4).Wert, 13.89f, 5e-3);
  EXPECT_FLOAT_EQ(state->design.basis.db, -6);

  // The band-pass template starts with its driver in column 8. The divider and the full correction
  // add five columns, so the driver ends in column 13.
  r = request(FwKind::BandPass, 2, "400", "6");
  r.f2 = QStringLiteral("3000");
  r.levelDivider = true;
  r.correction = ImpedanceCorrection::RCAndLCR;
  r.re = QStringLiteral("6");
  r.le = QStringLiteral("0.5");
  r.qec = QStringLiteral("0.5");
  r.qmc = QStringLiteral("3");
  r.fmc = QStringLiteral("40");
  ASSERT_TRUE(build(r).built);
  EXPECT_EQ(driverColumn(grid), 13);
  EXPECT_FLOAT_EQ(state->design.basis.Zo, 6) << "an empty Z2 takes Z1";
  EXPECT_FLOAT_EQ(state->design.basis.fo, 3000);
  EXPECT_EQ(cellName(grid.at(10, 2)), QStringLiteral("R3"));
  EXPECT_EQ(cellName(grid.at(11, 3)), QStringLiteral("R4"));
  // The expected 1 equals Re·Qec/Qmc = 6·0.5/3.
  EXPECT_NEAR(grid.at(11, 3).Wert, 1, 1e-5);
  // The band-pass uses L1, L2, C1, C2; the resonance branch is placed before the RC capacitor.
  EXPECT_EQ(cellName(grid.at(12, 5)), QStringLiteral("L3"));
  EXPECT_EQ(grid.at(12, 5).Bauteil, FwType::FerriteInductor) << "11.94 mH is above the inductor threshold";
  // The expected 11.94 mH equals Re·Qec/(2π·fmc) = 3/251.3. The capacitor beside it comes to 1326
  // µF, which is why it becomes an electrolytic.
  EXPECT_NEAR(grid.at(12, 5).Wert, 11.94f, 5e-3);
  EXPECT_EQ(cellName(grid.at(12, 4)), QStringLiteral("C3"));
  EXPECT_EQ(grid.at(12, 4).Bauteil, FwType::Electrolytic);
  EXPECT_EQ(cellName(grid.at(10, 4)), QStringLiteral("C4"));
  // The RC capacitor gets the same 13.89 µF as in the high-pass case, since re and le are
  // unchanged.
  EXPECT_NEAR(grid.at(10, 4).Wert, 13.89f, 5e-3);
  EXPECT_TRUE(recorder().messages.isEmpty()) << recorder().messages.join('\n').toStdString();
}

TEST_F(CrossoverAssistantTest, ThresholdsRetypeOnlyValuesBeyondThem) {
  AssistantRequest r = request(FwKind::LowPass, 2, "200", "8"); // 9.0 mH and 70 µF
  ASSERT_TRUE(build(r).built);
  const FWCell &l1 = *named(state->design.grid, QStringLiteral("L1"));
  EXPECT_EQ(l1.Bauteil, FwType::FerriteInductor);
  EXPECT_EQ(named(state->design.grid, QStringLiteral("C1"))->Bauteil, FwType::Electrolytic);

  // The first build shows that the default thresholds lie below 9.0 mH and 70 µF. Raising them to
  // at least those values restores the template's air inductor and plain capacitor.
  r.inductorThreshold = l1.Wert;
  r.capacitorThreshold = 100;
  ASSERT_TRUE(build(r).built);
  EXPECT_EQ(named(state->design.grid, QStringLiteral("L1"))->Bauteil, FwType::AirInductor)
      << "a value equal to the threshold keeps the template's type";
  EXPECT_EQ(named(state->design.grid, QStringLiteral("C1"))->Bauteil, FwType::Capacitor);
}

TEST_F(CrossoverAssistantTest, PolarityIsInvertedOnlyForSecondOrderOnEvenWays) {
  struct Case {
    int order, way;
    bool autoPolarity;
    int polung;
  };
  // Only order 2 with an even way and autoPolarity on gives Polung 1. Odd ways, fourth order, or
  // autoPolarity off all leave Polung at 0.
  for (const Case c : {Case{2, 2, true, 1}, Case{2, 4, true, 1}, Case{2, 1, true, 0}, Case{2, 3, true, 0},
                       Case{2, 5, true, 0}, Case{4, 2, true, 0}, Case{2, 2, false, 0}}) {
    AssistantRequest r = request(FwKind::HighPass, c.order, "2500", "8");
    r.way = c.way;
    r.autoPolarity = c.autoPolarity;
    ASSERT_TRUE(build(r).built);
    EXPECT_EQ(state->design.basis.Polung, c.polung) << c.order << " " << c.way << " " << c.autoPolarity;
  }
}

TEST_F(CrossoverAssistantTest, RefusedInputsLeaveTheDesignAlone) {
  ASSERT_TRUE(build(request(FwKind::LowPass, 2, "3000", "8")).built);
  // The L1 from a good build is kept so the refusals below can be shown not to touch the grid.
  const float l1 = named(state->design.grid, QStringLiteral("L1"))->Wert;

  recorder().clear();
  // An unreadable z1 reports only Z1 and sends the user to the impedance tab.
  AssistantOutcome outcome = build(request(FwKind::HighPass, 3, "2500", "acht"));
  EXPECT_FALSE(outcome.built);
  EXPECT_EQ(outcome.showTab, static_cast<int>(AssistantTab::Impedance));
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Z1 on tab 3")});

  recorder().clear();
  // With several bad inputs, a single message lists them all, impedances before frequencies, each
  // followed by its tab.
  AssistantRequest both = request(FwKind::BandPass, 3, "0", "0");
  both.f2 = QStringLiteral("-5");
  EXPECT_FALSE(build(both).built);
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Input missed data:\r\nZ1 on tab 3\r\nZ2 on tab 3\r\n"
                                                          "fg/Lower(Hz) on tab 1\r\nUpper(Hz) on tab 1\r\n")});
  EXPECT_EQ(named(state->design.grid, QStringLiteral("L1"))->Wert, l1);

  recorder().clear();
  // An empty folder lacks the file templatePath gives for a second-order low-pass, so the build
  // fails and names its full path.
  QTemporaryDir empty;
  EXPECT_FALSE(buildCrossover(request(FwKind::LowPass, 2, "3000", "8"), *state, empty.path()).built);
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Crossover template missing <%1> !").arg(empty.filePath("TP2.fwv"))});
}

TEST_F(CrossoverAssistantTest, LinkwitzRileyIsBuiltOnlyWithAnEvenOrder) {
  const struct {
    int characteristic, order, afterFunction, afterOrder;
  } cases[] = {{Characteristic::LinkwitzRiley, 1, 2, 2},
               {Characteristic::LinkwitzRiley, 3, 2, 2},
               {Characteristic::LinkwitzRiley, 4, 4, 4},
               {Characteristic::Butterworth, 3, 3, 3}};
  for (const auto &c : cases) {
    recorder().clear();
    // Both choices turn Linkwitz-Riley orders 1 and 3 into 2 and keep 4. Butterworth keeps any
    // order.
    EXPECT_EQ(orderAfterFunctionChoice(c.characteristic, c.order), c.afterFunction);
    EXPECT_EQ(orderAfterOrderChoice(c.characteristic, c.order), c.afterOrder);
    // A row whose order changes leaves two messages in total. An unchanged order leaves none.
    EXPECT_EQ(recorder().messages.size(), c.afterOrder == c.order ? 0 : 2);
  }
  EXPECT_EQ(recorder().messages, QStringList());
  // A single call that has to correct the order starts its messages with the slope notice.
  orderAfterOrderChoice(Characteristic::LinkwitzRiley, 1);
  EXPECT_EQ(recorder().messages.value(0),
            QStringLiteral("With a Linkwitz-Riley filter only slope 12dB/Oct and 24db/Oct are allowed"));

  recorder().clear();
  AssistantRequest r = request(FwKind::LowPass, 3, "3000", "8");
  r.characteristic = Characteristic::LinkwitzRiley;
  // buildCrossover refuses an odd Linkwitz-Riley order by itself, pointing to the filter tab. It
  // succeeds once the order is 4.
  const AssistantOutcome refused = build(r);
  EXPECT_FALSE(refused.built);
  EXPECT_EQ(refused.showTab, static_cast<int>(AssistantTab::Filter));
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Only slope 2. and 4. allowed with a Linkwitz-Riley filter")});
  r.order = 4;
  EXPECT_TRUE(build(r).built);
}

TEST_F(CrossoverAssistantTest, UnreadableCorrectionValuesAreReportedAndTheBuildGoesOn) {
  AssistantRequest r = request(FwKind::LowPass, 2, "3000", "8");
  r.correction = ImpedanceCorrection::RC;
  r.re = QStringLiteral("sechs");
  r.le = QStringLiteral("0.5");
  r.inductorResistance = QStringLiteral("viel");
  // An unreadable inductor resistance and an unreadable re each raise an error, but the build
  // still completes. Wert2 falls back to 100, and the RC resistor R1 gets 0.
  ASSERT_TRUE(build(r).built);
  EXPECT_EQ(recorder().errors, (QStringList{QStringLiteral("L default resistor value wrong"),
                                            QStringLiteral("Parameter issue! Please check the inputs.")}));
  EXPECT_EQ(named(state->design.grid, QStringLiteral("L1"))->Wert2, 100);
  EXPECT_EQ(named(state->design.grid, QStringLiteral("R1"))->Wert, 0);
}

TEST_F(CrossoverAssistantTest, SimulationMovesOnFromAnOccupiedChannel) {
  channels->Data[6].DATAxCount = 3;
  channels->Data[2].DATAxCount = 2;
  // Channel 6, holding three points, gives 1. Channel 2, holding two, stays 2. Channel 4 with the
  // flag set gives 1.
  EXPECT_EQ(simulationChannel(*channels, 6, false), 1);
  EXPECT_EQ(simulationChannel(*channels, 2, false), 2);
  EXPECT_EQ(simulationChannel(*channels, 4, true), 1);
  AssistantRequest r = request(FwKind::LowPass, 2, "3000", "8");
  r.channel = 6;
  // run applies the same choice, so the request's channel 6 becomes 1 and receives the 363 points.
  EXPECT_EQ(run(r).channel, 1);
  EXPECT_EQ(channels->Data[1].DATAxCount, 363u);
}

// The ladder's answer for designed filters against the same network worked
// out with complex impedances, element by element.
namespace {

using Complex = std::complex<double>;

// An ABCD two-port matrix that starts as the identity. series multiplies on the right by [1 z; 0
// 1] and shunt by [1 0; y 1], so elements are appended from the source toward the load. levelDb is
// 20·log10|1/(A + B/Zload)|, the load voltage relative to the source.
struct Chain {
  Complex a = 1, b = 0, c = 0, d = 1;
  void series(Complex z) { *this = {a, a * z + b, c, c * z + d}; }
  void shunt(Complex y) { *this = {a + b * y, b, c + d * y, d}; }
  double levelDb(Complex load) const { return 20 * std::log10(std::abs(1.0 / (a + b / load))); }
};

// The real part takes Wert2 as milliohms, and the reactance takes Wert in mH.
Complex inductor(const FWCell &cell, double w) { return Complex(cell.Wert2 * 1e-3, w * cell.Wert * 1e-3); }
// Returns 1/(jωC), with Wert in µF.
Complex capacitor(const FWCell &cell, double w) { return 1.0 / Complex(0, w * cell.Wert * 1e-6); }

} // namespace

TEST_F(CrossoverAssistantTest, LadderAgreesWithClosedFormForSecondAndThirdOrder) {
  // kRg is the source resistance. kShort is the small resistance added to each capacitor branch
  // and to each empty series position. kLoad is the resistive load, equal to the driver R set
  // below.
  constexpr double kRg = 0.01, kShort = 0.001, kLoad = 6.5;
  struct Case {
    uint8_t kind;
    int order;
  };
  for (const Case c : {Case{FwKind::LowPass, 2}, Case{FwKind::HighPass, 3}, Case{FwKind::LowPass, 3}}) {
    state->design.driverModel.R = QStringLiteral("6,5");
    AssistantRequest r = request(c.kind, c.order, "2200", "6,5");
    // Bessel and fixed polarity give every case the same characteristic, so only the topology
    // varies.
    r.characteristic = Characteristic::Bessel;
    r.autoPolarity = false;
    ASSERT_TRUE(build(r).built);
    SimulationRequest sim;
    ASSERT_TRUE(StartSimu(state->design, sim, *channels, state->simulation).done);
    const tdata &channel = channels->Data[1];
    const tfwtype &grid = state->design.grid;
    const bool low = c.kind == FwKind::LowPass;
    // A low-pass has series inductors and a shunt capacitor; a high-pass swaps them, hence the
    // swapped names.
    const FWCell &p1 = *named(grid, low ? QStringLiteral("L1") : QStringLiteral("C1"));
    const FWCell &p2 = *named(grid, low ? QStringLiteral("C1") : QStringLiteral("L1"));
    const FWCell *p3 = c.order == 3 ? named(grid, low ? QStringLiteral("L2") : QStringLiteral("C2")) : nullptr;
    for (uint32_t i = 0; i < channel.DATAxCount; ++i) {
      const double f = channel.DATAx[i];
      const double w = 2 * M_PI * f;
      // The chain is rebuilt for each simulated frequency in the order source, first series part,
      // shunt part, third part or short, then divider position.
      Chain chain;
      chain.series(kRg);
      chain.series(low ? inductor(p1, w) : capacitor(p1, w) + kShort);
      chain.shunt(1.0 / (low ? capacitor(p2, w) : inductor(p2, w)));
      if (p3)
        chain.series(low ? inductor(*p3, w) : capacitor(*p3, w) + kShort);
      else
        chain.series(kShort);
      chain.series(kShort); // level divider position, not used
      // The two calculations must agree within 0.02 dB at every simulated frequency.
      ASSERT_NEAR(channel.DATAy[i], chain.levelDb(kLoad), 0.02) << c.kind << "/" << c.order << " at " << f << " Hz";
    }
  }
}
