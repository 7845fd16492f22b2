#pragma once
#include <QSize>

namespace voxtrel {

enum class ScreenKind { Left, Top, Width, Height };

// A saved window position or size that fits the screen, else a safe one:
// left/top outside (0, screen extent] become 5, width/height half the screen.
int checkscreen(ScreenKind kind, int value, QSize screen);

} // namespace voxtrel
