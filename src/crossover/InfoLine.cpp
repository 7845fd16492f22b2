/*
 * Builds the one-line summary of a crossover's header and fills in a missing driver name.
 */
#include "crossover/InfoLine.h"

#include "base/NumberText.h"
#include "crossover/CrossoverAssistant.h"

#include <QLocale>

namespace voxtrel {
namespace {

// A header number as short as it can be written ("3000", "0.5").
QString shortNumber(float value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // The 'g' format with precision 7 drops trailing zeros and, with the option above, grouping, so
  // 3000 gives "3000". Very large or very small values switch to an exponent.
  return locale.toString(static_cast<double>(value), 'g', 7);
}

} // namespace

QString infoLine(const CrossoverDesign &design) {
  const TFWBasis &b = design.basis;
  if (b.fu == 0)
    return {};
  QString text;
  // A negative or too large Filterart leaves the prefix out.
  if (b.Filterart >= 0 && b.Filterart < characteristicNames().size())
    text = characteristicNames().at(b.Filterart) + QStringLiteral(", ");
  text += QStringLiteral("f1=") + shortNumber(b.fu) + QStringLiteral("Hz Z1=") + FormatFixed(2, b.Zu) +
          QStringLiteral("Ohm ");
  // This is a bitwise test: any fwTyp whose bits include FwKind::BandPass adds the second
  // frequency.
  if (design.fwTyp & FwKind::BandPass)
    text += QStringLiteral(", f2=") + shortNumber(b.fo) + QStringLiteral("Hz, Z2=") + shortNumber(b.Zo) +
            QStringLiteral("Ohm ");
  text += QStringLiteral(" Vu:") + shortNumber(b.db) + QStringLiteral("dB, SPL=") + design.driverModel.SPL +
          QStringLiteral("dB, Lsp: ") + b.Lsp_Name;
  return text;
}

void takeDriverNameWhenMissing(TFWBasis &basis, const QString &currentDriverName) {
  if (basis.Lsp_Name.isEmpty() || basis.Lsp_Name == QLatin1String("?"))
    basis.Lsp_Name = currentDriverName;
}

} // namespace voxtrel
