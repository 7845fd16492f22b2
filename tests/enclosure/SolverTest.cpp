// The nodal solver on small circuits whose answer is known by hand, and its
// refusal of tables it cannot solve.
#include "ModelExampleDriver.h"
#include "enclosure/CircuitSolver.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

using namespace ElementKind;

// Node 1 has no diagonal entry (1 S + 1 S from the probe - 2 S from a
// negative resistor), so the elimination must exchange rows to solve it:
//   row 1: -V2 = 0;  row 2: -V1 + 2 V2 = 1  ->  V1 = -1.
CircuitTable zeroDiagonalCircuit() {
  CircuitTable t;
  t.nodeCount = 2;
  t.sourceIndex = 3;
  t.set(1, 1, 2, Resistor, 1.0);
  t.set(2, 1, 0, Resistor, -0.5);
  t.set(3, 0, 2, Resistor, 1.0); // source: 1 A into node 2, with 1 ohm
  t.set(4, 0, 1, Resistor, 1.0); // probe
  t.frequency = 100.0;
  return t;
}

TEST(Solver, ExchangesRowsForAZeroPivot) {
  CircuitSolver solver;
  CircuitTable t = zeroDiagonalCircuit();
  EXPECT_FALSE(solver.SolveCircuit(t));
  EXPECT_NEAR(t.outputRe, -1.0, 1e-12);
  EXPECT_NEAR(t.outputIm, 0.0, 1e-12);
}

// A series resonant branch (1 ohm, L = C = 1/omega0, 1 ohm to ground) beside
// the source's 1 ohm; a controlled source copies the branch current into the
// probe. At omega0 L and C cancel and the branch takes a third of the 1 A.
TEST(Solver, ReactiveElementsAndControlledSource) {
  CircuitSolver solver;
  const double omega0 = 6.28318531 * 50.0;
  CircuitTable table;
  table.nodeCount = 5;
  table.sourceIndex = 6;
  table.set(1, 1, 2, Resistor, 1.0);
  table.set(2, 2, 3, Inductor, 1.0 / omega0);
  table.set(3, 3, 4, Capacitor, 1.0 / omega0);
  table.set(4, 4, 0, Resistor, 1.0);
  table.setControlledSource(5, 4, 0, 5, 1.0);
  table.set(6, 0, 1, Resistor, 1.0);
  table.set(7, 0, 5, Resistor, 1.0);

  table.frequency = 50.0;
  ASSERT_FALSE(solver.SolveCircuit(table));
  EXPECT_NEAR(table.outputRe, 1.0 / 3.0, 1e-9); // 1 A into 1 ohm || (1 + 1) ohm
  EXPECT_NEAR(table.outputIm, 0.0, 1e-9);

  // An octave higher L and C leave j 1.5 ohm: the branch of 2 + j 1.5 ohm
  // shares the 1 A with the source's 1 ohm.
  table.frequency = 100.0;
  ASSERT_FALSE(solver.SolveCircuit(table));
  const std::complex<double> expected = 1.0 / std::complex<double>(3.0, 1.5);
  EXPECT_NEAR(table.outputRe, expected.real(), 1e-9);
  EXPECT_NEAR(table.outputIm, expected.imag(), 1e-9);
}

// A sweep solves one table at many frequencies and replays the elimination
// of the first. Node 1 gets a negative resistor that falls with frequency,
// -(256/f) S, so its diagonal 2 - 256/f is exactly 0 at 128 Hz: that
// frequency needs the row exchange, and the frequencies after it must still
// be right.   Y = [[a, -1], [-1, 2]], 1 A into node 2  ->  V1 = 1/(2a - 1)
TEST(Solver, SweepSolvesFrequenciesThatNeedARowExchange) {
  CircuitTable t = zeroDiagonalCircuit();
  t.set(2, 1, 0, FrequencyResistor, -1.0 / 256.0);
  t.frequencyExponent = 1.0;
  CircuitSolver solver;
  ASSERT_TRUE(solver.checkCircuit(t));
  for (const double f : {64.0, 128.0, 256.0, 32.0}) {
    SCOPED_TRACE(f);
    t.frequency = f;
    ASSERT_TRUE(solver.solveChecked(t));
    EXPECT_NEAR(t.outputRe, 1.0 / (2.0 * (2.0 - 256.0 / f) - 1.0), 1e-12);
  }
}

TEST(Solver, RefusesTablesItCannotSolve) {
  struct Case {
    const char *name;
    void (*spoil)(CircuitTable &);
  };
  const Case cases[] = {
      {"unknown kind", [](CircuitTable &t) { t.elements[1].kind = 9; }},
      {"negative kind", [](CircuitTable &t) { t.elements[2].kind = -1; }},
      {"node beyond the count", [](CircuitTable &t) { t.elements[1].b = 3; }},
      {"no nodes", [](CircuitTable &t) { t.nodeCount = 0; }},
      {"source index too large", [](CircuitTable &t) { t.sourceIndex = 51; }},
      {"source without resistance", [](CircuitTable &t) { t.elements[3].value = 0.0; }},
      {"singular matrix", [](CircuitTable &t) { t.elements[2].value = -2.0 / 3.0; }}, // determinant 0
  };
  CircuitSolver solver;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    CircuitTable t = zeroDiagonalCircuit();
    c.spoil(t);
    recorder().clear();
    EXPECT_TRUE(solver.SolveCircuit(t));
    EXPECT_TRUE(recorder().errors.isEmpty()) << "the solver's caller tells the user";
  }
}

TEST(Solver, SweepStopsAtACircuitErrorAndKeepsThePointCount) {
  EnclosureSimulator sim;
  ASSERT_TRUE(ExampleDriver{}.initInto(sim));
  ASSERT_TRUE(sim.InitClosedBox(30.0f));
  ASSERT_TRUE(sim.SweepLevel(sim.closedCircuit()));
  const std::int16_t count = sim.result().count;

  const CircuitBuilder faulty = [&sim](CircuitTable &t) {
    sim.closedCircuit()(t);
    t.elements[14].kind = 7;
  };
  recorder().clear();
  EXPECT_FALSE(sim.SweepLevel(faulty));
  EXPECT_FALSE(sim.StepResponse(faulty));
  // One message per run, not per frequency.
  EXPECT_EQ(recorder().errors, QStringList(2, QStringLiteral("General Circuit Error!")));
  EXPECT_EQ(sim.result().count, count);
}

} // namespace
} // namespace voxtrel::test
