/*
 * Renders a caller's paint function into an in-memory PNG or SVG, and can save the result as a
 * file. pictureBytes writes into a QBuffer over a QByteArray. savePicture turns an empty result
 * into a "Cannot save" message, otherwise writes the bytes through writeFileSafely, and shows any
 * error in a box.
 */
#include "base/PictureBytes.h"

#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"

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
      // The painter lives in its own scope, so painting has ended before the image is encoded.
      QPainter painter(&image);
      paint(painter);
    }
    if (!image.save(&buffer, "PNG"))
      return {};
    return bytes;
  }
  // Any format other than Png produces SVG.
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(title);
  {
    // Ending this painter's scope finishes the SVG document in the buffer before the bytes are
    // returned.
    QPainter painter(&generator);
    paint(painter);
  }
  return bytes;
}

bool savePicture(const QString &path, PictureFormat format, QSize size, const std::function<void(QPainter &)> &paint,
                 const QString &title) {
  const QByteArray bytes = pictureBytes(format, size, paint, title);
  // An empty picture is reported with the same "Cannot save" wording as a failed write.
  const QString error = bytes.isEmpty() ? cannotSaveText(path, LookupText(QStringLiteral("no image"), 8509))
                                        : writeFileSafely(path, bytes);
  if (error.isEmpty())
    return true;
  ShowErrorBox(error);
  return false;
}

} // namespace voxtrel
