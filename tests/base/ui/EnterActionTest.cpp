#include "base/ui/EnterAction.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace voxtrel;

// Enter in an input field runs the window's action once; Enter on a button,
// in a read-only field or in a field with an Enter of its own does not.
TEST(EnterActionTest, EnterInAnInputFieldRunsTheAction) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *value = new QLineEdit;
  auto *spin = new QDoubleSpinBox;
  auto *readOnly = new QLineEdit;
  readOnly->setReadOnly(true);
  auto *own = new QLineEdit;
  keepOwnEnter(own);
  auto *button = new QPushButton(QStringLiteral("Other"));
  for (QWidget *w : std::initializer_list<QWidget *>{value, spin, readOnly, own, button})
    layout->addWidget(w);
  int runs = 0;
  runOnEnter(&window, [&runs] { ++runs; });
  auto *later = new QLineEdit; // added after the action was declared
  layout->addWidget(later);
  window.show();
  QApplication::setActiveWindow(&window);

  struct Case {
    QWidget *field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int runs;
  };
  const Case cases[] = {{value, Qt::Key_Return, Qt::NoModifier, 1}, {spin, Qt::Key_Enter, Qt::KeypadModifier, 1},
                        {later, Qt::Key_Return, Qt::NoModifier, 1}, {value, Qt::Key_Return, Qt::ShiftModifier, 0},
                        {value, Qt::Key_A, Qt::NoModifier, 0},      {readOnly, Qt::Key_Return, Qt::NoModifier, 0},
                        {own, Qt::Key_Return, Qt::NoModifier, 0},   {button, Qt::Key_Return, Qt::NoModifier, 0}};
  for (const Case &c : cases) {
    c.field->setFocus();
    runs = 0;
    QTest::keyClick(c.field, c.key, c.modifiers);
    EXPECT_EQ(runs, c.runs) << c.field->metaObject()->className() << " key " << c.key;
  }
}

// A value typed into a spin box is taken before the action runs.
TEST(EnterActionTest, TheActionSeesTheTypedValue) {
  QWidget window;
  auto *spin = new QDoubleSpinBox(&window);
  spin->setRange(0, 1000);
  double seen = -1;
  runOnEnter(&window, [&] { seen = spin->value(); });
  window.show();
  QApplication::setActiveWindow(&window);
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, QStringLiteral("42"));
  QTest::keyClick(spin, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(seen, 42);
}
