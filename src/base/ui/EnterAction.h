#pragma once
// Return or Enter in an input field runs the window's main calculation, as a
// designer expects after typing a value. A window declares that action once:
//
//   runOnEnter(this, [this] { calculate(); });
//
// It covers every editable line edit and spin box inside `area` (a window or
// one panel of it), present and added later. Read-only fields, buttons, lists
// and fields marked with keepOwnEnter() (a field whose Enter does something
// of its own) are left alone.
#include <functional>

class QWidget;

namespace voxtrel {

void runOnEnter(QWidget *area, std::function<void()> action);
void keepOwnEnter(QWidget *field);

} // namespace voxtrel
