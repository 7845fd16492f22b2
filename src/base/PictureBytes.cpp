#include "base/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace voxtrel {

QByteArray pictureBytes(PictureFormat format, QSize size, const std::function<void(QPainter &)> &paint,
                        const QString &title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == PictureFormat::Png) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    {
      QPainter painter(&image);
      paint(painter);
    }
    if (!image.save(&buffer, "PNG"))
      return {};
    return bytes;
  }
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(title);
  {
    QPainter painter(&generator);
    paint(painter);
  }
  return bytes;
}

} // namespace voxtrel
