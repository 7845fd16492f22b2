/*
 * Renders the diagram through paintDiagram, either into an image in memory or into a PNG or SVG
 * file via savePicture. The file writers hand savePicture a callback that paints at the requested
 * size. The SVG export also passes the store's title text.
 */
#include "diagram/DiagramExport.h"

#include "base/PictureBytes.h"

#include <QPainter>

namespace voxtrel {

QImage renderDiagramImage(const ChannelStore &store, QSize size, const PlotOptions &options) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  paintDiagram(painter, size, store, options);
  return image;
}

bool exportDiagramPng(const ChannelStore &store, QSize size, const QString &fileName, const PlotOptions &options) {
  return savePicture(fileName, PictureFormat::Png, size,
                     [&](QPainter &painter) { paintDiagram(painter, size, store, options); });
}

bool exportDiagramSvg(const ChannelStore &store, QSize size, const QString &fileName, const PlotOptions &options) {
  // The diagram title, Longtxt, is passed to savePicture as well, only for SVG.
  return savePicture(
      fileName, PictureFormat::Svg, size, [&](QPainter &painter) { paintDiagram(painter, size, store, options); },
      store.Longtxt);
}

} // namespace voxtrel
