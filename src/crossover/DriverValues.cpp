/*
 * Copies a driver's parameter-sheet texts into the crossover's driver model and the assistant's
 * correction fields, and builds the messages that report the transfer. CopyTSData fills the
 * simulation model's texts and derives the impedances of table rows 2 and 3 from Le.
 * fillImpedanceTableDefaults and applyReToImpedanceTable set row 1 to Re / 3.
 */
#include "crossover/DriverValues.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <QFileInfo>

#include <array>

namespace voxtrel {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
// Labels and the correction caption show at most this many characters of the driver name, while
// the basis keeps the whole name.
constexpr int kNameLength = 18;

// The measured model's two files from the driver record's measurement file.
void takeMeasurementFiles(const QString &file, DriverModelTexts &model) {
  // Example: "dir/woofer.FRD" gives the suffix "frd", keeps its own path as the response file and
  // looks for "dir/woofer.zma" as the impedance file. Any other suffix, or an empty text, leaves
  // both files unchanged.
  const QFileInfo info(file.trimmed());
  const QString suffix = info.suffix().toLower();
  if (file.trimmed().isEmpty() || (suffix != QLatin1String("frd") && suffix != QLatin1String("zma")))
    return;
  const QString base = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.');
  const QString frd = suffix == QLatin1String("frd") ? info.filePath() : base + QStringLiteral("frd");
  const QString zma = suffix == QLatin1String("zma") ? info.filePath() : base + QStringLiteral("zma");
  // Each file is set only when it exists, so a missing partner keeps the earlier choice.
  if (QFileInfo::exists(frd))
    model.frdFile = frd;
  if (QFileInfo::exists(zma))
    model.zmaFile = zma;
}

} // namespace

QString CopyTSData(const DriverSheet &sheet, DriverModelTexts &model, TFWBasis &basis) {
  const QString name = sheet.value(DriverSheet::Name);
  basis.Lsp_Name = name;
  model.SPL = sheet.value(DriverSheet::Spl);
  model.R = sheet.value(DriverSheet::Z);
  model.Re = sheet.value(DriverSheet::Re);
  model.Zres = sheet.value(DriverSheet::Zres);
  model.Qms = sheet.value(DriverSheet::Qms);
  model.fres = sheet.value(DriverSheet::Fs);

  // The voice coil's inductance alone overstates how a real driver's
  // impedance rises; cone drivers rise less.
  const QString type = sheet.value(DriverSheet::Type).trimmed().toUpper();
  // These are the factors for rows 2 and 3, chosen by the type's first letter: W, then M,
  // otherwise 1, so Le alone sets the impedance.
  const std::array<double, 2> factors = type.startsWith(QLatin1Char('W'))   ? std::array<double, 2>{0.55, 0.45}
                                        : type.startsWith(QLatin1Char('M')) ? std::array<double, 2>{0.9, 0.8}
                                                                            : std::array<double, 2>{1, 1};
  // An Le that does not parse leaves the whole table as it was. Row 1 is never touched here.
  if (const std::optional<float> le = parseNumberText(sheet.value(DriverSheet::Le))) {
    const QString defaults[2] = {QStringLiteral("10000"), QStringLiteral("20000")};
    for (int row = 1; row <= 2; ++row) {
      QString &frequency = model.tableF[static_cast<size_t>(row)];
      if (frequency.trimmed().isEmpty())
        frequency = defaults[row - 1];
      // Z = 2π f Le / 1000 with Le in mH, times the row's factor. Example: Le 1 mH on a W driver,
      // row 2 at 10000 Hz: 6.2832 × 10000 × 0.001 × 0.55 = 34.56 Ω. A frequency that does not
      // parse keeps the old impedance.
      if (const std::optional<float> f = parseNumberText(frequency))
        model.tableZ[static_cast<size_t>(row)] =
            FormatFixed(2, static_cast<float>(kTwoPi * *f * *le / 1000 * factors[row - 1]));
    }
  }
  takeMeasurementFiles(sheet.value(DriverSheet::Measurement), model);
  return name.left(kNameLength);
}

void fillImpedanceTableDefaults(DriverModelTexts &model) {
  const QString frequencies[kImpedanceTableRows] = {QStringLiteral("500"), QStringLiteral("10000"),
                                                    QStringLiteral("20000")};
  const std::optional<float> re = parseNumberText(model.Re);
  // Row 1 defaults to Re / 3, so Re 6 gives 2. Without a parseable Re it stays empty. Only empty
  // cells are filled, so typed values survive.
  const QString impedances[kImpedanceTableRows] = {re ? FormatFixed(2, *re / 3) : QString(), QStringLiteral("10"),
                                                   QStringLiteral("20")};
  for (size_t row = 0; row < kImpedanceTableRows; ++row) {
    if (model.tableF[row].trimmed().isEmpty())
      model.tableF[row] = frequencies[row];
    if (model.tableZ[row].trimmed().isEmpty())
      model.tableZ[row] = impedances[row];
  }
}

void applyReToImpedanceTable(DriverModelTexts &model) {
  // Unlike the defaults, this overwrites a filled first row. An Re that does not parse leaves the
  // row as it is.
  if (const std::optional<float> re = parseNumberText(model.Re))
    model.tableZ[0] = FormatFixed(2, *re / 3);
}

CorrectionFields LadeTHS(const DriverSheet &sheet, bool freeAir, ImpedanceCorrection correction) {
  CorrectionFields fields;
  fields.caption = LookupText(QStringLiteral("Lin. impedance curve"), 1316) + QStringLiteral(": ") +
                   sheet.value(DriverSheet::Name).left(kNameLength);
  fields.re = sheet.value(DriverSheet::Re);
  fields.le = sheet.value(DriverSheet::Le);
  const bool seriesResonance = correction == ImpedanceCorrection::RCAndLCR;
  // Without free-air values, qec, qmc and fmc keep their empty defaults.
  if (freeAir) {
    fields.qec = sheet.value(DriverSheet::Qes);
    fields.qmc = sheet.value(DriverSheet::Qms);
    fields.fmc = sheet.value(DriverSheet::Fs);
    if (seriesResonance)
      showInformation(LookupText(QStringLiteral("Note: For sealed design calculation inaccurate with free air data. "
                                                "Sealed: Input for fmc the resonance frequency of the driver in the "
                                                "enclosure!"),
                                 1322));
  } else if (seriesResonance) {
    showInformation(LookupText(QStringLiteral("Input Qec, Qmc and fmc for the assembled driver"), 1323));
  }
  return fields;
}

QString driverValuesTransferred(const DriverSheet &sheet) {
  // Uses the full name, not the 18-character label form.
  return LookupText(QStringLiteral("Transfer done :"), 1332) + sheet.value(DriverSheet::Name);
}

} // namespace voxtrel
