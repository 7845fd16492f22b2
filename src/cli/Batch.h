#pragma once
// Parameter studies in one process: numeric options that take a range
// ("--vb 10:40:5") or a list ("--fb 25,30,35"), every combination of them run
// once (on several threads with --jobs N), and the results printed in a
// fixed order, one block of rows per run with a first column naming it.
#include "cli/CsvWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace voxtrel::cli {

// The values of one option as texts: a single number as given; a range
// FIRST:LAST:STEP (both ends included, STEP > 0) written out in C notation;
// a list A,B,C as given. A text that is one number in any accepted notation
// stays one number, so "25,5" is 25.5 (decimal comma). nullopt, with the
// reason in `problem`, for anything else.
std::optional<QStringList> expandValues(const QString &text, QString *problem);

// The combinations of several options' values, the option added last
// varying fastest. A combination's name lists the options that vary
// ("vb=10 fb=25"); it is empty when nothing varies.
class Combinations {
public:
  // An option given again replaces its earlier values.
  void add(const QString &option, const QStringList &values);
  size_t count() const;
  // The value of each option in combination `index`, in the order added.
  std::vector<std::pair<QString, QString>> values(size_t index) const;
  QString name(size_t index) const;

private:
  std::vector<std::pair<QString, QStringList>> options_;
};

// What one run produced: its rows (CSV without the header), or a failure
// with its messages.
struct RunResult {
  bool ok = false;
  QByteArray rows;
  QStringList messages; // shown on stderr, in run order
};

// A failed run with the command's message ("box: ...").
RunResult failedRun(const QString &message);

// Runs `run(index)` for index 0..count-1 on up to `jobs` threads. Messages
// that the engines report during a run (through the prompter) are added to
// that run's result instead of being written at once.
std::vector<RunResult> runBatch(size_t count, int jobs, const std::function<RunResult(size_t)> &run);

// Prints the header and every run's rows in order, with a first column
// "run" when there is more than one run; or, when a run failed, only the
// messages of the first failed run. Returns the exit code (0 or 2).
// In the frequency-response format (`format`), one run only.
int printBatch(const QStringList &header, const Combinations &combinations, const std::vector<RunResult> &results,
               CurveFormat format = CurveFormat::Csv);

// A frequency-response file holds one curve: false after a message when
// `format` asks for one and the combinations are several runs.
bool fitsFormat(const Combinations &combinations, CurveFormat format, const QString &command);

// Parses "--jobs N" out of the arguments (1 when absent); nullopt with a
// message for a bad count.
std::optional<int> takeJobs(QStringList &arguments, const QString &command);

} // namespace voxtrel::cli
