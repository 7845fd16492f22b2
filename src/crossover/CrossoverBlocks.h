#pragma once
// Blocks that the crossover assistant inserts into a template schematic in
// front of the driver column, and the finishing steps on the grid.
#include "crossover/FilterFormulas.h"
#include "crossover/FwModel.h"

namespace voxtrel {

struct DividerNumbers {
  int series = 0;
  int shunt = 0;
};

// Level divider: series resistor at column c, shunt resistor at c + 1; what
// stood in columns c and c + 1 moves two columns right.
DividerNumbers dbGlied(CrossoverDesign &design, int c);
// RC network across the driver at column c; column c moves one right.
CorrectionNumbers RCGlied(CrossoverDesign &design, int c);
// RC network at column c with the series-resonance branch in c + 1 and c + 2
// hanging from the node between its resistor and capacitor; column c moves
// three right.
CorrectionNumbers LcRGlied(CrossoverDesign &design, int c);

// Every cell's name from its type and number.
void renameCells(tfwtype &grid);
// Air-core inductors above the inductor threshold (mH) become ferrite-core
// and ferrite ones below it air-core; film capacitors above the capacitor
// threshold (µF) become electrolytic and electrolytic ones below it film.
void retypeByThresholds(tfwtype &grid, float inductorThreshold, float capacitorThreshold);

} // namespace voxtrel
