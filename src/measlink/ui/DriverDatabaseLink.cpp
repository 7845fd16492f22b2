#include "measlink/ui/DriverDatabaseLink.h"

#include "drivers/ui/Tdbeditor.h"
#include "measlink/Pw5Link.h"
#include "measlink/ui/DdeIndicatorPanel.h"

#include <QToolBar>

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

DriverDatabaseLink::DriverDatabaseLink(Tdbeditor &window)
    : QObject(&window), window_(window), dde_(this), panel_(new DdeIndicatorPanel(dde_, &window)) {
  window.setTsFetcher([] { return Pw5Link().ImportPw5THS(); });
  if (auto *toolBar = window.findChild<QToolBar *>())
    toolBar->addWidget(panel_);
  dde_.storeTsValue = [this](const QString &field, const QString &value) { storePushedValue(field, value); };
  // An accepted push covers the record it was accepted for, not the next one.
  DriverDatabase &db = window.database();
  connect(&db, &DriverDatabase::recordChanged, this, [this, &db] {
    if (db.currentId() != recordOfAcceptance_)
      dde_.forgetTsAcceptance();
  });
}

void DriverDatabaseLink::storePushedValue(const QString &field, const QString &value) {
  DriverDatabase &db = window_.database();
  const int row = sheetRowOfColumn(db.sheet(), field);
  if (!db.hasCurrent() || row == 0)
    return;
  recordOfAcceptance_ = db.currentId();
  db.sheet().setValue(row, value);
  db.markChanged();
  emit db.recordChanged();
  db.Save();
}

} // namespace voxtrel
