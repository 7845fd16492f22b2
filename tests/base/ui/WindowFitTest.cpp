#include "base/ui/WindowFit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace voxtrel;

// A window whose layout cannot shrink to a small screen gets its content in a
// scroll area: every field stays reachable, the menu bar stays on top.
TEST(WindowFitTest, ALayoutTallerThanTheScreenScrollsInsteadOfOverflowing) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *menu = new QMenuBar;
  menu->addMenu(QStringLiteral("File"));
  layout->setMenuBar(menu);
  for (int row = 0; row < 40; ++row)
    layout->addWidget(new QLabel(QStringLiteral("Field %1").arg(row)));
  auto *calculate = new QPushButton(QStringLiteral("Calculate"));
  layout->addWidget(calculate);
  window.setGeometry(50, 50, 400, window.sizeHint().height());

  const QRect screen(0, 0, 1280, 500);
  fitWindow(&window, screen);
  EXPECT_TRUE(screen.contains(window.geometry().marginsAdded(windowFrame(&window))));
  auto *scroll = window.findChild<QScrollArea *>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->isAncestorOf(calculate));
  EXPECT_FALSE(scroll->isAncestorOf(menu));
  EXPECT_EQ(window.layout()->menuBar(), menu);

  fitWindow(&window, screen); // fitting again changes nothing
  EXPECT_EQ(window.findChildren<QScrollArea *>().size(), 1);

  QWidget small; // a layout that fits keeps its widgets where they are
  auto *smallLayout = new QVBoxLayout(&small);
  smallLayout->addWidget(new QLabel(QStringLiteral("x")));
  small.setGeometry(2000, 50, 200, 100);
  fitWindow(&small, screen);
  EXPECT_EQ(small.findChild<QScrollArea *>(), nullptr);
  EXPECT_TRUE(screen.contains(small.geometry()));
}

// A dialog shown over a window stands over that window, fitted but not pushed
// into the screen's corner (where an always-on-top launcher would hide it).
TEST(WindowFitTest, ADialogStaysCentredOverItsParent) {
  WindowFitter fitter;
  qApp->installEventFilter(&fitter);
  QWidget parent;
  parent.setGeometry(500, 300, 800, 600);
  parent.show();
  QDialog dialog(&parent);
  dialog.resize(300, 200);
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_LT((dialog.geometry().center() - parent.geometry().center()).manhattanLength(), 60)
      << dialog.geometry().x() << "," << dialog.geometry().y();
  qApp->removeEventFilter(&fitter);
}
