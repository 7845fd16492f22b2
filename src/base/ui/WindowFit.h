#pragma once
// Windows that fit the screen they are shown on, at any scale factor.
//
//   fitWindow(window, available)  moves and shrinks the window so that all of
//                                 it, frame included, lies in `available`; a
//                                 layout that cannot shrink that far gets its
//                                 content in a scroll area (menu bar kept on
//                                 top), and a minimum size larger than the
//                                 screen is lowered to it
//   fitWindow(window)             the same on the window's own screen
//   windowFrame(window)           the frame the window manager puts around it
//   WindowFitter                  fits every top-level window when it is shown;
//                                 the workbench installs one on the application
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace voxtrel {

// The window manager's frame around the window: known once it is shown,
// else about a title bar and a thin border.
QMargins windowFrame(const QWidget *window);
void fitWindow(QWidget *window, QRect available);
void fitWindow(QWidget *window);
// The window's content in a scroll area (once); false when it has no layout.
bool makeContentScrollable(QWidget *window);

class WindowFitter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace voxtrel
