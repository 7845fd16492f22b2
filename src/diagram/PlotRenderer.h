#pragma once
// Paints the channel store as the xy diagram onto any QPainter: the window,
// an image for the clipboard or a PNG file, an SVG generator.
#include "diagram/Axis.h"
#include "diagram/DiagramAxes.h"
#include "diagram/Tdata.h"

#include <QFont>
#include <QPolygon>
#include <QSize>

#include <array>

class QPainter;

namespace voxtrel {

// The two cursor positions set in the measurement window.
struct CursorMarks {
  uint8_t mode = 0;         // 0 off, 1 x cursor, 2 y cursor
  std::array<float, 2> s{}; // values of cursor 1 and cursor 2
  uint8_t sindex = 0;       // how many are set, 0..2
};

struct PlotOptions {
  bool ShortTxtVisible = true; // legend strip
  bool antialiased = true;
  CursorMarks cursors;
};

QColor toQColor(StoredColor color);
Qt::PenStyle penStyleOf(uint8_t DATAPENSTYLE);

// The curve as drawn: from the last point at or left of the axis start on,
// every point mapped, and points that fall into one pixel column merged into
// one (the highest on a logarithmic axis, the last on a linear one).
QPolygon mapCurve(const tdata &curve, const PlotFrame &frame, const tachse &x, const tachse &y);

class PlotRenderer {
public:
  PlotRenderer(QPainter &painter, QSize area, const ChannelStore &store, const PlotOptions &options = {});

  // Full repaint: ResetDiagramm, then DataDiagramm.
  void paint();
  // Background, frame, grid, axis labels and unit texts, legend strip, title.
  void ResetDiagramm();
  // The two overlay curves.
  void RasterDiagramm();
  // Overlays, channels, cursor lines, the x unit text.
  void DataDiagramm();

  const PlotFrame &frame() const { return frame_; }

private:
  void drawText(int x, int y, const QString &text, const QColor &color, bool bold = false);
  void drawYAxes();
  void drawXAxis();
  void drawLegend();
  void drawCursorLines();
  QColor gridColor(bool major) const;
  void gridLine(int x1, int y1, int x2, int y2, bool major);
  void drawCurve(const QPolygon &points, const tdata &curve);

  QPainter &painter_;
  QSize area_;
  const ChannelStore &store_;
  PlotOptions options_;
  PlotFrame frame_;
  DiagramColors colors_;
  QFont font_, boldFont_;
  int ascent_, boldAscent_;
};

// Convenience: paints the whole diagram.
void paintDiagram(QPainter &painter, QSize area, const ChannelStore &store, const PlotOptions &options = {});

} // namespace voxtrel
