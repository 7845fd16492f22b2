/*
 * Drives the enclosure calculator window on its own, offscreen, with a lookup lambda in place of
 * the driver database. Before each test, the fixture resets the calculator settings and the
 * channel store, then opens a fresh window with the example woofer taken over. Tests type into
 * named fields and press Calculate. They then check field texts, colours and notes, and what the
 * calculation wrote back into the application state: the working driver record, the settings and
 * the curve channels. openWindow can be called again, for instance under another locale, and
 * replaces the window.
 */
#include "enclosure/ui/TGehaeuse.h"
#include "app/AppState.h"
#include "base/Language.h"
#include "base/TextCatalog.h"
#include "diagram/Interpolation.h"
#include "enclosure/ui/FieldColours.h"
#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;
using voxtrel::test::recorder;

namespace {

// Its Qts equals Qes·Qms/(Qes+Qms) = 0.4·2.8/3.2 = 0.35, so it draws no plausibility note.
// Wandler.B is the text shown in "driverWidth".
LSPtyp exampleWoofer() {
  LSPtyp d;
  d.LSPBezeichnung = QStringLiteral("Example woofer 8");
  d.THS.fms = 30;
  d.THS.Qts = 0.35f;
  d.THS.Qes = 0.4f;
  d.THS.Qms = 2.8f;
  d.THS.Vas = 50;
  d.THS.Re = 6;
  d.THS.Le = 0.5f;
  d.THS.Xmax = 5;
  d.THS.SD = 220;
  d.THS.Power_Sinus = 100;
  d.Wandler.B = QStringLiteral("170");
  return d;
}

// A passive radiator needs only resonance, moving mass, Qms, area and excursion; it has no Re, Qes
// or Vas.
LSPtyp exampleRadiator() {
  LSPtyp radiator;
  radiator.LSPBezeichnung = QStringLiteral("Example radiator 10");
  radiator.THS.fms = 20;
  radiator.THS.Mms = 120;
  radiator.THS.Qms = 8;
  radiator.THS.SD = 330;
  radiator.THS.Xmax = 12;
  return radiator;
}

// Values that two decimals would round: a 10-inch woofer with Qts 0.386 and a
// micro driver with a Vas of 2.248 ml.
LSPtyp preciseDrivers(const QString &name) {
  LSPtyp d = exampleWoofer();
  d.LSPBezeichnung = name;
  // Any other name yields the micro driver, built on the woofer's other values.
  if (name == QLatin1String("Woofer 10")) {
    d.THS.Qts = 0.386f;
    d.THS.Vas = 95;
    d.THS.fms = 27.35f;
  } else {
    d.THS.Vas = 0.002248f;
    d.THS.fms = 1150;
    d.THS.SD = 2.54f;
    d.THS.Le = 0.0123f;
  }
  return d;
}

} // namespace

class TGehaeuseTest : public testing::Test {
protected:
  // Field texts are written back into the calculator settings, so those settings are reset here.
  // Otherwise a value typed in one test would come back as the next test's default.
  void SetUp() override {
    recorder().clear();
    appState().settings.calculator = CalculatorSettings{};
    *appState().channels = ChannelStore{};
    openWindow();
  }
  // A calculator with the example woofer taken over.
  void openWindow() {
    // Assigning destroys any earlier window, so a second call starts from scratch.
    window = std::make_unique<TGehaeuse>();
    // Only these three names resolve. Any other name returns nullopt, which is how the tests
    // provoke "driver not found".
    window->setDriverLookup([](const QString &name) -> std::optional<StoredDriver> {
      if (name == QLatin1String("Example woofer 8"))
        return StoredDriver{exampleWoofer()};
      if (name == QLatin1String("Woofer 10") || name == QLatin1String("Micro driver"))
        return StoredDriver{preciseDrivers(name)};
      return std::nullopt;
    });
    window->show();
    window->takeOverDriver(QStringLiteral("Example woofer 8"));
  }
  // A missing child is reported by its object name.
  template <class T> T *child(const char *name) const {
    T *found = window->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString text(const char *name) const { return child<QLineEdit>(name)->text(); }
  void type(const char *name, const QString &value) { child<QLineEdit>(name)->setText(value); }
  void calculate() { child<QPushButton>("pngSimulation")->click(); }
  // Curve channel n of the shared store that calculations write into.
  const tdata &channel(int n) const { return appState().channels->Data[n]; }

  LocaleGuard locale{LocaleGuard::us()};
  std::unique_ptr<TGehaeuse> window;
};

// Each field has its own decimals: Vas 2, Qts 2, Sd 0, Xmax 1, Power 0.
TEST_F(TGehaeuseTest, TakeOverFillsTheTsFieldsWithTheirDecimals) {
  EXPECT_EQ(text("Editlsp"), "Example woofer 8");
  EXPECT_EQ(text("ts_Vas"), "50.00");
  EXPECT_EQ(text("ts_Qts"), "0.35");
  EXPECT_EQ(text("ts_Sd"), "220");
  EXPECT_EQ(text("ts_Xmax"), "5.0");
  EXPECT_EQ(text("ts_Power"), "100");
  EXPECT_EQ(appState().calculatorDriver.LSPBezeichnung, "Example woofer 8");
  EXPECT_EQ(text("qTotal"), "0.707") << "the stored default, in the user's notation";
  EXPECT_EQ(text("driverWidth"), "170");
}

TEST_F(TGehaeuseTest, PortDiametersAreWrittenInTheUsersNotation) {
  // The window is reopened under each locale, because the port combo's items are formatted when it
  // is built. The inner guard restores the fixture's locale at the end of each pass.
  for (const auto &[locale, first] : {std::pair{LocaleGuard::us(), "3.5"}, std::pair{LocaleGuard::german(), "3,5"}}) {
    LocaleGuard guard{locale};
    openWindow();
    EXPECT_EQ(child<QComboBox>("portDiameter")->itemText(0), first);
  }
}

TEST_F(TGehaeuseTest, CalculateShowsTheClosedBoxAndDrawsItsCurve) {
  type("qTotal", QStringLiteral("0.707"));
  // Index 1 sends the curve to channel 2, where the checks below look for it.
  child<QComboBox>("cbxyKanalRE")->setCurrentIndex(1);
  calculate();
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_EQ(text("closedVolume"), "16.2");
  EXPECT_EQ(text("netVolume"), "13.5");
  EXPECT_EQ(text("resonance"), "60.6");
  EXPECT_FALSE(text("maxSpl").isEmpty());
  EXPECT_EQ(channel(2).DATASHORTTXT, "Sealed 13.5l");
  EXPECT_EQ(channel(2).DATAxCount, 1161u);
  EXPECT_EQ(appState().calculatorDriver.Gehaeuse.Boxdaten, "with damping: 20%");
  // The typed Q is stored as the text "0.707", not as a number.
  EXPECT_EQ(appState().settings.calculator.closedQBox, "0.707") << "field texts go back to the settings";
}

// Enter in a value field calculates, as the Calculate button does.
TEST_F(TGehaeuseTest, EnterInAFieldCalculates) {
  // Key events only reach the focused field when its window is active.
  QApplication::setActiveWindow(window.get());
  QLineEdit *q = child<QLineEdit>("qTotal");
  q->setFocus();
  q->selectAll();
  QTest::keyClicks(q, QStringLiteral("0.707"));
  // Typing alone does not calculate; only Return does.
  ASSERT_TRUE(text("netVolume").isEmpty());
  QTest::keyClick(q, Qt::Key_Return);
  EXPECT_EQ(text("netVolume"), "13.5");
  EXPECT_EQ(channel(1).DATAxCount, 1161u);
}

// A calculation refused by the T-S check must keep the last valid results and curve, only greying
// the results as stale.
TEST_F(TGehaeuseTest, RefusedTsValueTurnsRedAndKeepsResultsAndCurve) {
  type("qTotal", QStringLiteral("0.707"));
  calculate();
  const QString volume = text("netVolume");
  const uint32_t points = channel(1).DATAxCount;
  ASSERT_GT(points, 0u);

  type("ts_Vas", QStringLiteral("0"));
  // Xmax 0 is only a warning (yellow), so the error names Vas alone.
  type("ts_Xmax", QStringLiteral("0"));
  calculate();
  EXPECT_EQ(recorder().errors, QStringList{"Calculation failed! Correct red tagged T-S parameter!\r\nVas"});
  EXPECT_EQ(fieldColour(child<QLineEdit>("ts_Vas")), FieldColour::Red);
  EXPECT_EQ(fieldColour(child<QLineEdit>("ts_Xmax")), FieldColour::Yellow);
  EXPECT_EQ(fieldColour(child<QLineEdit>("ts_Qts")), FieldColour::Window);
  EXPECT_EQ(text("netVolume"), volume);
  EXPECT_EQ(channel(1).DATAxCount, points);
  // The results of the calculation before stay, greyed as stale.
  EXPECT_TRUE(isStale(child<QLineEdit>("netVolume")));
  EXPECT_TRUE(isStale(child<QLineEdit>("closedVolume")));
  EXPECT_FALSE(isStale(child<QLineEdit>("ts_Qts")));
  EXPECT_NE(child<QLineEdit>("netVolume")->palette().color(QPalette::Text),
            child<QLineEdit>("ts_Qts")->palette().color(QPalette::Text));

  // A valid calculation clears the stale grey again.
  type("ts_Vas", QStringLiteral("50"));
  type("ts_Xmax", QStringLiteral("5"));
  calculate();
  EXPECT_FALSE(isStale(child<QLineEdit>("netVolume")));
  EXPECT_EQ(child<QLineEdit>("netVolume")->palette().color(QPalette::Text),
            child<QLineEdit>("ts_Qts")->palette().color(QPalette::Text));
}

// A Qts that does not follow from Qes and Qms, or a Vas no driver has, gets a
// note beside its field; the calculation runs all the same.
TEST_F(TGehaeuseTest, ImplausibleValuesAreNotedButCalculated) {
  // isVisibleTo checks against the window itself, so the note's own hidden state is tested, not
  // the offscreen window's.
  EXPECT_FALSE(child<QLabel>("note_Qts")->isVisibleTo(window.get()));
  type("ts_Qts", QStringLiteral("0.5"));
  type("ts_Vas", QStringLiteral("50000"));
  calculate();
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_FALSE(text("netVolume").isEmpty());
  EXPECT_TRUE(child<QLabel>("note_Qts")->isVisibleTo(window.get()));
  EXPECT_EQ(child<QLabel>("note_Qts")->text(), QString::fromUtf8("Qes·Qms/(Qes+Qms) = 0.35 (43 % off)"));
  EXPECT_TRUE(child<QLabel>("note_Vas")->text().startsWith("unusual"));
  EXPECT_FALSE(child<QLabel>("note_fs")->isVisibleTo(window.get()));

  // Back at the consistent 0.35, the next calculation hides the note.
  type("ts_Qts", QStringLiteral("0.35"));
  calculate();
  EXPECT_FALSE(child<QLabel>("note_Qts")->isVisibleTo(window.get()));
}

TEST_F(TGehaeuseTest, BasisChoiceOpensOnlyItsFieldForInput) {
  // The basis buttons are found by their text "Vn", as they carry no object name.
  const auto basis = window->findChildren<QRadioButton *>();
  QRadioButton *vn = nullptr;
  for (QRadioButton *radio : basis)
    if (radio->text() == QLatin1String("Vn"))
      vn = radio;
  ASSERT_NE(vn, nullptr);
  vn->click();
  EXPECT_FALSE(child<QLineEdit>("netVolume")->isReadOnly());
  EXPECT_EQ(fieldColour(child<QLineEdit>("netVolume")), FieldColour::Lime);
  EXPECT_TRUE(child<QLineEdit>("qTotal")->isReadOnly());
  EXPECT_EQ(fieldColour(child<QLineEdit>("resonance")), FieldColour::Grey);

  type("netVolume", QStringLiteral("13.53"));
  calculate();
  // This is the sealed case run backwards: Q 0.707 gave 13.5 l net and 60.6 Hz, so 13.53 l gives
  // about 0.71 and 61 again.
  EXPECT_EQ(text("qTotal"), "0.71");
  EXPECT_EQ(text("resonance"), "61");
}

TEST_F(TGehaeuseTest, EachPageBringsItsModesAndSketch) {
  const struct {
    int page;
    int modes;
  } pages[] = {{0, 3}, {1, 4}, {2, 6}, {3, 1}};
  for (const auto &p : pages) {
    window->pages()->setCurrentIndex(p.page);
    EXPECT_EQ(child<QComboBox>("cbSimulationR")->count(), p.modes) << p.page;
    // Switching page refills the mode combo and puts it back on its first mode.
    EXPECT_EQ(child<QComboBox>("cbSimulationR")->currentIndex(), 0);
    EXPECT_FALSE(child<QLabel>("sketch")->pixmap().isNull()) << p.page;
  }
}

TEST_F(TGehaeuseTest, VentedPortSpeedAgainstItsLimit) {
  window->pages()->setCurrentIndex(1);
  // Mode 3 on the vented page is the port air speed.
  child<QComboBox>("cbSimulationR")->setCurrentIndex(3);
  calculate();
  ASSERT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_EQ(child<QLabel>("result_5390")->text(), appState().calculatorDriver.Gehaeuse.Boxdaten.section("l=", 1));
  // "@100W" follows from the woofer's Power_Sinus of 100.
  EXPECT_EQ(channel(1).DATASHORTTXT, "Air speed@100W");
  EXPECT_TRUE(appState().channels->Intervall[1].DATAVISIBLE);
  // The limit is drawn as a visible interval line at 20.
  EXPECT_FLOAT_EQ(appState().channels->Intervall[1].DATAy[0], 20);
}

// A transmission line gives dimensions and a line length but writes no curve points.
TEST_F(TGehaeuseTest, TransmissionLineHasNoCurve) {
  window->pages()->setCurrentIndex(3);
  type("lineFs", QStringLiteral("35"));
  type("ts_Sd", QStringLiteral("132"));
  calculate();
  ASSERT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_EQ(text("outsideWidth"), "20.8");
  EXPECT_EQ(child<QLabel>("lineLength")->text(), "1.81m");
  EXPECT_EQ(channel(1).DATAxCount, 0u);
}

TEST_F(TGehaeuseTest, QtsAdjustmentNeedsReAndTellsHowToUndoIt) {
  type("ts_Re", QStringLiteral("0"));
  auto *active = child<QCheckBox>("qtsActive");
  // Without a valid Re the box refuses to tick and names Re.
  active->click();
  EXPECT_FALSE(active->isChecked());
  EXPECT_EQ(recorder().errors, QStringList{"Re input wrong!"});

  type("ts_Re", QStringLiteral("6"));
  recorder().clear();
  active->click();
  EXPECT_TRUE(active->isChecked());
  // Ticking with Re 6 rewrites Qts from 0.35 to 0.40. Unticking does not undo this; it only tells
  // the user to reload.
  EXPECT_EQ(text("ts_Qts"), "0.40");
  active->click();
  EXPECT_EQ(recorder().messages, QStringList{"Press \"Reload T-S\" to get the original T-S data from the database"});
  child<QPushButton>("reloadTs")->click();
  EXPECT_EQ(text("ts_Qts"), "0.35");
}

TEST_F(TGehaeuseTest, TwoDriversInParallelHalveVasAndRe) {
  child<QPushButton>("twoParallel")->click();
  // Two drivers in parallel halve the woofer's Vas (50 → 25 l) and Re (6 → 3 Ω). The changed Vas
  // field is marked yellow, and the working record gets the halved value too.
  EXPECT_EQ(text("ts_Vas"), "25.0");
  EXPECT_EQ(text("ts_Re"), "3.0");
  EXPECT_EQ(fieldColour(child<QLineEdit>("ts_Vas")), FieldColour::Yellow);
  EXPECT_FLOAT_EQ(appState().calculatorDriver.THS.Vas, 25);
}

TEST_F(TGehaeuseTest, UnknownDriverOnReloadKeepsTheWorkingRecord) {
  type("Editlsp", QStringLiteral("Nobody's driver"));
  child<QPushButton>("reloadTs")->click();
  EXPECT_EQ(recorder().errors.size(), 1);
  EXPECT_EQ(appState().calculatorDriver.LSPBezeichnung, "Example woofer 8");
}

TEST_F(TGehaeuseTest, ClosingOnlyMinimises) {
  // The close event is refused: the window only minimises and stays alive.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isMinimized());
}

// Pictures to look at: VOXTREL_SCREENSHOT_DIR=folder, VOXTREL_LANGUAGE=de for German.
TEST_F(TGehaeuseTest, Screenshots) {
  const QString folder = qEnvironmentVariable("VOXTREL_SCREENSHOT_DIR");
  if (folder.isEmpty())
    GTEST_SKIP() << "set VOXTREL_SCREENSHOT_DIR to write screenshots";
  std::optional<LocaleGuard> german;
  // In German, the catalogue is loaded before the window is reopened, so the tab texts are built
  // translated.
  if (IsGermanUI()) {
    german.emplace(LocaleGuard::german());
    textCatalog().LoadLanguageFile(QStringLiteral("DE.txt"));
    openWindow();
    EXPECT_EQ(window->pages()->tabText(0), QStringLiteral("Geschlossen"));
  }
  // The calculation before the loop fills page 0; pages 1 to 3 are calculated inside it.
  type("ts_Qts", QStringLiteral("0.45")); // shows a note beside the field
  calculate();
  for (int page = 0; page < 4; ++page) {
    window->pages()->setCurrentIndex(page);
    if (page == 2) {
      window->DatenUebernahmePassiv(exampleRadiator());
      type("radiatorVolume", QStringLiteral("30"));
    }
    if (page == 3) {
      type("lineFs", QStringLiteral("35"));
      type("ts_Sd", QStringLiteral("132"));
    }
    if (page > 0)
      calculate();
    EXPECT_TRUE(recorder().errors.isEmpty()) << page << ": " << recorder().errors.join('\n').toStdString();
    window->grab().save(
        QDir(folder).filePath(QStringLiteral("calculator-%1-%2.png").arg(page).arg(IsGermanUI() ? "de" : "en")));
  }
  // The window goes before the catalogue is cleared, so later tests see English texts again.
  window.reset();
  textCatalog().clear();
}

TEST_F(TGehaeuseTest, TakenOverRadiatorIsSimulatedInSixVolumes) {
  window->DatenUebernahmePassiv(exampleRadiator());
  // Taking over a radiator switches to the radiator page and keeps the woofer.
  EXPECT_EQ(window->pages()->currentIndex(), 2);
  EXPECT_EQ(child<QLabel>("radiatorName")->text(), "Example radiator 10");
  EXPECT_EQ(text("Editlsp"), "Example woofer 8");

  type("radiatorVolume", QStringLiteral("30"));
  child<QComboBox>("volumeStep")->setCurrentText(QStringLiteral("4"));
  calculate();
  ASSERT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  // Six volumes in steps of 4 around 30: 22, 26, 30, 34, 38, 42 l, so the typed volume is the
  // third.
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(channel(n).DATASHORTTXT, QStringLiteral(" Vol.: %1l").arg(18 + 4 * n)) << n;
  EXPECT_EQ(appState().channels->Longtxt, "Driver: Example woofer 8, Radiator: Example radiator 10");
  // The centre volume typed stays in the field after the calculation.
  EXPECT_EQ(text("radiatorVolume"), "30");
}

TEST_F(TGehaeuseTest, InputVolumeOpensTheVolumeFieldAndReleaseResetsTheRipple) {
  window->pages()->setCurrentIndex(1);
  auto *input = child<QPushButton>("inputVolume");
  // The button toggles: the first click opens the vented volume field for input, and the second
  // closes it and resets the ripple to 0 dB.
  input->click();
  EXPECT_EQ(recorder().messages, QStringList{"Enter the volume and press \"Calculation\"."});
  EXPECT_FALSE(child<QLineEdit>("ventedVolume")->isReadOnly());
  type("ventedVolume", QStringLiteral("40"));
  calculate();
  EXPECT_NE(child<QLabel>("result_5392")->text(), "0dB");
  input->click();
  EXPECT_EQ(child<QLabel>("result_5392")->text(), "0dB");
  EXPECT_TRUE(child<QLineEdit>("ventedVolume")->isReadOnly());
}

// "Auto" import keeps the simulation: the measurement goes beside it and the
// box applied to the measurement after that.
TEST_F(TGehaeuseTest, AutoImportPutsTheMeasurementAndTheResultBesideTheSimulation) {
  std::vector<int> fetched;
  // A flat measurement of three points, at 20, 10010 and 20000 Hz, all at 85.
  window->setMeasurementImport([&](int channel, tdata &target) {
    fetched.push_back(channel);
    for (uint32_t i = 0; i < 3; ++i) {
      target.DATAx[i] = 20 + 9990.0f * i;
      target.DATAy[i] = 85;
    }
    target.DATAxCount = 3;
    return true;
  });
  // Index 4 selects the fifth channel, which the "Pw5 meas." label names.
  child<QComboBox>("cbxyKanalRE")->setCurrentIndex(4);
  for (QCheckBox *box : window->findChildren<QCheckBox *>())
    if (box->text() == QLatin1String("Auto"))
      box->setChecked(true);
  type("qTotal", QStringLiteral("0.707"));
  calculate();
  ASSERT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  // The import is asked once, with 1 as its argument.
  EXPECT_EQ(fetched, std::vector<int>{1});
  EXPECT_EQ(channel(1).DATASHORTTXT, "Sealed 13.5l");
  EXPECT_EQ(channel(1).DATAxCount, 1161u);
  EXPECT_EQ(channel(2).DATASHORTTXT, "Pw5 meas.");
  EXPECT_EQ(channel(3).DATASHORTTXT, "Result");
  ASSERT_GT(channel(3).DATAxCount, 100u);
  for (uint32_t i = 0; i < channel(3).DATAxCount; i += 50)
    EXPECT_NEAR(channel(3).DATAy[i], GetyValuexTDATA(channel(1), channel(3).DATAx[i]) + 85, 1e-3);
  // Channel 5 stays empty; afterwards the channel combo shows "1".
  EXPECT_EQ(channel(5).DATAxCount, 0u);
  EXPECT_EQ(child<QComboBox>("cbxyKanalRE")->currentText(), "1");
}

// The fields show the driver's values so that the results follow the driver:
// Qts 0.386 gives 33.6 litres closed and 92.8 litres vented (with 0.39 it
// would be 34.6 and 95.5), and a tiny Vas is neither shown as 0 nor refused.
TEST_F(TGehaeuseTest, TsFieldsCarryTheDriversValuesIntoTheResults) {
  window->takeOverDriver(QStringLiteral("Woofer 10"));
  EXPECT_EQ(text("ts_Qts"), "0.386");
  EXPECT_EQ(text("ts_fs"), "27.35");
  EXPECT_EQ(text("ts_Vas"), "95.00");
  type("qTotal", QStringLiteral("0.707"));
  calculate();
  ASSERT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  EXPECT_EQ(text("netVolume"), "33.6");
  window->pages()->setCurrentIndex(1);
  calculate();
  EXPECT_EQ(text("ventedVolume"), "92.8");

  window->takeOverDriver(QStringLiteral("Micro driver"));
  // A micro driver's values get enough decimals to stay non-zero.
  EXPECT_EQ(text("ts_Vas"), "0.002248");
  EXPECT_EQ(text("ts_Le"), "0.0123");
  // A Vas this small is neither refused nor rounded away in the working record.
  EXPECT_FALSE(window->SetTHSParameter().blocked);
  EXPECT_FLOAT_EQ(appState().calculatorDriver.THS.Vas, 0.002248f);
  // A comma is accepted as the decimal sign even under the US locale.
  type("ts_Vas", QStringLiteral("0,001875")); // typed, in either notation
  EXPECT_FALSE(window->SetTHSParameter().blocked);
  EXPECT_FLOAT_EQ(appState().calculatorDriver.THS.Vas, 0.001875f);
}

// Le takes part in the check, so it is shown; a refusal names what is wrong.
TEST_F(TGehaeuseTest, AMissingLeIsShownRedAndNamed) {
  type("ts_Le", QStringLiteral("0"));
  calculate();
  // Le 0 is refused and named; Re, which the check also uses, stays unmarked.
  EXPECT_EQ(recorder().errors, QStringList{"Calculation failed! Correct red tagged T-S parameter!\r\nLe"});
  EXPECT_EQ(fieldColour(child<QLineEdit>("ts_Le")), FieldColour::Red);
  EXPECT_EQ(fieldColour(child<QLineEdit>("ts_Re")), FieldColour::Window);

  recorder().clear();
  type("ts_Le", QStringLiteral("0,45"));
  type("ts_Vas", QStringLiteral("-1"));
  // The vented page refuses with its own wording of the same error.
  window->pages()->setCurrentIndex(1);
  calculate();
  EXPECT_EQ(recorder().errors,
            QStringList{"Calculation not possible (T-S data error)! Correct red tagged T-S parameter.\r\nVas"});
  type("ts_Vas", QStringLiteral("50"));
  recorder().clear();
  calculate();
  EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join('\n').toStdString();
  // The comma-typed "0,45" arrived in the record as 0.45.
  EXPECT_FLOAT_EQ(appState().calculatorDriver.THS.Le, 0.45f);
}

TEST_F(TGehaeuseTest, RadiatorFromTheProjectIsItsFirstRadiatorSlot) {
  // A new project has no way marked as radiator.
  appState().project.New();
  child<QPushButton>("radiatorFromProject")->click();
  EXPECT_EQ(recorder().errors, QStringList{"The project has no radiator."});

  ProjectData &project = appState().project.data();
  project.way(2).LSPBezeichnung = QStringLiteral("Radiator in way 2");
  project.way(2).Wandler.Typ = QStringLiteral("radiator");
  project.way(2).THS.fms = 18;
  project.way(2).THS.Mms = 90;
  // Way 4 is marked too, in capitals, but way 2 is taken, the first slot.
  project.way(4).Wandler.Typ = QStringLiteral("RADIATOR");
  child<QPushButton>("radiatorFromProject")->click();
  EXPECT_EQ(child<QLabel>("radiatorName")->text(), "Radiator in way 2");
  // Project values are shown with two decimals.
  EXPECT_EQ(text("radiator_fsp"), "18.00");
  EXPECT_EQ(text("radiator_Mmp"), "90.00");
  // A fresh project again, so later tests do not find this radiator.
  appState().project.New();
}
