#pragma once
// The launcher bar: opens and minimises the module windows, offers the tools
// menu and owns the program's close sequence.
#include "app/Config.h"
#include "app/ui/ModuleWindows.h"

#include <QMainWindow>

#include <array>

class QToolButton;

namespace voxtrel {

class SettingsStore;

class TMain : public QMainWindow {
  Q_OBJECT
public:
  // Runs the creation steps: language, settings, reachability test, caption,
  // shared records, position.
  TMain(SettingsStore &store, const ConfigEnvironment &environment, const QStringList &arguments);
  ~TMain() override;

  // Restores a minimised module window, or minimises an open one. `module`
  // is a launcher module number (kModule*).
  void OPenModule(int module);
  QToolButton *moduleButton(int module) const { return buttons_[static_cast<size_t>(module)]; }
  // Minimises every module window but the project.
  void minimiseAllButProject();
  // Called once all module windows exist: enables their buttons, moves them
  // to their saved places and translates them.
  void modulesCreated();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void buildMenu();
  void buildButtons();
  void askMakerMode(const QStringList &arguments);
  void showCloudSyncProgress();
  void testReachability();
  void placeModuleWindows();
  void storePositions();
  bool FormCloseQuery();
  void showAbout();
  void printerSetup();

  SettingsStore &store_;
  ConfigEnvironment environment_;
  std::array<QToolButton *, kModuleCount> buttons_{};
  bool firstShown_ = false;
  QString captionBeforeSync_;
};

} // namespace voxtrel
