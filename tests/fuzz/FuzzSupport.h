#pragma once
// What every fuzz target shares: messages of the code under test go nowhere
// (a reader that reports bad input is working), and a broken promise of a
// reader stops the run like a crash, so that libFuzzer keeps its input.
#include "base/Prompter.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace voxtrel::fuzz {

class SilentPrompter final : public Prompter {
public:
  void message(Severity, const QString &) override {}
  Answer question(const QString &, Buttons buttons) override {
    return buttons == Buttons::Abort ? Answer::Abort : Answer::No;
  }
};

inline void installSilentPrompter() {
  static SilentPrompter silent;
  setPrompter(&silent);
}

inline QByteArray bytesOf(const uint8_t *data, size_t size) {
  return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Stops the run when a reader breaks what it promises about its result.
inline void require(bool promise, const char *what) {
  if (!promise) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

} // namespace voxtrel::fuzz
