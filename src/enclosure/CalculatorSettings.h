#pragma once
// The section "Volumenberechnung": the enclosure calculator's starting
// values and the constants of its formulas.
#include <QString>

namespace voxtrel {

struct CalculatorSettings {
  QString closedQBox = QStringLiteral("0,707");      // Geschlossen QBox
  QString closedVolumeOffset = QStringLiteral("20"); // Geschlossen VolOffset
  bool closedVolumeOffsetSet = true;                 // Geschlossen VolOffset Set
  QString portRound = QStringLiteral("10");          // Bassreflex Kanal rund
  QString portWidth = QStringLiteral("10");          // Bassreflex Kanal breit
  QString portHeight = QStringLiteral("10");         // Bassreflex Kanal hoch
  QString rg = QStringLiteral("1");                  // Rg
  int speedOfSound = 343;                            // C, m/s
  int maxAirSpeed = 20;                              // Bassreflex airspeed max
  bool simuAutoY = true;                             // Simu auto y
  bool simuPortResonance = false;                    // Simu port res
  float cd = 0.8f;                                   // CD
  float vf = 0.15f;                                  // VF
};

} // namespace voxtrel
