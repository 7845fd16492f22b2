/*
 * Runs the workbench from start to exit in a fixed order. Locale, style, prompter and window
 * fitter are set up first, then the splash is shown. The launcher is constructed next; it reads
 * the settings, and the default folders are created from them. The module windows are created with
 * the splash showing each slot, the launcher learns which ones exist, and only then is it shown.
 * After the event loop returns, the module windows are deleted and the global prompter is cleared.
 */
#include "app/ui/Startup.h"

#include "app/AppState.h"
#include "app/ui/DiamondStyle.h"
#include "app/ui/MessageBoxPrompter.h"
#include "app/ui/ModuleWindows.h"
#include "app/ui/Splash.h"
#include "app/ui/TMain.h"
#include "base/Language.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/Shell.h"
#include "base/ui/WindowFit.h"

#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace voxtrel {

// The translator is installed only if the UI is German and the catalogue loads; otherwise Qt's
// dialogs keep their built-in texts.
void installQtTranslation(QTranslator &translator) {
  if (IsGermanUI() && translator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&translator);
}

ConfigEnvironment workbenchEnvironment() { return {programFolder(), documentsFolder(), programFileVersion()}; }

int runWorkbench(QApplication &app) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  // Numbers are written as the interface language writes them ("3,5" in German).
  QLocale::setDefault(interfaceLocale());
  applyDiamondStyle();
  QApplication::setApplicationName(QStringLiteral("Voxtrel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Voxtrel"));
  MessageBoxPrompter prompter;
  // The prompter is a local, so the global pointer must be cleared before this function returns.
  setPrompter(&prompter);
  // Every window fits the screen it is shown on, at any scale factor.
  WindowFitter fitter;
  // The filter is a local too; it works only while runWorkbench is still running.
  app.installEventFilter(&fitter);

  Splash splash;
  splash.show();
  splash.setText(QString::fromUtf8(kSplashWaitText));

  const ConfigEnvironment environment = workbenchEnvironment();
  SettingsStore store;
  // The launcher's constructor reads the settings into appState(); the folder check below and
  // later steps depend on that having happened.
  auto *main = new TMain(store, environment, QApplication::arguments());
  // The launcher deletes itself once its close event is accepted.
  main->setAttribute(Qt::WA_DeleteOnClose);
  QTranslator qtTexts;
  installQtTranslation(qtTexts);
  const QStringList unwritable = createDefaultFolders(appState().settings, environment);
  if (!unwritable.isEmpty())
    ShowErrorBox(QStringLiteral("These folders could not be created: ") + unwritable.join(QStringLiteral(", ")));

  // The callback runs before each window is made, so the splash names the slot currently being
  // created.
  ModuleWindows::createAll(
      [&splash](ModuleSlot slot) { splash.setText(QString::fromUtf8(splashTextWhileCreating(slot))); });
  // This must follow createAll: the launcher enables only the buttons whose windows exist and
  // places them.
  main->modulesCreated();
  main->show();
  splash.close();

  // For the start-up benchmark: report the time to the first shown window and end.
  if (qEnvironmentVariableIsSet("VOXTREL_QUIT_WHEN_SHOWN")) {
    // A zero-delay timer fires only once app.exec() is processing events, so the time includes the
    // first show.
    QTimer::singleShot(0, &app, [&sinceStart] {
      std::printf("first window shown after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  }
  const int result = app.exec();
  // The module windows outlive the event loop and are deleted here, after the launcher has hidden
  // them on close.
  ModuleWindows::destroyAll();
  setPrompter(nullptr);
  return result;
}

} // namespace voxtrel
