#pragma once
// The section "FWEditor": the crossover editor's folder, how component
// values are shown and searched, and which part kinds a value calls for.
#include <QString>

namespace voxtrel {

struct CrossoverEditorSettings {
  QString folder;                                        // Pfad
  int color = 0;                                         // Farbe
  int digit0 = 2, digit1 = 2, digit10 = 1, digit100 = 0; // decimals by value range
  int searchDepth = 3;                                   // Suchtiefe
  int searchAccuracyPercent = 5;                         // Suchgenauigkeit%
  int lmOhm = 0;                                         // LmOhm
  float inductorThreshold = 3.3f;                        // L Schwelle, mH: air coil up to, ferrite above
  float capacitorThreshold = 15;                         // C Schwelle, uF: film up to, electrolytic above
  bool realizerSave = false;
  bool realizerReplace = false;
  bool simuYAuto = true; // Simu y auto
};

} // namespace voxtrel
