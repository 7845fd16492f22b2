#pragma once
// The enclosure assistant without its window: from the drivers of a project
// and the volumes the calculator handed over it proposes the outer size of
// one box for all of them, checks that the box holds their volume, and
// arranges the drivers with volume limiters in the construction model.
// Lengths in cm, volumes in litres; driver sizes arrive as the driver
// database's texts in mm.
#include "construction/ConstructionModel.h"
#include "drivers/LspTyp.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace voxtrel {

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

enum class AdjustBy { Depth, Width };

// Step 3 of the window.
struct ArrangeOptions {
  bool closeTogether = true; // "Speakers close together"
  bool adjustVolume = true;  // "Adjust enclosure to the needed volume"
  AdjustBy adjustBy = AdjustBy::Depth;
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

  // `CheckVolumen`: takes the fields (cm, to a millimetre) into the box and
  // checks it.
  // False only when project data are missing ("Missing project data!" and the
  // abort message).
  bool CheckVolumen(ConstructionModel &model, VolumeCheck *shown = nullptr);

  // The proposal: depth from the deepest driver, width from the widest,
  // height from the drivers stacked on the front or from the volume, written
  // into the fields and the box. False when it stopped early.
  bool propose(ConstructionModel &model);

  // "Arrange the speaker": the drivers one below the other in slots 1 to n,
  // centred; with `adjustVolume` a volume limiter above each cone driver, the
  // box made deeper or wider (after asking) where a chamber is too small, and
  // a closing limiter under the last driver so that its chamber holds what it
  // needs. False when a driver lacks its type or size.
  bool arrange(ConstructionModel &model, const ArrangeOptions &options);

  // The front height the drivers need: 2t + the sum of their outer sizes B.
  float frontHeight(float t) const;

private:
  std::vector<AssistantDriver> drivers_;
};

} // namespace voxtrel
