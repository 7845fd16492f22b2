#pragma once
// One print job: the pages of a report going to a printer or into a PDF file.
//
// A report asks for a page, draws it through the job's canvas and asks for
// the next; finish() hands the document over. A PDF is built in memory and
// written over its target only when complete, so a failed print never leaves
// half a file.
#include "print/PageModel.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace voxtrel {

// Where the pages go: a printer (the windows provide it) or a PDF file.
class PrintOutput {
public:
  virtual ~PrintOutput() = default;
  virtual QPagedPaintDevice &device() = 0;
  // Called after the last page was painted; empty on success, else the
  // message telling why the output failed.
  virtual QString finish() = 0;
};

class PdfOutput : public PrintOutput {
public:
  PdfOutput(const QString &path, const QString &title, const QPageSize &paper = QPageSize(QPageSize::A4));
  QPagedPaintDevice &device() override { return writer_; }
  QString finish() override;

private:
  QString path_;
  QBuffer buffer_;
  QPdfWriter writer_;
};

// True while a print job runs anywhere in the program (the launcher does not
// quit then).
bool printingInProgress();

class PrintJob {
public:
  // Starts painting on the output; a device that cannot be painted on shows
  // "Printer error!" and leaves the job inactive.
  explicit PrintJob(PrintOutput &output);
  ~PrintJob();
  PrintJob(const PrintJob &) = delete;
  PrintJob &operator=(const PrintJob &) = delete;

  bool isActive() const { return painter_.isActive() && !failed_; }
  // Starts the next page (the first call uses the page the job began with).
  // A printer that cannot start one: "Error: Check printer", false.
  bool beginPage();
  PageCanvas &canvas() { return *canvas_; }
  const Seitenparameter &page() const { return page_; }
  // Ends the document; false after a message when anything failed.
  bool finish();
  // Drops the document (a report that failed has said why): nothing is
  // printed or written.
  void abandon();

private:
  class InProgress {
  public:
    InProgress();
    ~InProgress();
    InProgress(const InProgress &) = delete;
    InProgress &operator=(const InProgress &) = delete;
  };

  bool fail(const QString &message);

  InProgress inProgress_;
  PrintOutput &output_;
  QPainter painter_;
  Seitenparameter page_;
  std::optional<PageCanvas> canvas_;
  int pages_ = 0;
  bool failed_ = false;
  bool finished_ = false;
};

// "Error: Check printer": a page could not be started or drawn.
QString checkPrinterText();

} // namespace voxtrel
