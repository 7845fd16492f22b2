#pragma once
// The driver database as the user works with it: the current result of the
// local store, the record shown in the parameter sheet, the changed flag and
// the rules of New, Copy, Save, Delete, trash and filter. The window
// Tdbeditor only translates between its controls and this class.
#include "base/Prompter.h"
#include "drivers/DriverFilter.h"
#include "drivers/DriverSheet.h"
#include "drivers/DriverStore.h"
#include "drivers/LspTyp.h"

#include <QObject>

#include <functional>

namespace voxtrel {

class DriverSharing;

// The driver database file: the setting's value resolved against the default
// database folder ("<documents>/Voxtrel/database/", default name "lsp_db.db").
QString defaultDriverDatabaseFile();
QString resolveDriverDatabaseFile(const QString &setting);

class DriverDatabase : public QObject {
  Q_OBJECT
public:
  struct User {
    QString ownId;
    QStringList teamIds; // further user ids whose records are shown
    bool makerMode = false;
    QString currency = QStringLiteral("EUR");
  };

  explicit DriverDatabase(QObject *parent = nullptr);
  ~DriverDatabase() override;

  void setUser(const User &user) { user_ = user; }
  const User &user() const { return user_; }
  // Installs the shared copy (nullptr: none; the database then stays local).
  void setSharing(DriverSharing *sharing) { sharing_ = sharing; }
  // The shared record filled whenever the database moves to a driver.
  void setCurrentDriverRecord(LSPtyp *record) { currentDriver_ = record; }

  // Opens the store file. A missing file is created with the example drivers
  // when createWhenMissing, else reported. Shows all drivers on success.
  bool SetDataBaseFile(const QString &path, bool createWhenMissing);
  bool isOpen() const { return store_.isOpen(); }
  DriverStore &store() { return store_; }

  // The current result in list order, as far as it has been read: the rows
  // are read a page at a time, as the list needs them.
  const std::vector<DriverListEntry> &result() const { return result_; }
  // How many rows the whole result holds.
  qint64 resultCount() const { return resultCount_; }
  bool canFetchMore() const { return static_cast<qint64>(result_.size()) < resultCount_; }
  // Reads the next page (or everything, for a sort); false when nothing more came.
  bool fetchMore();
  bool fetchAll();
  // Reads until the entry with this name is there, when the result has it.
  bool fetchUntil(const QString &name);
  bool trashShown() const { return trashShown_; }
  // The statement of the last filter, as shown to the user.
  QString filterStatement() const { return filterStatement_; }

  bool hasCurrent() const { return currentId_ > 0; }
  qint64 currentId() const { return currentId_; }
  const DriverColumns &currentRecord() const { return currentRecord_; }
  bool currentIsMakers() const;

  DriverSheet &sheet() { return sheet_; }
  QString notes() const { return notes_; }
  void setNotes(const QString &notes) { notes_ = notes; }

  bool changed() const { return changed_; }
  void markChanged() { changed_ = true; }
  // The name the current record is stored under: a save whose sheet names it
  // otherwise is a rename. It follows every move to a record, a click in the
  // list as well as a filter, a search, a delete or a new result.
  QString selectedName() const;

  bool ZeigeAlleundPapierkorb(bool trash);
  bool runFilter(const DriverFilter &filter);
  // Drivers whose type equals the text (or begins with it: a type may carry
  // a size, as in RADIATOR200); DBSuche2: whose name equals the text.
  bool DBSuche(const QString &type, bool prefix = false);
  bool DBSuche2(const QString &name);
  bool GeheZumDatensatz(const QString &field, const QString &value, bool showMessages, bool updateSheet);
  // The first stored record, in the order of `indexField`, whose field
  // begins with the value, from the whole table; the shown result and the
  // current record stay. With the name as index an exact name comes first.
  // A store error is reported (766); nullopt then and when none begins so.
  std::optional<DriverColumns> GehezumdBSatz(const QString &indexField, const QString &field, const QString &value);
  // A list entry was chosen: remember it, ask about unsaved changes, move to it.
  bool selectEntry(const QString &name);
  Answer CheckAenderungsflag();
  // Distinct values of a column for a tree, "Other" for empty, sorted.
  QStringList ReadStructur(const QString &column);

  bool New();
  bool Copy();
  bool Save();
  bool Delete(const QStringList &names);
  bool UnDelete(const QString &name);
  bool DBSyncWithCloud();

  // Inserts a driver read from an import file as a new record of the own
  // user id (the maker's in maker mode), the current time and no state mark.
  // False with the reason: the label of an entry that holds no number, or
  // the store's error. The caller announces the new structure once it has
  // inserted all its drivers.
  bool insertImportedDriver(const DriverSheet &sheet, const QString &notes, QString *error);

  // Fills the sheet with a T-S set measured by the measurement program and
  // saves the driver. `fetch` returns the values in the order Vas, Qts, Qes,
  // Qms, fs, Nref, BL, Cms, Mms, SPL, Sd, Re; an empty list means the program
  // did not answer.
  bool importTsData(const std::function<QStringList()> &fetch);

signals:
  void resultChanged();
  void recordChanged();
  void structureChanged();
  void filtersReset();
  void checkFlashed(bool passed);

private:
  bool runQuery(const SqlCondition &where, const QString &orderBy);
  bool fetch(qint64 limit);
  // The result's entry with this name or id, read from the store when it
  // is not among the rows read so far; nullptr when the result has none.
  const DriverListEntry *findInResult(const SqlCondition &which);
  bool DBInsertRecord(const QString &owner);
  bool DBUpdateRecord();
  bool sheetColumns(DriverColumns &columns);
  QString ownerOfNewRecords() const { return user_.makerMode ? QStringLiteral("0") : user_.ownId; }
  void moveAfterResult(const QString &name);
  const DriverListEntry *entryNamed(const QString &name);
  // The wanted name, or with " (2)", " (3)" ... when a record carries it.
  QString unusedName(const QString &wanted);

  DriverStore store_;
  User user_;
  DriverSharing *sharing_ = nullptr;
  LSPtyp *currentDriver_ = nullptr;
  std::vector<DriverListEntry> result_;
  qint64 resultCount_ = 0;
  SqlCondition resultWhere_; // the query of the result
  QString resultOrder_;
  DriverListEntry lookedUp_; // the last entry findInResult read from the store
  bool trashShown_ = false;
  std::optional<DriverFilter> activeFilter_;
  QString filterStatement_;
  qint64 currentId_ = 0;
  DriverColumns currentRecord_;
  DriverSheet sheet_;
  QString notes_;
  bool changed_ = false;
};

} // namespace voxtrel
