/*
 * Tests moving a driver sheet into the crossover. CopyTSData copies the sheet's values as text
 * into the driver model and basis, fills the impedance table's second row with a computed
 * inductive rise, and finds the partner measurement file. The table helpers then fill default rows
 * and follow a changed Re. LadeTHS fills the impedance-correction fields and leaves the resonance
 * values empty for a mounted driver, with notes going through the recorder. A German locale fixes
 * the comma format of every number compared.
 */
#include "crossover/DriverValues.h"

#include "support/LocaleGuard.h"
#include "support/RecordingPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace voxtrel;
using voxtrel::test::LocaleGuard;
using voxtrel::test::recorder;
using Row = DriverSheet::Row;

namespace {

// Builds a woofer sheet with German-formatted numbers; the measurement path is optional.
DriverSheet woofer(const QString &measurement = {}) {
  DriverSheet sheet;
  const std::pair<int, const char *> values[] = {{Row::Type, "WOOFER"}, {Row::Name, "Voxtrel W 200 long name here"},
                                                 {Row::Spl, "88,5"},    {Row::Z, "8"},
                                                 {Row::Re, "5,6"},      {Row::Zres, "42"},
                                                 {Row::Qms, "3,1"},     {Row::Qes, "0,41"},
                                                 {Row::Fs, "38"},       {Row::Le, "0,5"}};
  for (const auto &[row, text] : values)
    sheet.setValue(row, QString::fromUtf8(text));
  sheet.setValue(Row::Measurement, measurement);
  return sheet;
}

} // namespace

TEST(DriverValuesTest, FromDatabaseFillsTheDriverModelAndShapesTheInductiveRise) {
  LocaleGuard german(LocaleGuard::german());
  QTemporaryDir dir;
  for (const char *name : {"w200.frd", "w200.zma"})
    QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
  DriverModelTexts model;
  model.tableF[2] = QStringLiteral("kein"); // a row that is no number stays
  model.tableZ[2] = QStringLiteral("33");
  TFWBasis basis;
  const QString label = CopyTSData(woofer(dir.filePath(QStringLiteral("w200.frd"))), model, basis);
  // The returned label keeps the first 18 characters of the name, while Lsp_Name keeps it whole.
  EXPECT_EQ(label, QStringLiteral("Voxtrel W 200 long"));
  EXPECT_EQ(basis.Lsp_Name, QStringLiteral("Voxtrel W 200 long name here"));
  EXPECT_EQ(model.SPL, QStringLiteral("88,5"));
  EXPECT_EQ(model.R, QStringLiteral("8"));
  EXPECT_EQ(model.Re, QStringLiteral("5,6"));
  EXPECT_EQ(model.Zres, QStringLiteral("42"));
  EXPECT_EQ(model.Qms, QStringLiteral("3,1"));
  EXPECT_EQ(model.fres, QStringLiteral("38"));
  // 2 pi 10 kHz 0.5 mH = 31.42 ohm, a woofer reaches 55 % of it.
  EXPECT_EQ(model.tableF[1], QStringLiteral("10000"));
  EXPECT_EQ(model.tableZ[1], QStringLiteral("17,28"));
  EXPECT_EQ(model.tableZ[2], QStringLiteral("33"));
  EXPECT_EQ(model.frdFile, dir.filePath(QStringLiteral("w200.frd")));
  EXPECT_EQ(model.zmaFile, dir.filePath(QStringLiteral("w200.zma"))) << "the partner file beside it";

  // Defaults fill the empty first row with 500 Hz and 5.6/3 = 1,87.
  fillImpedanceTableDefaults(model);
  EXPECT_EQ(model.tableF[0], QStringLiteral("500"));
  EXPECT_EQ(model.tableZ[0], QStringLiteral("1,87")) << "Re / 3";
  model.Re = QStringLiteral("6,3");
  // 6.3/3 = 2,10, so the row follows a changed Re.
  applyReToImpedanceTable(model);
  EXPECT_EQ(model.tableZ[0], QStringLiteral("2,10"));
}

TEST(DriverValuesTest, ReadDriverValuesFillsTheCorrectionFields) {
  recorder().clear();
  // true selects free air. qec, qmc and fmc come from Qes, Qms and Fs, and a note about sealed
  // designs is shown.
  const CorrectionFields freeAir = LadeTHS(woofer(), true, ImpedanceCorrection::RCAndLCR);
  EXPECT_EQ(freeAir.caption, QStringLiteral("Lin. impedance curve: Voxtrel W 200 long"));
  EXPECT_EQ(freeAir.re, QStringLiteral("5,6"));
  EXPECT_EQ(freeAir.le, QStringLiteral("0,5"));
  EXPECT_EQ(freeAir.qec, QStringLiteral("0,41"));
  EXPECT_EQ(freeAir.qmc, QStringLiteral("3,1"));
  EXPECT_EQ(freeAir.fmc, QStringLiteral("38"));
  EXPECT_TRUE(recorder().messages.value(0).startsWith(QStringLiteral("Note: For sealed design")));

  recorder().clear();
  // For a mounted driver the three resonance fields stay empty, and the user is asked to enter
  // them.
  const CorrectionFields mounted = LadeTHS(woofer(), false, ImpedanceCorrection::RCAndLCR);
  EXPECT_TRUE(mounted.qec.isEmpty() && mounted.qmc.isEmpty() && mounted.fmc.isEmpty());
  EXPECT_EQ(recorder().messages, QStringList{QStringLiteral("Input Qec, Qmc and fmc for the assembled driver")});
  recorder().clear();
  LadeTHS(woofer(), true, ImpedanceCorrection::RC);
  EXPECT_TRUE(recorder().messages.isEmpty()) << "only the series-resonance correction explains the values";
  // The confirmation carries the sheet's full name.
  EXPECT_EQ(driverValuesTransferred(woofer()), QStringLiteral("Transfer done :Voxtrel W 200 long name here"));
}
