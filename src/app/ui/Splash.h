#pragma once
// The window shown while the program starts: logo, name and what it is doing.
#include <QSplashScreen>

namespace voxtrel {

class Splash : public QSplashScreen {
  Q_OBJECT
public:
  Splash();
  // Shows the text and repaints at once.
  void setText(const QString &text);
};

} // namespace voxtrel
