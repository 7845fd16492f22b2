/*
 * Paints the design in two passes: the first measures where the labels of every component will
 * land, and the second draws each cell but leaves out the dot of any empty cell whose centre falls
 * inside one of those areas. The hover ghost and frame come next, and the info line is drawn last
 * so it sits on top. A short-lived Painter holds the palette, fonts and metrics for one paint
 * call, built from the SchematicView. The file also picks value decimals, picks the palette by
 * background lightness, decodes the stored background colour, sets cell pixel positions and maps
 * clicks to cells.
 */
#include "crossover/SchematicRenderer.h"

#include "base/NumberText.h"
#include "crossover/SchematicSymbols.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace voxtrel {
namespace {

constexpr int kLabelPixels = 11;
constexpr int kInfoPixels = 12;
// The info line is cut to this many characters before its type is shrunk and elided.
constexpr int kInfoMaxCharacters = 180;
constexpr double kHalfCell = kFwCellPixels / 2.0;

QFont schematicFont(int pixels, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Cells are 1-based: cell (1, 1) is centred at (55, 55), so half a cell of frame stays free on the
// top and left.
QPointF centreOf(int x, int y) { return QPointF(x * kFwCellPixels, y * kFwCellPixels); }

// Only type codes 10 through 19 get a value label; every other non-empty type shows just its name.
bool isNumbered(uint8_t type) { return type >= 10 && type <= 19; }

class Painter {
public:
  // The member order matters: font_ and bold_ are declared before metrics_, ink_ and boldInk_, so
  // the metrics are built from fonts already set up. ink_ and boldInk_ measure exactly as
  // drawLabels later draws.
  Painter(QPainter &painter, const SchematicView &view)
      : p_(painter), view_(view), palette_(SchematicPalette::forBackground(view.background)),
        font_(schematicFont(kLabelPixels, false)), bold_(schematicFont(kLabelPixels, true)), metrics_(font_),
        ink_(font_), boldInk_(bold_) {}

  void paint(const CrossoverDesign &design) {
    // save/restore leaves the caller's painter as it was, render hints included.
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
    p_.fillRect(QRect(QPoint(0, 0), kSchematicSize), palette_.background);
    drawTerminals();
    // A Polung of 1 swaps every driver for the inverted symbol.
    const bool inverted = design.basis.Polung == 1;
    // Labels run into the neighbouring cells; the dots of empty cells on or
    // right beside them are left out, so that no value reads "5.63µF·".
    std::vector<QRectF> labelled;
    // The widening by 6 px each side and 3 px above and below also catches dots right beside the
    // letters, not just under them.
    for (int x = 1; x <= kFwColumns; ++x)
      for (int y = 1; y <= kFwRows; ++y)
        if (const FWCell &cell = design.grid.at(x, y); cell.Bauteil != FwType::Empty)
          for (const Label &label : labelsOf(cell, centreOf(x, y)))
            labelled.push_back(inkOf(label).adjusted(-6, -3, 6, 3));
    for (int x = 1; x <= kFwColumns; ++x)
      for (int y = 1; y <= kFwRows; ++y) {
        const FWCell &cell = design.grid.at(x, y);
        const QPointF centre = centreOf(x, y);
        const bool covered = std::any_of(labelled.begin(), labelled.end(),
                                         [centre](const QRectF &area) { return area.contains(centre); });
        // Components are always drawn; an empty cell's dot is drawn only when no label area
        // contains its centre.
        if (cell.Bauteil != FwType::Empty || !covered)
          drawCell(cell, centre, inverted, 1.0);
      }
    if (view_.hover)
      drawHover(*view_.hover, inverted);
    drawInfoLine();
    p_.restore();
  }

private:
  void drawTerminals() {
    p_.setFont(schematicFont(14, true));
    p_.setPen(QPen(palette_.ink, 2));
    const std::pair<int, const char *> terminals[] = {{1, "+"}, {kFwRows, "-"}};
    for (const auto &[row, mark] : terminals) {
      const double y = row * kFwCellPixels;
      p_.drawText(QRectF(3, y - 10, 12, 20), Qt::AlignCenter, QString::fromLatin1(mark));
      p_.drawLine(QPointF(20.5, y), QPointF(kHalfCell, y));
      p_.drawEllipse(QPointF(18, y), 2.5, 2.5);
    }
  }

  // The opacity covers the symbol and its labels and is reset afterwards, so only the ghost is
  // faded.
  void drawCell(const FWCell &cell, QPointF centre, bool inverted, double opacity) {
    p_.setOpacity(opacity);
    const Symbol symbol = symbolOf(cell.Bauteil, inverted);
    drawSymbol(p_, symbol, cell.Ausrichtung, centre, symbol == Symbol::EmptyCell ? palette_.emptyCell : palette_.ink,
               palette_.accent);
    if (cell.Bauteil != FwType::Empty)
      drawLabels(cell, centre);
    p_.setOpacity(1.0);
  }

  // One line of text beside a symbol: where it goes and how it looks.
  struct Label {
    QRectF box;
    int flags;
    QString text;
    bool bold;
    QColor colour;
  };

  // Name above and value below a lying symbol; both right of an upright one
  // (beyond the driver's cone), one under the other, so that upright parts in
  // neighbouring columns never write over each other's labels.
  std::vector<Label> labelsOf(const FWCell &cell, QPointF c) const {
    // Bit 0 of Markiert is the mark; the same test is used again in drawLabels.
    const bool marked = (cell.Markiert & 1) != 0;
    // A driver is labelled with its type name rather than its cell name.
    const QString name = cell.Bauteil == FwType::Driver ? typeName(cell.Bauteil) : cellName(cell);
    const QColor nameColour = marked ? palette_.marked : palette_.label;
    const QString value =
        isNumbered(cell.Bauteil) ? formatCellValue(cell.Wert, view_.digits) + cell.Einheit : QString();
    const int line = metrics_.height();
    std::vector<Label> labels;
    // An even rotation (0 or 2 quarter turns) is lying: the name box is one cell wide and starts
    // 27 px above the centre, and the value box is two cells wide and starts 13 px below.
    if (cell.Ausrichtung % 2 == 0) {
      labels.push_back({QRectF(c.x() - kHalfCell, c.y() - 27, kFwCellPixels, line), Qt::AlignHCenter | Qt::AlignTop,
                        name, true, nameColour});
      // May run into the neighbours' margins: values are wider than a cell.
      if (!value.isEmpty())
        labels.push_back({QRectF(c.x() - kFwCellPixels, c.y() + 13, 2 * kFwCellPixels, line),
                          Qt::AlignHCenter | Qt::AlignTop, value, false, palette_.label});
    } else {
      // Upright labels start 13 px right of the centre, or 17 px for a driver, so they clear its
      // cone.
      const double left = c.x() + (cell.Bauteil == FwType::Driver ? 17 : 13);
      // With a value, the name takes the line above the centre line and the value the line below.
      // Alone, the name is centred on it: with a 13 px line, its top is at c.y - 6.5.
      const double top = value.isEmpty() ? c.y() - line / 2.0 : c.y() - line;
      labels.push_back(
          {QRectF(left, top, kFwCellPixels, line), Qt::AlignLeft | Qt::AlignVCenter, name, true, nameColour});
      if (!value.isEmpty())
        labels.push_back(
            {QRectF(left, c.y(), kFwCellPixels, line), Qt::AlignLeft | Qt::AlignVCenter, value, false, palette_.label});
    }
    return labels;
  }

  // The area a label's letters cover.
  QRectF inkOf(const Label &label) const {
    // boundingRect is given the same box and flags that drawText later gets, so it returns the
    // area the letters really cover.
    return (label.bold ? boldInk_ : ink_).boundingRect(label.box, label.flags, label.text);
  }

  void drawLabels(const FWCell &cell, QPointF c) {
    const bool marked = (cell.Markiert & 1) != 0;
    // The translucent veil is inset 2 px from the cell edges and painted before the labels so it
    // stays behind them. The brush is reset after it, so later shapes stay unfilled.
    if (marked) {
      p_.setPen(Qt::NoPen);
      QColor veil = palette_.marked;
      veil.setAlphaF(0.18f);
      p_.setBrush(veil);
      p_.drawRoundedRect(QRectF(c.x() - kHalfCell + 2, c.y() - kHalfCell + 2, kFwCellPixels - 4, kFwCellPixels - 4), 4,
                         4);
      p_.setBrush(Qt::NoBrush);
    }
    for (const Label &label : labelsOf(cell, c)) {
      p_.setFont(label.bold ? bold_ : font_);
      p_.setPen(label.colour);
      p_.drawText(label.box, label.flags, label.text);
    }
    // The "X" is drawn after the labels, over the symbol's centre.
    if (marked) {
      p_.setFont(schematicFont(14, true));
      p_.setPen(palette_.marked);
      p_.drawText(QRectF(c.x() - 10, c.y() - 10, 20, 20), Qt::AlignCenter, QStringLiteral("X"));
    }
  }

  void drawHover(QPoint cell, bool inverted) {
    const QPointF c = centreOf(cell.x(), cell.y());
    // An empty ghost is skipped, so only a part being moved shows faintly.
    if (view_.ghost && view_.ghost->Bauteil != FwType::Empty)
      drawCell(*view_.ghost, c, inverted, 0.45);
    p_.setPen(QPen(palette_.hover, 2, Qt::DashLine));
    p_.setBrush(Qt::NoBrush);
    // The dashed square is 2 * kCellHitRadius wide, which is the area a click must land in to hit
    // this cell.
    p_.drawRoundedRect(QRectF(c.x() - kCellHitRadius, c.y() - kCellHitRadius, 2 * kCellHitRadius, 2 * kCellHitRadius),
                       3, 3);
  }

  void drawInfoLine() {
    if (view_.infoLine.isEmpty())
      return;
    const QString text = view_.infoLine.left(kInfoMaxCharacters);
    const double width = kSchematicSize.width() - 10;
    // A long line gets a smaller type before it is cut.
    QFont font = schematicFont(kInfoPixels, true);
    // The font shrinks one pixel at a time, from 12 down to no less than 9, while the text is
    // wider than the box. Whatever is still too wide is then elided with an ellipsis.
    while (font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(text) > width)
      font.setPixelSize(font.pixelSize() - 1);
    p_.setFont(font);
    p_.setPen(palette_.info);
    // The box is kHalfCell - 5 high from y = 5, so the line stays inside the top frame above row
    // 1.
    p_.drawText(QRectF(5, 5, width, kHalfCell - 5), Qt::AlignLeft | Qt::AlignTop,
                QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
  }

  // These are references, so the painter and view must outlive the Painter; paintSchematic only
  // uses it as a temporary.
  QPainter &p_;
  const SchematicView &view_;
  SchematicPalette palette_;
  QFont font_, bold_;
  QFontMetrics metrics_;
  QFontMetricsF ink_, boldInk_;
};

} // namespace

QString formatCellValue(float value, const ValueDigits &digits) {
  const float magnitude = std::abs(value);
  // The decimals depend on the magnitude, so negative values are treated like positive ones. For
  // example, 5.63 uses from1 (2 decimals), and 150 uses from100 (0 decimals).
  const int decimals = magnitude < 1     ? digits.below1
                       : magnitude < 10  ? digits.from1
                       : magnitude < 100 ? digits.from10
                                         : digits.from100;
  // The clamp keeps a bad digit setting within 0 to 6 decimals.
  return FormatFixed(std::clamp(decimals, 0, 6), value);
}

SchematicPalette SchematicPalette::forBackground(const QColor &background) {
  SchematicPalette p;
  p.background = background;
  // Below half lightness counts as dark and gets light colours: black (lightness 0) gets ink
  // E6E6E6.
  if (background.lightnessF() < 0.5) {
    p.ink = QColor(0xE6, 0xE6, 0xE6);
    p.label = QColor(0x80, 0xB8, 0xFF);
    p.marked = QColor(0xFF, 0x5C, 0x5C);
    p.accent = QColor(0xFF, 0xB0, 0x3B);
    p.info = Qt::white;
    p.emptyCell = QColor(0x5E, 0x66, 0x70);
    p.hover = QColor(0xFF, 0xD8, 0x4D);
  } else {
    p.ink = QColor(0x22, 0x22, 0x22);
    p.label = QColor(0x1A, 0x4F, 0xB8);
    p.marked = QColor(0xC4, 0x1E, 0x1E);
    p.accent = QColor(0xD2, 0x5A, 0x00);
    p.info = QColor(0x10, 0x10, 0x10);
    p.emptyCell = QColor(0xA8, 0xAE, 0xB6);
    p.hover = QColor(0x00, 0x78, 0xD4);
  }
  return p;
}

QColor schematicBackground(int storedColor) {
  // Red sits in the low byte, green in the next and blue in the third; 0x0000FF gives pure red,
  // and any bits above 24 are ignored.
  return QColor(storedColor & 0xFF, (storedColor >> 8) & 0xFF, (storedColor >> 16) & 0xFF);
}

void InitImage(tfwtype &grid) {
  for (int x = 1; x <= kFwColumns; ++x)
    for (int y = 1; y <= kFwRows; ++y) {
      // The values match centreOf: the largest is 13 * 55 = 715, which fits in uint16_t.
      grid.at(x, y).PixelX = static_cast<uint16_t>(x * kFwCellPixels);
      grid.at(x, y).PixelY = static_cast<uint16_t>(y * kFwCellPixels);
    }
}

void paintSchematic(QPainter &painter, const CrossoverDesign &design, const SchematicView &view) {
  Painter(painter, view).paint(design);
}

std::optional<QPoint> cellAtPixel(QPoint p) {
  // The clamp keeps the 5 x 5 search window inside the grid. For example, p = (112, 60) gives
  // column 2 → 3 and row 1 → 3, so columns 1..5 and rows 1..5 are searched. Cell (2, 1) is hit
  // because |112 - 110| = 2 and |60 - 55| = 5 are both under 15.
  const int column = std::clamp(p.x() / kFwCellPixels, 3, kFwColumns - 2);
  const int row = std::clamp(p.y() / kFwCellPixels, 3, kFwRows - 2);
  for (int x = column - 2; x <= column + 2; ++x)
    for (int y = row - 2; y <= row + 2; ++y)
      if (std::abs(p.x() - x * kFwCellPixels) < kCellHitRadius && std::abs(p.y() - y * kFwCellPixels) < kCellHitRadius)
        return QPoint(x, y);
  // A point that is not within 15 px of any centre on both axes hits nothing.
  return std::nullopt;
}

} // namespace voxtrel
