/*
 * Draws the start-up picture once, when the splash is constructed: a 420×180 pixmap with a framed
 * border, the logo, the name in a bold font 1.8 times the application size, and a subtitle at
 * normal size. setText writes progress text along the bottom edge. It then forces the text onto
 * the screen, because start-up work runs before the event loop is started.
 */
#include "app/ui/Splash.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace voxtrel {
namespace {

QPixmap drawSplash() {
  QPixmap pixmap(420, 180);
  pixmap.fill(QColor(227, 232, 238));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(47, 95, 168), 2));
  // The rectangle is inset so the 2-pixel pen, which straddles the outline, stays inside the
  // 420×180 pixmap on every side.
  painter.drawRect(pixmap.rect().adjusted(1, 1, -2, -2));
  painter.drawPixmap(24, 40, QIcon(QStringLiteral(":/app/icons/logo.svg")).pixmap(80, 80));
  QFont font = QApplication::font();
  font.setPointSizeF(font.pointSizeF() * 1.8);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(47, 59, 76));
  painter.drawText(QRect(120, 40, 290, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Voxtrel Darovu"));
  // The size is taken from the application font again rather than divided back, so the subtitle is
  // exactly the base size.
  font.setPointSizeF(QApplication::font().pointSizeF());
  font.setBold(false);
  painter.setFont(font);
  painter.drawText(QRect(120, 80, 290, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Loudspeaker design workbench V25"));
  return pixmap;
}

} // namespace

Splash::Splash() : QSplashScreen(drawSplash()) {}

void Splash::setText(const QString &text) {
  showMessage(text, Qt::AlignBottom | Qt::AlignHCenter, QColor(47, 59, 76));
  repaint();
  // Without this the message would not be drawn until app.exec() runs, long after window creation
  // has finished.
  QApplication::processEvents();
}

} // namespace voxtrel
