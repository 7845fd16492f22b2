/*
 * Turns a TextTable into lines of fixed-pitch text and prints them. textTableLine pads or cuts
 * each cell to its column and closes it with "|". printTextTable fills the current page from y,
 * then begins continuation pages with the frame and the header repeated, until every row is out.
 */
#include "print/TextTable.h"

#include "print/PrintJob.h"

namespace voxtrel {

QString textTableLine(const TextTable &table, const QStringList &cells) {
  QString line;
  // value() gives an empty cell for columns a row lacks. leftJustified with truncate set cuts
  // longer text to the column's width.
  for (size_t i = 0; i < table.columnChars.size(); ++i)
    line += cells.value(int(i)).leftJustified(table.columnChars[i], QLatin1Char(' '), true) + QLatin1Char('|');
  return line;
}

std::optional<double> printTextTable(PrintJob &job, const TLegendeText &legend, double x, double y,
                                     const TextTable &table, double size) {
  const PrintFont font{Typeface::Mono, Plain, size};
  const double rowHeight = size + 1;
  int pageNumber = 1;
  size_t next = 0;
  double top = y;
  while (true) {
    PageCanvas &canvas = job.canvas();
    const double bottom = canvas.page().contentBottom();
    // A line of empty cells has the same width as every row, all padding and bars, so it sets the
    // width of the frame and the rule lines.
    const double width = canvas.textWidth(textTableLine(table, {}), font) + 1;
    double lineY = top;
    auto printRow = [&](const QStringList &cells) {
      canvas.text(x + 0.5, lineY + 0.5, textTableLine(table, cells), font);
      lineY += rowHeight;
      canvas.horizontalLine(x, lineY, width, 1);
    };
    if (!table.header.isEmpty())
      printRow(table.header);
    // The `lineY == top` clause matters only without a header: it prints at least one row per
    // page, so a row taller than the page cannot loop forever.
    while (next < table.rows.size() && (lineY + rowHeight <= bottom || lineY == top))
      printRow(table.rows[next++]);
    // Each page's part of the table gets its own frame, closed at the last row printed on that
    // page.
    canvas.rectangle(x, top, width, lineY - top, 2);
    if (next >= table.rows.size())
      return lineY;
    if (!job.beginPage())
      return std::nullopt;
    TLegendeText continued = legend;
    continued.Info += QStringLiteral(" S. ") + QString::number(++pageNumber);
    if (!drawPageFrame(job.canvas(), continued))
      return std::nullopt;
    // Continuation pages start 5 mm below the frame's top, not at the caller's y.
    top = job.canvas().page().ystart + 5;
  }
}

} // namespace voxtrel
