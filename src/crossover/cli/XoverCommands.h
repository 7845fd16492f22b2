#pragma once
// `voxtrel-cli xover design|sim|sum|bom`: the crossover assistant, the
// network simulation, the phase-correct sum and the bill of materials with
// the Realizer, without windows.
#include "base/Prompter.h"

#include <QStringList>

namespace voxtrel::cli {

int runXoverDesign(const QStringList &arguments);
int runXoverSim(const QStringList &arguments);
int runXoverSum(const QStringList &arguments);
int runXoverBom(const QStringList &arguments);

// Writes messages to stderr like the default prompter and remembers whether
// an error was reported, so that a command can refuse its result.
class ErrorCountingPrompter final : public Prompter {
public:
  ErrorCountingPrompter() { setPrompter(this); }
  ~ErrorCountingPrompter() override { setPrompter(nullptr); }
  ErrorCountingPrompter(const ErrorCountingPrompter &) = delete;
  ErrorCountingPrompter &operator=(const ErrorCountingPrompter &) = delete;

  void message(Severity severity, const QString &text) override;
  Answer question(const QString &text, Buttons buttons) override;
  int errors = 0;
};

} // namespace voxtrel::cli
