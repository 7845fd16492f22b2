#include "base/Screen.h"

namespace voxtrel {

int checkscreen(ScreenKind kind, int value, QSize screen) {
  const int extent = kind == ScreenKind::Left || kind == ScreenKind::Width ? screen.width() : screen.height();
  if (value > 0 && value <= extent)
    return value;
  return kind == ScreenKind::Left || kind == ScreenKind::Top ? 5 : extent / 2;
}

} // namespace voxtrel
