/*
 * Sets captions from the text catalogue and tags each object with its text number in a dynamic
 * property, so that TranslateForm and TranslateActions can reset captions from the catalogue
 * later. Tab widgets keep one map from page index to text number, since pages are not objects of
 * their own.
 */
#include "base/ui/Translatable.h"

#include "base/TextCatalog.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace voxtrel {
namespace {

template <class T> T *remember(T *object, int id) {
  object->setProperty(kTextIdProperty, id);
  return object;
}

int textIdOf(const QObject *object) {
  const QVariant id = object->property(kTextIdProperty);
  // Untagged objects read as 0, which the translate functions skip with their above-100 test.
  return id.isValid() ? id.toInt() : 0;
}

const char *kTabIdsProperty = "tabTextIds";

} // namespace

QAbstractButton *setTranslatable(QAbstractButton *button, const QString &english, int id) {
  button->setText(LookupText(english, id));
  return remember(button, id);
}

QLabel *setTranslatable(QLabel *label, const QString &english, int id) {
  label->setText(LookupText(english, id));
  return remember(label, id);
}

QAction *setTranslatable(QAction *action, const QString &english, int id) {
  action->setText(LookupText(english, id));
  return remember(action, id);
}

QGroupBox *setTranslatable(QGroupBox *box, const QString &english, int id) {
  box->setTitle(LookupText(english, id));
  return remember(box, id);
}

void setTranslatableTab(QTabWidget *tabs, int index, const QString &english, int id) {
  tabs->setTabText(index, LookupText(english, id));
  QVariantMap ids = tabs->property(kTabIdsProperty).toMap();
  // Keys are the index as text because QVariantMap needs string keys; setting a page again
  // replaces its number.
  ids.insert(QString::number(index), id);
  tabs->setProperty(kTabIdsProperty, ids);
}

void setTranslatableTitle(QWidget *window, const QString &english, int id) {
  window->setWindowTitle(LookupText(english, id));
  remember(window, id);
}

void TranslateActions(const QList<QAction *> &actions) {
  // Without a loaded catalogue captions stay as set, since TextById would return empty.
  if (!textCatalog().isLoaded())
    return;
  for (QAction *action : actions)
    if (textIdOf(action) > 100)
      action->setText(textCatalog().TextById(textIdOf(action)));
}

void TranslateForm(QWidget *window) {
  if (!textCatalog().isLoaded())
    return;
  auto caption = [](const QObject *object) { return textCatalog().TextById(textIdOf(object)); };
  if (textIdOf(window) > 100)
    window->setWindowTitle(caption(window));
  for (QObject *object : window->findChildren<QObject *>()) {
    if (auto *tabs = qobject_cast<QTabWidget *>(object)) {
      const QVariantMap ids = tabs->property(kTabIdsProperty).toMap();
      for (auto it = ids.begin(); it != ids.end(); ++it)
        if (it.value().toInt() > 100)
          tabs->setTabText(it.key().toInt(), textCatalog().TextById(it.value().toInt()));
    }
    // Tab pages are handled before this test since a tab widget holds its numbers in the map and
    // needs no textId of its own.
    if (textIdOf(object) <= 100)
      continue;
    // Each caption is TextById, so a number missing from the catalogue shows as its decimal
    // digits, not the English text.
    if (auto *button = qobject_cast<QAbstractButton *>(object))
      button->setText(caption(object));
    else if (auto *label = qobject_cast<QLabel *>(object))
      label->setText(caption(object));
    else if (auto *action = qobject_cast<QAction *>(object))
      action->setText(caption(object));
    else if (auto *box = qobject_cast<QGroupBox *>(object))
      box->setTitle(caption(object));
  }
}

} // namespace voxtrel
