/*
 * Draws the frame and the title block that reports put on each page, filled from a TLegendeText;
 * programLegend sets the program's name lines and titleBlockDate gives the date form. The frame's
 * result follows the painter's active state both before and after drawing, so a failed printer
 * shows up as false.
 */
#include "print/PageFrame.h"

#include "base/TextCatalog.h"

#include <QLocale>
#include <QPainter>

namespace voxtrel {

TLegendeText programLegend(const QString &makerAddress) {
  TLegendeText legend;
  legend.PrgName = QStringLiteral("Voxtrel");
  legend.PrgUnterTitel = makerAddress;
  return legend;
}

// The month is abbreviated by the default locale.
QString titleBlockDate(const QDate &date) { return QLocale().toString(date, QStringLiteral("yyyy, dd. MMM")); }

bool drawPageFrame(PageCanvas &canvas, const TLegendeText &legend, const QDate &today) {
  // Checked first so that a failed printer is reported without drawing anything.
  if (!canvas.painter().isActive())
    return false;
  const Seitenparameter &page = canvas.page();
  // bottom is the frame height, not its lower edge: with the 10 mm top margin the edge lies 10 mm
  // lower, so rows from bottom - 10 to bottom + 2 fall inside the frame.
  const double x0 = page.xstart, y0 = page.ystart, bottom = page.yende;
  canvas.rectangle(x0, y0, page.xende, page.yende, 3);

  // The title block fills the lowest 20 mm of the frame; the page's name
  // stands just above it.
  canvas.horizontalLine(x0, bottom - 10, page.xende, 2);
  const PrintFont pageName{Typeface::Sans, Bold, 4};
  canvas.text(x0 + 5, bottom - 16,
              canvas.elided(legend.Seitenname + QStringLiteral(", ") + legend.Info, pageName, page.xende - 10),
              pageName);
  canvas.text(x0 + 5, bottom - 8, legend.PrgName, {Typeface::Sans, Bold | Italic, 8});
  // The left third holds the program name and subtitle; the rest holds the author, the dates and
  // the file.
  const double split = x0 + (page.xende - x0) / 3;
  const PrintFont subtitle{Typeface::Sans, Plain, 3};
  canvas.text(x0 + 5, bottom, canvas.elided(legend.PrgUnterTitel, subtitle, split - x0 - 6), subtitle);

  // 20 mm long from bottom - 10, so with the 10 mm top margin it reaches the frame's lower edge.
  canvas.verticalLine(split, bottom - 10, 20, 2);
  const PrintFont mono{Typeface::Mono, Plain, 4};
  // Left blank when the file's date is unknown.
  const QString fileDate = legend.dateiDatum.isValid() ? titleBlockDate(legend.dateiDatum.date()) : QString();
  // The author is padded or cut to 27 characters, so in the mono font " Date: " always starts in
  // the same column.
  canvas.text(split + 2, bottom - 9,
              LookupText(QStringLiteral("Author: "), 8900) + legend.Name.leftJustified(27, QLatin1Char(' '), true) +
                  LookupText(QStringLiteral(" Date: "), 8901) + titleBlockDate(today),
              mono);
  canvas.horizontalLine(split, bottom - 4, page.right() - split, 2);
  const double textWidth = page.right() - split - 3;
  canvas.text(split + 2, bottom - 3,
              canvas.elided(LookupText(QStringLiteral("File: "), 8902) + legend.Dateiname, mono, textWidth), mono);
  canvas.text(split + 2, bottom + 2, LookupText(QStringLiteral("File date: "), 8903) + fileDate, mono);
  // Checked again because the printer can fail during drawing.
  return canvas.painter().isActive();
}

} // namespace voxtrel
