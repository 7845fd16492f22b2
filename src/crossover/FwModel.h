#pragma once
// The crossover of one way as a schematic on a grid of 13 columns by 6 rows,
// the header kept with it and the texts of the driver model that the
// simulation uses as load.
#include <QString>

#include <array>
#include <cassert>
#include <cstdint>

namespace voxtrel {

inline constexpr int kFwColumns = 13;
inline constexpr int kFwRows = 6;
inline constexpr int kFwCells = kFwColumns * kFwRows;
inline constexpr int kFwCellPixels = 55;
inline constexpr int kMaxNumbered = 8; // components per numbering class

// Component type codes as stored in crossover files.
namespace FwType {
inline constexpr uint8_t Empty = 0;
inline constexpr uint8_t Driver = 1;
inline constexpr uint8_t Resistor = 10;
inline constexpr uint8_t AirInductor = 11;
inline constexpr uint8_t Capacitor = 12;
inline constexpr uint8_t FerriteInductor = 13;
inline constexpr uint8_t Electrolytic = 14;
inline constexpr uint8_t TPiece = 20;
inline constexpr uint8_t Line = 21;
inline constexpr uint8_t Corner = 22;
inline constexpr uint8_t Junction = 23;
} // namespace FwType

// Filter kind, the bit mask `FW-Typ`.
namespace FwKind {
inline constexpr uint8_t HighPass = 1;
inline constexpr uint8_t LowPass = 2;
inline constexpr uint8_t BandPass = 4;
} // namespace FwKind

bool isInductor(uint8_t type);
bool isCapacitor(uint8_t type);
bool isKnownType(uint8_t type);
// The type name of the 24-entry table ("L", "T-piece", ...); empty for codes without one.
QString typeName(uint8_t type);
// The unit text stored in `Einheit` ("R", "mH", "µF"); empty for wires and drivers.
QString storedUnit(uint8_t type);
// The unit shown beside a value ("Ohm", "mH", "µF").
QString shownUnit(uint8_t type);

struct FWCell {
  uint16_t PixelX = 15;
  uint16_t PixelY = 15;
  uint8_t Bauteil = 0;
  uint8_t Index = 0;
  float Wert = 0;
  float Wert2 = 0;
  QString Einheit;         // at most 10 characters
  uint8_t Ausrichtung = 0; // quarter turns clockwise
  QString Name;            // at most 10 characters
  QString Info;            // at most 80 characters
  uint8_t Markiert = 0;
  uint8_t G = 0; // branch of the simulation ladder
};

// The 78 cells, stored column by column; created once and only reset after.
struct tfwtype {
  std::array<FWCell, kFwCells> cells;

  // x = 1..13, y = 1..6
  FWCell &at(int x, int y) { return cells[index(x, y)]; }
  const FWCell &at(int x, int y) const { return cells[index(x, y)]; }

private:
  static size_t index(int x, int y) {
    assert(x >= 1 && x <= kFwColumns && y >= 1 && y <= kFwRows && "a cell of the 13 x 6 grid");
    return static_cast<size_t>(x - 1) * kFwRows + static_cast<size_t>(y - 1);
  }
};

struct TFWBasis {
  float fo = 0;
  float fu = 0;
  float Zo = 0;
  float Zu = 0;
  float db = 0;
  QString Lsp_Name;
  QString Preis = QStringLiteral("0");
  uint8_t Polung = 0;
  int32_t Filterart = -1;
  int32_t Filtertyp = -1;
  int32_t FilterOrdnungdB = -1;
  bool operator==(const TFWBasis &) const = default;
};

inline constexpr int kImpedanceTableRows = 3;

// The driver model of the simulation as typed by the user.
struct DriverModelTexts {
  QString R = QStringLiteral("8");
  QString Re;
  QString Qms;
  QString Zres;
  QString fres;
  int Typ = 0; // 0 = "R" model, 1 = "Z" model, 2 = measured driver
  QString SPL = QStringLiteral("0");
  std::array<QString, kImpedanceTableRows> tableF;
  std::array<QString, kImpedanceTableRows> tableZ;
  QString frdFile; // measured model: the driver's response (.frd)
  QString zmaFile; // ... and its impedance (.zma)
};

namespace DriverModelType {
inline constexpr int Resistance = 0;
inline constexpr int Impedance = 1;
inline constexpr int Measured = 2;
} // namespace DriverModelType

// Number masks of the three numbering classes: bit n-1 marks number n used.
class NumberMasks {
public:
  // Lowest free number 1..8 of the type's class, marked used; 0 when full.
  // Types without a class get 1 (an empty mask that is not kept).
  uint8_t AllocNumber(uint8_t type);
  void FreeNumber(uint8_t type, uint8_t number);
  void ElementBelegen(uint8_t type, uint8_t number);
  void clear() { masks_.fill(0); }

private:
  uint8_t *maskOf(uint8_t type);
  std::array<uint8_t, 3> masks_{};
};

// Everything that a crossover file stores, plus the number masks.
struct CrossoverDesign {
  tfwtype grid;
  TFWBasis basis;
  uint8_t fwTyp = 0; // `FW-Typ`
  DriverModelTexts driverModel;
  NumberMasks numbers;

  // Empties every cell but keeps names, units, notes, branch numbers and
  // positions; frees all numbers and resets the cost.
  void clearFWArray();
  // An empty grid and header, as "New" leaves them: cleared cells, no
  // cut-off frequencies or impedances, no driver name. The driver model stays.
  void newDesign();
  // Places a component with the lowest free number of its class and returns
  // that number (0 when the class is full). Keeps `Wert2`, `Info` and `G`.
  uint8_t SetzeBauteil(int x, int y, uint8_t type, uint8_t rotation);
  // Marks the numbers of every placed component as used, as drawing does.
  void registerAllNumbers();
};

// "L3" for numbered types, empty for wires, drivers and empty cells.
QString cellName(const FWCell &cell);

} // namespace voxtrel
