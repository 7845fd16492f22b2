#pragma once
#include "base/Prompter.h"

namespace voxtrel {

// Shows messages and questions as message boxes over the active window.
class MessageBoxPrompter final : public Prompter {
public:
  void message(Severity severity, const QString &text) override;
  Answer question(const QString &text, Buttons buttons) override;
};

} // namespace voxtrel
