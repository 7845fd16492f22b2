#pragma once
// The section "Projekt": project and measurement folders, ways, colour.
#include <QString>

namespace voxtrel {

struct ProjectSettings {
  QString measurementFolder; // Messdaten
  int ways = 2;              // Wege
  QString folder;            // Pfad
  int color = 0xFF0000;      // Farbe (blue-green-red byte order)
};

} // namespace voxtrel
