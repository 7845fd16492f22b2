#pragma once
// The section "Gehaeuseeditor": the enclosure construction's folder, the
// box a new construction starts with, printing and the 3D view.
#include <QColor>
#include <QString>

namespace voxtrel {

struct ConstructionSettings {
  QString folder;                                // Pfad
  QString boxHeight = QStringLiteral("100");     // Box hoch, cm
  QString boxDepth = QStringLiteral("30");       // Box tief
  QString boxWidth = QStringLiteral("20");       // Box breit
  QString wallThickness = QStringLiteral("2.2"); // Box Holz
  QString woodType;                              // Box Holztyp
  int color = 0xFF0000;                          // Farbe: the 3D view's background, blue-green-red bytes
  float printDivisor = 4;                        // Druck-Div
  int interval3d = 100;                          // 3D-Intervall, ms
};

// The 3D view's background colour of the setting "Farbe", and back.
inline QColor backgroundColour(const ConstructionSettings &settings) {
  const int bgr = settings.color;
  return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}
inline void setBackgroundColour(ConstructionSettings &settings, const QColor &colour) {
  settings.color = colour.red() | colour.green() << 8 | colour.blue() << 16;
}

} // namespace voxtrel
