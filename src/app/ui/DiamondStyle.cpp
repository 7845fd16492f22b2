/*
 * Defines the Diamond look as a proxy over Fusion with its own blue-grey palette and 24-pixel
 * toolbar icons, plus a helper that installs both on the application.
 */
#include "app/ui/DiamondStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace voxtrel {

DiamondStyle::DiamondStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
  setObjectName(QStringLiteral("Diamond"));
}

void DiamondStyle::polish(QPalette &palette) {
  const QColor panel(227, 232, 238);
  const QColor accent(47, 95, 168);
  // Building from the panel colour gives every role not set below a matching shade; whatever
  // palette is passed in is replaced, not adjusted.
  palette = QPalette(panel);
  palette.setColor(QPalette::Window, panel);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(242, 245, 249));
  palette.setColor(QPalette::Button, QColor(236, 240, 245));
  palette.setColor(QPalette::Highlight, accent);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, accent);
  palette.setColor(QPalette::ToolTipBase, QColor(255, 253, 231));
  palette.setColor(QPalette::ToolTipText, Qt::black);
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 146, 155));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 146, 155));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 146, 155));
}

int DiamondStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
  // Only the toolbar icon size differs from Fusion; every other metric is forwarded.
  if (metric == PM_ToolBarIconSize)
    return 24;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

void applyDiamondStyle() {
  auto *style = new DiamondStyle;
  QApplication::setStyle(style);
  // Since polish ignores its input, the palette set last is entirely the Diamond one.
  QApplication::setPalette(style->standardPalette());
  QPalette palette;
  style->polish(palette);
  QApplication::setPalette(palette);
}

} // namespace voxtrel
