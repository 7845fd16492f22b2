#pragma once
// The printed page in millimetres and the drawing primitives every report
// uses. Positions count from the top left corner of the paper; a text's
// position is the top of its line, and its size is the height of that line.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QImage;
class QPainter;

namespace voxtrel {

struct Seitenparameter {
  double xstart = 10; // left margin
  double ystart = 10; // top margin
  double xende = 0;   // width of the frame: paper width - 20
  double yende = 0;   // height of the frame: paper height - 20
  double pixelsPerMmX = 1;
  double pixelsPerMmY = 1;

  // Fills the frame and the resolution from a paper size; false for a paper
  // too small to hold a frame.
  bool setPaper(QSizeF paperMm, double pixelsPerMmX, double pixelsPerMmY);
  // The lowest line a report's content may use: the page name of the title
  // block sits below it.
  double contentBottom() const { return yende - 17; }
  double right() const { return xstart + xende; }
};

// The two typefaces of the printouts: a proportional one for headings and
// running text, a fixed-pitch one for tables and aligned value columns.
enum class Typeface { Sans, Mono };

enum FontStyle : unsigned { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

struct PrintFont {
  Typeface face = Typeface::Sans;
  unsigned style = Plain;
  double size = 3.5; // line height in mm
};

// Draws in millimetres onto a painter whose device has the page model's
// resolution. Pen widths count in tenths of a millimetre.
class PageCanvas {
public:
  PageCanvas(QPainter &painter, const Seitenparameter &page);

  const Seitenparameter &page() const { return page_; }
  QPainter &painter() { return painter_; }

  void text(double x, double y, const QString &text, const PrintFont &font);
  // Width of a text in mm.
  double textWidth(const QString &text, const PrintFont &font) const;
  // The text cut with "…" to at most `width` mm.
  QString elided(const QString &text, const PrintFont &font, double width) const;
  // The text broken into lines at most `width` mm wide, at spaces where it
  // can and inside a word that is longer than a line.
  QStringList wrap(const QString &text, const PrintFont &font, double width) const;
  void rectangle(double x, double y, double w, double h, double pen);
  void horizontalLine(double x, double y, double length, double pen);
  void verticalLine(double x, double y, double length, double pen);
  // The image stretched into the box.
  void image(double x, double y, double w, double h, const QImage &image);
  // The box in device pixels, for renderers that paint onto the painter in
  // their own coordinates (diagram, schematic, enclosure views).
  QRectF deviceRect(double x, double y, double w, double h) const;
  QFont font(const PrintFont &font) const;
  // Lets a renderer that paints in pixels of `logical` size paint into the
  // box, scaled to fit with its proportions kept and centred.
  void paintScaled(double x, double y, double w, double h, QSize logical, const std::function<void(QPainter &)> &paint);

private:
  QPointF point(double x, double y) const;
  void line(double x, double y, double dx, double dy, double pen);

  QPainter &painter_;
  Seitenparameter page_;
};

} // namespace voxtrel
