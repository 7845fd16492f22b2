#pragma once
// The section "EQ": the DSP crossover's inputs that the EQ bands go to.
namespace voxtrel {

struct EqSettings {
  int dcxInput1 = 7; // DCX2496 In1
  int dcxInput2 = 8; // DCX2496 In2
};

} // namespace voxtrel
