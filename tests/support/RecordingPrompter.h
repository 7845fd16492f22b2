#pragma once
// A prompter for tests: records every message and question, and answers
// questions from a queue (default: the first button).
#include "base/Prompter.h"

#include <QStringList>

#include <deque>

namespace voxtrel::test {

class RecordingPrompter final : public Prompter {
public:
  void message(Severity severity, const QString &text) override;
  Answer question(const QString &text, Buttons buttons) override;

  void answerNext(Answer answer) { answers_.push_back(answer); }
  void clear();

  QStringList errors;   // Severity::Error
  QStringList messages; // every message, any severity
  QStringList questions;

private:
  std::deque<Answer> answers_;
};

// The recording prompter of the running test program (installed at start).
RecordingPrompter &recorder();
void installRecordingPrompter();

} // namespace voxtrel::test
