#pragma once
// The enclosure being constructed: a rectangular box of one panel material
// with up to 50 elements on its front or rear panel (drivers, cut-outs, a
// port) or inside it (volume limiters, midrange sub-enclosures).
//
// Lengths are centimetres, volumes litres. Positions are measured from the
// outer top-left corner of the panel: X to the right, Y downwards.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace voxtrel {

inline constexpr int kElementSlots = 50;

// Element types; the numbers are stored in enclosure files.
namespace GehType {
inline constexpr uint8_t Empty = 0;
inline constexpr uint8_t TweeterRound = 3;
inline constexpr uint8_t ConeRound = 4;
inline constexpr uint8_t TweeterSquare = 5;
inline constexpr uint8_t TweeterSquare2 = 6;
inline constexpr uint8_t CutoutRectangle = 10;
inline constexpr uint8_t CutoutRound = 11;
inline constexpr uint8_t VolumeLimiter = 12;
inline constexpr uint8_t MidrangeVolume = 13;
inline constexpr uint8_t BassReflexPort = 14;
} // namespace GehType

// Panels an element sits on; the numbers are stored in enclosure files.
inline constexpr uint8_t kFrontPanel = 0;
inline constexpr uint8_t kRearPanel = 2;

// The box (the file's header).
struct GehBox {
  float Hoehe = 100;                       // outer height H
  float Breite = 20;                       // outer width W
  float Tiefe = 30;                        // outer depth D
  float Holz = 2.2f;                       // panel thickness t
  QString Holztyp;                         // panel material: order code of a wood article
  QString Holzpreis = QStringLiteral("0"); // cost as last calculated, maybe followed by "<Issue>"
  uint16_t Faktor = 3;                     // drawing scale, pixels per cm
  bool operator==(const GehBox &) const = default;
};

// One element slot. The meaning of A..E depends on the type:
//   3, 4  A cut-out Ø, B front Ø, C depth
//   5     A cut-out Ø, B front width, C depth, D front height
//   6     A cut-out width, B front width, C depth, D front height, E cut-out height
//   10    A height, B width (X, Y: top-left corner)
//   11    A diameter
//   12    A thickness (only Y counts: the limiter spans the inner width and depth)
//   13    A inner width and height, B inner volume in litres, C inner depth
//         (derived from A and B), D wall thickness (X: centre, Y: top edge)
//   14    A cut-out Ø, B front Ø, C length
struct ElementTyp {
  float X = 0;
  float Y = 0;
  uint8_t Typ = GehType::Empty;
  float A = 0, B = 0, C = 0, D = 0, E = 0;
  QString Holztyp; // material of limiters and sub-enclosures; the driver's name for drivers
  uint8_t Front = kFrontPanel;
  bool selected = false; // the mouse is on it (not stored)
  bool operator==(const ElementTyp &) const = default;

  bool isEmpty() const { return Typ == GehType::Empty; }
  bool onRear() const { return Front == kRearPanel; }
};

// Whether the element shows in the front drawing of a panel: the elements on
// that panel, and the volume limiters (they span the box).
bool shownOnPanel(const ElementTyp &element, bool rear);

// The display name of a type (a fixed table, not translated); "n/a" for the
// empty slot and unknown types.
QString elementTypeName(uint8_t typ);
bool isKnownElementType(uint8_t typ);
// A new element of the type with its default sizes.
ElementTyp defaultElement(uint8_t typ);

// Depth of a midrange sub-enclosure: the inner depth of an A x A box holding
// B litres, in whole cm; 0 while A is not positive.
float midrangeDepth(const ElementTyp &element);
// Half the height an element takes on its panel around its reference point
// (drivers' front height); 0 for the others.
float halfHeightOnPanel(const ElementTyp &element);

class ConstructionModel {
public:
  GehBox box;

  // Slots are numbered 1 to 50.
  ElementTyp &element(int slot) { return slots_.at(static_cast<size_t>(slot - 1)); }
  const ElementTyp &element(int slot) const { return slots_.at(static_cast<size_t>(slot - 1)); }

  // Elements are visited from slot 1 up to the highest used slot (0: none).
  int highestSlot = 0;
  // The element the mouse last selected or the one just created (0: none).
  int currentSlot = 0;
  // Set by every edit, cleared by a save.
  bool changed = false;

  // The first slot of type 0; nullopt when all 50 are used.
  std::optional<int> firstEmptySlot() const;
  // Non-empty slots up to the highest used slot.
  int objectCount() const;
  // Puts an element into a slot, raising the highest used slot.
  void setElement(int slot, const ElementTyp &element);
  // Empties a slot: type 0, no material, no selection, front panel.
  void clearElement(int slot);
  // Empties all 50 slots.
  void clearElements();

  // Inner sizes (outer size less two panels).
  float innerWidth() const { return box.Breite - 2 * box.Holz; }
  float innerHeight() const { return box.Hoehe - 2 * box.Holz; }
  float innerDepth() const { return box.Tiefe - 2 * box.Holz; }

  bool operator==(const ConstructionModel &) const = default;

private:
  std::array<ElementTyp, kElementSlots> slots_{};
};

} // namespace voxtrel
