#include "measlink/ui/DriverDatabaseLink.h"

#include "drivers/DriverDatabase.h"
#include "measlink/ui/DdeIndicatorPanel.h"

#include <QBoxLayout>

namespace voxtrel {
namespace {

// The sheet row whose store column is `field`; 0 when the sheet has none.
int sheetRowOfColumn(const DriverSheet &sheet, const QString &field) {
  for (int row = 1; row <= DriverSheet::kRows; ++row)
    if (sheet.column(row).compare(field, Qt::CaseInsensitive) == 0)
      return row;
  return 0;
}

} // namespace

DriverDatabaseLink::DriverDatabaseLink(QWidget &window, DriverDatabase &database)
    : QObject(&window), db_(database), dde_(this), panel_(new DdeIndicatorPanel(dde_, &window)) {
  // A status line under the window's contents (the tool bar is full).
  if (auto *box = qobject_cast<QBoxLayout *>(window.layout()))
    box->addWidget(panel_, 0, Qt::AlignLeft);
  dde_.storeTsValue = [this](const QString &field, const QString &value) { storePushedValue(field, value); };
  // An accepted push covers the record it was accepted for, not the next one.
  connect(&db_, &DriverDatabase::recordChanged, this, [this] {
    if (db_.currentId() != recordOfAcceptance_)
      dde_.forgetTsAcceptance();
  });
}

void DriverDatabaseLink::storePushedValue(const QString &field, const QString &value) {
  const int row = sheetRowOfColumn(db_.sheet(), field);
  if (!db_.hasCurrent() || row == 0)
    return;
  recordOfAcceptance_ = db_.currentId();
  db_.sheet().setValue(row, value);
  db_.markChanged();
  emit db_.recordChanged();
  db_.Save();
}

} // namespace voxtrel
