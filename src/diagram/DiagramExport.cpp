#include "diagram/DiagramExport.h"

#include "base/PictureBytes.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <QPainter>
#include <QSaveFile>

namespace voxtrel {
namespace {

bool writeWhole(const QString &fileName, const QByteArray &bytes) {
  QSaveFile file(fileName);
  if (!bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
    return true;
  ShowErrorBox(LookupText(QStringLiteral("Cannot write file"), 5600) + QStringLiteral(": ") + fileName);
  return false;
}

} // namespace

QImage renderDiagramImage(const ChannelStore &store, QSize size, const PlotOptions &options) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  paintDiagram(painter, size, store, options);
  return image;
}

bool exportDiagramPng(const ChannelStore &store, QSize size, const QString &fileName, const PlotOptions &options) {
  return writeWhole(fileName, pictureBytes(PictureFormat::Png, size,
                                           [&](QPainter &painter) { paintDiagram(painter, size, store, options); }));
}

bool exportDiagramSvg(const ChannelStore &store, QSize size, const QString &fileName, const PlotOptions &options) {
  return writeWhole(fileName,
                    pictureBytes(
                        PictureFormat::Svg, size,
                        [&](QPainter &painter) { paintDiagram(painter, size, store, options); }, store.Longtxt));
}

} // namespace voxtrel
