#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

namespace voxtrel {

enum class ScreenKind { Left, Top, Width, Height };

// A saved window position or size that fits the screen, else a safe one:
// left/top outside (0, screen extent] become 5, width/height half the screen.
int checkscreen(ScreenKind kind, int value, QSize screen);

// Where a window of the wanted geometry goes so that all of it, frame
// included, lies on the available screen: a size larger than the screen
// (less the frame) shrinks to it, never below `minimum` unless the screen
// itself is smaller; then the window moves as little as it must to lie inside.
QRect fitOnScreen(QRect wanted, QRect available, QMargins frame = {}, QSize minimum = {});

} // namespace voxtrel
