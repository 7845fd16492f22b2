/*
 * Builds the articles a new component database starts with, all owned by the maker's user id.
 * seriesValues spreads a one-decade E-series over as many decades as a range needs, article()
 * fills the fields every record shares, and exampleArticles appends resistors, air coils, ferrite
 * coils, film capacitors, electrolytic capacitors and then a fixed panel table, in that order.
 * Prices and winding resistances are simple formulas of the nominal value.
 */
#include "components/ExampleArticles.h"

#include <QLocale>

#include <cmath>

namespace voxtrel {
namespace {

// E12 series, one decade.
constexpr double kE12[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
// E6 series, one decade.
constexpr double kE6[] = {1.0, 1.5, 2.2, 3.3, 4.7, 6.8};

double rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// Uses the C locale so the decimal point is '.' whatever the user's locale, with four significant
// digits: 0.47 gives "0.47" and 47 gives "47".
QString number(double value) { return QLocale::c().toString(value, 'g', 4); }

// Values of a series from `low` up to `high`, over as many decades as needed.
template <std::size_t N> QList<double> seriesValues(const double (&series)[N], double low, double high) {
  QList<double> values;
  // The decades run 0.01, 0.1, 1, 10, … while they stay at or below `high`. For 0.47..47 the
  // decade 0.01 yields nothing, 0.1 starts at 0.47, and 10 ends at 47. Values come out ascending
  // because both the series and the decades ascend. No value below 0.01 can be produced.
  for (double decade = 0.01; decade <= high; decade *= 10)
    for (double step : series) {
      // Rounding to four decimals removes the error that builds up from repeated multiplication,
      // so order codes show clean numbers; the 1e-9 margin keeps the range ends themselves.
      const double value = rounded(step * decade, 4);
      if (value >= low - 1e-9 && value <= high + 1e-9)
        values << value;
    }
  return values;
}

Article article(const QString &type, const QString &orderId, const QString &note, double price, const QString &vendor) {
  Article a;
  a.type = type;
  a.orderId = orderId;
  a.note = note;
  // Prices are kept to whole cents.
  a.price = rounded(price, 2);
  a.vendor = vendor;
  a.userId = kMakerUserId;
  return a;
}

} // namespace

QList<Article> exampleArticles() {
  QList<Article> all;
  const QString resistorMaker = QStringLiteral("Example Resistors");
  // Resistors 0.47–47 Ohm at a flat price; the resistance goes into rw.
  for (double ohm : seriesValues(kE12, 0.47, 47)) {
    Article a = article(QStringLiteral("R"), QStringLiteral("EX-R10W-%1").arg(number(ohm)),
                        QStringLiteral("Example cement resistor 10 W %1 Ohm").arg(number(ohm)), 1.40, resistorMaker);
    a.rw = ohm;
    all << a;
  }
  const QString coilMaker = QStringLiteral("Example Coils");
  // Air coils 0.1–3.3 mH. At 1 mH the price is 2.9 + 6.5 = 9.40 and rw is 0.4 Ohm.
  for (double mh : seriesValues(kE12, 0.1, 3.3)) {
    // 1.0 mm copper wire: resistance and price grow with the wire length.
    Article a = article(QStringLiteral("L"), QStringLiteral("EX-LA10-%1").arg(number(mh)),
                        QStringLiteral("Example air coil 1.0 mm %1 mH").arg(number(mh)), 2.9 + 6.5 * std::pow(mh, 0.7),
                        coilMaker);
    a.l = mh;
    a.rw = rounded(0.4 * std::pow(mh, 0.6), 2);
    all << a;
  }
  // Ferrite coils 3.9–22 mH. At 10 mH the price is 5.5 + 4.5 = 10.00 and rw is 0.14·√10 ≈ 0.44
  // Ohm.
  for (double mh : seriesValues(kE12, 3.9, 22)) {
    Article a = article(QStringLiteral("LK"), QStringLiteral("EX-LF-%1").arg(number(mh)),
                        QStringLiteral("Example ferrite core coil %1 mH").arg(number(mh)), 5.5 + 0.45 * mh, coilMaker);
    a.l = mh;
    a.rw = rounded(0.14 * std::sqrt(mh), 2);
    all << a;
  }
  const QString capacitorMaker = QStringLiteral("Example Capacitors");
  // Film capacitors 0.47–15 uF; 10 uF costs 0.8 + 4.2 = 5.00.
  for (double uf : seriesValues(kE12, 0.47, 15)) {
    Article a =
        article(QStringLiteral("C"), QStringLiteral("EX-CF250-%1").arg(number(uf)),
                QStringLiteral("Example film capacitor 250 V %1 uF").arg(number(uf)), 0.8 + 0.42 * uf, capacitorMaker);
    a.c = uf;
    all << a;
  }
  // E6 over 22–470 uF gives 22, 33, 47, 68, 100, 150, 220, 330, 470; 100 uF costs 2.20.
  for (double uf : seriesValues(kE6, 22, 470)) {
    Article a = article(QStringLiteral("CE"), QStringLiteral("EX-CE100-%1").arg(number(uf)),
                        QStringLiteral("Example bipolar electrolytic capacitor 100 V %1 uF").arg(number(uf)),
                        1.1 + 0.011 * uf, capacitorMaker);
    a.c = uf;
    all << a;
  }
  struct Panel {
    const char *code;
    const char *note;
    double thicknessCm;
    double pricePerSquareMetre;
  };
  static constexpr Panel panels[] = {
      {"EX-MDF-16", "Example MDF board 16 mm, price per m2", 1.6, 14.50},
      {"EX-MDF-19", "Example MDF board 19 mm, price per m2", 1.9, 16.90},
      {"EX-MDF-22", "Example MDF board 22 mm, price per m2", 2.2, 19.80},
      {"EX-BIRCH-15", "Example birch plywood 15 mm, price per m2", 1.5, 42.00},
      {"EX-BIRCH-18", "Example birch plywood 18 mm, price per m2", 1.8, 49.50},
      {"EX-CHIP-19", "Example chipboard 19 mm, price per m2", 1.9, 8.90},
      {"EX-HDF-8", "Example HDF board 8 mm, price per m2", 0.8, 9.60},
  };
  for (const Panel &panel : panels) {
    Article a = article(QStringLiteral("W"), QString::fromLatin1(panel.code), QString::fromLatin1(panel.note),
                        panel.pricePerSquareMetre, QStringLiteral("Example Timber"));
    // For panel material (type W), rw holds the board thickness in centimetres, and price is per
    // square metre.
    a.rw = panel.thicknessCm;
    all << a;
  }
  return all;
}

} // namespace voxtrel
