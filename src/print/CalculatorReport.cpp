/*
 * Lays out the enclosure calculator's printout. The report page shows the page name and driver,
 * then the T-S values in two monospaced columns, the Qts correction and notes, and then the
 * enclosure block that enclosureReportLines builds for the active enclosure page. Each text comes
 * from the text catalog by id, with the English as fallback. A running y advances by kLine for
 * each monospaced line. For every enclosure type except transmission line, and only when a diagram
 * is given, a second page frames the simulated curves. Any beginPage failure or inactive painter
 * ends the print with false.
 */
#include "print/CalculatorReport.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "diagram/PlotRenderer.h"
#include "print/PrintJob.h"

namespace voxtrel {
namespace {

// Monospaced, so labels padded with spaces line up their "=" signs. kLine is the vertical step per
// monospaced line, in page units.
const PrintFont kMono{Typeface::Mono, Plain, 4};
constexpr double kLine = 5;

// Converts the UTF-8 English text to a QString and looks up the catalog text under `id`.
QString text(const char *english, int id) { return LookupText(QString::fromUtf8(english), id); }

// Removes one trailing unit and then trims. For example, "12.5 cm" with "cm" becomes "12.5"; a
// value without the unit is only trimmed.
QString withoutUnit(QString value, const QString &unit) {
  if (value.endsWith(unit))
    value.chop(unit.size());
  return value.trimmed();
}

QString portShape(const CalculatorFields &f) {
  // Each shape puts its own dimensions after the catalog word. A shape outside the three cases
  // gives an empty string.
  switch (f.shape) {
  case PortShape::Round:
    return text("round", 8922) + QStringLiteral(", \u00d8 ") + f.portDiameter + QStringLiteral(" cm");
  case PortShape::Square:
    return text("rectangular", 8923) + QStringLiteral(", ") + f.portHeight + QStringLiteral(" x ") + f.portWidth +
           QStringLiteral(" cm");
  case PortShape::Area:
    return text("area", 8924) + QLatin1Char(' ') + f.portArea + QStringLiteral(" cm\u00b2");
  }
  return {};
}

QStringList tsLines(const CalculatorFields &f) {
  const TsTexts &ts = f.ts;
  QStringList lines{QStringLiteral("VAS= ") + ts[kTsVas] + QStringLiteral(" l"),
                    QStringLiteral("fs = ") + ts[kTsFs] + QStringLiteral(" Hz"), QStringLiteral("Qms= ") + ts[kTsQms],
                    QStringLiteral("Qes= ") + ts[kTsQes], QStringLiteral("Qts= ") + ts[kTsQts]};
  return lines;
}

// The labels are padded inside the literals so that, in the monospaced font, the "=" signs of the
// right column line up.
QStringList tsRightLines(const CalculatorFields &f) {
  const TsTexts &ts = f.ts;
  return {QStringLiteral("maxSPL =") + f.maxSpl + text(" dB (Power)", 8925),
          QStringLiteral("Xmax   =") + ts[kTsXmax] + QStringLiteral(" mm"),
          QStringLiteral("Sd     =") + ts[kTsSd] + QStringLiteral(" cm\u00b2"),
          QStringLiteral("Power  =") + ts[kTsPower] + QStringLiteral(" W"),
          QStringLiteral("Re     =") + ts[kTsRe] + QStringLiteral(" Ohm"),
          QStringLiteral("Le     =") + ts[kTsLe] + QStringLiteral(" mH")};
}

} // namespace

QStringList enclosureReportLines(const CalculatorFields &f) {
  // Label and value pairs, printed with their "=" signs one under the other.
  using Pairs = QList<QPair<QString, QString>>;
  // Pads every label to the longest one. A pair with an empty label gets three spaces instead of "
  // = ", so its value lines up under the value above it as a continuation line.
  auto aligned = [](const Pairs &pairs) {
    qsizetype width = 0;
    for (const auto &pair : pairs)
      width = std::max(width, pair.first.size());
    QStringList lines;
    for (const auto &[label, value] : pairs)
      lines << label.leftJustified(width) + (label.isEmpty() ? QStringLiteral("   ") : QStringLiteral(" = ")) + value;
    return lines;
  };
  switch (f.page) {
  case EnclosurePage::Sealed:
    // The first lines stay unaligned: the type, Q total, damping (with its percentage only when
    // active), a blank line and the "Results" heading.
    return QStringList{text("Enclosure type: Sealed", 8926), QStringLiteral("Q total=") + f.qTotal,
                       text("Calculation with enclosure damping: ", 8927) +
                           (f.dampingActive
                                ? text("yes", 8928) + QStringLiteral(", ") + f.dampingPercent + QStringLiteral(" %")
                                : text("no", 8929)),
                       QString(), text("Results", 8930)} +
           aligned({{text("Volume with damping", 8931), f.closedVolume + QStringLiteral(" l")},
                    {text("Volume net", 8932), f.netVolume + QStringLiteral(" l")},
                    {text("Resonance frequency system", 8933), f.resonance + QStringLiteral(" Hz")}});
  case EnclosurePage::Vented:
    return QStringList{text("Enclosure type: Vented", 8934)} +
           aligned({{text("Volume", 8935), f.ventedVolume + QStringLiteral(" l") +
                                               (f.inputVolume ? text(" (Volume customized)", 8936) : QString())},
                    {text("Ripple", 8937), f.ripple},
                    {text("low cut-off frequncy", 8938), f.lowCutoff + QStringLiteral(" Hz")},
                    {text("Port frequency", 8939), f.tuning + QStringLiteral(" Hz")},
                    {text("Port shape", 8940), portShape(f)},
                    {text("Port length (cm)", 8941), withoutUnit(f.portLength, QStringLiteral("cm"))}}) +
           QStringList{f.portResonance ? text("Simulation with port resonance", 8942)
                                       : text("Simulation without port resonance", 8943)};
  case EnclosurePage::Radiator:
    return QStringList{text("Enclosure type: Radiator", 8944)} +
           aligned({{text("Radiator", 8945), f.radiatorName},
                    {text("T-S data radiator", 8946), QStringLiteral("fs=") + f.fsp + QStringLiteral(" Hz, Mms=") +
                                                          f.mmp + QStringLiteral(" g, Qms=") + f.qmp},
                    {QString(), QStringLiteral("Sd=") + f.sdp + QStringLiteral(" cm\u00b2, Xmax=") + f.xpmax +
                                    QStringLiteral(" mm")},
                    {text("Volume", 8935), f.radiatorVolume + QStringLiteral(" l")}});
  case EnclosurePage::TransmissionLine:
    return QStringList{text("Enclosure type: Transmission-Line", 8948)} +
           aligned({{text("Driver width", 8949), f.driverWidth + QStringLiteral(" mm")},
                    {text("Material thickness", 8950), f.thickness + QStringLiteral(" mm")},
                    {text("Outside width", 8951), f.outsideWidth + QStringLiteral(" cm")},
                    {text("Line fs", 8952), f.lineFs + QStringLiteral(" Hz")},
                    {QStringLiteral("RF"), f.rf},
                    {text("Vortex factor", 8953), f.vf}}) +
           QStringList{text("Enclosure min. depth=", 8954) + f.minDepthText +
                       text(" total (line depth + 3x material thick.).  Line length=", 8955) + f.lineLengthText};
  }
  return {};
}

bool printCalculatorReport(PrintJob &job, const CalculatorFields &f, const CalculatorPrint &options) {
  // A copy of the caller's legend, given this report's page name and the driver's name.
  TLegendeText legend = options.legend;
  legend.Seitenname = LookupText(QStringLiteral("Enclosure size calculator"), 1064);
  legend.Info = LookupText(QStringLiteral("Driver"), 105) + QStringLiteral(": ") + f.driverName;
  // Shows the printer error box, then returns false. It is used for every failure after a page has
  // started.
  auto failed = [] {
    ShowErrorBox(checkPrinterText());
    return false;
  };
  if (!job.beginPage())
    return false;
  PageCanvas &canvas = job.canvas();
  if (!drawPageFrame(canvas, legend))
    return failed();
  const Seitenparameter &page = canvas.page();
  // The right column starts 4 units past the middle of the content width.
  const double left = page.xstart + 6, right = page.xstart + page.xende / 2 + 4;
  double y = page.ystart + 6;
  canvas.text(left, y, legend.Seitenname, {Typeface::Sans, Bold, 7});
  y += 11;
  canvas.text(left, y, canvas.elided(legend.Info, {Typeface::Sans, Bold, 6}, page.xende - 12),
              {Typeface::Sans, Bold, 6});
  y += 9;
  canvas.horizontalLine(left, y, page.xende - 12, 2);
  y += 4;
  canvas.text(left, y, text("T-S parameter", 8956), {Typeface::Sans, Bold, 5});
  y += 8;
  // The two columns advance separately. For example, with 5 left lines and 6 right lines at kLine
  // 5, rightY ends 30 below y, and the next block starts at y + 32.
  double leftY = y, rightY = y;
  for (const QString &line : tsLines(f)) {
    canvas.text(left, leftY, line, kMono);
    leftY += kLine;
  }
  for (const QString &line : tsRightLines(f)) {
    canvas.text(right, rightY, line, kMono);
    rightY += kLine;
  }
  y = std::max(leftY, rightY) + 2;
  const QString correction = f.qtsAdjustActive
                                 ? text(" Yes", 8957) + QStringLiteral(", (Rg=") + f.rg + QStringLiteral(" Ohm / Re=") +
                                       f.ts[kTsRe] + QStringLiteral(" Ohm)")
                                 : text(" No", 8958);
  canvas.text(left, y, text("Qts correction: ", 8959) + correction, kMono);
  y += kLine;
  const QString noteLabel = text("Qts note: ", 8960);
  const double width = page.xende - 12;
  canvas.text(left, y, canvas.elided(noteLabel + f.qtsNote1, kMono, width), kMono);
  y += kLine;
  if (!f.qtsNote2.isEmpty()) {
    // The second note is indented by spaces as wide as the label, so in the monospaced font its
    // text starts under the first note's text.
    canvas.text(left, y, canvas.elided(QString(noteLabel.size(), QLatin1Char(' ')) + f.qtsNote2, kMono, width), kMono);
    y += kLine;
  }
  y += 4;
  canvas.horizontalLine(left, y, page.xende - 12, 1);
  y += 5;
  for (const QString &line : enclosureReportLines(f)) {
    // Long enclosure lines are broken to the content width, and each piece takes its own kLine.
    for (const QString &part : canvas.wrap(line, kMono, width)) {
      canvas.text(left, y, part, kMono);
      y += kLine;
    }
  }
  // An inactive painter after drawing counts as a printer failure.
  if (!canvas.painter().isActive())
    return failed();
  // A transmission-line box, or a call without diagram curves, prints only the report page.
  if (f.page == EnclosurePage::TransmissionLine || !options.diagram)
    return true;

  // The simulated curves, as the diagram window shows them.
  if (!job.beginPage())
    return false;
  if (!drawPageFrame(job.canvas(), legend))
    return failed();
  PageCanvas &diagramPage = job.canvas();
  const double w = page.xende - 12;
  diagramPage.text(left, page.ystart + 6, text("Simulation", 8961), {Typeface::Sans, Bold, 6});
  // The diagram is painted at a fixed 1000x700 logical size and scaled into a w by 0.7w box, which
  // keeps its aspect ratio. The box is then framed by the rectangle.
  diagramPage.paintScaled(left, page.ystart + 16, w, w * 0.7, QSize(1000, 700),
                          [&options](QPainter &painter) { paintDiagram(painter, QSize(1000, 700), *options.diagram); });
  diagramPage.rectangle(left, page.ystart + 16, w, w * 0.7, 2);
  // True while the painter is active; otherwise failed() shows the error and gives false.
  return diagramPage.painter().isActive() || failed();
}

} // namespace voxtrel
