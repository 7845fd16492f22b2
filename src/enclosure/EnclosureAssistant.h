#pragma once
// The enclosure assistant without its window: from the drivers of a project
// and the volumes the calculator handed over it proposes the outer size of
// one box for all of them and checks that the box holds their volume.
// Lengths in cm, volumes in litres; driver sizes arrive as the driver
// database's texts in mm.
#include "drivers/LspTyp.h"

#include <QString>

#include <span>
#include <vector>

namespace voxtrel {

// The box of the construction editor that the assistant sizes.
struct AssistantBox {
  float H = 0; // outer height
  float W = 0; // outer width
  float D = 0; // outer depth
  float t = 0; // panel thickness
};

// One driver of the project as the assistant uses it.
struct AssistantDriver {
  int way = 0; // its project way 1..5
  QString name;
  float volume = 0; // required volume Vreq
  LSPtyp record;    // sizes, type and basket shape
};

enum class VolumeVerdict { Sufficient, NotSufficient, MissingData };

// What the box "Volume check" shows.
struct VolumeCheck {
  int drivers = 0;
  float Vp = 0;    // the project's volumes together
  float Vbox = 0;  // inner volume of the box
  float Hneed = 0; // height the drivers need on the front
  float Amax = 0;  // the largest cut-out, at least 2t
  bool heightTooSmall = false;
  bool widthTooSmall = false;
  VolumeVerdict verdict = VolumeVerdict::Sufficient;
};

// The three dimension fields of the window, as typed.
struct AssistantFields {
  QString width;
  QString height;
  QString depth;
};

// A driver size text (mm) in cm, read with 1 decimal; nullopt when no number.
std::optional<float> driverSizeCm(const QString &millimetres);

class EnclosureAssistant {
public:
  // The drivers of the project's ways in way order. A way without a driver
  // is left out; when it lies before a way with one, the user is told.
  explicit EnclosureAssistant(std::span<const LSPtyp> ways);

  const std::vector<AssistantDriver> &drivers() const { return drivers_; }
  AssistantFields fields;

  // `CheckVolumen`: takes the fields (whole cm) into the box and checks it.
  // False only when project data are missing ("Missing project data!" and the
  // abort message).
  bool CheckVolumen(AssistantBox &box, VolumeCheck *shown = nullptr);

  // The proposal: depth from the deepest driver, width from the widest,
  // height from the drivers stacked on the front or from the volume, written
  // into the fields and the box. False when it stopped early.
  bool propose(AssistantBox &box);

  // The front height the drivers need: 2t + the sum of their outer sizes B.
  float frontHeight(float t) const;

private:
  std::vector<AssistantDriver> drivers_;
};

} // namespace voxtrel
