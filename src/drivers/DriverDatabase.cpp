/*
 * Manages the driver list and the current driver on top of a DriverStore. Each query builds a
 * SqlCondition; runQuery counts the matches and loads the first page into result_, and fetch adds
 * further pages on demand. entryNamed and findInResult find rows not yet loaded by asking the
 * store within the same condition. GeheZumDatensatz makes a record current and can load it into
 * sheet_ and notes_; Save, New, Copy, Delete and UnDelete write through the store and then rebuild
 * the list. changed_ marks unsaved sheet edits, and each list change first passes
 * CheckAenderungsflag so the user can save before leaving the record.
 */
#include "drivers/DriverDatabase.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/TextCatalog.h"
#include "drivers/DriverRecord.h"
#include "drivers/DriverSharing.h"
#include "drivers/DriverTypes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace voxtrel {
namespace {

const QString kTrashMark = QStringLiteral("DEL");
// Kept with its surrounding spaces so it can follow " and" or "WHERE" directly; NULL counts as not
// in the trash.
const QString kNotInTrash = QStringLiteral(" ((MEMSICKE<>'DEL') or (MEMSICKE is NULL)) ");

// Date and time to the second in the user's notation, for names of new records.
QString nowText() {
  const QDateTime now = QDateTime::currentDateTime();
  // The short date format follows the locale, so names of new records look different under
  // different system settings.
  return QLocale().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString sqlErrorText(const QString &statement, const QString &error) {
  return LookupText(QStringLiteral("SQL error: Database closed or wrong SQL command!\r\n\r\nSQL Command :"), 5102) +
         statement + QStringLiteral("\r\n") + error;
}

// The columns of a sheet and its notes, stamped with the current time.
bool recordColumns(const DriverSheet &sheet, const QString &notes, DriverColumns &columns, QString *faulty) {
  // When the sheet cannot be turned into columns, faulty names the field and nothing is added.
  if (!sheet.toColumns(columns, faulty))
    return false;
  columns.insert(QStringLiteral("bemerkung"), notes);
  columns.insert(QStringLiteral("stand"), QDateTime::currentDateTime());
  return true;
}

} // namespace

QString defaultDriverDatabaseFile() { return resolveDriverDatabaseFile(QString()); }

QString resolveDriverDatabaseFile(const QString &setting) {
  // A bare name or one in "." goes into Voxtrel/database under the documents folder, e.g.
  // "lsp_db.db"; any other path, even a relative one like "sub/x.db", is used as given.
  QString name = setting.isEmpty() ? QStringLiteral("lsp_db.db") : setting;
  if (!QFileInfo(name).path().isEmpty() && QFileInfo(name).path() != QLatin1String("."))
    return name;
  return documentsFolder() + QStringLiteral("Voxtrel") + QDir::separator() + QStringLiteral("database") +
         QDir::separator() + name;
}

DriverDatabase::DriverDatabase(QObject *parent) : QObject(parent) {}

DriverDatabase::~DriverDatabase() = default;

bool DriverDatabase::currentIsMakers() const {
  // The maker's drivers carry user id "0"; Save and CheckAenderungsflag treat them as read-only
  // unless makerMode is set.
  return hasCurrent() && columnValue(currentRecord_, "UserID").toString() == QLatin1String("0");
}

bool DriverDatabase::SetDataBaseFile(const QString &path, bool createWhenMissing) {
  // Nothing of an earlier store stays on show.
  result_.clear();
  resultCount_ = 0;
  currentId_ = 0;
  currentRecord_.clear();
  sheet_ = DriverSheet();
  notes_.clear();
  changed_ = false;
  // Emitted at once, so views are empty before any error box below appears.
  emit recordChanged();
  // A missing file is created with example drivers only when createWhenMissing is set, after
  // making its folder; any failure, or the flag being off, leaves the store closed.
  if (!QFileInfo::exists(path)) {
    QString error;
    if (!createWhenMissing || !QDir().mkpath(QFileInfo(path).absolutePath()) ||
        !DriverStore::createWithExamples(path, &error)) {
      if (createWhenMissing)
        ShowErrorBox(LookupText(QStringLiteral("Can not open the local database: "), 776) + path +
                     QStringLiteral("\r\n") + error);
      else
        ShowErrorBox(
            LookupText(QStringLiteral("Local database file not found! Check database settings in Setup: "), 775) +
            path);
      store_.close();
      emit resultChanged();
      return false;
    }
  }
  if (!store_.open(path)) {
    ShowErrorBox(LookupText(QStringLiteral("Can not open the local database: "), 776) + path + QStringLiteral("\r\n") +
                 store_.lastError());
    emit resultChanged();
    return false;
  }
  // Synchronising also rebuilds the list of all drivers, whether or not it succeeds; its result is
  // not checked here.
  DBSyncWithCloud();
  emit structureChanged();
  return true;
}

bool DriverDatabase::DBSyncWithCloud() {
  // No sharing object or a closed store counts as success; only an attempted synchronisation can
  // fail.
  const bool ok = !sharing_ || !store_.isOpen() || sharing_->synchroniseNow(store_);
  ZeigeAlleundPapierkorb(false);
  return ok;
}

namespace {

// Rows read at a time: a few screens of the list.
constexpr qint64 kPage = 500;

} // namespace

// resultCount_ gets the total number of matching rows while result_ holds at most kPage of them;
// the kept condition and order let fetch continue the same query.
bool DriverDatabase::runQuery(const SqlCondition &where, const QString &orderBy) {
  if (!store_.isOpen()) {
    result_.clear();
    resultCount_ = 0;
    emit resultChanged();
    return false;
  }
  const std::optional<qint64> count = store_.count(where);
  std::optional<std::vector<DriverListEntry>> rows = store_.select(where, orderBy, kPage);
  // On failure the previous result, condition and count stay as they were, and the box shows the
  // store's last statement.
  if (!count || !rows) {
    ShowErrorBox(sqlErrorText(store_.lastStatement(), store_.lastError()));
    return false;
  }
  resultWhere_ = where;
  resultOrder_ = orderBy;
  resultCount_ = *count;
  result_ = std::move(*rows);
  emit resultChanged();
  return true;
}

bool DriverDatabase::fetch(qint64 limit) {
  if (!canFetchMore() || !store_.isOpen())
    return false;
  std::optional<std::vector<DriverListEntry>> rows =
      store_.select(resultWhere_, resultOrder_, limit, static_cast<qint64>(result_.size()));
  // A failed read and an empty page are handled alike.
  if (!rows || rows->empty()) {
    resultCount_ = static_cast<qint64>(result_.size()); // the store changed under the result
    return false;
  }
  result_.insert(result_.end(), std::make_move_iterator(rows->begin()), std::make_move_iterator(rows->end()));
  return true;
}

bool DriverDatabase::fetchMore() { return fetch(kPage); }

bool DriverDatabase::fetchAll() { return fetch(-1); }

bool DriverDatabase::fetchUntil(const QString &name) {
  const auto loaded = [&] {
    return std::any_of(result_.begin(), result_.end(), [&](const DriverListEntry &e) { return e.name == name; });
  };
  if (loaded())
    return true;
  // entryNamed asks the store about unloaded rows, so a name outside the result ends here without
  // paging through everything.
  if (!entryNamed(name)) // not in the result at all
    return false;
  // Pages until the name is loaded; fetchMore returning false means no further rows came.
  while (!loaded())
    if (!fetchMore())
      return false;
  return true;
}

const DriverListEntry *DriverDatabase::findInResult(const SqlCondition &which) {
  if (!store_.isOpen() || resultCount_ == 0)
    return nullptr;
  // resultWhere_ && which narrows the result's own query, and the limit of 1 takes its first row
  // in result order.
  std::optional<std::vector<DriverListEntry>> rows = store_.select(resultWhere_ && which, resultOrder_, 1);
  if (!rows || rows->empty())
    return nullptr;
  // The entry is copied into lookedUp_, so the returned pointer holds only until the next lookup
  // overwrites it.
  lookedUp_ = rows->front();
  return &lookedUp_;
}

const DriverListEntry *DriverDatabase::entryNamed(const QString &name) {
  const auto it =
      std::find_if(result_.begin(), result_.end(), [&](const DriverListEntry &e) { return e.name == name; });
  if (it != result_.end())
    return &*it;
  // The store is asked only while rows remain unloaded; a fully loaded result without the name
  // gives nullptr.
  return canFetchMore() ? findInResult(SqlCondition{QStringLiteral("(bez = ?)"), {name}}) : nullptr;
}

void DriverDatabase::moveAfterResult(const QString &name) {
  // Keeps the remembered driver when the new result holds it, else takes the first loaded row,
  // else clears the current record.
  if (entryNamed(name))
    GeheZumDatensatz(QStringLiteral("bez"), name, false, true);
  else if (!result_.empty())
    GeheZumDatensatz(QStringLiteral("bez"), result_.front().name, false, true);
  else {
    currentId_ = 0;
    currentRecord_.clear();
    emit recordChanged();
  }
}

bool DriverDatabase::ZeigeAlleundPapierkorb(bool trash) {
  // Unsaved edits are settled before the list changes.
  CheckAenderungsflag();
  emit filtersReset();
  activeFilter_.reset();
  // Read before the query so the same driver can be selected again afterwards.
  const QString remembered = sheet_.value(DriverSheet::Name);
  SqlCondition where = BuildSQLUserIDString(user_.ownId, user_.teamIds);
  where.text += trash ? QStringLiteral(" and (MEMSICKE='DEL')") : QStringLiteral(" and") + kNotInTrash;
  trashShown_ = trash;
  if (!runQuery(where, QStringLiteral("BEZ")))
    return false;
  moveAfterResult(remembered);
  return true;
}

bool DriverDatabase::runFilter(const DriverFilter &filter) {
  CheckAenderungsflag();
  const std::optional<SqlCondition> condition = buildFilterCondition(filter, user_.ownId);
  if (!condition)
    return false;
  const SqlCondition where = SqlCondition{QStringLiteral("WHERE ") + kNotInTrash, {}} && *condition;
  // An active Include filter runs unsorted; every other filter sorts by name, and an active
  // non-Include filter first gets an index on its column.
  const bool include = filter.parameterActive && filter.condition == FilterCondition::Include;
  if (filter.parameterActive && !include)
    store_.ensureIndex(filter.column);
  trashShown_ = false;
  const bool ok = runQuery(where, include ? QString() : QStringLiteral("bez"));
  // Kept even when the query fails.
  filterStatement_ = store_.lastStatement();
  if (!ok)
    return false;
  activeFilter_ = filter;
  moveAfterResult(sheet_.value(DriverSheet::Name));
  return true;
}

bool DriverDatabase::DBSuche(const QString &type, bool prefix) {
  CheckAenderungsflag();
  trashShown_ = false;
  activeFilter_.reset();
  const SqlCondition byType =
      prefix ? SqlCondition{QStringLiteral("(kat LIKE ? ESCAPE '\\')"), {likeLiteral(type) + QLatin1Char('%')}}
             : SqlCondition{QStringLiteral("(kat = ?)"), {type}};
  if (!runQuery(SqlCondition{QStringLiteral("WHERE") + kNotInTrash, {}} && byType, QStringLiteral("BEZ")))
    return false;
  moveAfterResult(sheet_.value(DriverSheet::Name));
  return true;
}

bool DriverDatabase::DBSuche2(const QString &name) {
  CheckAenderungsflag();
  trashShown_ = false;
  activeFilter_.reset();
  if (!runQuery(SqlCondition{QStringLiteral("WHERE (bez = ?)"), {name}}, QStringLiteral("BEZ")))
    return false;
  moveAfterResult(name);
  return true;
}

bool DriverDatabase::GeheZumDatensatz(const QString &field, const QString &value, bool showMessages, bool updateSheet) {
  // An empty value or "?" selects nothing and shows no message.
  if (value.isEmpty() || value == QLatin1String("?"))
    return false;
  qint64 id = 0;
  // A name lookup goes through entryNamed; any other field takes the first id the store returns
  // that lies in the current result, loaded or not.
  if (field.compare(QLatin1String("bez"), Qt::CaseInsensitive) == 0) {
    if (const DriverListEntry *entry = entryNamed(value))
      id = entry->id;
  } else if (const auto ids = store_.idsWhere(field, value)) {
    for (qint64 candidate : *ids)
      if (std::any_of(result_.begin(), result_.end(), [&](const DriverListEntry &e) { return e.id == candidate; }) ||
          (canFetchMore() && findInResult(SqlCondition{QStringLiteral("(ID = ?)"), {candidate}}))) {
        id = candidate;
        break;
      }
  }
  // The full record is read again from the store by id, not taken from the list entry.
  const std::optional<DriverColumns> record = id > 0 ? store_.record(id) : std::nullopt;
  if (!record) {
    if (showMessages)
      ShowErrorBox(LookupText(QStringLiteral("Database: No driver found:"), 768) + QStringLiteral(" <") + value +
                   QLatin1Char('>'));
    return false;
  }
  currentId_ = id;
  currentRecord_ = *record;
  // The shape comes from the stored column, or from the sheet when it is loaded; only the sheet
  // path warns about an unknown shape.
  int shape = basketShapeIndex(columnValue(currentRecord_, "KORBFORM").toString());
  if (updateSheet) {
    sheet_.load(currentRecord_, user_.currency);
    notes_ = columnValue(currentRecord_, "Bemerkung").toString();
    shape = sheet_.GetKorbFormIndex();
    if (shape == kShapeUnknown)
      ShowErrorBox(LookupText(QStringLiteral("Set correct \"shape\" for driver "), 769) +
                   columnValue(currentRecord_, "BEZ").toString());
  }
  // currentDriver_, when set, is loaded every time, with the shape found above.
  if (currentDriver_)
    loadDriverRecord(*currentDriver_, currentRecord_, shape);
  emit recordChanged();
  return true;
}

QString DriverDatabase::selectedName() const {
  return hasCurrent() ? columnValue(currentRecord_, "BEZ").toString() : QString();
}

std::optional<DriverColumns> DriverDatabase::GehezumdBSatz(const QString &indexField, const QString &field,
                                                           const QString &value) {
  // A closed store or empty value returns nullopt without a message.
  if (!store_.isOpen() || value.isEmpty())
    return std::nullopt;
  const std::optional<std::vector<qint64>> ids = store_.idsStartingWith(field, value, indexField);
  std::optional<DriverColumns> record;
  if (ids && !ids->empty())
    record = store_.record(ids->front());
  // A successful query with no match stays silent; a failed query or an unreadable record shows
  // the error box.
  if (!ids || (!ids->empty() && !record))
    ShowErrorBox(LookupText(QStringLiteral("Can not open database record: "), 766) + value +
                 QStringLiteral("  table column: ") + field + QStringLiteral("\r\n") + store_.lastError());
  return record;
}

bool DriverDatabase::selectEntry(const QString &name) {
  // Settle the driver being left first, while it is still the current record.
  CheckAenderungsflag();
  return GeheZumDatensatz(QStringLiteral("bez"), name, true, true);
}

Answer DriverDatabase::CheckAenderungsflag() {
  Answer answer = Answer::No;
  // Asks only about edits the user may save: changes to a maker's driver count only in maker mode.
  if (changed_ && (!currentIsMakers() || user_.makerMode)) {
    answer = askQuestion(LookupText(QStringLiteral("Driver data not saved! Do you want to save it now?"), 741),
                         Buttons::YesNo);
    // Save ends by rebuilding the list, which calls this check again; clearing the flag first
    // keeps it from asking twice.
    changed_ = false;
    if (answer == Answer::Yes)
      Save();
  }
  // Edits declined here, or made to a protected maker driver, are discarded.
  changed_ = false;
  return answer;
}

QStringList DriverDatabase::ReadStructur(const QString &column) {
  QStringList nodes;
  for (const QString &value : store_.distinctValues(column)) {
    // Blank values are grouped under "Other"; duplicates are dropped after that mapping and the
    // list is sorted by locale.
    const QString node = value.trimmed().isEmpty() ? QStringLiteral("Other") : value;
    if (!nodes.contains(node))
      nodes << node;
  }
  std::sort(nodes.begin(), nodes.end(),
            [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
  return nodes;
}

bool DriverDatabase::sheetColumns(DriverColumns &columns) {
  QString faulty;
  if (!recordColumns(sheet_, notes_, columns, &faulty)) {
    ShowErrorBox(LookupText(QStringLiteral("Value faulty"), 780) + QStringLiteral(": ") + faulty);
    return false;
  }
  return true;
}

bool DriverDatabase::insertImportedDriver(const DriverSheet &sheet, const QString &notes, QString *error) {
  DriverColumns columns;
  QString faulty;
  if (!store_.isOpen()) {
    *error = QStringLiteral("no driver database open");
    return false;
  }
  if (!recordColumns(sheet, notes, columns, &faulty)) {
    *error = LookupText(QStringLiteral("Value faulty"), 780) + QStringLiteral(": ") + faulty;
    return false;
  }
  // Imported drivers belong to the owner of new records.
  columns.insert(QStringLiteral("userid"), ownerOfNewRecords());
  if (!store_.insert(columns)) {
    *error = store_.lastError();
    return false;
  }
  return true;
}

bool DriverDatabase::DBInsertRecord(const QString &owner) {
  DriverColumns columns;
  if (!sheetColumns(columns))
    return false;
  columns.insert(QStringLiteral("userid"), owner);
  if (!store_.insert(columns)) {
    ShowErrorBox(sqlErrorText(QStringLiteral("INSERT INTO SPEAKER"), store_.lastError()));
    return false;
  }
  emit structureChanged();
  return true;
}

bool DriverDatabase::DBUpdateRecord() {
  DriverColumns columns;
  if (!sheetColumns(columns))
    return false;
  columns.insert(QStringLiteral("memsicke"), QVariant()); // local until the next synchronisation
  if (!store_.update(currentId_, columns)) {
    ShowErrorBox(sqlErrorText(QStringLiteral("UPDATE SPEAKER"), store_.lastError()));
    return false;
  }
  return true;
}

QString DriverDatabase::unusedName(const QString &wanted) {
  QString name = wanted;
  // Tries the name, then "name (2)", "name (3)" and so on until no record has it; a failed lookup
  // counts as free.
  for (int n = 2; store_.idsWhere(QStringLiteral("BEZ"), name).value_or(std::vector<qint64>{}).size() > 0; ++n)
    name = wanted + QStringLiteral(" (%1)").arg(n);
  return name;
}

bool DriverDatabase::New() {
  if (!store_.isOpen())
    return false;
  CheckAenderungsflag();
  sheet_.ChassisInputClear();
  // The time-based name is still checked, since two calls within one second would give the same
  // text.
  const QString name = unusedName(QStringLiteral("New ") + nowText());
  sheet_.setValue(DriverSheet::Name, name);
  sheet_.setValue(DriverSheet::Manufacturer, QStringLiteral("New"));
  sheet_.setValue(DriverSheet::Type, QStringLiteral("New"));
  notes_ = LookupText(QStringLiteral("New driver: Enter the parameters which are tagged with *"), 622);
  // The record is inserted at once with the cleared sheet plus name, manufacturer and type; the
  // rebuild then selects it by that name.
  if (!DBInsertRecord(ownerOfNewRecords()))
    return false;
  return ZeigeAlleundPapierkorb(false);
}

bool DriverDatabase::Copy() {
  if (!store_.isOpen())
    return false;
  // Copy inserts the sheet as it stands, unsaved edits included, under a new name; the record
  // being copied is not written.
  const QString name = unusedName(sheet_.value(DriverSheet::Name) + QStringLiteral(" COPY ") + nowText());
  const QString previous = sheet_.value(DriverSheet::Name);
  sheet_.setValue(DriverSheet::Name, name);
  if (!DBInsertRecord(ownerOfNewRecords())) {
    // On failure the sheet gets its old name back.
    sheet_.setValue(DriverSheet::Name, previous);
    return false;
  }
  // Cleared before the rebuild so the check does not offer to save edits that now live in the
  // copy; the rebuild selects the copy by its new name.
  changed_ = false;
  return ZeigeAlleundPapierkorb(false);
}

bool DriverDatabase::Save() {
  if (!store_.isOpen())
    return false;
  if (currentIsMakers() && !user_.makerMode) {
    ShowErrorBox(
        LookupText(QStringLiteral("From Harvel Engineering added cloud driver can not be saved. Create a copy."), 770));
    return false;
  }
  const QString type = sheet_.value(DriverSheet::Type).trimmed();
  if (!isAllowedDriverType(type)) {
    ShowErrorBox(LookupText(QStringLiteral("Driver type not allowed!"), 771));
    showInformation(driverTypesHelpText());
    return false;
  }
  // Types beginning with RA, in any case, must have the round shape.
  if (type.left(2).toUpper() == QLatin1String("RA") && sheet_.GetKorbFormIndex() != kShapeRound) {
    ShowErrorBox(LookupText(QStringLiteral("Driver shape must be \"ROUND\" for driver type \"Radiator\"!"), 772));
    return false;
  }
  const bool complete = sheet_.ChassisInputCheck(false);
  // Views learn the completeness result either way.
  emit checkFlashed(complete);
  if (!complete)
    return false;
  const QString name = sheet_.value(DriverSheet::Name).trimmed();
  if (name.isEmpty()) {
    showWarning(LookupText(QStringLiteral("Can not save, missing driver parameter"), 623) + QStringLiteral(": ") +
                LookupText(QStringLiteral("Name"), 800) + QStringLiteral(", "));
    return false;
  }
  sheet_.setValue(DriverSheet::Name, name);
  const std::optional<std::vector<qint64>> sameName = store_.idsWhere(QStringLiteral("BEZ"), name);
  if (!sameName) {
    ShowErrorBox(sqlErrorText(QStringLiteral("SELECT ID FROM speaker"), store_.lastError()));
    return false;
  }
  // Any other record with this name blocks saving; with nothing current, currentId_ is 0 and any
  // match blocks.
  if (std::any_of(sameName->begin(), sameName->end(), [this](qint64 id) { return id != currentId_; })) {
    ShowErrorBox(LookupText(QStringLiteral("Please use an other driver name (duplicate name)"), 635));
    return false;
  }
  if (!hasCurrent()) {
    if (!DBInsertRecord(ownerOfNewRecords()))
      return false;
  } else {
    const QString storedName = selectedName();
    // Renaming a stored driver asks sharing_ to remove the old name first; if that fails nothing
    // is written.
    if (!storedName.isEmpty() && storedName != name && sharing_ && !sharing_->removeRenamed(storedName))
      return false;
    if (!DBUpdateRecord())
      return false;
  }
  emit structureChanged();
  changed_ = false;
  if (sharing_)
    sharing_->afterSave(name);
  // Show the saved values; a saved driver that the active view does not
  // contain is shown among all drivers.
  if (activeFilter_)
    runFilter(*activeFilter_);
  else
    ZeigeAlleundPapierkorb(trashShown_);
  // A driver saved under a filter that does not match it falls back to the list of all drivers
  // outside the trash.
  if (!entryNamed(name))
    ZeigeAlleundPapierkorb(false);
  return true;
}

bool DriverDatabase::Delete(const QStringList &names) {
  if (names.isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Select a driver to delete."), 736));
    return false;
  }
  if (askQuestion(LookupText(QStringLiteral("Are you sure? Delete"), 737) + QStringLiteral(" <") +
                      QString::number(names.size()) + QStringLiteral(" Chassis >"),
                  Buttons::YesNo) != Answer::Yes)
    return false;
  QStringList trashed, erased;
  for (const QString &name : names) {
    const DriverListEntry *entry = entryNamed(name);
    if (!entry)
      continue;
    // Maker drivers are skipped outside maker mode, after names no longer found are skipped
    // silently.
    if (entry->userId == QLatin1String("0") && !user_.makerMode) {
      ShowErrorBox(LookupText(QStringLiteral("Skipped: Harvel Engineering Cloud driver can not be deleted  "), 738) +
                   name);
      continue;
    }
    const bool inTrash = entry->stateMark == kTrashMark;
    // Two-step delete: a driver outside the trash gets the DEL mark, one already in it is removed
    // from the store.
    const bool ok = inTrash ? store_.remove(entry->id) : store_.setStateMark(entry->id, kTrashMark);
    if (!ok) {
      ShowErrorBox(LookupText(QStringLiteral("Driver can not deleted in LOCAL database: "), 739) + name);
      continue;
    }
    (inTrash ? erased : trashed) << name;
  }
  if (trashed.isEmpty() && erased.isEmpty())
    return false;
  // Deleting discards unsaved edits without asking.
  changed_ = false;
  if (sharing_)
    sharing_->afterDelete(trashed, erased);
  sheet_.setValue(DriverSheet::Name, QString()); // then the first list entry is shown
  ZeigeAlleundPapierkorb(false);
  emit structureChanged();
  QString report;
  // Every name is followed by a comma, the last one included: "A,B,".
  for (const QString &name : trashed + erased)
    report += name + QLatin1Char(',');
  showInformation(LookupText(QStringLiteral("Driver(s) deleted: "), 740) + report);
  return true;
}

bool DriverDatabase::UnDelete(const QString &name) {
  // Only a name found through the current result can be restored.
  const DriverListEntry *entry = name.isEmpty() ? nullptr : entryNamed(name);
  if (!entry) {
    ShowErrorBox(LookupText(QStringLiteral("Select a driver to un-delete."), 797));
    return false;
  }
  // An empty mark takes the driver out of the trash; the sheet name is then set so the rebuilt
  // list selects it.
  if (!store_.setStateMark(entry->id, QString())) {
    ShowErrorBox(sqlErrorText(QStringLiteral("UPDATE SPEAKER"), store_.lastError()));
    return false;
  }
  sheet_.setValue(DriverSheet::Name, name);
  return ZeigeAlleundPapierkorb(false);
}

} // namespace voxtrel

namespace voxtrel {

// Nothing is fetched unless a driver is current and the user agrees; fetch returns the measured
// values in the order of rows below.
bool DriverDatabase::importTsData(const std::function<QStringList()> &fetch) {
  if (!hasCurrent() || askQuestion(LookupText(QStringLiteral("Import T-S parameters to the selected driver?"), 762),
                                   Buttons::YesNo) != Answer::Yes)
    return false;
  const QStringList values = fetch ? fetch() : QStringList();
  if (values.isEmpty()) {
    ShowErrorBox(LookupText(
        QStringLiteral("Audio Analyzer Pw5 not found. Note: Start the analyzer manually to import the measurement."),
        763));
    return false;
  }
  // An unreadable or zero first value, Vas, is taken to mean there is no measurement.
  if (parseNumberText(values.first().trimmed()).value_or(0.0f) == 0.0f) {
    ShowErrorBox(LookupText(QStringLiteral("No T-S data. Check the T-S measurement results in Pw5."), 764));
    return false;
  }
  static const int rows[] = {DriverSheet::Vas, DriverSheet::Qts,  DriverSheet::Qes, DriverSheet::Qms,
                             DriverSheet::Fs,  DriverSheet::Nref, DriverSheet::Bl,  DriverSheet::Cms,
                             DriverSheet::Mms, DriverSheet::Spl,  DriverSheet::Sd,  DriverSheet::Re};
  // Values beyond the twelve rows are ignored; with fewer, the remaining fields keep their
  // contents.
  for (qsizetype i = 0; i < values.size() && i < qsizetype(std::size(rows)); ++i)
    sheet_.setValue(rows[i], values[i].trimmed());
  changed_ = true;
  emit recordChanged();
  // If Save refuses, the imported values stay in the sheet with changed_ still set.
  if (!Save())
    return false;
  showInformation(LookupText(QStringLiteral("T-S data import done."), 765));
  return true;
}

} // namespace voxtrel
