/*
 * Supplies the light and dark colour sets, and copies the scheme's title colour into the text
 * colour of all three axes, so axis labels follow boXYFarbeInvert.
 */
#include "diagram/DiagramColors.h"

namespace voxtrel {

DiagramColors DiagramColors::forScheme(bool dark) {
  if (dark)
    return {QColor(40, 40, 40), Qt::white, Qt::white};
  return {Qt::white, Qt::black, Qt::black};
}

void applySchemeToAxes(ChannelStore &store) {
  const QColor text = DiagramColors::forScheme(store.boXYFarbeInvert).Longtxtcolor;
  const StoredColor stored = storedColor(text.red(), text.green(), text.blue());
  store.xAchse.TXTCOLOR = stored;
  store.YAchse[1].TXTCOLOR = stored;
  store.YAchse[2].TXTCOLOR = stored;
}

} // namespace voxtrel
