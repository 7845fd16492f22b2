/*
 * Turns Prompter calls into modal message boxes over the active window: messages pick a box by
 * severity, and questions map the button set to Qt buttons and the pressed button back to an
 * Answer.
 */
#include "app/ui/MessageBoxPrompter.h"

#include "base/TextCatalog.h"

#include <QApplication>
#include <QMessageBox>

namespace voxtrel {

void MessageBoxPrompter::message(Severity severity, const QString &text) {
  QWidget *parent = QApplication::activeWindow();
  switch (severity) {
  case Severity::Error:
    // Errors beep and let pending events run before the box opens; their title comes from the text
    // catalog, not the application name.
    QApplication::beep();
    QApplication::processEvents();
    QMessageBox::critical(parent, LookupText(QStringLiteral("Error"), 8126), text);
    break;
  case Severity::Warning:
    QMessageBox::warning(parent, QApplication::applicationDisplayName(), text);
    break;
  case Severity::Information:
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
    break;
  }
}

Answer MessageBoxPrompter::question(const QString &text, Buttons buttons) {
  QMessageBox::StandardButtons set;
  switch (buttons) {
  case Buttons::Ok:
    set = QMessageBox::Ok;
    break;
  case Buttons::OkCancel:
    set = QMessageBox::Ok | QMessageBox::Cancel;
    break;
  case Buttons::YesNo:
    set = QMessageBox::Yes | QMessageBox::No;
    break;
  case Buttons::YesNoCancel:
    set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    break;
  case Buttons::Abort:
    set = QMessageBox::Abort;
    break;
  }
  // Only the Abort set shows a warning icon; every other set is asked as a question.
  const auto icon = buttons == Buttons::Abort ? QMessageBox::Warning : QMessageBox::Question;
  QMessageBox box(icon, QApplication::applicationDisplayName(), text, set, QApplication::activeWindow());
  switch (box.exec()) {
  case QMessageBox::Yes:
    return Answer::Yes;
  case QMessageBox::No:
    return Answer::No;
  case QMessageBox::Cancel:
    return Answer::Cancel;
  case QMessageBox::Abort:
    return Answer::Abort;
  default:
    return buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok;
  }
}

} // namespace voxtrel
