#include "diagram/DiagramExport.h"

#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace voxtrel {
namespace {

bool writeWhole(const QString &fileName, const QByteArray &bytes) {
  const QString error = bytes.isEmpty() ? cannotSaveText(fileName, LookupText(QStringLiteral("no image"), 8509))
                                        : writeFileSafely(fileName, bytes);
  if (error.isEmpty())
    return true;
  ShowErrorBox(error);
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
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  renderDiagramImage(store, size, options).save(&buffer, "PNG");
  return writeWhole(fileName, bytes);
}

bool exportDiagramSvg(const ChannelStore &store, QSize size, const QString &fileName, const PlotOptions &options) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(store.Longtxt);
  {
    QPainter painter(&generator);
    paintDiagram(painter, size, store, options);
  }
  return writeWhole(fileName, bytes);
}

} // namespace voxtrel
