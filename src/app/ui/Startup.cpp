#include "app/ui/Startup.h"

#include "app/ui/ModuleRegistry.h"

namespace voxtrel {

int runWorkbench(QApplication &app) {
  QApplication::setApplicationName(QStringLiteral("Voxtrel"));
  ModuleWindows::createAll();
  for (int i = 0; i < static_cast<int>(ModuleSlot::Count); ++i)
    if (QWidget *w = ModuleWindows::window(static_cast<ModuleSlot>(i)))
      w->show();
  const int result = app.exec();
  ModuleWindows::destroyAll();
  return result;
}

} // namespace voxtrel
