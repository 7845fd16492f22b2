/*
 * Builds the project review as note lines. For each way with a driver, tsIssues lists the
 * parameters that are zero or negative. That list goes in front of the way's first finding, or on
 * its own line when the way has no other finding. The findings for the whole box follow, and the
 * "no issues" line is added only when nothing else was found.
 */
#include "project/ProjectReview.h"

#include "base/TextCatalog.h"

namespace voxtrel {
namespace {

// Appends text whose line breaks start new note lines.
void addLines(QStringList &notes, const QString &text) {
  // A trailing newline would add an empty note line. "a\nb\n" gives two lines, while "" still
  // gives one empty line.
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.size() > 1 && lines.back().isEmpty())
    lines.removeLast();
  notes << lines;
}

QString tsIssues(const LSPtyp &way) {
  const QString family = way.Wandler.Typ.left(2).toUpper();
  const bool radiator = isRadiator(way);
  const THSTyp &ths = way.THS;
  struct Check {
    const char *name;
    float value;
    bool asked;
  };
  // Tweeters and dome midranges are asked only for Re. Radiators skip qes, qts and Re, so
  // "RADIATOR200" is asked for fms, qms and VAS.
  const bool thieleSmall = family != QLatin1String("TW") && family != QLatin1String("DM");
  const Check checks[] = {
      {"fms", ths.fms, thieleSmall},
      {"qms", ths.Qms, thieleSmall},
      {"qes", ths.Qes, thieleSmall && !radiator},
      {"qts", ths.Qts, thieleSmall && !radiator},
      {"VAS", ths.Vas, thieleSmall},
      {"Re", ths.Re, !radiator},
  };
  QString pending;
  for (const Check &check : checks)
    if (check.asked && check.value <= 0)
      pending += QString::fromLatin1(check.name) + QStringLiteral(", ");
  // The list ends with the message and a newline, so addLines later splits it from the finding
  // that follows.
  if (!pending.isEmpty())
    pending += LookupText(QStringLiteral("-> T-S parameter issue(s). Check T-S values in the driver database."), 305) +
               QLatin1Char('\n');
  return pending;
}

} // namespace

QStringList reviewProject(const ProjectData &data) {
  QStringList notes;
  int counted = 0;
  for (int n = 1; n <= kProjectWays; ++n) {
    const LSPtyp &way = data.way(n);
    if (!hasDriver(way))
      continue;
    ++counted;
    const QString prefix = QStringLiteral("Way ") + QString::number(n) + QStringLiteral(": ");
    QString pending = tsIssues(way);
    // The pending list is used once. The first finding reads "Way 2: fms, -> …" with the finding
    // text on the next note line, without the prefix. Later findings read "Way 2: " plus their own
    // text.
    auto finding = [&](const QString &text) {
      addLines(notes, prefix + pending + text);
      pending.clear();
    };
    const WandlerParTyp &w = way.Wandler;
    if (w.A.isEmpty() || w.B.isEmpty() || w.C.isEmpty() || w.D.isEmpty() || w.Typ.isEmpty())
      finding(LookupText(QStringLiteral("Driver dimension missing (see Driver Database)!"), 306));
    const QString family = w.Typ.left(2).toUpper();
    // The "RA" family is excluded here directly, because needsNoVolume does not cover radiators.
    if (!needsNoVolume(way) && family != QLatin1String("RA") && way.Gehaeuse.Volumen <= 0)
      finding(LookupText(QStringLiteral("Volume calculation missing!"), 307));
    if (!isRadiator(way) && !isSet(way.FWDatei))
      finding(LookupText(QStringLiteral("Audio crossover file not assigned!"), 308));
    // A way with T-S issues but no other finding still gets its line. The trailing newline in that
    // case is dropped by addLines.
    if (!pending.isEmpty())
      finding(QString());
  }
  // counted covers ways with a driver among all five, while wayCount is the number of ways the
  // project uses.
  if (counted < data.wayCount)
    notes << LookupText(QStringLiteral("Some driver are not assigned!"), 417);
  if (!isSet(data.enclosureFile))
    notes << LookupText(QStringLiteral("Project: Loudspeaker box enclosure not assigned!"), 309);
  if (notes.isEmpty())
    notes << LookupText(QStringLiteral("Project review result: No issues found."), 310);
  return notes;
}

} // namespace voxtrel
