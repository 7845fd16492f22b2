// The diagram window driven like a user: curves arriving from modules, the
// channel buttons and actions, the axis controls, smoothing and pictures.
#include "DemoCurves.h"
#include "DiagramWindowFixture.h"

#include "diagram/ChannelUnits.h"
#include "diagram/DiagramAxes.h"
#include "diagram/Interpolation.h"

#include "base/NumberText.h"
#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

namespace voxtrel {
namespace {

using test::DiagramWindowTest;
using test::recorder;

// Returns the first tool button found whose caption matches exactly, spaces included (as in "Copy
// " and " x+"), or nullptr when there is none. Many callers click the result directly, so the
// caption must exist.
QToolButton *buttonWithText(QWidget *window, const QString &text) {
  for (QToolButton *button : window->findChildren<QToolButton *>())
    if (button->text() == text)
      return button;
  return nullptr;
}

// Fields are found by exact tooltip text, since the line edits carry no caption.
QLineEdit *fieldWithHint(QWidget *window, const QString &hint) {
  for (QLineEdit *field : window->findChildren<QLineEdit *>())
    if (field->toolTip() == hint)
      return field;
  return nullptr;
}

void enter(QLineEdit *field, const QString &text) {
  // setText alone does not emit editingFinished, so it is emitted by hand to run the window's
  // handler as if the user had pressed Enter.
  field->setText(text);
  emit field->editingFinished();
}

TEST_F(DiagramWindowTest, CurveFromAModuleIsDrawnAndTheWindowShown) {
  // The window is hidden first, so the check below shows that writing a curve brings the diagram
  // back on screen.
  xy->hide();
  writeLine(2, 20, 60, 20000, 60, 100, "Woofer");
  EXPECT_TRUE(xy->isVisible());
  const QPoint p = at(1000, 60);
  // The pixel is read from the plot's painted buffer, not a screen grab. Channel 2's colour at
  // (1000 Hz, 60) shows the curve was drawn there.
  EXPECT_EQ(xy->plotArea()->image().pixelColor(p), toQColor(store().Data[2].DATACOLOR));
  QApplication::processEvents();
  auto *nameField = fieldWithHint(xy, "Channel name");
  ASSERT_TRUE(nameField);
  EXPECT_EQ(nameField->text(), "Woofer");
  // The channel buttons: "2." for a channel with points, down when visible.
  wait(150);
  EXPECT_TRUE(buttonWithText(xy, "2.") && buttonWithText(xy, "2.")->isChecked());
  EXPECT_TRUE(buttonWithText(xy, "3") && !buttonWithText(xy, "3")->isChecked());
}

TEST_F(DiagramWindowTest, ChannelButtonsShowHideAndSelect) {
  writeLine(1, 20, 60, 20000, 60);
  writeLine(3, 20, 70, 20000, 70);
  QToolButton *one = buttonWithText(xy, "1.");
  ASSERT_TRUE(one);
  one->click(); // up: channel 1 hidden
  EXPECT_FALSE(store().Data[1].DATAVISIBLE);
  // The channel is hidden, so the pixel at its curve position no longer carries its colour.
  EXPECT_NE(xy->plotArea()->image().pixelColor(at(1000, 60)), toQColor(store().Data[1].DATACOLOR));

  // An empty point stands in for the right-click position. The expected result is that channel 1
  // becomes both the current channel (xykanal) and the cursor channel.
  emit one->customContextMenuRequested({}); // right click: current and cursor channel
  EXPECT_EQ(store().xykanal, 1);
  EXPECT_EQ(xy->cursor().index, 1);

  QToolButton *onlySelected = buttonWithText(xy, "All-Ch");
  // With channel 1 current, this toggle leaves only channel 1 visible. Switching it off shows all
  // six channels, even empty ones.
  onlySelected->click();
  for (int i = 2; i <= 6; ++i)
    EXPECT_FALSE(store().Data[i].DATAVISIBLE) << i;
  onlySelected->click(); // off: all six visible again, empty ones too
  for (int i = 1; i <= 6; ++i)
    EXPECT_TRUE(store().Data[i].DATAVISIBLE) << i;

  // The button moves the current channel, channel 1, onto the y2 axis (DATAMODE 2).
  buttonWithText(xy, "y1/y2")->click();
  EXPECT_EQ(store().Data[1].DATAMODE, 2);
}

TEST_F(DiagramWindowTest, DeleteKeyAsksAndEmptyChannelIsReported) {
  writeLine(4, 20, 60, 20000, 60);
  // The recorder returns the queued answer to the window's question. With No, all 200 points
  // written by writeLine stay in channel 4.
  recorder().answerNext(Answer::No);
  pressKey(xy, Qt::Key_Delete);
  EXPECT_EQ(store().Data[4].DATAxCount, 200u);
  ASSERT_EQ(recorder().questions.size(), 1);
  EXPECT_EQ(recorder().questions[0], "Delete data in channel 4?");
  recorder().answerNext(Answer::Yes);
  pressKey(xy, Qt::Key_Delete);
  EXPECT_EQ(store().Data[4].DATAxCount, 0u);
  // A third press finds channel 4 already empty. The test expects an error and no second question.
  pressKey(xy, Qt::Key_Delete);
  EXPECT_EQ(recorder().errors.value(0), "Channel empty");
}

TEST_F(DiagramWindowTest, CopyPasteThroughTheButtons) {
  writeLine(1, 20, 60, 20000, 60);
  buttonWithText(xy, "Copy ")->click();
  // The drag-copy mouse cursor shows that a copy is waiting to be pasted. A right click on "2"
  // then makes channel 2 the target.
  EXPECT_EQ(xy->plotArea()->cursor().shape(), Qt::DragCopyCursor);
  emit buttonWithText(xy, "2")->customContextMenuRequested({});
  buttonWithText(xy, "Paste")->click();
  EXPECT_EQ(store().Data[2].DATAxCount, 200u);
  EXPECT_EQ(xy->plotArea()->cursor().shape(), Qt::CrossCursor);
  // After one paste the copy buffer is gone, so a second paste reports an error instead of pasting
  // again.
  buttonWithText(xy, "Paste")->click(); // a copy pastes once
  EXPECT_EQ(recorder().errors.value(0), "No data to insert");
}

TEST_F(DiagramWindowTest, AxisControlsAndFields) {
  writeLine(1, 20, -3.2f, 20000, 12.7f);
  // For data spanning -3.2..12.7 dB, the full-range button is expected to set y1 to -10..40.
  buttonWithText(xy, "100%")->click();
  EXPECT_EQ(store().YAchse[1].MIN, -10);
  EXPECT_EQ(store().YAchse[1].MAX, 40);

  QLineEdit *fmin = fieldWithHint(xy, "Lowest frequency");
  QLineEdit *yMax = fieldWithHint(xy, "Top of the y axis");
  QLineEdit *yMin = fieldWithHint(xy, "Bottom of the y axis");
  ASSERT_TRUE(fmin && yMax && yMin);
  // The lowest frequency steps with each " x+" click: two clicks give 80, and a third returns to
  // 20.
  for (int i = 0; i < 2; ++i)
    buttonWithText(xy, " x+")->click();
  EXPECT_EQ(fmin->text(), "80");
  buttonWithText(xy, " x+")->click();
  EXPECT_EQ(fmin->text(), "20");

  // The axis keeps a span of at least 10: a top of -15 pushes the bottom down to -25. Setting the
  // bottom to 0 later pushes the top up to 10.
  enter(yMax, "-15"); // below min + 10: min follows
  EXPECT_EQ(store().YAchse[1].MAX, -15);
  EXPECT_EQ(yMin->text(), "-25");
  enter(yMin, "0");
  EXPECT_EQ(yMax->text(), "10");
  enter(yMin, "abc"); // no number: nothing changes, the field shows the axis again
  EXPECT_EQ(store().YAchse[1].MIN, 0);
  EXPECT_EQ(yMin->text(), "0");

  QToolButton *log = buttonWithText(xy, "Log");
  QLineEdit *fmax = fieldWithHint(xy, "Highest frequency (linear axis)");
  // Switching to a linear x axis shows the highest-frequency field, which only applies there.
  // "20-20k" brings back the log axis with 3 decade lines.
  log->click(); // linear: fmax shown and applied
  EXPECT_FALSE(store().xAchse.LOGMODE);
  EXPECT_TRUE(fmax->isVisible());
  enter(fmax, "5000");
  EXPECT_EQ(store().xAchse.MAX, 5000);
  buttonWithText(xy, "20-20k")->click();
  EXPECT_TRUE(store().xAchse.LOGMODE);
  EXPECT_EQ(store().xAchse.MIN, 20);
  EXPECT_EQ(store().xAchse.Lines, 3);
  EXPECT_FALSE(fmax->isVisible());
}

TEST_F(DiagramWindowTest, SmoothingAsksAndNoPutsTheCurveBack) {
  writeLine(1, 20, 60, 20000, 90);
  auto *list = xy->findChild<QComboBox *>();
  ASSERT_TRUE(list);
  recorder().answerNext(Answer::No);
  // setCurrentIndex does not emit activated, which fires only on user choice, so the signal is
  // emitted by hand to start smoothing.
  list->setCurrentIndex(1);
  emit list->activated(1);
  EXPECT_EQ(recorder().questions.value(0), "Apply change? Channel: 1");
  // With the answer No, the curve keeps its 200 points and the list returns to entry 0.
  EXPECT_EQ(store().Data[1].DATAxCount, 200u);
  EXPECT_EQ(list->currentIndex(), 0);

  recorder().answerNext(Answer::Yes);
  list->setCurrentIndex(1);
  emit list->activated(1);
  // With Yes, smoothing is applied and the curve is expected to have fewer points than the 200 it
  // started with.
  EXPECT_LT(store().Data[1].DATAxCount, 200u);
  EXPECT_EQ(list->currentIndex(), 1);
}

TEST_F(DiagramWindowTest, ChartPlusMinusShiftTheCurrentChannel) {
  writeLine(1, 20, 60, 20000, 60);
  // Two steps up and one down shift channel 1 by one step. The check at point 10 expects 60 + 1 =
  // 61 dB.
  buttonWithText(xy, "Chart+")->click();
  buttonWithText(xy, "Chart+")->click();
  buttonWithText(xy, "Chart-")->click();
  EXPECT_FLOAT_EQ(store().Data[1].DATAy[10], 61);
}

TEST_F(DiagramWindowTest, PicturesToClipboardAndFiles) {
  writeLine(1, 20, 60, 20000, 60);
  buttonWithText(xy, "Clipboard")->click();
  // The clipboard picture has the size of the plot area, not of the whole window.
  EXPECT_EQ(QApplication::clipboard()->image().size(), xy->plotArea()->size());
  EXPECT_EQ(recorder().messages.value(0), "XY screen copied into the clipboard");
  QTemporaryDir dir;
  // exportPicture is expected to choose SVG or PNG from the file extension; the PNG is also read
  // back to prove it is a valid image.
  EXPECT_TRUE(xy->exportPicture(dir.filePath("d.svg")));
  EXPECT_TRUE(xy->exportPicture(dir.filePath("d.png")));
  EXPECT_FALSE(QImage(dir.filePath("d.png")).isNull());
}

TEST_F(DiagramWindowTest, DarkSchemeFromTheViewMenu) {
  writeLine(1, 20, 60, 20000, 60);
  QAction *dark = nullptr;
  // The action is found by its visible text. If several match, the last one wins.
  for (QAction *action : xy->findChildren<QAction *>())
    if (action->text() == "Dark scheme")
      dark = action;
  ASSERT_TRUE(dark);
  dark->trigger();
  EXPECT_TRUE(store().boXYFarbeInvert);
  const PlotFrame frame = xy->plotArea()->frame();
  EXPECT_EQ(xy->plotArea()->image().pixelColor(frame.Startx + 5, frame.Starty + 5), QColor(40, 40, 40));
  // The dark scheme replaces each curve colour with its complement: red becomes (0, 255, 255), and
  // the axis text turns white.
  EXPECT_EQ(store().Data[1].DATACOLOR, storedColor(0, 255, 255)); // complement of red
  EXPECT_EQ(store().YAchse[1].TXTCOLOR, storedColor(255, 255, 255));
  // Triggering the action again returns the plot background to white.
  dark->trigger();
  EXPECT_EQ(xy->plotArea()->image().pixelColor(frame.Startx + 5, frame.Starty + 5), QColor(Qt::white));
}

TEST_F(DiagramWindowTest, SnapshotAndCurveFilesFromTheFileMenu) {
  writeLine(1, 20, 60, 20000, 60, 200, "Woofer");
  writeLine(2, 20, 70, 20000, 70, 200, "Tweeter");
  store().Longtxt = "Box A";
  QTemporaryDir dir;
  ASSERT_TRUE(xy->saveSnapshotFile(dir.filePath("box.xyd")));
  // The snapshot file is expected to have this exact size in bytes.
  EXPECT_EQ(QFileInfo(dir.filePath("box.xyd")).size(), 1574684);
  // The curve export is expected to write channel 2, the last one written. Its 200 points at 70 dB
  // come back in the import to channel 5 below.
  ASSERT_TRUE(xy->exportCurveFile(dir.filePath("tweeter.frd")));

  recorder().answerNext(Answer::Yes);
  // "All" empties every channel once the queued Yes confirms it, so the snapshot below must
  // restore everything.
  buttonWithText(xy, "All")->click();
  ASSERT_EQ(store().Data[1].DATAxCount, 0u);
  ASSERT_TRUE(xy->openSnapshotFile(dir.filePath("box.xyd")));
  EXPECT_EQ(store().Data[1].DATASHORTTXT, "Woofer");
  EXPECT_EQ(store().Longtxt, "Box A");
  // Opening the snapshot redraws the diagram: channel 1 is painted again at (1000 Hz, 60).
  EXPECT_EQ(xy->plotArea()->image().pixelColor(at(1000, 60)), toQColor(store().Data[1].DATACOLOR));

  xy->selectChannel(5);
  ASSERT_TRUE(xy->importCurveFile(dir.filePath("tweeter.frd")));
  EXPECT_EQ(store().Data[5].DATAxCount, 200u);
  EXPECT_EQ(xy->plotArea()->image().pixelColor(at(1000, 70)), toQColor(store().Data[5].DATACOLOR));

  // The curve file is not a snapshot, so opening it fails and leaves channel 5 as it was.
  EXPECT_FALSE(xy->openSnapshotFile(dir.filePath("tweeter.frd"))); // not a snapshot: refused, nothing lost
  EXPECT_EQ(store().Data[5].DATAxCount, 200u);

  // Each kind keeps its own recent files and folder; the refused file is not among them.
  const RecentFileSettings &recent = appState().settings.recent;
  EXPECT_EQ(recent.snapshot.files[0], dir.filePath("box.xyd"));
  // A refused file must not appear in the snapshot list of recent files.
  EXPECT_EQ(std::count(recent.snapshot.files.begin(), recent.snapshot.files.end(), dir.filePath("tweeter.frd")), 0);
  EXPECT_EQ(recent.curves.files[0], dir.filePath("tweeter.frd"));
  EXPECT_EQ(recent.curves.folder, dir.path());
}

TEST_F(DiagramWindowTest, ImportAsksBeforeItReplacesACurve) {
  writeLine(2, 20, 70, 20000, 70, 200, "Tweeter");
  QTemporaryDir dir;
  xy->selectChannel(2);
  ASSERT_TRUE(xy->exportCurveFile(dir.filePath("tweeter.frd")));
  writeLine(1, 20, 60, 20000, 60, 100, "Simulated box");
  xy->selectChannel(1);

  recorder().answerNext(Answer::No);
  // The import asks before overwriting the current channel. Answering No makes it return false and
  // keeps the channel's 100 points and name.
  EXPECT_FALSE(xy->importCurveFile(dir.filePath("tweeter.frd")));
  ASSERT_EQ(recorder().questions.size(), 1);
  EXPECT_EQ(recorder().questions[0], "Target channel contains data. Deleting?");
  EXPECT_EQ(store().Data[1].DATAxCount, 100u) << "the simulated curve stays";
  EXPECT_EQ(store().Data[1].DATASHORTTXT, "Simulated box");

  recorder().answerNext(Answer::Yes);
  EXPECT_TRUE(xy->importCurveFile(dir.filePath("tweeter.frd")));
  EXPECT_EQ(store().Data[1].DATAxCount, 200u);
}

TEST_F(DiagramWindowTest, CtrlZUndoesChannelChangesAndFilesDropIntoTheCurrentChannel) {
  QAction *undo = nullptr;
  for (QAction *action : xy->findChildren<QAction *>())
    if (action->text() == QLatin1String("Undo"))
      undo = action;
  ASSERT_TRUE(undo);
  // The action uses the platform's standard undo shortcut (Ctrl+Z on most desktops).
  EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
  writeLine(1, 20, 60, 20000, 90, 200, "Box");
  // Redraw so the smoothing below starts from a fully updated window.
  xy->redraw();
  auto *list = xy->findChild<QComboBox *>();
  list->setCurrentIndex(1); // smoothing, answered Yes
  emit list->activated(1);
  ASSERT_LT(store().Data[1].DATAxCount, 200u);
  pressKey(xy, Qt::Key_Delete); // "delete the channel?" Yes
  ASSERT_EQ(store().Data[1].DATAxCount, 0u);

  // Each undo steps back one change: the first restores the smoothed curve, the second the curve
  // from before smoothing.
  undo->trigger();
  EXPECT_LT(store().Data[1].DATAxCount, 200u) << "back to the smoothed curve";
  EXPECT_GT(store().Data[1].DATAxCount, 0u);
  undo->trigger();
  EXPECT_EQ(store().Data[1].DATAxCount, 200u) << "back to the curve before smoothing";
  EXPECT_EQ(store().Data[1].DATASHORTTXT, "Box");

  // A curve file dropped onto the diagram: the same question as the menu's import.
  QTemporaryDir dir;
  // The curve file is written from channel 1, which holds the restored 200-point curve named
  // "Box".
  ASSERT_TRUE(xy->exportCurveFile(dir.filePath("box.frd")));
  writeLine(2, 20, 70, 20000, 70, 50, "Other");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(dir.filePath("box.frd")), QUrl::fromLocalFile(dir.filePath("notes.pdf"))});
  // The drag is accepted because at least one dropped file is a curve file, even though a PDF
  // comes along with it.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(xy, &enter);
  EXPECT_TRUE(enter.isAccepted());
  recorder().clear();
  recorder().answerNext(Answer::Yes);
  // The drop imports into the current channel, channel 2 here, with the same overwrite question as
  // the menu's import.
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(xy, &drop);
  QApplication::processEvents();
  EXPECT_EQ(recorder().questions, QStringList{"Target channel contains data. Deleting?"});
  EXPECT_EQ(store().Data[2].DATAxCount, 200u);
  // The imported curve is named after the file, without its extension.
  EXPECT_EQ(store().Data[2].DATASHORTTXT, "box");
  undo->trigger();
  EXPECT_EQ(store().Data[2].DATASHORTTXT, "Other") << "the import is undone too";

  QMimeData pdf;
  pdf.setUrls({QUrl::fromLocalFile(dir.filePath("notes.pdf"))});
  QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &pdf, Qt::LeftButton, Qt::NoModifier);
  // The event is ignored first, so only an explicit accept by the window could make it accepted.
  refused.ignore();
  QApplication::sendEvent(xy, &refused);
  EXPECT_FALSE(refused.isAccepted());
}

TEST_F(DiagramWindowTest, KeepsItsMinimumSizeAndRemembersItsPlace) {
  // The window refuses to shrink below 600 x 400.
  xy->resize(300, 200);
  EXPECT_GE(xy->width(), 600);
  EXPECT_GE(xy->height(), 400);
  // Every control stays whole inside the smallest window: the tool strip wraps.
  xy->resize(600, 400);
  QApplication::processEvents();
  const QRect inside = xy->rect();
  // Only visible tool buttons and line edits are checked. Each one's rectangle, mapped into window
  // coordinates, must lie wholly inside the window.
  for (QWidget *control : xy->findChildren<QWidget *>()) {
    if (!control->isVisible() || !(qobject_cast<QToolButton *>(control) || qobject_cast<QLineEdit *>(control)))
      continue;
    const QRect bounds(control->mapTo(xy, QPoint(0, 0)), control->size());
    EXPECT_TRUE(inside.contains(bounds)) << control->toolTip().toStdString() << " " << bounds.x() << "," << bounds.y();
  }
  EXPECT_GT(xy->plotArea()->height(), 150);
  // Moving and resizing the window writes its new size to the settings.
  xy->setGeometry(120, 60, 1000, 640);
  QApplication::processEvents();
  EXPECT_EQ(appState().settings.system.diagramWidth, 1000);
  EXPECT_EQ(appState().settings.system.diagramHeight, 640);
}

// Moving the mouse over the plot reads the curve; clicks set cursor 1 and 2.
TEST_F(DiagramWindowTest, CursorFollowsTheMouseAndSetsTwoCursors) {
  // The line rises 30 dB over three decades (20 Hz to 20 kHz), which is 10 dB per decade.
  writeLine(1, 20, 60, 20000, 90, 200, "line", kUnitDb); // 10 dB per decade
  ASSERT_FALSE(messw->isVisible());
  click(at(1000, 80)); // first click only opens the measurement window
  ASSERT_TRUE(messw->isVisible());
  EXPECT_EQ(xy->cursor().mode, kCursorX);
  EXPECT_EQ(xy->cursor().sindex, 0);
  // The measurement window opens at least 10 pixels left of the diagram's right edge.
  EXPECT_LE(messw->frameGeometry().right(), xy->frameGeometry().right() - 10);

  const PlotFrame frame = xy->plotArea()->frame();
  const QPoint p = at(1000, 0);
  moveMouse(p);
  // The frequency is read back from the pixel column, so the expected text carries the same pixel
  // rounding as the window's readout.
  const double f = GetflogX(frame, store().xAchse, p.x());
  EXPECT_EQ(messw->readout(Tmessw::kCursorRow, false), readoutText(f) + " Hz");
  EXPECT_EQ(messw->readout(Tmessw::kCursorRow, true),
            readoutText(GetyValuex(workCopy(store().Data[1]), static_cast<float>(f))) + " dB");
  // The dotted line follows the mouse, over the painted diagram.
  const QImage shown = xy->plotArea()->grab().toImage();
  // The dotted cursor line is drawn only over the widget on screen, not into the buffered image,
  // so the two pixels differ.
  EXPECT_NE(shown.pixelColor(p.x(), frame.Starty + 30), xy->plotArea()->image().pixelColor(p.x(), frame.Starty + 30));

  // A point above and left of the plot is clamped to the plot's top-left corner.
  moveMouse({5, 5}); // outside: clamped to the plot
  EXPECT_EQ(xy->cursor().x, frame.Startx);
  EXPECT_EQ(xy->cursor().y, frame.Starty);

  click(at(100, 0));
  click(at(10000, 0));
  EXPECT_EQ(xy->cursor().sindex, 2);
  // The tolerances follow pixel rounding: on a log axis one pixel near 10 kHz spans far more hertz
  // than near 100 Hz.
  EXPECT_NEAR(xy->cursor().s[0], 100, 1);
  EXPECT_NEAR(xy->cursor().s[1], 10000, 50);
  // From 100 Hz to 10 kHz is two decades, so the delta is 2 x 10 = 20 dB.
  EXPECT_EQ(messw->readout(Tmessw::kDeltaRow, true), "20.0 dB"); // two decades, 10 dB each
  messw->refresh();
  EXPECT_TRUE(messw->zoomEnabled());
  EXPECT_EQ(messw->extremesCaption(), "Cursor 1/2");

  // Cursor lines in the cursor channel's colour.
  const QColor red = toQColor(store().Data[1].DATACOLOR);
  bool line = false;
  // The cursor-1 line is looked for in the top 40 rows of its column, in channel 1's exact colour.
  for (int y = frame.Starty + 1; y < frame.Starty + 40 && !line; ++y)
    line = xy->plotArea()->image().pixelColor(at(100, 0).x(), y) == red;
  EXPECT_TRUE(line);

  // Zooming sets the x axis to the cursor span, about 100 Hz to 10 kHz, which gives 2 decade
  // lines.
  messw->zoomToCursors();
  EXPECT_NEAR(store().xAchse.MIN, 100, 1);
  EXPECT_EQ(store().xAchse.Lines, 2);

  // After two cursors are set, the next click starts over with cursor 1 and clears cursor 2's
  // readout.
  click(at(1000, 0)); // a third click starts again with cursor 1
  EXPECT_EQ(xy->cursor().sindex, 1);
  EXPECT_TRUE(messw->readout(Tmessw::kCursor2Row, false).isEmpty());

  // Closing the window turns the cursor off, and showing it again restores the previous mode.
  messw->close(); // closing ends the cursor; the window comes back in its mode
  EXPECT_EQ(xy->cursor().mode, kCursorOff);
  messw->show();
  EXPECT_EQ(xy->cursor().mode, kCursorX);
}

TEST_F(DiagramWindowTest, YCursorReadsTheFrequencyOfALevel) {
  writeLine(1, 20, 60, 20000, 90, 200, "line", kUnitDb);
  messw->show();
  messw->setCursorMode(kCursorY);
  store().YAchse[1].MIN = 50;
  store().YAchse[1].MAX = 100;
  xy->redraw();
  moveMouse(at(1000, 75));
  // In y mode the level is read from the pixel row, so the expected text uses that same value.
  const double level = GetYVvonYPixel(xy->plotArea()->frame(), store().YAchse[1], at(1000, 75).y());
  EXPECT_EQ(messw->readout(Tmessw::kCursorRow, true), readoutText(level) + " dB");
  // The inverse of the line y = 60 + 10 log10(f / 20). For example, y = 75 gives f = 20 x 10^1.5,
  // about 632 Hz.
  const double f = 20 * std::pow(10.0, (level - 60) / 10);
  const QString x = messw->readout(Tmessw::kCursorRow, false);
  ASSERT_TRUE(x.endsWith(" Hz"));
  // chopped(3) drops " Hz" before parsing. The match is allowed 1 % because the level comes from a
  // pixel row.
  EXPECT_NEAR(parseNumberText(x.chopped(3)).value(), f, f * 0.01);
}

TEST_F(DiagramWindowTest, ZeroDbActionsNeedCursorOne) {
  writeLine(1, 20, 60, 20000, 90);
  writeLine(2, 20, 80, 20000, 80);
  messw->show();
  messw->setCursorMode(kCursorX);
  // Without cursor 1, zeroing reports one error, and zooming shows a message asking for both
  // cursors.
  messw->zeroCurrentChannel();
  EXPECT_EQ(recorder().errors.size(), 1);
  messw->zoomToCursors();
  EXPECT_EQ(recorder().messages.last(), "Set first Cursor 1 & 2");

  click(at(1000, 0));
  // Each channel is shifted so that its value at cursor 1's frequency becomes 0 dB; the checks use
  // a tolerance of 0.01.
  messw->zeroAllChannels();
  const float f = xy->cursor().s[0];
  EXPECT_NEAR(GetyValuexTDATA(store().Data[1], f), 0, 0.01);
  EXPECT_NEAR(GetyValuexTDATA(store().Data[2], f), 0, 0.01);
  EXPECT_EQ(xy->cursor().sindex, 0); // "A" clears the cursors
}

TEST_F(DiagramWindowTest, MinMaxOfTheWholeChannelOrEmpty) {
  writeLine(1, 20, 60, 20000, 90, 200, "line", kUnitDb);
  messw->refresh();
  EXPECT_EQ(messw->extremesCaption(), "Total");
  // With no cursors set, the extremes cover the whole channel: 60 and 90 dB, the two ends of the
  // line.
  EXPECT_EQ(messw->extremesText(false), "60.0 dB");
  EXPECT_EQ(messw->extremesText(true), "90.0 dB");
  // Stepping down from channel 1 wraps around to channel 6, which is empty, so the extremes show
  // "0.00".
  messw->stepCursorChannel(-1); // 1 -> 6, empty
  EXPECT_EQ(xy->cursor().index, 6);
  EXPECT_EQ(messw->extremesCaption(), "Channel empty");
  EXPECT_EQ(messw->extremesText(true), "0.00");
}

// The read-out is a tool window of the diagram (it stays above the diagram
// when the plot is clicked) and every value carries the unit of its axis:
// an impedance curve reads in ohms, a step response in ms.
TEST_F(DiagramWindowTest, MeasurementWindowIsAToolWindowWithUnits) {
  EXPECT_TRUE(messw->isWindow());
  EXPECT_EQ(messw->parentWidget(), xy);
  EXPECT_EQ(messw->windowType(), Qt::Tool);
  writeLine(1, 20, 60, 20000, 90);
  click(at(1000, 80));
  ASSERT_TRUE(messw->isVisible());
  ASSERT_TRUE(messw->windowHandle() && xy->windowHandle());
  // The tool window's native window is transient for the diagram's, which keeps it above the
  // diagram when the plot is clicked.
  EXPECT_EQ(messw->windowHandle()->transientParent(), xy->windowHandle());

  std::vector<float> f{10, 100, 1000}, ohm{8, 6, 30};
  // A three-point curve whose y unit is "Ohm". The readouts are expected to show it as " Ω".
  writeChannel(store(), 2, f, ohm, CurveInfo{QStringLiteral("Z"), kUnitHz, QStringLiteral("Ohm"), {}, false});
  // This moves the cursor channel from 1 to 2, so the next click measures the impedance curve.
  messw->stepCursorChannel(1);
  click(at(100, 0));
  EXPECT_EQ(messw->readout(Tmessw::kCursor1Row, true).right(2), " Ω");
  EXPECT_EQ(messw->readout(Tmessw::kCursor1Row, false).right(3), " Hz");
  EXPECT_TRUE(messw->extremesText(true).endsWith(" Ω"));
}

// Pictures of the windows to look at (with VOXTREL_SCREENSHOTS).
TEST_F(DiagramWindowTest, Screenshots) {
  test::fillTwoWayBox(store());
  xy->setGeometry(40, 40, 1100, 700);
  xy->redraw();
  // Three clicks leave only cursor 1 set at 5000 Hz, because the third click starts over. The
  // mouse then rests at 1200 Hz.
  click(at(500, 0));
  click(at(2200, 0));
  click(at(5000, 0));
  moveMouse(at(1200, 0));
  keepScreenshot(xy, "window-light");
  xy->resize(600, 400);
  keepScreenshot(xy, "window-smallest");
  xy->resize(1100, 700);
  keepScreenshot(messw, "measurement-window");
  // InvertStyle recolours the channels and applySchemeToAxes recolours the axes, so both are
  // called before the redraw.
  InvertStyle(store());
  applySchemeToAxes(store());
  xy->redraw();
  keepScreenshot(xy, "window-dark");
  tools->show();
  tools->chooseOperation(ChannelOperation::AddDb);
  keepScreenshot(tools, "tools-window");
  EXPECT_TRUE(xy->isVisible());

  // German captions are longer; the tool strip still holds them.
  ASSERT_TRUE(textCatalog().LoadLanguageFile(QStringLiteral("DE.txt")));
  // Each window is translated from the loaded German catalogue, so the search below finds the
  // German caption.
  for (QWidget *window : {static_cast<QWidget *>(xy), static_cast<QWidget *>(messw), static_cast<QWidget *>(tools)})
    TranslateForm(window);
  QToolButton *clip = buttonWithText(xy, QStringLiteral("Zwischenablage"));
  ASSERT_TRUE(clip);
  // The new sizes travel up through several layout passes; a loaded machine
  // needs more time for them.
  for (int waited = 0; waited < 2000 && clip->width() < clip->sizeHint().width(); waited += 50)
    wait(50);
  EXPECT_GE(clip->width(), clip->sizeHint().width());
  keepScreenshot(xy, "window-german");
  textCatalog().clear();
}

} // namespace
} // namespace voxtrel
