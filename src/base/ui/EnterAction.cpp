/*
 * Turns Return or Enter in an editable field into a window's action through an event filter on an
 * area widget. The filter is parented to the area, so it goes with it, and it looks at the focus
 * widget only at key time, which is why fields added later are covered.
 */
#include "base/ui/EnterAction.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace voxtrel {
namespace {

constexpr const char *kOwnEnter = "voxtrelOwnEnter";

bool isInputField(const QWidget *widget) {
  // A field marked with keepOwnEnter never counts as an input field, so its own Enter handling
  // runs.
  if (!widget || widget->property(kOwnEnter).toBool())
    return false;
  if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
    return !edit->isReadOnly();
  if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
    return !spin->isReadOnly();
  return false;
}

// Line edits and spin boxes let Return pass on to their parents once they
// have taken the value; the filter on the area catches it there.
class EnterFilter : public QObject {
public:
  EnterFilter(QWidget *area, std::function<void()> action) : QObject(area), area_(area), action_(std::move(action)) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress)
      return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is masked so the keypad Enter counts as unmodified; Shift or Ctrl with
    // Return passes through.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
      return QObject::eventFilter(watched, event);
    QWidget *focus = QApplication::focusWidget();
    if (!isInputField(focus) || !area_->isAncestorOf(focus))
      return QObject::eventFilter(watched, event);
    action_();
    return true;
  }

private:
  QWidget *area_;
  std::function<void()> action_;
};

} // namespace

void runOnEnter(QWidget *area, std::function<void()> action) {
  area->installEventFilter(new EnterFilter(area, std::move(action)));
}

void keepOwnEnter(QWidget *field) { field->setProperty(kOwnEnter, true); }

} // namespace voxtrel
