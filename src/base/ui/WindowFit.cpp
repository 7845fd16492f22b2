#include "base/ui/WindowFit.h"

#include "base/Screen.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace voxtrel {
QMargins windowFrame(const QWidget *window) {
  const QRect outer = window->frameGeometry(), inner = window->geometry();
  if (window->isVisible() && outer != inner)
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  return QMargins(4, title + 6, 4, 4);
}

namespace {

constexpr const char *kScrollableProperty = "voxtrelScrollable";

QScrollArea *scrollAreaFor(QWidget *content) {
  auto *scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("fitScrollArea"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  return scroll;
}

} // namespace

bool makeContentScrollable(QWidget *window) {
  if (window->property(kScrollableProperty).toBool())
    return true;
  if (auto *main = qobject_cast<QMainWindow *>(window)) {
    QWidget *central = main->takeCentralWidget();
    if (!central)
      return false;
    main->setCentralWidget(scrollAreaFor(central));
  } else {
    QLayout *layout = window->layout();
    if (!layout)
      return false;
    QWidget *menu = layout->menuBar();
    layout->setMenuBar(nullptr);
    auto *content = new QWidget;
    content->setLayout(layout); // takes the layout and its widgets off the window
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setMenuBar(menu);
    outer->addWidget(scrollAreaFor(content));
  }
  window->setProperty(kScrollableProperty, true);
  return true;
}

void fitWindow(QWidget *window, QRect available) {
  if (!window || available.isEmpty())
    return;
  const QMargins frame = windowFrame(window);
  const QSize room = available.size().shrunkBy(frame);
  const QSize needed = window->minimumSizeHint();
  if ((needed.width() > room.width() || needed.height() > room.height()) && makeContentScrollable(window))
    window->layout()->activate();
  window->setMinimumSize(window->minimumSize().boundedTo(room));
  // Setting even the same geometry marks the window as placed by hand, which
  // would keep a dialog from centring itself over its parent the next time.
  const QRect fitted = fitOnScreen(window->geometry(), available, frame, window->minimumSize());
  if (fitted != window->geometry())
    window->setGeometry(fitted);
}

void fitWindow(QWidget *window) {
  QScreen *screen = window->screen();
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (screen)
    fitWindow(window, screen->availableGeometry());
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto *widget = static_cast<QWidget *>(watched);
    const Qt::WindowType type = widget->windowType();
    if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)) {
      // A window nobody has placed yet (a dialog) centres itself over its
      // parent in its own show event, which comes after this filter: fit it
      // once it stands where it wants to be, not at the corner it starts in.
      if (widget->testAttribute(Qt::WA_Moved))
        fitWindow(widget);
      else
        QMetaObject::invokeMethod(
            widget, [widget] { fitWindow(widget); }, Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

} // namespace voxtrel
