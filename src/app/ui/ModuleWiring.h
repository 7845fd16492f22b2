#pragma once
// The hand-overs between module windows, all in one place: a window says
// what it wants by a signal, and this file connects it to the window that
// does it.

class QWidget;

namespace voxtrel {

// Connects the hand-overs among the windows that ModuleWindows holds; a
// hand-over whose sender or receiver is missing stays unconnected.
void wireModules();
// The hand-overs to the launcher, once it and the module windows exist.
void wireLauncher(QWidget *launcher);

} // namespace voxtrel
