// Reading a measured curve from the measurement program's reply: a full
// channel, and a flood of fields that must be cut at the channel size.
#include "base/Prompter.h"
#include "measlink/Pw5Link.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class SilentPrompter final : public voxtrel::Prompter {
public:
  void message(voxtrel::Severity, const QString &) override {}
  voxtrel::Answer question(const QString &, voxtrel::Buttons) override { return voxtrel::Answer::No; }
};

voxtrel::LineReply replyOfPairs(int pairs) {
  QString text;
  text.reserve(pairs * 16);
  for (int i = 0; i < pairs; ++i)
    text += QString::number(20.0 + i * 0.6, 'f', 2) + QLatin1Char(';') + QString::number(80.0 - i * 1e-4, 'f', 2) +
            QLatin1Char(';');
  return {text, false};
}

void readReply(benchmark::State &state) {
  SilentPrompter silent;
  voxtrel::setPrompter(&silent);
  const voxtrel::LineReply reply = replyOfPairs(static_cast<int>(state.range(0)));
  auto curve = std::make_unique<voxtrel::tdata>();
  for (auto _ : state)
    benchmark::DoNotOptimize(voxtrel::readMeasReply(reply, *curve));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  voxtrel::setPrompter(nullptr);
}

} // namespace

// 1 000 points (a typical measurement), a full channel, two million pairs.
BENCHMARK(readReply)->Arg(1000)->Arg(32768)->Arg(2'000'000)->Unit(benchmark::kMillisecond);
