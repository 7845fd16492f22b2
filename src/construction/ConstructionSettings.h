#pragma once
// The section "Gehaeuseeditor": the enclosure construction's folder, the
// box a new construction starts with, printing and the 3D view.
#include <QString>

namespace voxtrel {

struct ConstructionSettings {
  QString folder;                                // Pfad
  QString boxHeight = QStringLiteral("100");     // Box hoch, cm
  QString boxDepth = QStringLiteral("30");       // Box tief
  QString boxWidth = QStringLiteral("20");       // Box breit
  QString wallThickness = QStringLiteral("2.2"); // Box Holz
  QString woodType;                              // Box Holztyp
  int color = 0xFF0000;                          // Farbe
  float printDivisor = 4;                        // Druck-Div
  int interval3d = 100;                          // 3D-Intervall, ms
};

} // namespace voxtrel
