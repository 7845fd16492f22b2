// The EQ window against the measurement-program and relay simulators.
#include "eq/ui/TEQfreqF.h"

#include "../EqFixtures.h"
#include "app/AppState.h"
#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"
#include "diagram/DiagramExport.h"
#include "diagram/Interpolation.h"
#include "dsprelay/ui/DcxWindowHooks.h"
#include "eq/EqDisplay.h"
#include "eq/EqSetupFile.h"
#include "eq/ui/DcxEqGroup.h"
#include "eq/ui/EqBandEditor.h"
#include "support/RecordingPrompter.h"
#include "support/Simulators.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;
using namespace voxtrel::test;

namespace {

// A box at 86 dB with a roll-off, humps and dips, a louder tweeter and a
// ripple of 0.8 dB.
double measuredBox(double f) {
  // Below 50 Hz the level falls 12 dB per octave (at 25 Hz log2 gives -1, so -12 dB). The hump
  // terms sit at 180, 1100, 2500 and 4200 Hz with signed amounts of 4, 6, -3 and -5. The tweeter
  // term 3/(1+(7000/f)^8) gives 1.5 dB at 7 kHz and nears 3 dB above it. The sine adds a ripple of
  // 1.3 cycles per octave.
  return 86 + (f < 50 ? 12 * std::log2(f / 50) : 0) + hump(f, 180, 4, 0.5) + hump(f, 1100, 6, 0.3) +
         hump(f, 2500, -3, 0.2) + hump(f, 4200, -5, 0.25) + 3 / (1 + std::pow(7000 / f, 8)) +
         0.8 * std::sin(2 * M_PI * 1.3 * std::log2(f));
}

// Saves only when VOXTREL_SCREENSHOTS names a folder, so ordinary runs write nothing; the name
// "window" becomes eq-window.png in that folder.
void keepScreenshot(const QImage &image, const QString &name) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOTS");
  if (!folder.isEmpty())
    image.save(folder + QStringLiteral("/eq-") + name + QStringLiteral(".png"));
}

// Each test gets a shown window that reads channel 2 of a measurement simulator, which serves a
// file of measuredBox written into a temporary folder.
class TEQfreqFTest : public testing::Test {
protected:
  void SetUp() override {
    // The recorder, appState and its channel store live for the whole process, so they are reset
    // here to keep one test's messages, settings and curves out of the next.
    recorder().clear();
    appState().settings.eq = EqSettings{};
    *appState().channels = ChannelStore{};
    ASSERT_TRUE(dir.isValid());
    QFile file(path("box.frd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes 96 points per octave from 10 Hz up to 24 kHz, each step a ratio of 2^(1/96), as about
    // 1080 "frequency level" lines with three decimals.
    for (double f = 10; f <= 24000; f *= std::pow(2.0, 1.0 / 96))
      file.write(QByteArray::number(f, 'f', 3) + ' ' + QByteArray::number(measuredBox(f), 'f', 3) + '\n');
    file.close();
    measurement = std::make_unique<SimulatorProcess>(QStringLiteral("measurement-simulator"),
                                                     QStringList{QStringLiteral("--channel"), "2=" + path("box.frd")});
    ASSERT_TRUE(measurement->running());
    // The simulator's port goes out under VOXTREL_MEAS_PORT. The guard is a member so that it
    // holds for the whole test; the test without the measurement program resets it and puts a dead
    // endpoint in its place.
    guard = std::make_unique<EndpointGuard>("VOXTREL_MEAS_PORT", measurement->endpoint().port);
    // The window is made only after the simulator and its port are in place.
    window = std::make_unique<TEQfreqF>();
    window->sourceChannel()->setValue(2);
    // Sizing to the size hint before showing lets the screenshot test compare button widths with
    // their hints.
    window->resize(window->sizeHint());
    window->show();
  }
  // The window is destroyed first, while the simulator and the port it was given still exist.
  void TearDown() override { window.reset(); }

  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
  static ChannelStore &store() { return *appState().channels; }
  // The corrected curve's value at f, read from the result channel that the window fills.
  static float resultAt(float f) { return GetyValuexTDATA(store().Data[kEqResultChannel], f); }
  // Matches the exact visible text, so it finds buttons only while the English texts are shown;
  // with no match it records a failure and returns null.
  QPushButton *buttonWithText(const QString &text) const {
    for (QPushButton *button : window->findChildren<QPushButton *>())
      if (button->text() == text)
        return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
  }

  // Declared first, so the folder and its files outlive the simulator that reads them.
  QTemporaryDir dir;
  std::unique_ptr<SimulatorProcess> measurement;
  std::unique_ptr<EndpointGuard> guard;
  std::unique_ptr<TEQfreqF> window;
};

TEST_F(TEQfreqFTest, WizardCorrectsTheMeasurementFromTheMeasurementProgram) {
  int diagramCalls = 0;
  QObject::connect(window.get(), &TEQfreqF::diagramWanted, [&] { ++diagramCalls; });
  // One click imports channel 2 and computes the bands; any errors that arrive are printed with
  // the failure.
  buttonWithText(QStringLiteral("Import + EQ Auto"))->click();
  ASSERT_TRUE(recorder().errors.isEmpty()) << qPrintable(recorder().errors.join('\n'));

  // The click asks for the diagram exactly once.
  EXPECT_EQ(diagramCalls, 1);
  EXPECT_EQ(store().Data[kEqMeasurementChannel].DATASHORTTXT, QStringLiteral("Pw5 Import"));
  EXPECT_EQ(store().Data[kEqResultChannel].DATASHORTTXT, QStringLiteral("Result"));
  EXPECT_EQ(store().xykanal, kEqResultChannel);
  const float target = window->state().setup.TargetLevel;
  // measuredBox lifts 1.1 kHz by a hump of 6 dB; after the correction the result lies within 1.5
  // dB of the target.
  EXPECT_NEAR(resultAt(1105), target, 1.5) << "the hump at 1.1 kHz is taken back";
  EXPECT_TRUE(window->targetOffset()->isEnabled());
  EXPECT_TRUE(window->state().EQUnsaved);

  const QListWidget *list = window->bandList();
  // Band 1 is selected and shown in the editor, with its frequency field holding the band's f0 as
  // QString::number writes it.
  EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("1<On > fo=")));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(window->bandEditor()->shownBand(), 1);
  EXPECT_EQ(window->bandEditor()->frequencyField()->text(), QString::number(window->state().band(1).f0));

  // Moving the offset shows the moved target beside the measurement.
  window->targetOffset()->setValue(-20);
  // The offset counts tenths of a dB: -20 moves the target down by 2 dB, checked at its first
  // point.
  EXPECT_FLOAT_EQ(store().Data[kEqTargetChannel].DATAy[0], target - 2);
  // Moving the offset shows the measurement and target and hides the result.
  EXPECT_TRUE(store().Data[kEqMeasurementChannel].DATAVISIBLE);
  EXPECT_FALSE(store().Data[kEqResultChannel].DATAVISIBLE);
}

TEST_F(TEQfreqFTest, DraggingABandRedrawsTheCorrectedCurveAtOnce) {
  // With no band active, the result equals the measurement within 0.05 dB.
  ASSERT_TRUE(window->showMeasurementWithEq());
  EXPECT_EQ(store().Longtxt, QStringLiteral("EQ manual"));
  const float before = resultAt(1105);
  EXPECT_NEAR(before, measuredBox(1105), 0.05) << "no band yet";

  window->selectBand(4);
  EqBandEditor *editor = window->bandEditor();
  editor->frequencyField()->setText(QStringLiteral("1105"));
  // setText alone does not emit editingFinished, so it is emitted by hand, as if the user had left
  // the field.
  emit editor->frequencyField()->editingFinished();
  editor->activeBox()->setChecked(true);
  // The Q slider also counts tenths: 20 is Q 2, as checked below.
  editor->qSlider()->setValue(20);
  int redraws = 0;
  // Counts the store's redraws from here on, after the band has been set up.
  store().redrawListeners.push_back([&] { ++redraws; });
  // These are six steps of -1 dB. A peaking band gives its full gain at its centre, so each step
  // sets the result at 1105 Hz to before plus that gain; for example, -30 tenths gives before - 3.
  for (int tenths = -10; tenths >= -60; tenths -= 10) { // dragging the gain down
    editor->gainSlider()->setValue(tenths);
    EXPECT_NEAR(resultAt(1105), before + tenths / 10.0f, 0.05) << tenths;
  }
  // Each setValue changes the slider's value and redraws once: six steps, six redraws.
  EXPECT_EQ(redraws, 6) << "one redraw for each step of the slider";
  const EQBand &band = window->state().band(4);
  EXPECT_EQ(band.f0, 1105);
  EXPECT_FLOAT_EQ(band.Gain, -6);
  EXPECT_FLOAT_EQ(band.Q, 2);
  // The row text holds the band number and state, the frequency padded to five digits, Q with two
  // whole digits and one decimal, and the gain with one decimal.
  EXPECT_EQ(window->bandList()->item(3)->text(), QStringLiteral("4<On > fo=01105Hz Q =02.0 Vu=-6.0dB"));
  EXPECT_EQ(editor->gainLabel()->text(), QStringLiteral("Vu -6.0 dB"));
  EXPECT_TRUE(window->state().EQUnsaved);

  // A frequency that is no number or out of range is refused.
  for (const char *text : {"abc", "0", "25000"}) {
    // Each bad entry is checked alone: "abc" is no number, and 0 and 25000 are out of range. Each
    // gives one error, leaves f0 at 1105 and puts 1105 back into the field.
    recorder().clear();
    editor->frequencyField()->setText(QString::fromLatin1(text));
    emit editor->frequencyField()->editingFinished();
    EXPECT_EQ(recorder().errors.size(), 1) << text;
    EXPECT_EQ(window->state().band(4).f0, 1105) << text;
    EXPECT_EQ(editor->frequencyField()->text(), QStringLiteral("1105"));
  }

  // Showing another band changes nothing of it, even with more decimals than
  // the sliders hold.
  window->state().band(7) = EQBand{};
  // Q 1.234 and gain 2.345 have more decimals than sliders in tenths can hold; if selecting wrote
  // the slider values back, they would become 1.2 and 2.3.
  window->state().band(7).f0 = 300, window->state().band(7).Q = 1.234f, window->state().band(7).Gain = 2.345f;
  window->selectBand(7);
  EXPECT_FLOAT_EQ(window->state().band(7).Q, 1.234f);
  EXPECT_FLOAT_EQ(window->state().band(7).Gain, 2.345f);
}

TEST_F(TEQfreqFTest, ClearingBands) {
  // Before selectBand is called in this test, the button is refused with exactly this one error.
  buttonWithText(QStringLiteral("EQ x"))->click();
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("Select first an EQ channel.")});
  // Every band gets f0 = 100·n, Q 1 and gain 3 and is switched on, so band 3 below reads
  // fo=00300Hz.
  for (int n = 1; n <= kEqBands; ++n) {
    EQBand &band = window->state().band(n);
    band.f0 = 100 * n, band.Q = 1, band.Gain = 3, band.Active = 1;
  }
  window->selectBand(2);
  // Clearing band 2 keeps its f0 of 200 but shows its row as free; band 3 is left as it was.
  buttonWithText(QStringLiteral("EQ x"))->click();
  EXPECT_EQ(window->state().band(2).f0, 200);
  EXPECT_EQ(window->bandList()->item(1)->text(), QStringLiteral("EQ free: Set fo/Vu/Q value"));
  EXPECT_EQ(window->bandList()->item(2)->text(), QStringLiteral("3<On > fo=00300Hz Q =01.0 Vu=3.0dB"));

  // The queued answer decides the question "Clear all EQ settings?": No keeps all bands, and Yes
  // clears them, so band 3's f0 becomes 0.
  recorder().answerNext(Answer::No);
  buttonWithText(QStringLiteral("EQ All"))->click();
  EXPECT_EQ(window->state().band(3).f0, 300);
  recorder().answerNext(Answer::Yes);
  buttonWithText(QStringLiteral("EQ All"))->click();
  EXPECT_EQ(recorder().questions.last(), QStringLiteral("Clear all EQ settings?"));
  EXPECT_EQ(window->state().band(3).f0, 0);
}

TEST_F(TEQfreqFTest, BandFromTheDiagramCursors) {
  ASSERT_TRUE(window->showMeasurementWithEq());
  // The cursors come in reverse order, 1400 before 800, and the band's region is still stored low
  // then high.
  window->setCursorSource([] { return std::array<float, 2>{1400, 800}; });
  window->selectBand(3);
  ASSERT_TRUE(window->bandFromCursors());
  const EQBand &band = window->state().band(3);
  EXPECT_EQ(band.RegionLow, 800);
  EXPECT_EQ(band.RegionHigh, 1400);
  EXPECT_TRUE(band.Active);
  // The band lands on the 6 dB hump near 1100 Hz and cuts it, and the result is redrawn with it.
  EXPECT_NEAR(band.f0, 1100, 60);
  EXPECT_LT(band.Gain, -2);
  EXPECT_LT(resultAt(1105), measuredBox(1105) - 2) << "shown with the new band";
  EXPECT_EQ(window->bandEditor()->shownBand(), 3);

  // A cursor at 0 counts as not set, so no band is made and one error says so.
  window->setCursorSource([] { return std::array<float, 2>{1400, 0}; });
  recorder().clear();
  EXPECT_FALSE(window->bandFromCursors());
  EXPECT_EQ(recorder().errors,
            QStringList{QStringLiteral("Set first with xy cursor 1 & 2 the range for the EQ calculation")});
}

TEST_F(TEQfreqFTest, SavesAndOpensEqFiles) {
  EQBand &band = window->state().band(5);
  // Only band 5 is set; with that content the saved file has 380 bytes.
  band.f0 = 2500, band.Q = 3, band.Gain = 4.5f, band.Active = 1;
  window->state().EQUnsaved = true;
  ASSERT_TRUE(window->saveTo(path("box.eqs")));
  EXPECT_FALSE(window->state().EQUnsaved);
  EXPECT_EQ(QFile(path("box.eqs")).size(), 380);

  // A second window reads the file back. FileRead returns the path it opened and leaves band 1
  // selected.
  TEQfreqF other;
  EXPECT_EQ(other.FileRead(path("box.eqs")), path("box.eqs"));
  EXPECT_EQ(other.state().band(5).f0, 2500);
  EXPECT_EQ(other.bandList()->item(4)->text(), QStringLiteral("5<On > fo=02500Hz Q =03.0 Vu=4.5dB"));
  EXPECT_EQ(other.bandList()->currentRow(), 0) << "band 1 selected";

  // A file of 200 bytes of x is refused with an empty path and one error, and band 5 keeps what
  // the first file gave it.
  QFile broken(path("broken.eqs"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write(QByteArray(200, 'x'));
  broken.close();
  EXPECT_EQ(other.FileRead(path("broken.eqs")), QString());
  EXPECT_EQ(recorder().errors.size(), 1);
  EXPECT_EQ(other.state().band(5).f0, 2500) << "unchanged";
  // A missing file also gives an empty path.
  EXPECT_EQ(other.FileRead(path("missing.eqs")), QString());
}

// An EQ setup dropped onto the launcher opens here; unsaved bands are asked
// about first, and "Cancel" keeps them.
TEST_F(TEQfreqFTest, DroppedEqFileOpensAfterTheUnsavedQuestion) {
  // Only .eqs files are offered to this window.
  EXPECT_EQ(window->documentSuffixes(), QStringList{QStringLiteral("eqs")});
  window->state().band(5).f0 = 2500;
  ASSERT_TRUE(window->saveTo(path("box.eqs")));
  window->state().band(5).f0 = 800;
  window->state().EQUnsaved = true;
  // Cancel refuses the open and keeps f0 at 800. No drops the unsaved bands and opens the file, so
  // two questions are asked in all.
  recorder().answerNext(Answer::Cancel);
  EXPECT_FALSE(window->openDocument(path("box.eqs")));
  EXPECT_EQ(window->state().band(5).f0, 800);
  recorder().answerNext(Answer::No);
  EXPECT_TRUE(window->openDocument(path("box.eqs")));
  EXPECT_EQ(window->state().band(5).f0, 2500);
  EXPECT_EQ(recorder().questions.size(), 2);
}

// "Recent files" lists what was saved or opened, newest first, and opens it
// again; a file removed since is reported, an empty list says so.
TEST_F(TEQfreqFTest, RecentFilesOpenWhatWasSavedBefore) {
  // The recent files are reset so the menu starts empty; the menu is filled anew each time
  // aboutToShow is emitted.
  appState().settings.recent = RecentFileSettings{};
  auto *button = window->findChild<QPushButton *>(QStringLiteral("recentFiles"));
  ASSERT_TRUE(button && button->menu());
  QMenu *menu = button->menu();
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "No recent files");
  EXPECT_FALSE(menu->actions()[0]->isEnabled());

  window->state().band(5).f0 = 2500;
  ASSERT_TRUE(window->saveTo(path("box.eqs")));
  // Two saves make two entries, and their folder becomes the one the next dialog starts in.
  ASSERT_TRUE(window->saveTo(path("other.eqs")));
  EXPECT_EQ(appState().settings.recent.eq.folder, dir.path()) << "the next dialog starts here";
  window->state().band(5).f0 = 800;
  emit menu->aboutToShow();
  // The list is newest first: other.eqs is entry 0 and box.eqs is entry 1.
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[1]->text(), QDir::toNativeSeparators(path("box.eqs")));
  menu->actions()[1]->trigger();
  EXPECT_EQ(window->fileName(), path("box.eqs"));
  EXPECT_EQ(window->state().band(5).f0, 2500);
  EXPECT_EQ(appState().settings.recent.eq.files[0], path("box.eqs")) << "opened, so first again";

  // Once box.eqs has been opened it leads the list, so entry 1 is now the removed other.eqs;
  // triggering it reports the file and keeps box.eqs open.
  ASSERT_TRUE(QFile::remove(path("other.eqs")));
  emit menu->aboutToShow();
  menu->actions()[1]->trigger();
  EXPECT_EQ(recorder().errors,
            QStringList{"The file no longer exists: " + QDir::toNativeSeparators(path("other.eqs"))});
  EXPECT_EQ(window->fileName(), path("box.eqs"));
}

TEST_F(TEQfreqFTest, UnsavedBandsAreAskedAboutAtTheEnd) {
  // Without unsaved bands nothing is asked, and the answer is Discard.
  EXPECT_EQ(window->askUnsavedChanges(), UnsavedAnswer::Discard);
  EXPECT_TRUE(recorder().questions.isEmpty()) << "nothing to ask";
  window->state().EQUnsaved = true;
  // No means Discard, and Cancel means Cancel.
  recorder().answerNext(Answer::No);
  EXPECT_EQ(window->askUnsavedChanges(), UnsavedAnswer::Discard);
  recorder().answerNext(Answer::Cancel);
  EXPECT_EQ(window->askUnsavedChanges(), UnsavedAnswer::Cancel);
  EXPECT_TRUE(recorder().questions[0].startsWith(QStringLiteral("EQ parameter not saved!")));
}

TEST_F(TEQfreqFTest, WithoutTheMeasurementProgramNothingChanges) {
  // The simulator's port is dropped and a dead endpoint is put in its place, so every read from
  // the measurement program fails.
  guard.reset();
  const EndpointGuard nowhere("VOXTREL_MEAS_PORT", deadEndpoint().port);
  window->state().band(1).f0 = 1234;
  // autoEq makes no bands and showMeasurementWithEq fails, with one error each in that order; band
  // 1 and the empty result channel stay as they were.
  EXPECT_EQ(window->autoEq(), 0);
  EXPECT_FALSE(window->showMeasurementWithEq());
  ASSERT_EQ(recorder().errors.size(), 2);
  EXPECT_TRUE(recorder().errors[0].startsWith(QStringLiteral("Measurement can not read from Pw5 xy channel: 2")));
  EXPECT_TRUE(recorder().errors[1].startsWith(QStringLiteral("Can not read measurement data from Pw5 channel 2")));
  EXPECT_EQ(window->state().band(1).f0, 1234);
  EXPECT_EQ(store().Data[kEqResultChannel].DATAxCount, 0u);
}

TEST_F(TEQfreqFTest, SendsTheBandsToTheDcx2496) {
  DcxEqGroup *dcx = window->dcxGroup();
  EXPECT_EQ(dcx->firstSelector()->currentText(), QStringLiteral("In A"));
  EXPECT_EQ(dcx->secondSelector()->currentText(), QStringLiteral("In B"));
  QSignalSpy targets(dcx, &DcxEqGroup::targetsChanged);
  // Index 0 is Off and index 3 is Out3. Each change is stored in the settings and emits
  // targetsChanged, twice in all; the last emission gives 3, and -1 for Off.
  dcx->secondSelector()->setCurrentIndex(0); // "Off"
  EXPECT_EQ(appState().settings.eq.dcxInput2, 0);
  dcx->firstSelector()->setCurrentIndex(3); // "Out3"
  EXPECT_EQ(appState().settings.eq.dcxInput1, 3);
  ASSERT_EQ(targets.count(), 2);
  EXPECT_EQ(targets.last(), (QVariantList{3, -1})) << "the crossover editor's DCX view hears the targets";
  // From here the DCX group uses the window hooks. The relay simulator writes each command it
  // receives into relay.txt.
  dcx->setHooksFactory(&windowDcxHooks);

  const QString record = path("relay.txt");
  SimulatorProcess relay(QStringLiteral("relay-simulator"), {QStringLiteral("--record"), record});
  ASSERT_TRUE(relay.running());
  const EndpointGuard toRelay("VOXTREL_RELAY_PORT", relay.endpoint().port);
  recorder().clear();
  // With no band set, nothing is sent and one error says so.
  EXPECT_FALSE(window->transmitEq()) << "no band yet";
  EXPECT_EQ(recorder().errors, QStringList{QStringLiteral("No EQ data to transmit to the DCX2496.")});

  EQBand &band = window->state().band(2);
  band.f0 = 3150, band.Q = 4, band.Gain = -2.5f, band.Active = 1;
  // Switching EQ on changes the group's state but not its picture, which shows EQ on only after
  // the transmit has gone through.
  dcx->eqOnAction()->trigger(); // "E&Q on" sets "Set EQ On"
  EXPECT_TRUE(dcx->eqOn());
  EXPECT_FALSE(dcx->pictureShowsEqOn());
  ASSERT_TRUE(window->transmitEq()) << qPrintable(recorder().errors.join('\n'));
  EXPECT_TRUE(dcx->pictureShowsEqOn());
  EXPECT_EQ(dcx->progress()->value(), 9);
  QFile sent(record);
  ASSERT_TRUE(sent.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList commands = QString::fromUtf8(sent.readAll()).split('\n', Qt::SkipEmptyParts);
  // Among the recorded commands is one for band 2 with its frequency, gain and Q, and the last
  // command is ;SETDCXEQ;.
  EXPECT_TRUE(commands.contains(QStringLiteral(";EQ;3;2;3150;-2.5;4;1;0;1;"))) << qPrintable(commands.join('\n'));
  EXPECT_EQ(commands.last(), QStringLiteral(";SETDCXEQ;"));
}

// Pictures of the window to look at (with VOXTREL_SCREENSHOTS): a measured
// curve, nine bands and the corrected curve, in English and German.
TEST_F(TEQfreqFTest, Screenshots) {
  // The automatic EQ finds 9 bands for measuredBox.
  ASSERT_EQ(window->autoEq(), 9);
  window->selectBand(2);
  QApplication::processEvents();
  keepScreenshot(window->grab().toImage(), QStringLiteral("window"));
  // The measurement and target are shown beside the result in the diagram picture.
  store().Data[kEqMeasurementChannel].DATAVISIBLE = true;
  store().Data[kEqTargetChannel].DATAVISIBLE = true;
  keepScreenshot(renderDiagramImage(store(), QSize(1000, 600)), QStringLiteral("diagram"));

  // In a German session the catalogue is loaded before the windows are made.
  ASSERT_TRUE(textCatalog().LoadLanguageFile(QStringLiteral("DE.txt")));
  // The window is made anew after the catalogue is loaded and is then translated, as in a German
  // session.
  window = std::make_unique<TEQfreqF>();
  window->sourceChannel()->setValue(2);
  TranslateForm(window.get());
  window->resize(window->sizeHint());
  window->show();
  ASSERT_EQ(window->autoEq(), 9);
  window->selectBand(2);
  QApplication::processEvents();
  // Each translated button must be at least as wide as its text needs.
  for (QPushButton *button : window->findChildren<QPushButton *>())
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
  keepScreenshot(window->grab().toImage(), QStringLiteral("window-german"));
  // Clearing the catalogue lets later tests find buttons by their English texts.
  textCatalog().clear();
}

} // namespace
