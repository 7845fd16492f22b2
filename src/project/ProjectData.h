#pragma once
// One loudspeaker project: up to five ways, each a driver record whose
// designation, enclosure summary and crossover file the project keeps, plus
// the box's files, folder, notes and cost table. The project holds
// references: driver parameters come from the driver database, crossover and
// enclosure data from their own files.
#include "drivers/LspTyp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace voxtrel {

inline constexpr int kProjectWays = 5;
inline constexpr int kProjectNoteLines = 10;
inline constexpr int kProjectCostRowsRead = 100;
// "?" marks a reference that is not set (driver, crossover, enclosure file).
inline const QString kNotSet = QStringLiteral("?");

// Enclosure kinds as `Gehaeuse.Typ` stores them in a project way.
namespace ProjectEnclosure {
inline constexpr uint8_t Sealed = 0;
inline constexpr uint8_t Vented = 1;
inline constexpr uint8_t Radiator = 2;
inline constexpr uint8_t TransmissionLine = 3;
inline constexpr uint8_t None = 255;
} // namespace ProjectEnclosure

// One row of the cost table: text, single amount, total (as text, the way
// the grid and the file hold them).
struct CostRow {
  QString text;
  QString amount;
  QString total;
  bool operator==(const CostRow &) const = default;
};

struct ProjectData {
  std::array<LSPtyp, kProjectWays> ways; // way 1 is ways[0]
  QString enclosureFile = kNotSet;       // enclosure construction file (".geh")
  QString measurementFile;               // measurement of the finished box
  QString eqLeft;                        // EQ file left / mono
  QString eqRight;                       // EQ file right
  QString folder;                        // project folder, ends with a separator
  int wayCount = 2;                      // 1..5
  int currentWay = 1;                    // the way whose buttons were used last
  QString ProjektDatei;                  // the project file
  bool Aenderungsflag = false;           // unsaved changes
  QStringList notes;
  QList<CostRow> costs; // row 0 is the header once calculated

  LSPtyp &way(int n) { return ways[static_cast<size_t>(n - 1)]; }
  const LSPtyp &way(int n) const { return ways[static_cast<size_t>(n - 1)]; }
};

// A way "has a driver" when its designation is neither empty nor "?".
bool hasDriver(const LSPtyp &way);
// The last way with a designation ("?" counts), at least 1: the ways a
// project file holds.
int lastNamedWay(const ProjectData &data);
// A file reference is set when it is neither empty nor "?".
bool isSet(const QString &reference);

// "Sealed", "Vented", "Radiator", "TL"; "n/A" for anything else.
QString enclosureTypeName(int type);

// Radiators take no crossover, volume, qes, qts or Re.
bool isRadiator(const LSPtyp &way);
// Tweeters, dome midranges and air-motion drivers need no enclosure volume.
bool needsNoVolume(const LSPtyp &way);

} // namespace voxtrel
