/*
 * Keeps one process-wide current prompter, and every message and question helper here delegates to
 * it. Until setPrompter installs another one, a console prompter writes each text to stderr and
 * answers every question with the first button of its set.
 */
#include "base/Prompter.h"

#include <cstdio>

namespace voxtrel {
namespace {

class ConsolePrompter final : public Prompter {
public:
  // Severity is ignored; the text is converted to the local 8-bit encoding.
  void message(Severity, const QString &text) override { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }
  Answer question(const QString &text, Buttons buttons) override {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return firstButton(buttons);
  }
};

ConsolePrompter consolePrompter;
Prompter *current = &consolePrompter;

} // namespace

Answer firstButton(Buttons buttons) {
  switch (buttons) {
  case Buttons::Ok:
  case Buttons::OkCancel:
    return Answer::Ok;
  case Buttons::YesNo:
  case Buttons::YesNoCancel:
    return Answer::Yes;
  case Buttons::Abort:
    return Answer::Abort;
  }
  // Reached only for a value outside the enum, which is then answered with Ok.
  return Answer::Ok;
}

// The pointer is not owned, so the caller keeps the prompter alive while it is current. Null falls
// back to the console prompter, so current is never null.
void setPrompter(Prompter *p) { current = p ? p : &consolePrompter; }
Prompter &prompter() { return *current; }

void ShowErrorBox(const QString &text) { current->message(Severity::Error, text); }
void showWarning(const QString &text) { current->message(Severity::Warning, text); }
void showInformation(const QString &text) { current->message(Severity::Information, text); }
Answer askQuestion(const QString &text, Buttons buttons) { return current->question(text, buttons); }

} // namespace voxtrel
