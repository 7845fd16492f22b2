/*
 * Maps cell types to symbols and draws them from SVG: each body is a 55 x 55 fragment inside a
 * group that sets the default stroke, and the words INK and ACCENT are replaced by the colours'
 * names. A QSvgRenderer is parsed once per symbol and colour pair. On a raster device that only
 * scales by a whole number of pixels per cell, the turned symbol is also prerendered once per
 * rotation and size and blitted. Any other device gets the vector drawing, turned about the cell
 * centre. Both caches are function-local static hashes that keep every key they are given.
 */
#include "crossover/SchematicSymbols.h"

#include "crossover/FwModel.h"

#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace voxtrel {
namespace {

// The drawings, 55 x 55 units with the centre at (27.5, 27.5). "INK" and
// "ACCENT" stand for the colours.
const char *bodyOf(Symbol symbol) {
  // Each body inherits fill none, an INK stroke 2 wide and round caps from the wrapping group, so
  // only shapes that differ set their own fill or stroke. Wires run from x = 0 to 55 at y = 27.5,
  // so neighbouring cells join up.
  switch (symbol) {
  case Symbol::EmptyCell:
    return R"(<circle cx="27.5" cy="27.5" r="1.3" fill="INK" stroke="none"/>)";
  case Symbol::Resistor:
    return R"(<path d="M0 27.5H15M40 27.5H55"/><rect x="15" y="21.5" width="25" height="12" rx="1"/>)";
  case Symbol::AirInductor:
    return R"(<path d="M0 27.5H10.5a4.25 4.25 0 0 1 8.5 0a4.25 4.25 0 0 1 8.5 0a4.25 4.25 0 0 1 8.5 0)"
           R"(a4.25 4.25 0 0 1 8.5 0H55"/>)";
  case Symbol::FerriteInductor:
    return R"(<path d="M0 27.5H10.5a4.25 4.25 0 0 1 8.5 0a4.25 4.25 0 0 1 8.5 0a4.25 4.25 0 0 1 8.5 0)"
           R"(a4.25 4.25 0 0 1 8.5 0H55"/><path d="M10.5 19.5H44.5M10.5 16.5H44.5" stroke-width="1.5"/>)";
  case Symbol::Capacitor:
    return R"(<path d="M0 27.5H24M31 27.5H55"/><path d="M24 16V39M31 16V39" stroke-width="2.5"/>)";
  case Symbol::Electrolytic:
    return R"(<path d="M0 27.5H23M32 27.5H55"/><rect x="23" y="16" width="2.5" height="23"/>)"
           R"(<rect x="29.5" y="16" width="2.5" height="23" fill="INK"/>)"
           R"(<path d="M14 18.5H20M17 15.5V21.5" stroke-width="1.3"/>)";
  case Symbol::Driver:
    return R"(<path d="M0 27.5H19M36 27.5H55"/><rect x="19" y="24" width="17" height="7"/>)"
           R"(<path d="M19 24L12 12H43L36 24" stroke-linejoin="round"/>)"
           R"(<path d="M4 35.5H10M7 32.5V38.5" stroke="ACCENT" stroke-width="1.6"/>)";
  // Compared with Driver, this fills the magnet block with the accent colour and moves the plus
  // sign to the right side.
  case Symbol::DriverInverted:
    return R"(<path d="M0 27.5H19M36 27.5H55"/><rect x="19" y="24" width="17" height="7" fill="ACCENT"/>)"
           R"(<path d="M19 24L12 12H43L36 24" stroke-linejoin="round"/>)"
           R"(<path d="M45 35.5H51M48 32.5V38.5" stroke="ACCENT" stroke-width="1.6"/>)";
  case Symbol::Line:
    return R"(<path d="M0 27.5H55"/>)";
  // The branch points down; other directions come from the cell's rotation.
  case Symbol::TPiece:
    return R"(<path d="M0 27.5H55M27.5 27.5V55"/><circle cx="27.5" cy="27.5" r="2.6" fill="INK"/>)";
  case Symbol::Corner:
    return R"(<path d="M0 27.5H27.5V55" stroke-linejoin="round"/>)";
  case Symbol::Junction:
    return R"(<path d="M0 27.5H55M27.5 0V55"/><circle cx="27.5" cy="27.5" r="2.6" fill="INK"/>)";
  }
  // A value outside the enum gets an empty body, which draws nothing.
  return "";
}

constexpr double kCell = 55;

// Colours are stored as QRgb so that equal colours share a cache entry.
struct RendererKey {
  Symbol symbol;
  QRgb ink;
  QRgb accent;
  bool operator==(const RendererKey &) const = default;
};

// The key is found by argument-dependent lookup from QHash, which is why it sits in this
// namespace.
size_t qHash(const RendererKey &key, size_t seed = 0) {
  return qHashMulti(seed, static_cast<int>(key.symbol), key.ink, key.accent);
}

struct ImageKey {
  RendererKey renderer;
  int quarterTurns;
  int pixels; // edge of the cell on the device
  bool operator==(const ImageKey &) const = default;
};

size_t qHash(const ImageKey &key, size_t seed = 0) {
  return qHashMulti(seed, qHash(key.renderer), key.quarterTurns, key.pixels);
}

// Parsing is the expensive part; a schematic uses a handful of colours.
QSvgRenderer &rendererFor(const RendererKey &key, const QColor &ink, const QColor &accent) {
  // The hash stores shared_ptrs, so the reference handed out stays valid when the hash grows. ink
  // and accent are only read when the entry is first created.
  static QHash<RendererKey, std::shared_ptr<QSvgRenderer>> renderers;
  std::shared_ptr<QSvgRenderer> &renderer = renderers[key];
  if (!renderer)
    renderer = std::make_shared<QSvgRenderer>(symbolSvg(key.symbol, ink, accent));
  return *renderer;
}

void renderTurned(QPainter &painter, QSvgRenderer &renderer, int quarterTurns, QPointF centre) {
  painter.save();
  painter.translate(centre);
  // Qt's rotate turns clockwise on a y-down device. Rendering into a rect centred on the origin
  // makes the turn pivot on the cell's centre.
  painter.rotate(90.0 * quarterTurns);
  renderer.render(&painter, QRectF(-kCell / 2, -kCell / 2, kCell, kCell));
  painter.restore();
}

// The device pixels of one cell edge when the painter only scales and
// moves (no turn or shear) on a raster device; 0 otherwise.
int rasterPixels(const QPainter &painter) {
  const QPaintEngine *engine = painter.paintEngine();
  const QTransform t = painter.deviceTransform();
  // TxScale or lower means only translation and scaling, and equal m11 and m22 means the same
  // scale on both axes.
  if (!engine || engine->type() != QPaintEngine::Raster || t.type() > QTransform::TxScale || t.m11() != t.m22())
    return 0;
  // Only a cell of whole device pixels can be drawn from an image without
  // seams between neighbouring cells.
  const double pixels = kCell * t.m11();
  // At scale 2 a cell is 110 pixels and is cached. At scale 1.5 it is 82.5 pixels, which gives 0,
  // so it is drawn as vectors. A negative scale yields a negative count, which drawSymbol also
  // treats as vector.
  return std::abs(pixels - std::round(pixels)) < 0.01 ? qRound(pixels) : 0;
}

} // namespace

Symbol symbolOf(uint8_t type, bool invertedPolarity) {
  switch (type) {
  case FwType::Driver:
    return invertedPolarity ? Symbol::DriverInverted : Symbol::Driver;
  case FwType::Resistor:
    return Symbol::Resistor;
  case FwType::AirInductor:
    return Symbol::AirInductor;
  case FwType::FerriteInductor:
    return Symbol::FerriteInductor;
  case FwType::Capacitor:
    return Symbol::Capacitor;
  case FwType::Electrolytic:
    return Symbol::Electrolytic;
  case FwType::TPiece:
    return Symbol::TPiece;
  case FwType::Line:
    return Symbol::Line;
  case FwType::Corner:
    return Symbol::Corner;
  case FwType::Junction:
    return Symbol::Junction;
  default:
    // Empty and any unknown code fall back to the dot.
    return Symbol::EmptyCell;
  }
}

QByteArray symbolSvg(Symbol symbol, const QColor &ink, const QColor &accent) {
  QByteArray svg = QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 55 55" width="55" )"
                                     R"(height="55"><g fill="none" stroke="INK" stroke-width="2" )"
                                     R"(stroke-linecap="round">)");
  svg += bodyOf(symbol);
  svg += "</g></svg>";
  svg.replace("ACCENT", accent.name().toLatin1());
  // QColor::name gives "#rrggbb", so alpha does not reach the SVG.
  svg.replace("INK", ink.name().toLatin1());
  return svg;
}

void drawSymbol(QPainter &painter, Symbol symbol, int quarterTurns, QPointF centre, const QColor &ink,
                const QColor &accent) {
  // A rotation of 5 draws like 1.
  quarterTurns %= 4;
  const RendererKey key{symbol, ink.rgba(), accent.rgba()};
  const int pixels = rasterPixels(painter);
  // Cells larger than 1024 device pixels are drawn as vectors rather than cached as images.
  if (pixels <= 0 || pixels > 1024) {
    renderTurned(painter, rendererFor(key, ink, accent), quarterTurns, centre);
    return;
  }
  static QHash<ImageKey, QImage> images;
  QImage &image = images[ImageKey{key, quarterTurns, pixels}];
  if (image.isNull()) {
    image = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    imagePainter.setRenderHint(QPainter::Antialiasing);
    // The scale maps 55 units onto the image's pixels, so the image holds exactly one cell at
    // device size.
    imagePainter.scale(pixels / kCell, pixels / kCell);
    renderTurned(imagePainter, rendererFor(key, ink, accent), quarterTurns, QPointF(kCell / 2, kCell / 2));
  }
  // The image goes into a 55-unit rect in the painter's own coordinates; the painter's scale maps
  // it back to exactly `pixels` device pixels. Any opacity the caller set applies here as well.
  painter.drawImage(QRectF(centre.x() - kCell / 2, centre.y() - kCell / 2, kCell, kCell), image);
}

} // namespace voxtrel
