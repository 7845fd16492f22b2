// The measurement link's window parts, offscreen, against the simulator.
#include "app/AppState.h"
#include "diagram/ui/MeasuredChannelDialog.h"
#include "diagram/ui/Txy.h"
#include "dsprelay/ui/DcxWindowHooks.h"
#include "measlink/ui/DdeIndicatorPanel.h"
#include "support/RecordingPrompter.h"
#include "support/Simulators.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace voxtrel;
using namespace voxtrel::test;

TEST(MeasLinkUiTest, ImportsSimulatedMeasurementIntoDiagramChannel) {
  recorder().clear();
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"),
                             {QStringLiteral("--channel"), QStringLiteral("2=") + fixture("woofer.frd")});
  qputenv("VOXTREL_MEAS_PORT", QByteArray::number(simulator.endpoint().port));
  ChannelStore &store = *appState().channels;
  int redraws = 0;
  // Counts redraws. The listener captures a local, so it is removed before the test ends.
  store.redrawListeners.push_back([&] { ++redraws; });

  MeasuredChannelDialog dialog;
  dialog.sourceChannel()->setValue(1); // empty in the simulator
  dialog.diagramChannel()->setValue(4);
  // Channel 1 fails with one error, and diagram channel 4 stays empty and is not redrawn.
  EXPECT_FALSE(dialog.importChannel());
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Can not read measurement data from Pw5 channel 1. Load "
                                                          "first a measurement within Pw5 or change the source "
                                                          "channel.")});
  EXPECT_EQ(store.Data[4].DATAxCount, 0u);
  EXPECT_EQ(redraws, 0);

  dialog.sourceChannel()->setValue(2);
  // Channel 2 fills diagram channel 4 with the eight points, labels it, makes it visible and
  // selects it. This causes one redraw and accepts the dialog.
  ASSERT_TRUE(dialog.importChannel());
  EXPECT_EQ(store.Data[4].DATAxCount, 8u);
  EXPECT_EQ(store.Data[4].DATASHORTTXT, QStringLiteral("Pw5 meas."));
  EXPECT_TRUE(store.Data[4].DATAVISIBLE);
  EXPECT_EQ(store.xykanal, 4);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  store.redrawListeners.pop_back();
  qunsetenv("VOXTREL_MEAS_PORT");
}

// The user's road: the simulator runs with an FRD file, the diagram window's
// "Import from measurement program..." fetches it into a channel.
TEST(MeasLinkUiTest, DiagramWindowImportsFromTheMeasurementProgram) {
  recorder().clear();
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"), {fixture("woofer.frd")});
  qputenv("VOXTREL_MEAS_PORT", QByteArray::number(simulator.endpoint().port));
  // A fresh store, so channels filled by earlier tests do not count here.
  appState().channels = std::make_unique<ChannelStore>();
  Txy window;
  window.show();
  QAction *import = nullptr;
  for (QAction *action : window.findChildren<QAction *>())
    if (action->text() == QStringLiteral("Import from measurement program..."))
      import = action;
  ASSERT_NE(import, nullptr);

  // trigger opens the modal dialog and waits in it. This zero-delay timer runs inside that wait,
  // finds the dialog and imports into channel 3, which also closes it; ASSERT here leaves only the
  // lambda.
  QTimer::singleShot(0, [] {
    auto *dialog = qobject_cast<MeasuredChannelDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->diagramChannel()->setValue(3);
    dialog->importChannel();
  });
  import->trigger();
  qunsetenv("VOXTREL_MEAS_PORT");
  const tdata &channel = appState().channels->Data[3];
  EXPECT_EQ(channel.DATAxCount, 8u);
  EXPECT_EQ(channel.DATASHORTTXT, QStringLiteral("Pw5 meas."));
  // The sixth point of woofer.frd has y 86.
  EXPECT_FLOAT_EQ(channel.DATAy[5], 86);
  EXPECT_EQ(appState().channels->xykanal, 3);
  EXPECT_TRUE(recorder().errors.isEmpty());
}

TEST(MeasLinkUiTest, IndicatorPanelsFollowTheConversation) {
  recorder().clear();
  // The simulator offers the service named after its program file.
  SimulatorProcess simulator(QStringLiteral("measurement-simulator"), {});
  // The conversation finds the simulator through the service named after this program file.
  appState().settings.system.measurementProgram = binProgram(QStringLiteral("measurement-simulator"));
  MeasurementDde dde;
  DdeIndicatorPanel panel(dde);
  panel.resize(panel.sizeHint());
  EXPECT_TRUE(panel.busyPanel()->styleSheet().isEmpty());

  const QPointF centre = panel.onlinePanel()->rect().center();
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, panel.onlinePanel()->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  // Double-clicking the online panel starts the conversation and turns the panel green.
  QApplication::sendEvent(panel.onlinePanel(), &doubleClick);
  EXPECT_TRUE(panel.onlinePanel()->styleSheet().contains(QStringLiteral("#3cb043")));
  // BUSY turns the busy panel red and COMMAND_OK turns the command panel green; DDEOFFLINE clears
  // the online colour again.
  dde.handleItemText(QStringLiteral("BUSY;"));
  dde.handleItemText(QStringLiteral("COMMAND_OK;"));
  EXPECT_TRUE(panel.busyPanel()->styleSheet().contains(QStringLiteral("#d0312d")));
  EXPECT_TRUE(panel.commandPanel()->styleSheet().contains(QStringLiteral("#3cb043")));
  dde.handleItemText(QStringLiteral("DDEOFFLINE;"));
  EXPECT_TRUE(panel.onlinePanel()->styleSheet().isEmpty());
  EXPECT_TRUE(recorder().errors.isEmpty());
  appState().settings.system.measurementProgram.clear();
}

TEST(MeasLinkUiTest, RelayHooksDriveProgressAndBusyPointerOnce) {
  QProgressBar bar;
  bar.setRange(0, 9);
  const DcxHooks hooks = windowDcxHooks(&bar);
  hooks.setProgress(7);
  EXPECT_EQ(bar.value(), 7);
  // Two calls to start busy set the override pointer only once, because QApplication stacks
  // override cursors. A single end then removes it completely.
  hooks.setBusy(true);
  hooks.setBusy(true);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  hooks.setBusy(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  hooks.setBusy(false); // an unmatched end leaves other pointers alone
  QApplication::setOverrideCursor(Qt::CrossCursor);
  // With no busy pointer of its own set, ending busy leaves the CrossCursor in place, and the test
  // restores it itself.
  hooks.setBusy(false);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
}
