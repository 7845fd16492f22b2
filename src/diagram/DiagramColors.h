#pragma once
// The diagram's colour schemes. Apart from the axis functions because colours
// need QtGui, which the command line's numeric commands do not load.
#include "diagram/Tdata.h"

#include <QColor>

namespace voxtrel {

// Colours of the diagram: light (white) or dark scheme.
struct DiagramColors {
  QColor BackGroundColor;
  QColor LineColor;    // grid and frame
  QColor Longtxtcolor; // title
  static DiagramColors forScheme(bool dark);
};

// Axis text colours of the colour scheme (black, or white when dark). The
// axis ranges start from the channel store's defaults.
void applySchemeToAxes(ChannelStore &store);

} // namespace voxtrel
