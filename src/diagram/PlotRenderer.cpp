#include "diagram/PlotRenderer.h"

#include "app/NumberText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

constexpr int kLogGridEntries = 50;
constexpr int kFontPixels = 11;

QFont diagramFont(bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(kFontPixels);
  font.setBold(bold);
  return font;
}

QString axisLabel(double value, int decimals) {
  return dez_to_k(FormatFixed(decimals, static_cast<float>(value)), 1000, decimals, QStringLiteral("k"));
}

// Grid frequency of log table entry 1..50: m x 10^(d+1) with entry = 10 d + m.
double logGridFrequency(int entry) {
  const int d = (entry - 1) / 10;
  const int m = entry - 10 * d;
  return m * std::pow(10.0, d + 1);
}

// The first table entry drawn for an axis starting at `min`.
int firstLogGridEntry(double min) {
  int d = 4;
  if (min < 100)
    d = 0;
  else if (min < 1000)
    d = 1;
  else if (min < 10000)
    d = 2;
  else if (min < 100000)
    d = 3;
  const int m = roundHalfEven(min / std::pow(10.0, d + 1));
  return std::max(10 * d + m, 2);
}

} // namespace

QColor toQColor(StoredColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

Qt::PenStyle penStyleOf(uint8_t style) {
  switch (style) {
  case 1: return Qt::DashLine;
  case 2: return Qt::DotLine;
  case 3: return Qt::DashDotLine;
  case 4: return Qt::DashDotDotLine;
  default: return Qt::SolidLine;
  }
}

QPolygon mapCurve(const tdata &curve, const PlotFrame &frame, const tachse &x, const tachse &y) {
  const int count = static_cast<int>(std::min<uint32_t>(curve.DATAxCount, kMaxPoints));
  QPolygon points;
  if (count == 0)
    return points;
  int start = 0;
  while (start + 1 < count && curve.DATAx[start + 1] <= x.MIN)
    ++start;
  points.reserve(std::min(count - start, frame.width() + 2));
  int lastColumn = -1;
  for (int i = start; i < count; ++i) {
    const int column = GetXPixel(frame, x, curve.DATAx[i]);
    const int row = GetyLIN(frame, y, curve.DATAy[i]);
    if (column == lastColumn) {
      QPoint &merged = points.last();
      merged.setY(x.LOGMODE ? std::min(merged.y(), row) : row);
      continue;
    }
    points.append(QPoint(column, row));
    lastColumn = column;
  }
  return points;
}

PlotRenderer::PlotRenderer(QPainter &painter, QSize area, const ChannelStore &store, const PlotOptions &options)
    : painter_(painter), area_(area), store_(store), options_(options),
      frame_(PlotFrame::forArea(area.width(), area.height(), options.ShortTxtVisible ? kShortTxtHeight : 0)),
      colors_(DiagramColors::forScheme(store.boXYFarbeInvert)) {}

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
  const QFont font = diagramFont(bold);
  painter_.setFont(font);
  painter_.setPen(color);
  painter_.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

void PlotRenderer::gridLine(int x1, int y1, int x2, int y2, bool major) {
  QColor color = colors_.LineColor;
  color.setAlpha(major ? 130 : 55);
  painter_.setPen(QPen(color, 1));
  painter_.drawLine(x1, y1, x2, y2);
}

void PlotRenderer::ResetDiagramm() {
  painter_.fillRect(QRect(QPoint(0, 0), area_), colors_.BackGroundColor);
  drawYAxes();
  if (store_.xAchse.LOGMODE)
    drawLogXAxis();
  else
    drawLinearXAxis();
  painter_.setPen(QPen(colors_.LineColor, 1));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(frame_.Startx, frame_.Starty, frame_.width(), frame_.height());
  if (options_.ShortTxtVisible)
    drawLegend();
  drawText(frame_.Startx + 40, 4, store_.Longtxt, toQColor(store_.xAchse.TXTCOLOR), true);
}

void PlotRenderer::drawYAxes() {
  for (int a = 1; a <= 2; ++a) {
    const tachse &axis = store_.YAchse[a];
    const int lines = std::max<int>(axis.Lines, 1);
    const double span = axis.MAX - axis.MIN;
    const int decimals = (std::fabs(span) < 10 || std::fabs(span) > 1000) ? 1 : 0;
    const QColor textColor = toQColor(axis.TXTCOLOR);
    for (int u = 0; u <= lines; ++u) {
      const double value = axis.MAX - u * span / lines;
      const int row = GetyLIN(frame_, axis, value);
      if (a == 1 && u > 0 && u < lines)
        gridLine(frame_.Startx, row, frame_.Stoppx, row, false);
      if (axis.ACHSEOFF)
        continue;
      if (a == 1)
        drawText(5, row - 10, axisLabel(value, decimals), textColor);
      else
        drawText(frame_.Stoppx + 4, row - 15, axisLabel(value, decimals), textColor);
    }
    if (!axis.ACHSEOFF) {
      if (a == 1)
        drawText(23, 4, axis.INFO, textColor, true);
      else
        drawText(frame_.Stoppx - 20, 4, axis.INFO, textColor);
    }
  }
}

void PlotRenderer::drawLogXAxis() {
  const tachse &x = store_.xAchse;
  const int first = firstLogGridEntry(x.MIN);
  const int last = std::min(first + 10 * std::max<int>(x.Lines, 1) - 1, kLogGridEntries);
  const double end = x.MIN * std::pow(10.0, std::max<int>(x.Lines, 1));
  const bool everyEntry = area_.width() >= 600;
  const QColor textColor = toQColor(x.TXTCOLOR);
  QString previousLabel;
  bool lowerRow = true;
  for (int entry = first; entry <= last; ++entry) {
    const double f = logGridFrequency(entry);
    const QString label = dez_to_k(QString::number(static_cast<long long>(f)), 1000, 0, QStringLiteral("k"));
    const QString previous = previousLabel;
    previousLabel = label;
    // Entries outside the axis would sit on the frame with a wrong label.
    if (f < x.MIN * 0.9999 || f > end * 1.0001)
      continue;
    const int column = GetXlogF(frame_, x, f);
    const int m = entry - 10 * ((entry - 1) / 10);
    gridLine(column, frame_.Starty, column, frame_.Stoppy, m == 1 || m == 10);
    if (x.ACHSEOFF || (!everyEntry && entry % 2 != 0) || label == previous)
      continue;
    drawText(column - 5, frame_.Stoppy + (lowerRow ? 15 : 2), label, textColor);
    lowerRow = !lowerRow;
  }
}

void PlotRenderer::drawLinearXAxis() {
  const tachse &x = store_.xAchse;
  const int lines = std::max<int>(x.Lines, 1);
  const double span = x.MAX - x.MIN;
  const int decimals = std::fabs(span) <= 1 ? 2 : (std::fabs(span) < 10 ? 1 : 0);
  const int step = roundHalfEven(static_cast<double>(frame_.width()) / lines);
  const QColor textColor = toQColor(x.TXTCOLOR);
  QFontMetrics metrics(diagramFont(false));
  auto label = [&](int column, double value) {
    if (x.ACHSEOFF)
      return;
    const QString text = axisLabel(value, decimals);
    drawText(column - metrics.horizontalAdvance(text) / 2, frame_.Stoppy + 10, text, textColor);
  };
  for (int u = 0; u < lines; ++u) {
    const int column = frame_.Startx + u * step;
    if (u > 0)
      gridLine(column, frame_.Starty, column, frame_.Stoppy, false);
    label(column, x.MIN + u * span / lines);
  }
  label(frame_.Stoppx, x.MAX);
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
    if (channel.DATAxCount > 0) {
      const QString unit = channel.DATAMODE == 2 ? channel.dataeinheit + QLatin1Char('>')
                                                 : QLatin1Char('<') + channel.dataeinheit;
      drawText(column.left() + 4, top + 3, QStringLiteral("%1:%2").arg(i).arg(unit), colors_.BackGroundColor, true);
    }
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
    painter_.setPen(QPen(toQColor(overlay.DATACOLOR), std::max<int>(overlay.DATAPENwidth, 1), penStyleOf(overlay.DATAPENSTYLE)));
    painter_.drawPolyline(points);
  }
}

void PlotRenderer::DataDiagramm() {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, options_.antialiased);
  RasterDiagramm();
  for (int i = 1; i <= 6; ++i) {
    const tdata &channel = store_.Data[i];
    if (!channel.DATAVISIBLE || channel.DATAxCount == 0)
      continue;
    const tachse &y = store_.YAchse[channel.DATAMODE == 2 ? 2 : 1];
    QPen pen(toQColor(channel.DATACOLOR), std::max<int>(channel.DATAPENwidth, 1), penStyleOf(channel.DATAPENSTYLE));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter_.setPen(pen);
    painter_.drawPolyline(mapCurve(channel, frame_, store_.xAchse, y));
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
