#pragma once
// A picture painted by a function, as the bytes of a PNG or SVG file.
#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace voxtrel {

enum class PictureFormat { Png, Svg };

// Paints a picture of `size` pixels (an SVG's view box) and encodes it;
// empty when encoding fails.
QByteArray pictureBytes(PictureFormat format, QSize size, const std::function<void(QPainter &)> &paint,
                        const QString &title = QString());

// Paints the picture and saves it as the whole file `path` (the old file
// stays when that fails); false after an error box that says why.
bool savePicture(const QString &path, PictureFormat format, QSize size, const std::function<void(QPainter &)> &paint,
                 const QString &title = QString());

} // namespace voxtrel
