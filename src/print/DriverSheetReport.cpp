/*
 * Prints one page per driver record: it loads the record into a DriverSheet, draws the page frame
 * titled with the database name, then a header and a column of general values. Below a "Parameter"
 * heading it draws two columns side by side: mounting data on the left and the fixed-width T-S
 * list on the right. Wrapped notes follow and are cut off above the title block. All positions are
 * millimetres on the job's canvas, and one shared y grows by a row height per line. Printer
 * failure is checked before and after drawing, and each check shows the same error box.
 */
#include "print/DriverSheetReport.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "drivers/DriverSheet.h"
#include "drivers/DriverTypes.h"
#include "print/PrintJob.h"

#include <QStringList>

namespace voxtrel {
namespace {

using Row = DriverSheet::Row;

// Sizes are line heights in mm; the 5.5 mm row step leaves a 1.3 mm gap under 4.2 mm text.
const PrintFont kLabel{Typeface::Sans, Plain, 4.2};
const PrintFont kHeading{Typeface::Sans, Bold, 5};
const PrintFont kMono{Typeface::Mono, Plain, 4.2};
constexpr double kLine = 5.5;

// Parsed with the default locale; text that does not parse and a zero value both count as no
// number, so a blank or zero peak power prints as "-".
bool hasNumber(const QString &text) {
  bool ok = false;
  const double value = QLocale().toDouble(text, &ok);
  return ok && value != 0;
}

// The T-S column: fixed-width labels so that the values line up.
QStringList thieleSmallLines(const DriverSheet &sheet) {
  const struct {
    const char *label;
    Row row;
    const char *unit;
  } values[] = {
      {"fs   : ", Row::Fs, " Hz"},    {"VAS  : ", Row::Vas, " l"},       {"Qms  : ", Row::Qms, ""},
      {"Qes  : ", Row::Qes, ""},      {"Qts  : ", Row::Qts, ""},         {"Cms  : ", Row::Cms, " mm/N"},
      {"Mms  : ", Row::Mms, " g"},    {"Rms  : ", Row::Rms, " kg/s"},    {"Nref : ", Row::Nref, " %"},
      {"Bl   : ", Row::Bl, " Tm"},    {"Sd   : ", Row::Sd, " cm\u00b2"}, {"EBP  : ", Row::Ebp, " Hz"},
      {"Re   : ", Row::Re, " Ohm"},   {"Z    : ", Row::Z, " Ohm"},       {"Le   : ", Row::Le, " mH"},
      {"Zres : ", Row::Zres, " Ohm"},
  };
  // Every label is padded to 7 characters, so in the mono font every value starts in the same
  // column.
  QStringList lines;
  for (const auto &v : values)
    lines << QString::fromLatin1(v.label) + sheet.value(v.row) + QString::fromUtf8(v.unit);
  return lines;
}

// The mounting dimensions of the basket's shape, as (label, value) pairs.
QList<QPair<QString, QString>> dimensionLines(const DriverSheet &sheet) {
  // Joins two values as "W x H", e.g. "120 x 80 mm".
  auto both = [&sheet](Row first, Row second) {
    return sheet.value(first) + QStringLiteral(" x ") + sheet.value(second) + QStringLiteral(" mm");
  };
  const QString innerDiameter = LookupText(QStringLiteral("Inner \u00d8"), 701);
  // Round uses Dimension1 and 2 as outer and inner diameter; rectangle and other give WxH from 1
  // and 2 and the inner diameter from 3; rectangle-in-rectangle gives two WxH pairs; any other
  // index gives no lines, and the left column is simply shorter.
  switch (sheet.GetKorbFormIndex()) {
  case kShapeRound:
    return {{LookupText(QStringLiteral("Outer \u00d8"), 700), sheet.value(Row::Dimension1) + QStringLiteral(" mm")},
            {innerDiameter, sheet.value(Row::Dimension2) + QStringLiteral(" mm")}};
  case kShapeRectangle:
  case kShapeOther:
    return {{LookupText(QStringLiteral("Dim. WxH"), 8912), both(Row::Dimension1, Row::Dimension2)},
            {innerDiameter, sheet.value(Row::Dimension3) + QStringLiteral(" mm")}};
  case kShapeRectangleRectangle:
    return {{LookupText(QStringLiteral("Dim. outer WxH"), 8913), both(Row::Dimension1, Row::Dimension2)},
            {LookupText(QStringLiteral("Dim. inner WxH"), 8914), both(Row::Dimension3, Row::Dimension4)}};
  default:
    return {};
  }
}

} // namespace

bool printDriverSheet(PrintJob &job, const DriverColumns &record, const DriverSheetPrint &options) {
  // The first call reuses the page the job began with and later calls start a new one, so several
  // sheets in one job each get their own page.
  if (!job.beginPage())
    return false;
  DriverSheet sheet;
  sheet.load(record, options.currency);
  const QString name = sheet.value(Row::Name);

  TLegendeText legend = options.legend;
  legend.Seitenname = LookupText(QStringLiteral("Driver Database"), 628);
  legend.Info = name;
  PageCanvas &canvas = job.canvas();
  if (!drawPageFrame(canvas, legend)) {
    ShowErrorBox(checkPrinterText());
    return false;
  }
  const Seitenparameter &page = canvas.page();
  // On A4 (xende 190) this gives left 16, valueX 66 and right 10 + 95 + 6 = 111 mm, so the T-S
  // list starts just past the middle of the frame.
  const double left = page.xstart + 6, valueX = left + 50, right = page.xstart + page.xende / 2 + 6;
  double y = page.ystart + 6;
  canvas.text(left, y, legend.Seitenname, {Typeface::Sans, Bold, 7});
  y += 11;
  canvas.text(left, y, LookupText(QStringLiteral("Driver"), 105) + QStringLiteral(": ") + name,
              {Typeface::Sans, Bold, 6});
  y += 9;
  canvas.horizontalLine(left, y, page.xende - 12, 2);
  y += 4;

  // Values are elided to end 4 mm before the frame's right edge; every row advances the shared y.
  auto line = [&](const QString &label, const QString &value) {
    canvas.text(left, y, label, kLabel);
    canvas.text(valueX, y, canvas.elided(value, kLabel, page.right() - valueX - 4), kLabel);
    y += kLine;
  };
  const QString peak =
      hasNumber(sheet.value(Row::MaxPower)) ? sheet.value(Row::MaxPower) + QStringLiteral(" W") : QStringLiteral("-");
  canvas.text(left, y, LookupText(QStringLiteral("Rated power"), 8915), kLabel);
  canvas.text(valueX, y, sheet.value(Row::RmsPower) + QStringLiteral(" W"), kLabel);
  canvas.text(right, y, LookupText(QStringLiteral("Peak power"), 8916), kLabel);
  canvas.text(right + 40, y, peak, kLabel);
  y += kLine;
  line(LookupText(QStringLiteral("Impendance"), 795), sheet.value(Row::Z) + QStringLiteral(" Ohm"));
  line(QStringLiteral("SPL"), sheet.value(Row::Spl) + QStringLiteral(" dB"));
  line(LookupText(QStringLiteral("Type"), 709), sheet.value(Row::Type));
  if (options.printPrice)
    line(LookupText(QStringLiteral("Price"), 712), sheet.value(Row::Price) + QLatin1Char(' ') + options.currency);
  line(LookupText(QStringLiteral("Art ID"), 710), sheet.value(Row::ArticleNumber));
  line(LookupText(QStringLiteral("Manufacturer"), 711), sheet.value(Row::Manufacturer));
  // PDF and web rows appear only when they hold more than blanks.
  for (Row row : {Row::Pdf, Row::Web})
    if (!sheet.value(row).trimmed().isEmpty())
      line(row == Row::Pdf ? QStringLiteral("PDF") : QStringLiteral("Web"), sheet.value(row));

  y += 3;
  canvas.text(left, y, LookupText(QStringLiteral("Parameter"), 8917), kHeading);
  y += 8;
  // Remembered so that the T-S list starts level with the "Shape" row.
  const double columnTop = y;
  line(LookupText(QStringLiteral("Shape"), 706), sheet.GetKorbFormName());
  line(LookupText(QStringLiteral("Depth"), 707), sheet.value(Row::Depth) + QStringLiteral(" mm"));
  for (const auto &[label, value] : dimensionLines(sheet))
    line(label, value);
  line(LookupText(QStringLiteral("Height of gap"), 8918), sheet.value(Row::GapHeight) + QStringLiteral(" mm"));
  line(LookupText(QStringLiteral("Lin. excursion (\u00b1mm)"), 8919), sheet.value(Row::Xlin));
  line(LookupText(QStringLiteral("Max. excursion (\u00b1mm)"), 8920), sheet.value(Row::Xmax));
  double tsY = columnTop;
  for (const QString &ts : thieleSmallLines(sheet)) {
    canvas.text(right, tsY, ts, kMono);
    tsY += kLine;
  }

  // The notes start 4 mm below whichever column ended lower.
  y = std::max(y, tsY) + 4;
  // Read from the record's "bemerkung" column directly, not through the sheet.
  const QString notes = record.value(QStringLiteral("bemerkung")).toString().trimmed();
  if (!notes.isEmpty()) {
    canvas.text(left, y, LookupText(QStringLiteral("Notes"), 8921), kHeading);
    y += 8;
    for (const QString &note : canvas.wrap(notes, kLabel, page.xende - 12)) {
      // The note stops before a line would reach contentBottom, and the rest is dropped without a
      // mark.
      if (y > page.contentBottom() - kLine)
        break;
      canvas.text(left, y, note, kLabel);
      y += kLine;
    }
  }
  // The painter can become inactive while drawing, so the result is checked once more at the end.
  if (!canvas.painter().isActive()) {
    ShowErrorBox(checkPrinterText());
    return false;
  }
  return true;
}

} // namespace voxtrel
