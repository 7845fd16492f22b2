/*
 * Records messages and questions instead of showing them. Errors are also listed separately.
 * Questions are answered first from a queue, then by a default that depends on the buttons. A
 * single shared instance is reached through `recorder()`, and `installRecordingPrompter` installs
 * it as the program's prompter.
 */
#include "support/RecordingPrompter.h"

namespace voxtrel::test {

void RecordingPrompter::message(Severity severity, const QString &text) {
  messages << text;
  if (severity == Severity::Error)
    errors << text;
}

Answer RecordingPrompter::question(const QString &text, Buttons buttons) {
  questions << text;
  // Queued answers are used in the order they were queued, whatever buttons the question has.
  if (!answers_.empty()) {
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Without a queued answer, yes/no questions get Yes, abort questions get Abort and the rest get
  // Ok.
  switch (buttons) {
  case Buttons::YesNo:
  case Buttons::YesNoCancel:
    return Answer::Yes;
  case Buttons::Abort:
    return Answer::Abort;
  default:
    return Answer::Ok;
  }
}

void RecordingPrompter::clear() {
  errors.clear();
  messages.clear();
  questions.clear();
  // Answers queued but never used are dropped too, so they cannot carry over into the next test.
  answers_.clear();
}

RecordingPrompter &recorder() {
  static RecordingPrompter instance;
  return instance;
}

void installRecordingPrompter() { setPrompter(&recorder()); }

} // namespace voxtrel::test
