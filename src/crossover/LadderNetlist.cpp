/*
 * Writes the ladder as SPICE text. It holds a title comment, a 1 V AC source from node s to 0, and
 * three elements per branch between the nodes of a fixed table. The driver resistance runs from
 * node 4 to 0, and the text ends with ".end".
 */
#include "crossover/LadderNetlist.h"

#include <QStringList>

namespace voxtrel {
namespace {

// 17 significant digits let every double read back unchanged.
QString number(double value) { return QString::number(value, 'g', 17); }

// A branch between two nodes ("s" is the source, "0" the reference).
void addBranch(QStringList &lines, const QString &name, const QString &from, const QString &to,
               const LadderNetwork::BranchValues &v, bool series) {
  // Internal nodes are named per branch, for example n3a and n3b for branch 3, so no two branches
  // share one.
  const QString inner = QStringLiteral("n") + name;
  if (series) {
    lines << QStringLiteral("R%1 %2 %3a %4").arg(name, from, inner, number(v.R))
          << QStringLiteral("L%1 %2a %2b %3").arg(name, inner, number(v.L))
          << QStringLiteral("C%1 %2b %3 %4").arg(name, inner, to, number(v.C));
  } else {
    // A parallel branch puts C straight across its ends, with R and then L in series beside it.
    lines << QStringLiteral("C%1 %2 %3 %4").arg(name, from, to, number(v.C))
          << QStringLiteral("R%1 %2 %3 %4").arg(name, from, inner, number(v.R))
          << QStringLiteral("L%1 %2 %3 %4").arg(name, inner, to, number(v.L));
  }
}

} // namespace

QString ladderNetlist(const LadderNetwork &ladder, double driverResistance, const QString &title) {
  // From and to node of each branch 0..9.
  static const char *const ends[kDriverBranch][2] = {{"s", "1"}, {"1", "2"}, {"2", "0"}, {"2", "3"}, {"3", "0"},
                                                     {"3", "4"}, {"4", "0"}, {"4", "5"}, {"5", "0"}, {"5", "0"}};
  QStringList lines{QStringLiteral("* ") + title, QStringLiteral("* output V(4)"), QStringLiteral("V0 s 0 AC 1")};
  for (int branch = 0; branch < kDriverBranch; ++branch)
    addBranch(lines, QString::number(branch), QString::fromLatin1(ends[branch][0]),
              QString::fromLatin1(ends[branch][1]), ladder.branch(branch), LadderNetwork::isSeriesBranch(branch));
  // The "R" driver model: the parallel model with L = C = 1e-12.
  addBranch(lines, QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("0"), {driverResistance, 1e-12, 1e-12},
            false);
  // The empty last item makes join end the text with a newline.
  lines << QStringLiteral(".end") << QString();
  return lines.join(QLatin1Char('\n'));
}

} // namespace voxtrel
