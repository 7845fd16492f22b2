#include "diagram/PlotRenderer.h"

#include "diagram/ChannelUnits.h"
#include "diagram/PlotGrid.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace voxtrel {
namespace {

constexpr int kFontPixels = 11;

QFont diagramFont(bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(kFontPixels);
  font.setBold(bold);
  return font;
}

} // namespace

QColor toQColor(StoredColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

Qt::PenStyle penStyleOf(uint8_t style) {
  switch (style) {
  case 1:
    return Qt::DashLine;
  case 2:
    return Qt::DotLine;
  case 3:
    return Qt::DashDotLine;
  case 4:
    return Qt::DashDotDotLine;
  default:
    return Qt::SolidLine;
  }
}

namespace {

// GetXPixel for ascending x without a logarithm per point: a table holds,
// for every column, the range of x that surely falls into it (narrowed by a
// millionth of a pixel at both ends); only points in the narrow gaps between
// two ranges are mapped afresh. Every result equals GetXPixel's.
class ColumnMapper {
public:
  ColumnMapper(const PlotFrame &frame, const tachse &x)
      : frame_(frame), x_(x), usable_(frame.width() > 0 && (x.LOGMODE ? x.MIN > 0 : x.MAX > x.MIN)) {
    if (!usable_)
      return;
    constexpr double kGuard = 1e-6;
    const int columns = frame.width() + 1;
    low_.resize(columns);
    high_.resize(columns);
    for (int k = 0; k < columns; ++k) {
      low_[k] = k == 0 ? -HUGE_VAL : valueAt(k - 0.5 + kGuard);
      high_[k] = k == columns - 1 ? HUGE_VAL : valueAt(k + 0.5 - kGuard);
    }
  }

  int column(double f) {
    if (!usable_)
      return GetXPixel(frame_, x_, f);
    const int last = static_cast<int>(high_.size()) - 1;
    while (k_ < last && f >= high_[k_]) {
      if (f < low_[k_ + 1])
        return GetXPixel(frame_, x_, f);
      ++k_;
    }
    while (k_ > 0 && f < low_[k_]) {
      if (f >= high_[k_ - 1])
        return GetXPixel(frame_, x_, f);
      --k_;
    }
    return frame_.Startx + k_;
  }

  // Starts the next curve from the left.
  void rewind() { k_ = 0; }

private:
  // The x at a (fractional) pixel offset from Startx.
  double valueAt(double offset) const {
    if (x_.LOGMODE)
      return x_.MIN * std::pow(10.0, offset * std::max<int>(x_.Lines, 1) / frame_.width());
    return x_.MIN + offset * (static_cast<double>(x_.MAX) - x_.MIN) / frame_.width();
  }

  const PlotFrame &frame_;
  const tachse &x_;
  const bool usable_;
  std::vector<double> low_, high_;
  int k_ = 0;
};

QPolygon mapCurveWith(ColumnMapper &columns, const tdata &curve, const PlotFrame &frame, const tachse &x,
                      const tachse &y) {
  const int count = static_cast<int>(std::min<uint32_t>(curve.DATAxCount, kMaxPoints));
  QPolygon points;
  if (count == 0)
    return points;
  int start = 0;
  while (start + 1 < count && curve.DATAx[start + 1] <= x.MIN)
    ++start;
  points.reserve(std::min(count - start, frame.width() + 2));
  columns.rewind();
  const RowMapping rows(frame, y);
  // The point of the column being filled, appended once the next column starts.
  int column = columns.column(curve.DATAx[start]);
  int row = rows.row(curve.DATAy[start]);
  for (int i = start + 1; i < count; ++i) {
    const int nextColumn = columns.column(curve.DATAx[i]);
    const int nextRow = rows.row(curve.DATAy[i]);
    if (nextColumn == column) {
      row = x.LOGMODE ? std::min(row, nextRow) : nextRow;
      continue;
    }
    points.append(QPoint(column, row));
    column = nextColumn;
    row = nextRow;
  }
  points.append(QPoint(column, row));
  return points;
}

} // namespace

QPolygon mapCurve(const tdata &curve, const PlotFrame &frame, const tachse &x, const tachse &y) {
  ColumnMapper columns(frame, x);
  return mapCurveWith(columns, curve, frame, x, y);
}

PlotRenderer::PlotRenderer(QPainter &painter, QSize area, const ChannelStore &store, const PlotOptions &options)
    : painter_(painter), area_(area), store_(store), options_(options),
      frame_(PlotFrame::forArea(area.width(), area.height(), options.ShortTxtVisible ? kShortTxtHeight : 0)),
      colors_(DiagramColors::forScheme(store.boXYFarbeInvert)), font_(diagramFont(false)), boldFont_(diagramFont(true)),
      ascent_(QFontMetrics(font_).ascent()), boldAscent_(QFontMetrics(boldFont_).ascent()) {}

void PlotRenderer::paint() {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  ResetDiagramm();
  DataDiagramm();
  painter_.restore();
}

void PlotRenderer::drawText(int x, int y, const QString &text, const QColor &color, bool bold) {
  if (text.isEmpty())
    return;
  painter_.setFont(bold ? boldFont_ : font_);
  painter_.setPen(color);
  painter_.drawText(QPoint(x, y + (bold ? boldAscent_ : ascent_)), text);
}

QColor PlotRenderer::gridColor(bool major) const {
  // Grid lines in a mix of line and background colour: quieter than the
  // frame, and opaque, so they are plain rectangle fills.
  const double weight = major ? 0.5 : 0.22;
  const QColor &line = colors_.LineColor, &back = colors_.BackGroundColor;
  auto mix = [weight](int l, int b) { return static_cast<int>(std::lround(b + (l - b) * weight)); };
  return QColor(mix(line.red(), back.red()), mix(line.green(), back.green()), mix(line.blue(), back.blue()));
}

void PlotRenderer::gridLine(int x1, int y1, int x2, int y2, bool major) {
  painter_.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
                    gridColor(major));
}

void PlotRenderer::ResetDiagramm() {
  painter_.fillRect(QRect(QPoint(0, 0), area_), colors_.BackGroundColor);
  drawYAxes();
  drawXAxis();
  const QRect plot(QPoint(frame_.Startx, frame_.Starty), QPoint(frame_.Stoppx, frame_.Stoppy));
  painter_.fillRect(plot.left(), plot.top(), plot.width(), 1, colors_.LineColor);
  painter_.fillRect(plot.left(), plot.bottom(), plot.width(), 1, colors_.LineColor);
  painter_.fillRect(plot.left(), plot.top(), 1, plot.height(), colors_.LineColor);
  painter_.fillRect(plot.right(), plot.top(), 1, plot.height(), colors_.LineColor);
  if (options_.ShortTxtVisible)
    drawLegend();
  drawText(frame_.Startx + 40, 4, store_.Longtxt, toQColor(store_.xAchse.TXTCOLOR), true);
}

void PlotRenderer::drawYAxes() {
  for (int a = 1; a <= 2; ++a) {
    const tachse &axis = store_.YAchse[a];
    const QColor textColor = toQColor(axis.TXTCOLOR);
    for (const GridMark &mark : yAxisMarks(frame_, axis)) {
      if (a == 1 && mark.line)
        gridLine(frame_.Startx, mark.position, frame_.Stoppx, mark.position, false);
      if (axis.ACHSEOFF)
        continue;
      if (a == 1)
        drawText(5, mark.position - 10, mark.label, textColor);
      else
        drawText(frame_.Stoppx + 4, mark.position - 15, mark.label, textColor);
    }
    if (!axis.ACHSEOFF) {
      const QString label = yAxisLabel(store_, a);
      if (a == 1)
        drawText(23, 4, label, textColor, true);
      else // right-aligned to the frame, so that a long label stays inside
        drawText(std::min(frame_.Stoppx - 20, area_.width() - 4 - QFontMetrics(font_).horizontalAdvance(label)), 4,
                 label, textColor);
    }
  }
}

void PlotRenderer::drawXAxis() {
  const tachse &x = store_.xAchse;
  const QColor textColor = toQColor(x.TXTCOLOR);
  const QFontMetrics metrics(font_);
  for (const GridMark &mark : x.LOGMODE ? logXGridMarks(frame_, x) : linearXGridMarks(frame_, x)) {
    if (mark.line)
      gridLine(mark.position, frame_.Starty, mark.position, frame_.Stoppy, mark.major);
    if (x.ACHSEOFF)
      continue;
    // Log labels start 5 pixels left of their line; linear ones are centred.
    const int left = x.LOGMODE ? mark.position - 5 : mark.position - metrics.horizontalAdvance(mark.label) / 2;
    drawText(left, mark.labelTop, mark.label, textColor);
  }
}

void PlotRenderer::drawLegend() {
  const int width = area_.width() / 6;
  const int top = area_.height() - kShortTxtHeight;
  for (int i = 1; i <= 6; ++i) {
    const tdata &channel = store_.Data[i];
    const QRect column((i - 1) * width, top, width, kShortTxtHeight);
    painter_.fillRect(column, toQColor(channel.DATACOLOR));
    painter_.save();
    painter_.setClipRect(column.adjusted(2, 0, -2, 0));
    if (channel.DATAxCount > 0)
      drawText(column.left() + 4, top + 3, legendUnitLine(store_, i), colors_.BackGroundColor, true);
    drawText(column.left() + 4, top + kShortTxtHeight / 2 + 1, channel.DATASHORTTXT, colors_.BackGroundColor, true);
    painter_.restore();
  }
}

void PlotRenderer::RasterDiagramm() {
  const tachse &y = store_.YAchse[currentYAxisIndex(store_)];
  for (int i = 1; i <= 2; ++i) {
    const tdata &overlay = store_.Intervall[i];
    if (!overlay.DATAVISIBLE || overlay.DATAxCount == 0)
      continue;
    QPolygon points;
    const int count = static_cast<int>(std::min<uint32_t>(overlay.DATAxCount, kMaxPoints));
    points.reserve(count);
    for (int k = 0; k < count; ++k)
      points.append(QPoint(GetXPixel(frame_, store_.xAchse, overlay.DATAx[k]), GetyLIN(frame_, y, overlay.DATAy[k])));
    drawCurve(points, overlay);
  }
}

void PlotRenderer::drawCurve(const QPolygon &points, const tdata &curve) {
  const QColor color = toQColor(curve.DATACOLOR);
  const int width = std::max<int>(curve.DATAPENwidth, 1);
  if (curve.DATAPENSTYLE != 0 || width > 4) {
    QPen pen(color, width, penStyleOf(curve.DATAPENSTYLE));
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.drawPolyline(points);
    return;
  }
  // A solid pen of a few pixels as parallel one-pixel lines, shifted across
  // each segment's main direction: the same look as a wide pen at a fraction
  // of the cost of stroking thousands of short segments. Lines run through
  // pixel centres, so that level runs stay crisp when antialiased. A steep
  // step into the next column (the zigzag of a noisy curve) is two vertical
  // runs of pixels, as a line rasteriser would set them, and is filled as
  // such: far cheaper than antialiasing a long, nearly vertical line.
  // On a high-resolution screen a logical pixel holds dpr device pixels:
  // then there are width x dpr lines, 1/dpr apart.
  const qreal dpr = painter_.device() ? std::max<qreal>(painter_.device()->devicePixelRatioF(), 1) : 1;
  const int strands = std::max(1, static_cast<int>(std::lround(width * dpr)));
  const int shiftStart = -(width - 1) / 2;
  const qreal centre = 0.5 / dpr;
  QList<QLineF> lines;
  QList<QRect> runs;
  lines.reserve((points.size() - 1) * strands);
  for (int i = 1; i < points.size(); ++i) {
    const QPoint a = points[i - 1], b = points[i];
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const bool steep = std::abs(dy) > std::abs(dx);
    if (steep && std::abs(dx) <= 1 && std::abs(dy) >= 4) {
      const int middle = a.y() + dy / 2;
      runs.append(
          QRect(QPoint(a.x() + shiftStart, std::min(a.y(), middle)), QSize(width, std::abs(middle - a.y()) + 1)));
      runs.append(
          QRect(QPoint(b.x() + shiftStart, std::min(b.y(), middle)), QSize(width, std::abs(b.y() - middle) + 1)));
      continue;
    }
    const QPointF from = QPointF(a) + QPointF(centre, centre), to = QPointF(b) + QPointF(centre, centre);
    for (int k = 0; k < strands; ++k) {
      const qreal shift = shiftStart + k / dpr;
      const QPointF offset = steep ? QPointF(shift, 0) : QPointF(0, shift);
      lines.append(QLineF(from + offset, to + offset));
    }
  }
  QPen pen(color, 1);
  pen.setCosmetic(true);
  painter_.setPen(pen);
  painter_.drawLines(lines);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(color);
  painter_.drawRects(runs);
  painter_.setBrush(Qt::NoBrush);
}

void PlotRenderer::DataDiagramm() {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, options_.antialiased);
  RasterDiagramm();
  ColumnMapper columns(frame_, store_.xAchse);
  for (int i = 1; i <= 6; ++i) {
    const tdata &channel = store_.Data[i];
    if (!curveDrawn(store_, i))
      continue;
    const tachse &y = store_.YAchse[channel.DATAMODE == 2 ? 2 : 1];
    drawCurve(mapCurveWith(columns, channel, frame_, store_.xAchse, y), channel);
  }
  painter_.restore();
  drawCursorLines();
  if (!store_.xAchse.ACHSEOFF)
    drawText(frame_.Stoppx + 11, frame_.Stoppy - 1, store_.xAchse.INFO, toQColor(store_.xAchse.TXTCOLOR));
}

void PlotRenderer::drawCursorLines() {
  const CursorMarks &cursors = options_.cursors;
  if (cursors.mode == 0 || cursors.sindex == 0)
    return;
  const tdata &current = store_.Data[std::clamp<int>(store_.xykanal, 1, 6)];
  painter_.setPen(QPen(toQColor(current.DATACOLOR), 1, Qt::DashDotLine));
  for (int c = 0; c < std::min<int>(cursors.sindex, 2); ++c) {
    if (cursors.mode == 1) {
      const int column = GetXPixel(frame_, store_.xAchse, cursors.s[c]);
      painter_.drawLine(column, frame_.Starty, column, frame_.Stoppy);
    } else {
      const int row = GetyLIN(frame_, store_.YAchse[1], cursors.s[c]);
      painter_.drawLine(frame_.Startx, row, frame_.Stoppx, row);
    }
  }
}

void paintDiagram(QPainter &painter, QSize area, const ChannelStore &store, const PlotOptions &options) {
  PlotRenderer(painter, area, store, options).paint();
}

} // namespace voxtrel
