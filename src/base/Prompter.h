#pragma once
// How the core speaks to the user without knowing about windows.
//
// Core code reports failures with ShowErrorBox() and asks questions with
// askQuestion(); the workbench installs a prompter that shows message boxes,
// the command line one that writes to stderr, tests one that records and
// answers from a script. Messages are whole user texts (already looked up in
// the text catalogue).
#include <QString>

namespace voxtrel {

enum class Answer { Ok, Yes, No, Cancel, Abort };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, Abort };

enum class Severity { Error, Warning, Information };

class Prompter {
public:
  virtual ~Prompter() = default;
  virtual void message(Severity severity, const QString &text) = 0;
  virtual Answer question(const QString &text, Buttons buttons) = 0;
};

// The first button of a set: the answer of a prompter that cannot ask.
Answer firstButton(Buttons buttons);

// The prompter used from now on; nullptr restores the default, which writes
// messages to stderr and answers every question with its first button.
void setPrompter(Prompter *prompter);
Prompter &prompter();

// Beeps and shows an error box with the caption "Error".
void ShowErrorBox(const QString &text);
void showWarning(const QString &text);
void showInformation(const QString &text);
Answer askQuestion(const QString &text, Buttons buttons = Buttons::YesNo);

} // namespace voxtrel
