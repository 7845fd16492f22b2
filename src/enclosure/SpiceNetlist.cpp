/*
 * Writes a circuit table as a SPICE AC netlist. It covers rows 1 through the source row and the
 * probe row after it, each named by its SPICE letter plus the row number. The probe must touch the
 * reference, and its other node is the output named in the header line. A frequency-dependent
 * resistor in any of these rows makes the whole netlist nullopt.
 */
#include "enclosure/SpiceNetlist.h"

#include "enclosure/AcousticConstants.h"

#include <QStringList>

namespace voxtrel {
namespace {

// 17 significant digits, so every double reads back to the same value.
QString number(double value) { return QString::number(value, 'g', 17); }

} // namespace

std::optional<QString> spiceNetlist(const CircuitTable &table, const QString &title) {
  const int s = table.sourceIndex;
  const CircuitElement &probe = table.elements[s + 1];
  if (s < 1 || s + 1 > CircuitTable::kMaxElements || (probe.a != 0 && probe.b != 0))
    return std::nullopt;
  QStringList lines{QStringLiteral("* ") + title,
                    QStringLiteral("* output V(%1)").arg(probe.a == 0 ? probe.b : probe.a)};
  for (int i = 1; i <= s + 1; ++i) {
    const CircuitElement &e = table.elements[i];
    const QString a = QString::number(e.a), b = QString::number(e.b), name = QString::number(i);
    switch (e.kind) {
    case ElementKind::Resistor:
      lines << QStringLiteral("R%1 %2 %3 %4").arg(name, a, b, number(e.value));
      if (i == s) // the unit source beside its resistor, feeding node b
        lines << QStringLiteral("I%1 %2 %3 AC %4").arg(name, a, b, number(1.0 / e.value));
      break;
    case ElementKind::Inductor:
      lines << QStringLiteral("L%1 %2 %3 %4").arg(name, a, b, number(e.value));
      break;
    case ElementKind::Capacitor:
      lines << QStringLiteral("C%1 %2 %3 %4").arg(name, a, b, number(e.value));
      break;
    case ElementKind::ControlledSource:
      // g (V(q) - V(s)) out of row r1 into row r2 (nodes packed as 1000 r + c).
      lines << QStringLiteral("G%1 %2 %3 %4 %5 %6")
                   .arg(name)
                   .arg(e.a / 1000)
                   .arg(e.b / 1000)
                   .arg(e.a % 1000)
                   .arg(e.b % 1000)
                   .arg(number(e.value));
      break;
    case ElementKind::Line:
      // Both ends of the line are referred to ground. The delay is the length divided by
      // kSpeedOfSound times lineSpeedFactor.
      lines << QStringLiteral("T%1 %2 0 %3 0 Z0=%4 TD=%5")
                   .arg(name, a, b, number(table.lineZ0),
                        number(e.value / (acoustic::kSpeedOfSound * table.lineSpeedFactor)));
      break;
    case ElementKind::FrequencyResistor:
      // Returning here discards the lines already collected.
      return std::nullopt;
    default: // an open element
      break;
    }
  }
  // The trailing empty string makes the joined text end with a newline.
  lines << QStringLiteral(".end") << QString();
  return lines.join(QLatin1Char('\n'));
}

} // namespace voxtrel
