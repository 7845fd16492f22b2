/*
 * Reads a PDF through poppler's pdftotext and pdfinfo, run as child processes, and parses what
 * they print. One helper runs the tool and returns its output, or empty text whenever a run fails.
 * The page count and page size functions search pdfinfo's report and give -1 or an empty size when
 * the line is not found.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace voxtrel::test {
namespace {

QString run(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  // A tool that cannot start, runs past 30 s, crashes or exits non-zero yields empty text.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString &path) {
  // "-" as the output file makes pdftotext write to standard output.
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int pdfPageCount(const QString &path) {
  // Multiline mode lets `^` match at each line of pdfinfo's report, so "Pages:      3" yields 3.
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(run(QStringLiteral("pdfinfo"), {path}));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF pdfPageSizeMm(const QString &path) {
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                                           QRegularExpression::MultilineOption)
                                            .match(run(QStringLiteral("pdfinfo"), {path}));
  // There are 72 points and 25.4 mm to an inch, so "595.28 x 841.89 pts" becomes about 210 x 297
  // mm.
  constexpr double kMmPerPoint = 25.4 / 72;
  return match.hasMatch()
             ? QSizeF(match.captured(1).toDouble() * kMmPerPoint, match.captured(2).toDouble() * kMmPerPoint)
             : QSizeF();
}

} // namespace voxtrel::test
