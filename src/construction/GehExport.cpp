/*
 * Writes one view of a box to a PNG or SVG file. Front and side come from GehDrawing at the
 * drawing's own size, on the background colour. 3D comes from the wire frame at the picture size
 * and turn in the options. The painting is kept as a function and handed to savePicture with the
 * size and format.
 */
#include "construction/GehExport.h"

#include "base/PictureBytes.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"

#include <QPainter>

#include <functional>

namespace voxtrel {

bool exportGehView(const ConstructionModel &model, GehView view, const QString &path, const GehExportOptions &options) {
  const GehDrawing drawing(model, options.drawing);
  QSize size = options.picture;
  std::function<void(QPainter &)> paint;
  if (view == GehView::ThreeD) {
    const WireFrame frame = View3D(model, size);
    // The frame is copied into the closure. `size` and `options` are captured by reference and are
    // only used before savePicture returns.
    paint = [&, frame](QPainter &painter) { paintWireFrame(painter, size, frame, options.turn); };
  } else {
    size = view == GehView::Front ? drawing.frontSize() : drawing.sideSize();
    paint = [&](QPainter &painter) {
      painter.fillRect(QRect(QPoint(0, 0), size), options.drawing.background);
      view == GehView::Front ? drawing.paintFront(painter) : drawing.paintSide(painter);
    };
  }
  // The text after the last dot, lower-cased, chooses the format, so "Box.PNG" is written as PNG.
  // A name without a dot yields the whole name and is refused.
  const QString suffix = path.section(QLatin1Char('.'), -1).toLower();
  if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
    ShowErrorBox(LookupText(QStringLiteral("Pictures are written as .png or .svg files: %1"), 7524).arg(path));
    return false;
  }
  return savePicture(path, suffix == QLatin1String("png") ? PictureFormat::Png : PictureFormat::Svg, size, paint);
}

} // namespace voxtrel
