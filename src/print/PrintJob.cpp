/*
 * Runs a print job over a PrintOutput. The constructor opens a painter on the output's device and
 * sizes the page model from the paper in mm and the device's logical dpi. A report then calls
 * beginPage and draws through the canvas. finish ends the painter and only then lets the output
 * deliver; abandon ends the painter without delivering. fail shows only the first message, so a
 * job shows at most one error box. A static counter tracks live jobs through the InProgress
 * member.
 */
#include "print/PrintJob.h"

#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"

#include <QPageLayout>

namespace voxtrel {
namespace {

int &jobsRunning() {
  // Raised and lowered by each job's InProgress member, so a job counts from construction until
  // destruction, whether or not it finished.
  static int running = 0;
  return running;
}

} // namespace

bool printingInProgress() { return jobsRunning() > 0; }

PrintJob::InProgress::InProgress() { ++jobsRunning(); }
PrintJob::InProgress::~InProgress() { --jobsRunning(); }

QString checkPrinterText() { return LookupText(QStringLiteral("Error: Check printer"), 796); }

PdfOutput::PdfOutput(const QString &path, const QString &title, const QPageSize &paper)
    : path_(path), writer_(&buffer_) {
  // The PDF is painted into this buffer; finish hands the buffer's whole content to
  // writeFileSafely and returns its message.
  buffer_.open(QIODevice::WriteOnly);
  writer_.setTitle(title);
  writer_.setCreator(QStringLiteral("Voxtrel"));
  // Zero margins, so the page model's own margins are measured from the paper's edge.
  writer_.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));
}

QString PdfOutput::finish() {
  buffer_.close();
  return writeFileSafely(path_, buffer_.data());
}

PrintJob::PrintJob(PrintOutput &output) : output_(output) {
  QPagedPaintDevice &device = output.device();
  const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
  // dpi / 25.4 gives px per mm (1200 dpi is 47.24). On failure the job stays inactive and canvas_
  // stays empty, so canvas() may only be used after beginPage returned true.
  if (!page_.setPaper(paper, device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4) || !painter_.begin(&device)) {
    fail(LookupText(QStringLiteral("Printer error!"), 8904));
    return;
  }
  painter_.setRenderHint(QPainter::Antialiasing);
  canvas_.emplace(painter_, page_);
}

PrintJob::~PrintJob() {
  if (painter_.isActive())
    painter_.end();
}

bool PrintJob::fail(const QString &message) {
  if (!failed_)
    ShowErrorBox(message);
  failed_ = true;
  return false;
}

bool PrintJob::beginPage() {
  if (!isActive())
    return false;
  // The first call uses the page the painter opened; each later call asks the device for a new
  // one.
  if (pages_++ > 0 && !output_.device().newPage())
    return fail(checkPrinterText());
  return true;
}

bool PrintJob::finish() {
  // A repeated call returns the earlier outcome without a second message.
  if (finished_)
    return !failed_;
  finished_ = true;
  // After an earlier failure the painter is ended and the output's finish is never called; since
  // failed_ is already set, no second box appears.
  if (!painter_.isActive() || failed_) {
    if (painter_.isActive())
      painter_.end();
    return fail(checkPrinterText());
  }
  if (!painter_.end())
    return fail(checkPrinterText());
  const QString error = output_.finish();
  // An empty message means success; otherwise fail shows it and returns false.
  return error.isEmpty() || fail(error);
}

void PrintJob::abandon() {
  // Both flags are set, so a later finish returns false without a message and never calls the
  // output's finish.
  finished_ = failed_ = true;
  if (painter_.isActive())
    painter_.end();
}

} // namespace voxtrel
