#pragma once
// The calculator's "to Project": the volume of the current page into the
// project way that the calculator was opened for.
#include "drivers/LspTyp.h"
#include "enclosure/EnclosureCalculatorFields.h"

#include <QString>

namespace voxtrel {

class CalcToProject {
public:
  // The project opened the calculator for a way: its enclosure kind is the
  // page the way had, and nothing was handed over yet.
  void openedForWay(const LSPtyp &way);
  // The page the calculator opens on for that way.
  EnclosurePage page() const { return page_; }

  // Hands the page's volume to the way after the user's Yes; a No puts back
  // what was handed over before. The transmission line has no volume to hand
  // over ("Not possible for TL"). True when the way changed.
  bool handOver(const CalculatorFields &fields, const GehaeuseTyp &result, LSPtyp &way);

private:
  QString handedText_;
  EnclosurePage page_ = EnclosurePage::Sealed;
};

} // namespace voxtrel
