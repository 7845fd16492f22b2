#pragma once
// The program's look, "Diamond": Fusion with a calm blue-grey palette.
#include <QProxyStyle>

namespace voxtrel {

class DiamondStyle : public QProxyStyle {
  Q_OBJECT
public:
  DiamondStyle();
  void polish(QPalette &palette) override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr) const override;
};

// Applies the style and its palette to the application.
void applyDiamondStyle();

} // namespace voxtrel
