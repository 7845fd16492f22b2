/*
 * Expands numeric option texts into value lists and builds every combination of several options.
 * It runs each combination through a caller's function on a pool of threads and prints the
 * results. While runBatch lasts, a RunPrompter plus the thread-local currentRun file each engine
 * message under the run on that thread. Results are stored by index, so printBatch sees them in
 * combination order whatever order the threads finish in.
 */
#include "cli/Batch.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "cli/CliCommand.h"

#include <QLocale>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

namespace voxtrel::cli {
namespace {

// Upper bound on what one range may expand to: (LAST - FIRST) / STEP must stay below it, so
// 0:9999:1 (10000 values) passes and 0:10000:1 is refused.
constexpr size_t kMaxRuns = 10000;

// Routes the messages of the engines to the run of the calling thread.
thread_local RunResult *currentRun = nullptr;

// Nothing waits for a user: questions are answered with firstButton of the offered buttons, and
// every text is kept for the current run or printed.
class RunPrompter final : public Prompter {
public:
  void message(Severity, const QString &text) override { note(text); }
  Answer question(const QString &text, Buttons buttons) override {
    note(text);
    return firstButton(buttons);
  }

private:
  static void note(const QString &text) {
    if (currentRun)
      currentRun->messages << text;
    else
      std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  }
};

QString valueText(double value) { return QLocale::c().toString(value, 'g', 7); }

} // namespace

std::optional<QStringList> expandValues(const QString &text, QString *problem) {
  if (text.contains(QLatin1Char(':'))) {
    const QStringList parts = text.split(QLatin1Char(':'));
    std::optional<float> ends[3];
    // Parts are parsed only when there are exactly three, so '1:2' or '1:2:3:4' leaves the ends
    // empty and fails below.
    for (int i = 0; i < 3 && parts.size() == 3; ++i)
      ends[i] = parseNumberText(parts[i].trimmed());
    if (parts.size() != 3 || !ends[0] || !ends[1] || !ends[2]) {
      *problem = QStringLiteral("'%1' is not a range FIRST:LAST:STEP").arg(text);
      return std::nullopt;
    }
    const double first = *ends[0], last = *ends[1], step = *ends[2];
    // Written with negations so that a NaN step or end fails too; the quotient check limits the
    // count before any list is built.
    if (!(step > 0) || !(last >= first) || (last - first) / step >= kMaxRuns) {
      *problem = QStringLiteral("the range '%1' needs FIRST <= LAST and a STEP above 0 that gives at most %2 values")
                     .arg(text)
                     .arg(kMaxRuns);
      return std::nullopt;
    }
    QStringList values;
    // A last value within a millionth of a step counts (rounding of the step).
    for (int i = 0; first + i * step <= last + 1e-6 * step; ++i)
      values << valueText(first + i * step);
    return values;
  }
  // The whole text is tried as one number before splitting on commas, so a decimal comma wins over
  // a list; a single number is kept as typed.
  if (parseNumberText(text))
    return QStringList{text};
  QStringList values = text.split(QLatin1Char(','));
  for (QString &value : values) {
    value = value.trimmed();
    if (!parseNumberText(value)) {
      *problem = QStringLiteral("not a number: '%1'").arg(text);
      return std::nullopt;
    }
  }
  return values;
}

// An option given again keeps its first position, which decides how fast it varies.
void Combinations::add(const QString &option, const QStringList &values) {
  for (auto &[name, known] : options_)
    if (name == option) {
      known = values; // given again: the later values count
      return;
    }
  options_.emplace_back(option, values);
}

size_t Combinations::count() const {
  size_t n = 1;
  for (const auto &[option, values] : options_)
    n *= static_cast<size_t>(values.size());
  return n;
}

// Decodes `index` as a mixed-radix number, last option least significant. With vb {10,20,30} and
// fb {25,30}, index 4: fb takes item 4 % 2 = 0 (25), the index drops to 2, and vb takes item 2 % 3
// = 2 (30).
std::vector<std::pair<QString, QString>> Combinations::values(size_t index) const {
  std::vector<std::pair<QString, QString>> chosen(options_.size());
  for (size_t k = options_.size(); k-- > 0;) {
    const QStringList &values = options_[k].second;
    const auto size = static_cast<size_t>(values.size());
    chosen[k] = {options_[k].first, values[static_cast<qsizetype>(index % size)]};
    index /= size;
  }
  return chosen;
}

QString Combinations::name(size_t index) const {
  QStringList parts;
  const auto chosen = values(index);
  for (size_t k = 0; k < options_.size(); ++k)
    if (options_[k].second.size() > 1)
      parts << chosen[k].first + QLatin1Char('=') + chosen[k].second;
  return parts.join(QLatin1Char(' '));
}

RunResult failedRun(const QString &message) { return {false, {}, {QStringLiteral("voxtrel-cli: ") + message}}; }

std::vector<RunResult> runBatch(size_t count, int jobs, const std::function<RunResult(size_t)> &run) {
  std::vector<RunResult> results(count);
  RunPrompter capture;
  Prompter &previous = prompter();
  setPrompter(&capture);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // next++ is an atomic fetch-and-add, so each index goes to exactly one thread, which writes
    // only its own preallocated slot.
    for (size_t i = next++; i < count; i = next++) {
      RunResult during; // what the engines report while the run goes on
      currentRun = &during;
      RunResult result = run(i);
      currentRun = nullptr;
      result.messages = during.messages + result.messages;
      results[i] = std::move(result);
    }
  };
  // jobs below 1 counts as 1, and there are never more threads than runs; with count 0 work() runs
  // inline and does nothing.
  const size_t threads = std::min<size_t>(static_cast<size_t>(std::max(jobs, 1)), count);
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t)
      pool.emplace_back(work);
    for (std::thread &thread : pool)
      thread.join();
  }
  setPrompter(&previous);
  return results;
}

int printBatch(const QStringList &header, const Combinations &combinations, const std::vector<RunResult> &results,
               CurveFormat format) {
  const bool named = results.size() > 1;
  // Only the first failing run is reported, and then nothing reaches stdout; 2 matches fail()'s
  // code for bad input.
  for (size_t i = 0; i < results.size(); ++i) {
    if (results[i].ok)
      continue;
    if (named)
      std::fprintf(stderr, "voxtrel-cli: run %s:\n", combinations.name(i).toLocal8Bit().constData());
    for (const QString &message : results[i].messages)
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 2;
  }
  for (const RunResult &result : results)
    for (const QString &message : result.messages)
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  CsvWriter(stdout, format).header((named ? QStringList{QStringLiteral("run")} : QStringList{}) + header);
  for (size_t i = 0; i < results.size(); ++i) {
    if (!named) {
      std::fwrite(results[i].rows.constData(), 1, static_cast<size_t>(results[i].rows.size()), stdout);
      continue;
    }
    // Each non-empty line gets the name and a comma in front; the empty piece after the final
    // newline is skipped.
    const QByteArray prefix = combinations.name(i).toUtf8() + ',';
    for (const QByteArray &line : results[i].rows.split('\n'))
      if (!line.isEmpty()) {
        std::fwrite(prefix.constData(), 1, static_cast<size_t>(prefix.size()), stdout);
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
        std::fputc('\n', stdout);
      }
  }
  return 0;
}

bool fitsFormat(const Combinations &combinations, CurveFormat format, const QString &command) {
  if (format == CurveFormat::Csv || combinations.count() == 1)
    return true;
  fail(QStringLiteral("%1: --format frd writes one curve; give single values instead of ranges or lists").arg(command));
  return false;
}

std::optional<int> takeJobs(QStringList &arguments, const QString &command) {
  // Only the first '--jobs' is looked at; a missing value reads as empty and fails toInt, and the
  // arguments change only on success.
  const qsizetype at = arguments.indexOf(QStringLiteral("--jobs"));
  if (at < 0)
    return 1;
  bool ok = false;
  const int jobs = arguments.value(at + 1).toInt(&ok);
  if (!ok || jobs < 1 || jobs > 256) {
    fail(QStringLiteral("%1: --jobs needs a number of threads from 1 to 256").arg(command));
    return std::nullopt;
  }
  arguments.remove(at, 2);
  return jobs;
}

} // namespace voxtrel::cli
