/*
 * Builds the fixed set of example drivers as column maps for the speaker table, one map per row of
 * kExamples. columnsOf takes each row's data-sheet values and derives compliance, moving mass, BL,
 * Rms, Zres, Qts, efficiency and SPL, and derives Vas as well when the row gives a moving mass
 * instead. It rounds the derived values to data-sheet precision and files everything under
 * lower-case column names. exampleDrivers converts every row with one shared timestamp. A qes of 0
 * marks a passive radiator, whose electrical values are written as 0.
 */
#include "drivers/ExampleDrivers.h"

#include "drivers/DriverCalc.h"
#include "drivers/DriverTypes.h"

#include <QDateTime>

#include <cmath>

namespace voxtrel {
namespace {

// Air density (kg/m^3) times the square of the speed of sound (m/s).
constexpr double kRhoC2 = 1.18 * 343.0 * 343.0;

// One data-sheet row; shape is an index into basketShapeNames(), so it must stay within that list.
struct Example {
  const char *name;
  const char *type;
  int shape;
  double fs, qms, qes;
  // When vas is above 0, columnsOf ignores mms and derives the mass from Vas, Sd and fs instead.
  double vas; // litre; 0: derived from mms
  double mms; // g, used when vas is 0
  double sd;  // cm^2
  double re, le, z;
  double rmsPower, maxPower, xlin, xmax, gap;
  // columnsOf maps d1 to aussenmm; for round baskets d2 to einbaumm; otherwise d2 to aussenmm2, d3
  // to einbaumm, and d4 to SCHWINGMM only for the rectangle-rectangle shape.
  double depth, d1, d2, d3, d4; // mm, in the order of the shape's sheet rows
  double price;
};

// clang-format off
const Example kExamples[] = {
  {"Example Woofer 300 Subwoofer", "WOOFER300", kShapeRound, 22, 5.5, 0.38, 180, 0, 490, 5.6, 1.8, 8, 300, 600, 9, 14, 8, 150, 310, 282, 0, 0, 189},
  {"Example Woofer 250 Bass", "WOOFER250", kShapeRound, 27, 4.8, 0.42, 95, 0, 330, 6.0, 1.2, 8, 200, 400, 7, 11, 7, 120, 260, 232, 0, 0, 129},
  {"Example Woofer 200 Vented", "WOOFER200", kShapeRound, 34, 4.2, 0.35, 42, 0, 220, 5.8, 0.9, 8, 120, 240, 6, 10, 6, 95, 210, 186, 0, 0, 89},
  {"Example Woofer 200 Closed", "WOOFER200", kShapeRound, 28, 3.5, 0.62, 48, 0, 215, 3.4, 1.1, 4, 100, 200, 7, 11, 6, 98, 210, 184, 0, 0, 79},
  {"Example Woofer 170 Compact", "WOOFER170", kShapeRound, 38, 3.9, 0.40, 24, 0, 135, 6.2, 0.7, 8, 80, 160, 5, 8, 6, 78, 176, 146, 0, 0, 59},
  {"Example Woofer 380 PA", "WOOFER380", kShapeRound, 38, 6.5, 0.28, 170, 0, 855, 5.4, 1.6, 8, 600, 1200, 7, 12, 12, 165, 390, 355, 0, 0, 249},
  {"Example Woofer 150 Square Basket", "WOOFER150", kShapeRectangle, 45, 3.8, 0.45, 16, 0, 100, 6.1, 0.6, 8, 60, 120, 4.5, 7, 5, 70, 150, 150, 130, 0, 49},
  {"Example Midrange 130 Cone", "MID130", kShapeRound, 55, 3.2, 0.45, 9, 0, 85, 6.0, 0.45, 8, 60, 120, 3, 5, 5, 62, 135, 117, 0, 0, 45},
  {"Example Midrange 100 Paper", "MID100", kShapeRound, 70, 2.8, 0.55, 4.2, 0, 55, 6.4, 0.35, 8, 40, 80, 2, 4, 4, 50, 105, 92, 0, 0, 35},
  {"Example Midrange 165 Low-Mid", "MID165", kShapeRound, 42, 3.6, 0.38, 22, 0, 132, 5.5, 0.6, 8, 80, 160, 4, 7, 6, 80, 170, 146, 0, 0, 69},
  {"Example Midrange 90 Square", "MID90", kShapeRectangleRectangle, 85, 2.5, 0.6, 1.8, 0, 38, 6.5, 0.25, 8, 30, 60, 1.5, 3, 4, 48, 96, 96, 86, 86, 29},
  {"Example Dome Midrange 50", "DMID50", kShapeRound, 380, 1.8, 0.9, 0, 3.2, 32, 5.8, 0.08, 8, 60, 120, 1, 2, 3, 60, 130, 76, 0, 0, 99},
  {"Example Dome Midrange 75", "DMID75", kShapeRound, 330, 2.1, 0.8, 0, 4.5, 45, 5.6, 0.10, 8, 80, 160, 1, 2, 3, 68, 150, 98, 0, 0, 139},
  {"Example Tweeter 25 Silk Dome", "TWEETER25", kShapeRound, 750, 1.4, 0.9, 0, 0.35, 7.0, 4.8, 0.05, 6, 80, 160, 0.3, 0.6, 2, 30, 104, 75, 0, 0, 39},
  {"Example Tweeter 28 Metal Dome", "TWEETER28", kShapeRound, 900, 2.2, 1.1, 0, 0.40, 8.5, 5.2, 0.04, 6, 90, 180, 0.3, 0.6, 2, 32, 104, 76, 0, 0, 59},
  {"Example Tweeter 19 Small Dome", "TWEETER19", kShapeRound, 1200, 1.6, 1.0, 0, 0.22, 4.5, 3.6, 0.03, 4, 50, 100, 0.2, 0.4, 1.5, 26, 64, 50, 0, 0, 25},
  {"Example Tweeter 25 Waveguide", "TWEETER25", kShapeRectangle, 680, 1.5, 0.85, 0, 0.38, 7.2, 4.7, 0.05, 6, 80, 160, 0.3, 0.6, 2, 42, 100, 140, 75, 0, 49},
  {"Example Tweeter 25 Horn", "TWEETER25", kShapeOther, 1100, 2.0, 1.2, 0, 0.30, 6.5, 5.1, 0.04, 8, 60, 120, 0.2, 0.5, 2, 55, 120, 90, 75, 0, 55},
  {"Example Airmotion AMT Small", "AIRMOTION", kShapeRectangleRectangle, 950, 2.5, 1.5, 0, 0.15, 12, 3.8, 0.01, 4, 40, 80, 0.1, 0.3, 1, 45, 60, 110, 40, 80, 79},
  {"Example Airmotion AMT Large", "AIRMOTION", kShapeRectangleRectangle, 700, 2.8, 1.6, 0, 0.30, 28, 3.9, 0.01, 4, 80, 160, 0.2, 0.4, 1, 70, 104, 150, 70, 120, 149},
  {"Example Radiator 200 Passive", "RADIATOR200", kShapeRound, 18, 6.0, 0, 60, 0, 220, 0, 0, 0, 0, 0, 8, 12, 0, 70, 210, 186, 0, 0, 39},
  {"Example Radiator 250 Passive", "RADIATOR250", kShapeRound, 16, 7.0, 0, 110, 0, 330, 0, 0, 0, 0, 0, 10, 15, 0, 80, 260, 232, 0, 0, 49},
  {"Example Radiator 165 Passive", "RADIATOR165", kShapeRound, 24, 5.0, 0, 25, 0, 132, 0, 0, 0, 0, 0, 6, 9, 0, 60, 170, 146, 0, 0, 29},
  {"Example Coaxial 165 Two-Way", "COAXIAL165", kShapeRound, 55, 4.0, 0.6, 14, 0, 125, 6.0, 0.5, 8, 80, 160, 4, 7, 6, 85, 170, 146, 0, 0, 119},
  {"Example Coaxial 200 Two-Way", "COAXIAL200", kShapeRound, 45, 4.5, 0.5, 28, 0, 200, 6.2, 0.7, 8, 100, 200, 5, 8, 6, 100, 210, 186, 0, 0, 159},
  {"Example Coaxial 130 Ceiling", "COAXIAL130", kShapeOther, 62, 3.5, 0.7, 7, 0, 80, 6.4, 0.4, 8, 40, 80, 3, 5, 5, 70, 180, 180, 120, 0, 69},
};
// clang-format on

// The value rounded to `digits` significant digits, as a data sheet gives it.
double rounded(double value, int digits) {
  // Zero has no logarithm, so the scale below cannot be computed for it.
  if (value == 0)
    return 0;
  // The exponent moves the wanted digits in front of the decimal point: 0.012345 with 3 digits
  // gives floor(log10) = -2, scale 1e4, 123.45 rounds to 123, result 0.0123; 123.456 gives scale 1
  // and 123.
  const double scale = std::pow(10.0, digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
  return std::round(value * scale) / scale;
}

// Follows Vas = rho*c^2*Sd^2*Cms and fs = 1/(2*pi*sqrt(Mms*Cms)). Example "Woofer 200 Vented": Sd
// 0.022 m^2 and Vas 42 l give Cms about 0.625 mm/N. With fs 34 Hz that gives Mms about 35.05 g,
// Rms about 1.78 kg/s, BL about 11.1 T*m and Zres 5.8*(1+4.2/0.35) = 75.4 ohm.
DriverColumns columnsOf(const Example &e, const QDateTime &stand) {
  // Sd is stored in cm^2; 1 m^2 is 1e4 cm^2.
  const double sdSquareMetres = e.sd / 1e4;
  const double omega = 2.0 * M_PI * e.fs;
  double cmsMetresPerNewton = 0;
  double vas = e.vas;
  if (vas > 0) {
    // Litres are divided by 1000 to get m^3 before solving Vas = rho*c^2*Sd^2*Cms for Cms.
    cmsMetresPerNewton = vas / 1000.0 / (kRhoC2 * sdSquareMetres * sdSquareMetres);
  } else {
    // Rows without Vas get Cms from the resonance, Cms = 1/(omega^2*Mms), with mms converted from
    // grams to kilograms.
    cmsMetresPerNewton = 1.0 / (omega * omega * e.mms / 1000.0);
    // The derived compliance is turned back into a volume, in litres, so the Vas column and
    // calcNref see the same value for both kinds of row.
    vas = kRhoC2 * sdSquareMetres * sdSquareMetres * cmsMetresPerNewton * 1000.0;
  }
  // For rows that gave mms, this recovers the same mass; for rows that gave Vas, it is the only
  // source of the mass.
  const double mmsKg = 1.0 / (omega * omega * cmsMetresPerNewton);
  // A qes of 0 would otherwise divide by zero in BL, Qts and Zres, so all electrical results take
  // 0 for radiators.
  const bool passive = e.qes == 0;
  const double qts = passive ? 0 : calcQts(float(e.qms), float(e.qes));
  const double nref = passive ? 0 : calcNref(float(e.fs), float(vas), float(e.qes));

  // BL comes from Qes = omega*Mms*Re/BL^2, Rms from Qms = omega*Mms/Rms, and Zres is
  // Re*(1+Qms/Qes). Imp is written as text because the table's Imp column is a text column.
  // Columns that no row sets, such as ID, PDF, Res, fmc and MEMSICKE, are left out of the map.
  DriverColumns c;
  // The key is lower-cased to match the DriverColumns convention and columnValue's lookup,
  // whatever the spelling used here.
  auto set = [&c](const char *column, const QVariant &value) {
    c.insert(QString::fromLatin1(column).toLower(), value);
  };
  set("BEZ", QString::fromLatin1(e.name));
  set("FIRMA", QStringLiteral("EXAMPLE"));
  set("KAT", QString::fromLatin1(e.type));
  set("ArtikelNr1", QStringLiteral("EX-%1").arg(QString::fromLatin1(e.type)));
  set("Preis1", e.price);
  set("KORBFORM", basketShapeNames().at(e.shape));
  set("einbautief", e.depth);
  set("aussenmm", e.d1);
  // A round basket has a single outer size, so aussenmm2 stays unset for it.
  if (e.shape == kShapeRound) {
    set("einbaumm", e.d2);
  } else {
    set("aussenmm2", e.d2);
    set("einbaumm", e.d3);
    // Rectangle and other shapes carry 0 in d4 in the table, and nothing is written for it.
    if (e.shape == kShapeRectangleRectangle)
      set("SCHWINGMM", e.d4);
  }
  set("fms", e.fs);
  set("qms", e.qms);
  set("qes", e.qes);
  set("qts", rounded(qts, 3));
  set("Vas", rounded(vas, 4));
  set("Nref", rounded(nref, 3));
  set("EBP", passive ? 0.0 : rounded(calcEbp(float(e.fs), float(e.qes)), 4));
  set("Sd", e.sd);
  set("Bl", passive ? 0.0 : rounded(std::sqrt(omega * mmsKg * e.re / e.qes), 3));
  set("Cms", rounded(cmsMetresPerNewton * 1000.0, 4));
  set("MMS", rounded(mmsKg * 1000.0, 4));
  set("RMS", rounded(omega * mmsKg / e.qms, 3));
  set("SPL", passive ? 0.0 : rounded(calcSpl(float(nref)), 3));
  set("Imp", e.z > 0 ? QString::number(e.z) : QStringLiteral("0"));
  set("Re", e.re);
  set("Zres", passive ? 0.0 : rounded(e.re * (1.0 + e.qms / e.qes), 3));
  set("LE", e.le);
  set("BELSINUS", e.maxPower);
  set("BELMUSIK", e.rmsPower);
  set("Spalthoehe", e.gap);
  set("XMS", e.xlin);
  set("SCHWINGHOE", e.xmax);
  set("Bemerkung", QStringLiteral("Example driver with made-up, mutually consistent values. "
                                  "Not a real product: copy it to start your own driver."));
  set("Stand", stand);
  set("UserID", QStringLiteral("0"));
  // Keys that the basket shape does not use are absent rather than 0.
  return c;
}

} // namespace

// The maps come out in the order of kExamples.
std::vector<DriverColumns> exampleDrivers() {
  // One fixed timestamp serves every example, so repeated calls give identical Stand values.
  const QDateTime stand(QDate(2026, 1, 1), QTime(12, 0));
  std::vector<DriverColumns> all;
  for (const Example &example : kExamples)
    all.push_back(columnsOf(example, stand));
  return all;
}

} // namespace voxtrel
