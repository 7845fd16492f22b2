/*
 * Renders the article list's icons from SVG resources at 16, 32 and 48 pixels, optionally with a
 * cloud badge in the lower right corner. Each of the nine icons is built on first request and
 * cached for later calls.
 */
#include "components/ui/ArticleIcons.h"

#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace voxtrel {
namespace {

QPixmap render(const QString &name, const QSize &size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer svg(QStringLiteral(":/components/icons/%1.svg").arg(name));
  QPainter painter(&pixmap);
  svg.render(&painter);
  return pixmap;
}

QIcon makeIcon(const QString &name, bool withCloud) {
  QIcon icon;
  for (int edge : {16, 32, 48}) {
    QPixmap pixmap = render(name, QSize(edge, edge));
    if (withCloud) {
      QPainter painter(&pixmap);
      // The badge is 9/16 of the edge wide and 27/64 high: at 32 px it is 18×13 and is drawn at
      // (14, 19), flush with the bottom right corner.
      const QSize badge(edge * 9 / 16, edge * 27 / 64);
      painter.drawPixmap(edge - badge.width(), edge - badge.height(), render(QStringLiteral("cloud"), badge));
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace

QIcon articleIconImage(int icon) {
  static const std::array<QString, 5> names{QStringLiteral("capacitor"), QStringLiteral("coil"),
                                            QStringLiteral("resistor"), QStringLiteral("wood"),
                                            QStringLiteral("question")};
  static std::array<QIcon, 9> cache;
  // Numbers outside 0..8 fall back to 4, the question mark.
  if (icon < 0 || icon >= int(cache.size()))
    icon = 4;
  if (cache[icon].isNull())
    cache[icon] = icon < 5 ? makeIcon(names[icon], false) : makeIcon(names[icon - 5], true);
  return cache[icon];
}

} // namespace voxtrel
