/*
 * Provides the launcher: a fixed-size, always-on-top bar of module buttons with a menu. The
 * constructor reads the settings into the application state, may switch on maker mode, and checks
 * cloud reachability. It then builds the menu and a button for each table row that has one; these
 * buttons stay disabled until modulesCreated is called after ModuleWindows::createAll. A button
 * toggles its module window between minimised and shown, and files dropped on the bar go to the
 * first window accepting their suffix. Closing runs FormCloseQuery, then saves the settings and
 * hides every module window.
 */
#include "app/ui/TMain.h"

#include "app/AppState.h"
#include "app/Reachability.h"
#include "app/ui/AboutBox.h"
#include "app/ui/ModuleWiring.h"
#include "base/Language.h"
#include "base/MakerMode.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/Screen.h"
#include "base/SettingsStore.h"
#include "base/Shell.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "base/ui/FileDrop.h"
#include "base/ui/ModuleInterfaces.h"
#include "base/ui/Translatable.h"
#include "base/ui/WindowFit.h"
#include "cloud/CloudSync.h"
#include "print/PrintJob.h"
#include "print/ui/PrintSession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cassert>

namespace voxtrel {
namespace {

const QString kManualEnglish = QStringLiteral("https://www.harvel-engineering.example/voxtrel/manual/en");
const QString kManualGerman = QStringLiteral("https://www.harvel-engineering.example/voxtrel/manual/de");

// The launcher's buttons from left to right.
std::array<const ModuleDescriptor *, kModuleCount> buttonsInBarOrder() {
  // Value-initialised to nulls; a row with module < 0 has no button. buildButtons dereferences
  // every entry, so the table must fill each of the kModuleCount positions exactly once.
  std::array<const ModuleDescriptor *, kModuleCount> bar{};
  for (const ModuleDescriptor &row : kModules)
    if (row.button.module >= 0)
      bar[static_cast<size_t>(row.button.position)] = &row;
  return bar;
}

QSize screenSize() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  // Without a primary screen, windows are placed against an assumed 1920×1080 screen.
  return screen ? screen->size() : QSize(1920, 1080);
}

// A hidden window counts as closed, so OPenModule's toggle shows it instead of minimising it.
bool isMinimisedOrHidden(const QWidget *window) { return window->isMinimized() || !window->isVisible(); }

// The module window that opens a dropped file, and the file.
std::pair<QPointer<QWidget>, QString> documentDropTarget(const QMimeData *data) {
  // Windows are tried in table order, so if two windows accept the same suffix, the earlier row
  // wins. A null or non-document window fails the dynamic_cast and is skipped.
  for (const ModuleDescriptor &row : kModules) {
    QWidget *window = ModuleWindows::window(row.slot);
    if (const auto *opener = dynamic_cast<const DocumentWindow *>(window)) {
      const QString path = droppedFile(data, opener->documentSuffixes());
      if (!path.isEmpty())
        return {window, path};
    }
  }
  return {};
}

} // namespace

TMain::TMain(SettingsStore &store, const ConfigEnvironment &environment, const QStringList &arguments)
    : store_(store), environment_(environment) {
  AppState &state = appState();
  // Maker mode is decided before the title is built, because the title masks the user id in that
  // mode.
  askMakerMode(arguments);
  if (IsGermanUI())
    textCatalog().LoadLanguageFile(QStringLiteral("DE.txt"));
  readAllSettings(store_, state.settings, environment_);
  normalizeUserIdSlots(state.settings.system);
  state.driverImport = DriverImportSettings::read(store_);
  // The key is built from the import settings just read, so it must follow the read.
  state.driverFileKey = DriverFileKey(state.driverImport);
  testReachability();
  setWindowTitle(QStringLiteral("Voxtrel Darovu V25, UserId: ") +
                 (state.makerMode ? QStringLiteral("xxxxx") : state.settings.system.userIds[1]));

  // The context comes from the settings read above, so the new project is created with the current
  // configuration.
  state.project.setContext(projectContext(state.settings));
  state.project.New();
  state.currentDriver = LSPtyp{};
  state.calculatorDriver = LSPtyp{};

  // Staying on top lets the bar cover other windows; placeModuleWindows moves the windows it would
  // cover down below it.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
  setWindowIcon(QIcon(QStringLiteral(":/app/icons/logo.svg")));
  buildMenu();
  buildButtons();
  setAcceptDrops(true);
  showCloudSyncProgress();
  // The button area keeps 104 pixels whatever the menu bar's height turns out to be with the
  // current font.
  setFixedSize(560, 104 + menuBar()->sizeHint().height());
  const SystemSettings &system = state.settings.system;
  move(checkscreen(ScreenKind::Left, system.formLeft[kFormMain], screenSize()),
       checkscreen(ScreenKind::Top, system.formTop[kFormMain], screenSize()));
}

TMain::~TMain() {
  // The callbacks capture this, so they are cleared to keep a later sync from calling into a
  // deleted launcher.
  cloudSyncFeedback().showCaption = nullptr;
  cloudSyncFeedback().restoreCaption = nullptr;
  cloudSyncFeedback().busy = nullptr;
}

// While the databases synchronise with the cloud (at start, on the buttons
// and at exit) the pointer is busy and the caption says so.
void TMain::showCloudSyncProgress() {
  cloudSyncFeedback().busy = [](bool running) {
    if (running)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };
  cloudSyncFeedback().showCaption = [this](const QString &caption) {
    // Only the first caption is saved. Two sync captions in a row therefore still restore the
    // original title, not the first sync caption.
    if (captionBeforeSync_.isEmpty())
      captionBeforeSync_ = windowTitle();
    setWindowTitle(caption);
  };
  cloudSyncFeedback().restoreCaption = [this] {
    if (!captionBeforeSync_.isEmpty())
      setWindowTitle(captionBeforeSync_);
    // Cleared so the next sync saves whatever the title is at that time.
    captionBeforeSync_.clear();
  };
}

void TMain::askMakerMode(const QStringList &arguments) {
  // A separate store is opened at the root; if it cannot be opened, maker mode is left as it is.
  SettingsStore store;
  if (!store.OpenRoot(kRootVoxtrel, true))
    return;
  const MakerModeConfig config = MakerModeConfig::read(store);
  if (!config.requested(arguments))
    return;
  bool ok = false;
  const QString code = QInputDialog::getText(nullptr, QStringLiteral("Voxtrel"), QStringLiteral("Access code"),
                                             QLineEdit::Password, QString(), &ok);
  // A cancelled dialog leaves ok false, so maker mode is off whatever code was typed.
  appState().makerMode = ok && config.accepts(code);
}

void TMain::testReachability() {
  AppState &state = appState();
  const CloudSettings &cloud = state.settings.cloud;
  // Only a configured team server is worth a connection attempt; without one
  // there is nothing to synchronise and nothing to warn about.
  if (state.settings.system.cloudSync <= 0 || cloud.user.isEmpty()) {
    state.internetReachable = false;
    return;
  }
  // Only a failed check shows the warning; a working connection stays silent.
  state.internetReachable = isReachable(cloud.server, cloud.port, 1000);
  if (!state.internetReachable)
    ShowErrorBox(LookupText(QStringLiteral("Internet connection disconnected! Sync with cloud disabled. "
                                           "Re-enable it in Setup after solving internet connection issues "),
                            620));
}

void TMain::buildMenu() {
  QMenuBar *bar = menuBar();
  QAction *close = setTranslatable(bar->addAction(QString()), QStringLiteral("&Close"), 202);
  close->setToolTip(QStringLiteral("Quit the program"));
  close->setShortcut(QKeySequence::Quit);
  // Application-wide, so the quit key works while any module window has focus.
  close->setShortcutContext(Qt::ApplicationShortcut);
  connect(close, &QAction::triggered, this, &QWidget::close);

  QAction *project = setTranslatable(bar->addAction(QString()), QStringLiteral("Project"), 108);
  connect(project, &QAction::triggered, this, &TMain::minimiseAllButProject);

  QMenu *tools = bar->addMenu(QString());
  setTranslatable(tools->menuAction(), QStringLiteral("Tools"), 213);
  QAction *setup = setTranslatable(tools->addAction(QString()), QStringLiteral("Setup..."), 207);
  // modulesCreated finds the action by this name to enable or disable it.
  setup->setObjectName(QStringLiteral("setupAction"));
  // Setup opens modally only if its window is a QDialog; otherwise the action does nothing.
  connect(setup, &QAction::triggered, this, [] {
    if (auto *dialog = ModuleWindows::window(ModuleSlot::Setup))
      if (auto *modal = qobject_cast<QDialog *>(dialog))
        modal->exec();
  });
  QAction *printer = setTranslatable(tools->addAction(QString()), QStringLiteral("Printer setup..."), 206);
  connect(printer, &QAction::triggered, this, &TMain::printerSetup);
  tools->addSeparator();
  QAction *web = setTranslatable(tools->addAction(QString()), QStringLiteral("Web"), 208);
  connect(web, &QAction::triggered, this, [] { RunDocument(appState().settings.system.homeAddress); });
  QAction *speakers = setTranslatable(tools->addAction(QString()), QStringLiteral("Speaker..."), 212);
  connect(speakers, &QAction::triggered, this, [] { RunDocument(appState().settings.system.speakerFilesAddress); });
  QAction *manual = setTranslatable(tools->addAction(QString()), QStringLiteral("Manual"), 203);
  connect(manual, &QAction::triggered, this, [] { RunDocument(IsGermanUI() ? kManualGerman : kManualEnglish); });
  // F1 opens the manual from every window of the workbench.
  manual->setShortcut(QKeySequence::HelpContents);
  manual->setShortcutContext(Qt::ApplicationShortcut);
  tools->addSeparator();
  QAction *info = setTranslatable(tools->addAction(QString()), QStringLiteral("Info"), 210);
  connect(info, &QAction::triggered, this, &TMain::showAbout);
}

void TMain::buildButtons() {
  auto *bar = new QWidget(this);
  bar->setAutoFillBackground(true);
  QPalette white = bar->palette();
  white.setColor(QPalette::Window, Qt::white);
  bar->setPalette(white);
  auto *layout = new QHBoxLayout(bar);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);
  for (const ModuleDescriptor *row : buttonsInBarOrder()) {
    const LauncherButton &spec = row->button;
    auto *button = new QToolButton(bar);
    setTranslatable(button, QString::fromUtf8(spec.caption), spec.textId);
    button->setIcon(QIcon(QString::fromUtf8(spec.icon)));
    button->setIconSize(QSize(40, 40));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setObjectName(QStringLiteral("module%1").arg(spec.module));
    // Enabled later by modulesCreated, once it is known which module windows were created.
    button->setEnabled(false);
    const int module = spec.module;
    connect(button, &QToolButton::clicked, this, [this, module] { OPenModule(module); });
    layout->addWidget(button);
    // Stored by module number, not bar position, so modulesCreated and the click handler look
    // buttons up by module.
    buttons_[static_cast<size_t>(spec.module)] = button;
  }
  setCentralWidget(bar);
}

void TMain::modulesCreated() {
  // The EQ window gets the launcher before the buttons become usable.
  wireLauncher(this);
  for (const ModuleDescriptor &row : kModules)
    if (row.button.module >= 0)
      buttons_[static_cast<size_t>(row.button.module)]->setEnabled(ModuleWindows::window(row.slot) != nullptr);
  placeModuleWindows();
  // With no setup window the menu entry stays disabled.
  findChild<QAction *>(QStringLiteral("setupAction"))->setEnabled(ModuleWindows::window(ModuleSlot::Setup));
  // Only windows flagged in the table are translated at start.
  if (IsGermanUI()) {
    TranslateForm(this);
    for (const ModuleDescriptor &row : kModules)
      if (QWidget *window = ModuleWindows::window(row.slot); window && row.has(kTranslatedAtStart))
        TranslateForm(window);
  }
}

void TMain::placeModuleWindows() {
  const SystemSettings &system = appState().settings.system;
  const QSize screen = screenSize();
  for (const ModuleDescriptor &row : kModules) {
    QWidget *window = ModuleWindows::window(row.slot);
    const int entry = row.formPosition;
    if (window && entry >= 0)
      window->move(checkscreen(ScreenKind::Left, system.formLeft[entry], screen),
                   checkscreen(ScreenKind::Top, system.formTop[entry], screen));
  }
  if (QWidget *diagram = ModuleWindows::window(ModuleSlot::Diagram))
    diagram->setGeometry(checkscreen(ScreenKind::Left, system.diagramLeft, screen),
                         checkscreen(ScreenKind::Top, system.diagramTop, screen),
                         checkscreen(ScreenKind::Width, system.diagramWidth, screen),
                         checkscreen(ScreenKind::Height, system.diagramHeight, screen));
  // The launcher stays on top: a window whose title bar and tool bar it would
  // cover starts below it, shorter where the screen below the bar is not tall
  // enough for it. Every other window fits the whole screen.
  // Before the window manager has framed the bar, its frame may reach above
  // the screen; the bar is counted where it will stand, on the screen.
  const QMargins launcherFrame = windowFrame(this);
  // The bar's geometry is fitted to the available area and then grown by its frame, giving its
  // outer rectangle as it will stand on screen.
  const QRect launcher = fitOnScreen(geometry(), QWidget::screen()->availableGeometry(), launcherFrame, minimumSize())
                             .marginsAdded(launcherFrame);
  for (const ModuleDescriptor &row : kModules) {
    QWidget *window = ModuleWindows::window(row.slot);
    if (!window)
      continue;
    const QMargins frame = windowFrame(window);
    const QRect outer = window->geometry().marginsAdded(frame);
    // Example: the launcher's outer bottom is 180 and a window's outer top is 100, so they
    // overlap. The window moves down to an outer top of 181 and is fitted into the area from 181
    // down. A window whose outer rectangle starts at 200 is fitted to the whole screen.
    if (outer.top() <= launcher.bottom() && outer.intersects(launcher)) {
      // setGeometry places the client area, so adding frame.top() puts the frame's top edge one
      // pixel below the bar.
      window->setGeometry(QRect(QPoint(window->x(), launcher.bottom() + 1 + frame.top()), window->size()));
      QRect belowTheBar = window->screen()->availableGeometry();
      belowTheBar.setTop(launcher.bottom() + 1);
      fitWindow(window, belowTheBar);
    } else {
      fitWindow(window);
    }
  }
}

void TMain::OPenModule(int module) {
  const std::optional<ModuleSlot> slot = slotOfModule(module);
  // Debug builds stop here; release builds ignore an unknown module number.
  assert(slot && "OPenModule takes the module number of a launcher button");
  if (!slot)
    return;
  const ModuleDescriptor &row = descriptorOf(*slot);
  // Windows flagged busy-guarded cannot be toggled while a busy cursor is active.
  if (row.has(kBusyGuarded) && BusyCursor::active()) {
    ShowErrorBox(LookupText(QStringLiteral("Last action not finished. Please wait"), 300));
    return;
  }
  QWidget *window = ModuleWindows::window(row.slot);
  if (!window)
    return;
  // A window already in view is minimised, so the button works as a toggle.
  if (!isMinimisedOrHidden(window)) {
    window->showMinimized();
    // The diagram follows only if it is visible, since minimising a hidden diagram would show it.
    if (row.has(kTakesDiagramAlong))
      if (QWidget *diagram = ModuleWindows::window(ModuleSlot::Diagram); diagram && diagram->isVisible())
        diagram->showMinimized();
    return;
  }
  // The minimised flag is cleared explicitly before showNormal.
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->showNormal();
  // Only rows flagged for it are raised and given focus; the rest are shown where they stand in
  // the stacking order.
  if (row.has(kBroughtToFront)) {
    window->raise();
    window->activateWindow();
  }
}

void TMain::minimiseAllButProject() {
  for (const ModuleDescriptor &row : kModules)
    // A window the user never opened stays hidden: minimising it would show it.
    if (QWidget *window = ModuleWindows::window(row.slot);
        window && row.has(kMinimisedByProjectMenu) && window->isVisible())
      window->showMinimized();
}

void TMain::dragEnterEvent(QDragEnterEvent *event) {
  // A drag that no window accepts is refused, so the cursor shows that it cannot be dropped.
  if (documentDropTarget(event->mimeData()).first)
    event->acceptProposedAction();
}

// A file dropped onto the bar opens in the window of its kind, after the
// drop has ended (opening may ask questions).
void TMain::dropEvent(QDropEvent *event) {
  auto [window, path] = documentDropTarget(event->mimeData());
  if (!window)
    return;
  event->acceptProposedAction();
  // The QPointer becomes null if the window is deleted before the timer fires, and the open is
  // then skipped.
  QTimer::singleShot(0, this, [window = std::move(window), path = std::move(path)] {
    if (window && dynamic_cast<DocumentWindow *>(window.data())->openDocument(path)) {
      window->showNormal();
      window->raise();
      window->activateWindow();
    }
  });
}

void TMain::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Later shows, such as a restore from minimised, skip this start-up work.
  if (firstShown_)
    return;
  firstShown_ = true;
  appState().channels->boXYFarbeInvert = false;
  for (const ModuleDescriptor &row : kModules)
    if (QWidget *window = ModuleWindows::window(row.slot))
      window->setProperty("moduleTag", row.windowTag);
  // Override cursors stack, so every one pushed during start-up is popped here.
  while (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
  // The project window is the one module shown at start.
  if (QWidget *project = ModuleWindows::window(ModuleSlot::Project))
    project->showNormal();
}

void TMain::storePositions() {
  SystemSettings &system = appState().settings.system;
  // The launcher's own position goes in the kFormMain entry, which the constructor reads back.
  system.formLeft[kFormMain] = x();
  system.formTop[kFormMain] = y();
  for (const ModuleDescriptor &row : kModules) {
    const int entry = row.formPosition;
    if (QWidget *window = ModuleWindows::window(row.slot); window && entry >= 0) {
      system.formLeft[entry] = window->x();
      system.formTop[entry] = window->y();
    }
  }
  // The diagram also keeps its size, because placeModuleWindows restores its full geometry.
  if (QWidget *diagram = ModuleWindows::window(ModuleSlot::Diagram)) {
    system.diagramLeft = diagram->x();
    system.diagramTop = diagram->y();
    system.diagramWidth = diagram->width();
    system.diagramHeight = diagram->height();
  }
}

bool TMain::FormCloseQuery() {
  // Positions are stored even when the quit is refused later.
  storePositions();
  bool vetoed = false;
  // The windows with files of their own, in the order the user is asked.
  for (ModuleSlot slot : {ModuleSlot::CrossoverEditor, ModuleSlot::Construction, ModuleSlot::Project})
    if (auto *guard = dynamic_cast<UnsavedChangesGuard *>(ModuleWindows::window(slot)))
      vetoed = guard->askUnsavedChanges() == UnsavedAnswer::Cancel || vetoed;
  // A print job still drawing its pages keeps the program open.
  if (printingInProgress()) {
    // An active print job refuses the quit whatever the unsaved-changes answers were, and brings
    // up the project window.
    askQuestion(LookupText(QStringLiteral("Printer still active! Please wait..."), 302), Buttons::Abort);
    OPenModule(kModuleProject);
    return false;
  }

  // The cloud sync runs before the veto check and the quit question, so it happens even when the
  // program stays open.
  if (appState().settings.system.cloudSync > 0)
    for (const ModuleDescriptor &row : kModules)
      if (auto *participant = dynamic_cast<CloudSyncParticipant *>(ModuleWindows::window(row.slot)))
        participant->synchroniseWithCloud();
  if (vetoed)
    return false;
  // Any answer other than Yes keeps the program open and brings the project window forward.
  if (askQuestion(LookupText(QStringLiteral("Quit program?"), 303), Buttons::YesNo) != Answer::Yes) {
    OPenModule(kModuleProject);
    return false;
  }
  // Timers are stopped only after the quit is confirmed, so a refused quit leaves them running.
  for (const ModuleDescriptor &row : kModules)
    if (auto *periodic = dynamic_cast<PeriodicModule *>(ModuleWindows::window(row.slot)))
      periodic->stopTimers();
  return true;
}

void TMain::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    // Ignoring the event keeps the launcher open.
    event->ignore();
    return;
  }
  QString failure;
  // A failed save is reported, but the close still goes ahead.
  if (!saveconfig(store_, appState().settings, environment_, &failure))
    ShowErrorBox(QStringLiteral("The settings could not be saved: ") + failure);
  event->accept();
  // Module windows are only hidden here; runWorkbench deletes them after the event loop ends.
  for (const ModuleDescriptor &row : kModules)
    if (QWidget *window = ModuleWindows::window(row.slot))
      window->hide();
}

void TMain::showAbout() {
  const SystemSettings &system = appState().settings.system;
  AboutBox box(QString(),
               QStringLiteral("Voxtrel Darovu V25 ") + programFileVersion() + QStringLiteral(" - harvel engineering"),
               withTrailingSeparator(system.path) + QStringLiteral("ac.grf"), system.homeAddress, Qt::white, this);
  box.exec();
}

void TMain::printerSetup() {
  QPrinter &printer = sessionPrinter();
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  const int current = appState().settings.system.printerIndex;
  // The saved index is used only if it still falls within the current list of printers.
  if (current >= 0 && current < printers.size())
    printer.setPrinterName(printers.at(current));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(LookupText(QStringLiteral("Printer setup..."), 206));
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The list is fetched again after the dialog; a printer not found gives -1, which is stored as
  // 0.
  const int chosen = QPrinterInfo::availablePrinterNames().indexOf(printer.printerName());
  appState().settings.system.printerIndex = std::max(chosen, 0);
}

} // namespace voxtrel
