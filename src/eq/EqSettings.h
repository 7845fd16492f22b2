#pragma once
// The section "EQ": the DSP crossover's inputs that the EQ bands go to.
namespace voxtrel {

struct EqSettings {
  int dcxInput1 = 7; // DCX2496 In1: "In A"
  // DCX2496 In2. The second selector starts with "Off", so "In B", the
  // partner of the first target's "In A", stands at 9.
  int dcxInput2 = 9;
};

} // namespace voxtrel
