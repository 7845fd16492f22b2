/*
 * Provides what the reports share. fileLegend fills a page's title block for a file;
 * startReportPage begins a page and draws its frame, showing the printer error box when the frame
 * cannot be drawn; contentArea gives the drawing room inside the frame, inset by kInset.
 * fittedTextTable turns rows of text into a TextTable whose character widths fit a width in
 * millimetres, for printTextTable to print.
 */
#include "print/ReportPages.h"

#include "base/Prompter.h"
#include "base/StringHelpers.h"
#include "print/PrintJob.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace voxtrel {
namespace {

constexpr int kFileNameLength = 30;
constexpr double kInset = 5; // content keeps this far from the frame

} // namespace

TLegendeText fileLegend(TLegendeText base, const QString &info, const QString &pageName, const QString &file) {
  base.Info = info;
  base.Seitenname = pageName;
  base.Dateiname = ShortenPath(file, kFileNameLength);
  const QFileInfo stamp(file);
  // The date stamp is set only for a file name that exists on disk; otherwise it is a null
  // QDateTime.
  base.dateiDatum = !file.isEmpty() && stamp.exists() ? stamp.lastModified() : QDateTime();
  return base;
}

bool startReportPage(PrintJob &job, const TLegendeText &legend) {
  // When beginPage fails, false is returned without the error box; the box is shown only when
  // drawing the frame fails.
  if (!job.beginPage())
    return false;
  if (drawPageFrame(job.canvas(), legend))
    return true;
  ShowErrorBox(checkPrinterText());
  return false;
}

QRectF contentArea(const Seitenparameter &page) {
  return QRectF(QPointF(page.xstart + kInset, page.ystart + kInset),
                QPointF(page.right() - kInset, page.contentBottom() - kInset));
}

TextTable fittedTextTable(const QList<QStringList> &rows, const PageCanvas &canvas, double widthMm, int stretch,
                          double size) {
  TextTable table;
  if (rows.isEmpty())
    return table;
  // A blank before and after every cell keeps its text off the "|" around it.
  QList<QStringList> spaced = rows;
  for (QStringList &row : spaced)
    for (QString &cell : row)
      cell.prepend(QLatin1Char(' '));
  table.header = spaced.first();
  // Every row after the first becomes a body row; the first is the header.
  table.rows.assign(spaced.begin() + 1, spaced.end());
  int columns = 0;
  for (const QStringList &row : spaced)
    columns = std::max(columns, int(row.size()));
  // Columns start at one character so that no column can be cut to zero.
  table.columnChars.assign(size_t(columns), 1);
  for (const QStringList &row : spaced)
    for (int i = 0; i < row.size(); ++i)
      table.columnChars[size_t(i)] = std::max(table.columnChars[size_t(i)], int(row[i].size()) + 1);
  // Each column ends with "|"; half a character of room on either side.
  const double charWidth = canvas.textWidth(QStringLiteral("0"), {Typeface::Mono, Plain, size});
  // A worked case: for 170 mm and a 1.8 mm digit, int(169 / 1.8) = 93, less 3 columns leaves 90
  // characters. The floor of `columns` keeps one character per column.
  const int room = std::max(columns, int((widthMm - 1) / charWidth) - columns);
  // The widest column loses one character per round; on a tie, max_element picks the first. The
  // loop stops once the sum fits or the widest column is down to one character.
  while (std::accumulate(table.columnChars.begin(), table.columnChars.end(), 0) > room) {
    int &widest = *std::max_element(table.columnChars.begin(), table.columnChars.end());
    if (widest <= 1)
      break;
    --widest;
  }
  // After the loop the sum is at most room, because all-one widths add up to `columns` and room is
  // never below that. The stretched column therefore gains zero or more characters.
  if (stretch >= 0 && stretch < columns)
    table.columnChars[size_t(stretch)] += room - std::accumulate(table.columnChars.begin(), table.columnChars.end(), 0);
  return table;
}

} // namespace voxtrel
