/*
 * Maps the page model's millimetres to device pixels through the resolution kept in
 * Seitenparameter and builds each drawing call on that mapping. point and deviceRect convert
 * positions, and font sizes a QFont so that its line height equals the mm size. text places a line
 * by its top, while elided, wrap and textWidth measure with the same device metrics, so measured
 * and drawn text agree. The canvas holds its own copy of the page and a reference to the painter,
 * which must outlive it.
 */
#include "print/PageModel.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace voxtrel {

bool Seitenparameter::setPaper(QSizeF paperMm, double perMmX, double perMmY) {
  // Rejects paper smaller than both margins plus 50 mm on either axis, and a resolution that is
  // not positive (textWidth divides by it); A4 210x297 gives a frame of 190x277.
  if (paperMm.width() < 2 * xstart + 50 || paperMm.height() < 2 * ystart + 50 || perMmX <= 0 || perMmY <= 0)
    return false;
  xende = paperMm.width() - 2 * xstart;
  yende = paperMm.height() - 2 * ystart;
  pixelsPerMmX = perMmX;
  pixelsPerMmY = perMmY;
  return true;
}

PageCanvas::PageCanvas(QPainter &painter, const Seitenparameter &page) : painter_(painter), page_(page) {}

// At 600 dpi (23.62 px/mm), (10, 10) mm maps to (236.2, 236.2) px.
QPointF PageCanvas::point(double x, double y) const { return {x * page_.pixelsPerMmX, y * page_.pixelsPerMmY}; }

// Built from two converted corners, so both ends go through the same mapping.
QRectF PageCanvas::deviceRect(double x, double y, double w, double h) const {
  return {point(x, y), point(x + w, y + h)};
}

QFont PageCanvas::font(const PrintFont &font) const {
  // Tahoma and Courier New of the layouts map to the DejaVu faces, which
  // every installation of the program has.
  QFont result(font.face == Typeface::Mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
  result.setStyleHint(font.face == Typeface::Mono ? QFont::Monospace : QFont::SansSerif);
  result.setBold(font.style & Bold);
  result.setItalic(font.style & Italic);
  result.setUnderline(font.style & Underline);
  // The size is the height of a line: scale a reference size by what its
  // line height turns out to be.
  constexpr double kReferencePoints = 100;
  result.setPointSizeF(kReferencePoints);
  // If 100 pt measures 200 px high on this device, 4.2 mm at 23.62 px/mm (99.2 px) needs 100 *
  // 99.2 / 200 = 49.6 pt.
  const double lineHeight = QFontMetricsF(result, painter_.device()).height();
  result.setPointSizeF(kReferencePoints * font.size * page_.pixelsPerMmY / lineHeight);
  return result;
}

void PageCanvas::text(double x, double y, const QString &text, const PrintFont &font) {
  const QFont f = this->font(font);
  painter_.setFont(f);
  // Set on every call, because other primitives and renderers may leave another pen.
  painter_.setPen(Qt::black);
  const QFontMetricsF metrics(f, painter_.device());
  // drawText places the baseline, so the ascent is added to make y the top of the line.
  painter_.drawText(point(x, y) + QPointF(0, metrics.ascent()), text);
}

double PageCanvas::textWidth(const QString &text, const PrintFont &font) const {
  // Device pixels are divided back into mm.
  return QFontMetricsF(this->font(font), painter_.device()).horizontalAdvance(text) / page_.pixelsPerMmX;
}

QString PageCanvas::elided(const QString &text, const PrintFont &font, double width) const {
  return QFontMetricsF(this->font(font), painter_.device())
      .elidedText(text, Qt::ElideRight, width * page_.pixelsPerMmX);
}

QStringList PageCanvas::wrap(const QString &text, const PrintFont &font, double width) const {
  const QFontMetricsF metrics(this->font(font), painter_.device());
  const double limit = width * page_.pixelsPerMmX;
  QStringList lines;
  for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
    // A paragraph that fits keeps its runs of spaces; only a longer one is split at spaces, and
    // that split drops repeated spaces.
    if (metrics.horizontalAdvance(paragraph) <= limit) {
      lines << paragraph; // as it is, spaces that align columns included
      continue;
    }
    QString line;
    for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // Greedy filling: words are added to the line while it still fits.
      const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (metrics.horizontalAdvance(longer) <= limit) {
        line = longer;
        continue;
      }
      if (!line.isEmpty())
        lines << line;
      line = word;
      // A word wider than the limit is cut into pieces: fits counts down from all but one
      // character until the left part fits, and never goes below one, so each pass shortens the
      // line; the last piece stays in line to take the following words.
      while (line.size() > 1 && metrics.horizontalAdvance(line) > limit) {
        int fits = line.size() - 1;
        while (fits > 1 && metrics.horizontalAdvance(line.left(fits)) > limit)
          --fits;
        lines << line.left(fits);
        line = line.mid(fits);
      }
    }
    // Also emits an empty line for an empty paragraph, so blank lines in the text survive.
    lines << line;
  }
  return lines;
}

void PageCanvas::line(double x, double y, double dx, double dy, double pen) {
  // Pen widths are in tenths of a mm (2 gives 0.2 mm), using the X resolution; square caps close
  // the corners where lines meet.
  painter_.setPen(QPen(Qt::black, pen * 0.1 * page_.pixelsPerMmX, Qt::SolidLine, Qt::SquareCap));
  painter_.drawLine(point(x, y), point(x + dx, y + dy));
}

void PageCanvas::rectangle(double x, double y, double w, double h, double pen) {
  painter_.setPen(QPen(Qt::black, pen * 0.1 * page_.pixelsPerMmX, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // No brush, so the rectangle stays an outline whatever brush was set before.
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(deviceRect(x, y, w, h));
}

void PageCanvas::horizontalLine(double x, double y, double length, double pen) { line(x, y, length, 0, pen); }

void PageCanvas::verticalLine(double x, double y, double length, double pen) { line(x, y, 0, length, pen); }

void PageCanvas::image(double x, double y, double w, double h, const QImage &image) {
  painter_.drawImage(deviceRect(x, y, w, h), image);
}

void PageCanvas::paintScaled(double x, double y, double w, double h, QSize logical,
                             const std::function<void(QPainter &)> &paint) {
  if (logical.isEmpty())
    return;
  const QRectF box = deviceRect(x, y, w, h);
  // Unlike paintFitted, this centres on both axes: 400x300 into a 1000x1000 px box scales by 2.5
  // to 1000x750 and sits 125 px below the box's top.
  const double scale = std::min(box.width() / logical.width(), box.height() / logical.height());
  painter_.save();
  painter_.translate(box.center() - QPointF(logical.width(), logical.height()) * scale / 2);
  painter_.scale(scale, scale);
  // Set after scaling, so the clip is in the renderer's own coordinates; it replaces any earlier
  // clip.
  painter_.setClipRect(QRect(QPoint(), logical));
  paint(painter_);
  painter_.restore();
}

} // namespace voxtrel
