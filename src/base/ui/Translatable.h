#pragma once
// Captions that follow the text catalogue. A translatable control carries its
// text number in the property "textId" (the control's tag); TranslateForm()
// sets the caption of every such control of a window from the catalogue.
#include <QList>
#include <QString>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QObject;
class QTabWidget;
class QWidget;

namespace voxtrel {

inline constexpr const char *kTextIdProperty = "textId";

// Each sets the caption to LookupText(english, id) and records the number.
QAbstractButton *setTranslatable(QAbstractButton *button, const QString &english, int id);
QLabel *setTranslatable(QLabel *label, const QString &english, int id);
QAction *setTranslatable(QAction *action, const QString &english, int id);
QGroupBox *setTranslatable(QGroupBox *box, const QString &english, int id);
// A page of a tab widget.
void setTranslatableTab(QTabWidget *tabs, int index, const QString &english, int id);
// The window title.
void setTranslatableTitle(QWidget *window, const QString &english, int id);

// Sets the caption of every control of the window that carries a text number
// above 100 to TextById() of that number; tab pages and actions included.
void TranslateForm(QWidget *window);
// Sets the caption of every action that carries a text number above 100.
void TranslateActions(const QList<QAction *> &actions);

} // namespace voxtrel
