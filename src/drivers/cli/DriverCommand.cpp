// voxtrel-cli driver: the driver store without the workbench.
//   driver list [--db FILE] [--json]       every driver not in the trash
//   driver show NAME [--db FILE] --json    every entry of the driver's parameter sheet
//   driver import FILE... [--db FILE] [--replace]
//                                          driver files into the store, one CSV line per file
// Without --db the commands work on the user's driver database.
#include "app/AppState.h"
#include "base/CsvText.h"
#include "base/SettingsStore.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "cli/UserSettings.h"
#include "drivers/AccessDriverImport.h"
#include "drivers/DriverDatabase.h"
#include "drivers/DriverFileKey.h"
#include "drivers/DriverImport.h"
#include "drivers/DriverImportSettings.h"
#include "drivers/DriverSheet.h"
#include "drivers/DriverStore.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cstdio>

namespace voxtrel::cli {
namespace {

// Passed to splitArguments together with the known flags.
const char *kUsage = "Usage: voxtrel-cli driver list [--db FILE] [--json]\n"
                     "       voxtrel-cli driver show NAME [--db FILE] --json\n"
                     "       voxtrel-cli driver import FILE... [--db FILE] [--replace]\n\n"
                     "Without --db the user's driver database (the workbench's setting) is used.\n"
                     "import reads .spk, .sdrv (SpeakerSIM) and .wdr (WinISD) driver files, each by\n"
                     "itself, and prints one line per file: file,driver,result. A driver whose name\n"
                     "the database already has is skipped. An .mdb file (the earlier product's\n"
                     "Access database) replaces every driver of the database and needs --replace.\n";

// Flushed at once, so each import line appears when its file is done.
void print(const QByteArray &bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

int list(DriverStore &store, bool json) {
  // Hides trashed drivers. MEMSICKE is 'DEL' for them, and NULL needs its own test because a
  // comparison with NULL is never true.
  const auto entries =
      store.select({QStringLiteral("WHERE ((MEMSICKE<>'DEL') or (MEMSICKE is NULL))"), {}}, QStringLiteral("BEZ"));
  if (!entries)
    return fail(QStringLiteral("cannot read the driver database: ") + store.lastError());
  if (json) {
    QJsonArray array;
    for (const DriverListEntry &e : *entries)
      array.append(QJsonObject{{"name", e.name},
                               {"type", e.type},
                               {"manufacturer", e.manufacturer},
                               {"vas", e.vas.toDouble()},
                               {"qts", e.qts.toDouble()},
                               {"price", e.price.toDouble()},
                               {"userId", e.userId}});
    print(QJsonDocument(array).toJson());
    return 0;
  }
  // The header names the fields in the order each line below writes them.
  QByteArray out = "name,type,manufacturer,vas,qts,price,userid\n";
  for (const DriverListEntry &e : *entries) {
    const QStringList fields{csvTextField(e.name),        csvTextField(e.type),        csvTextField(e.manufacturer),
                             csvNumber(e.vas.toDouble()), csvNumber(e.qts.toDouble()), csvNumber(e.price.toDouble()),
                             csvTextField(e.userId)};
    out += fields.join(QLatin1Char(',')).toUtf8() + '\n';
  }
  print(out);
  return 0;
}

int show(DriverStore &store, const QString &name) {
  // An exact match on the name; if several drivers share it, the first id returned is shown.
  const auto ids = store.idsWhere(QStringLiteral("BEZ"), name);
  if (!ids)
    return fail(QStringLiteral("cannot read the driver database: ") + store.lastError());
  if (ids->empty())
    return fail(QStringLiteral("driver not found: ") + name);
  const std::optional<DriverColumns> record = store.record(ids->front());
  if (!record)
    return fail(QStringLiteral("cannot read the driver: ") + store.lastError());
  DriverSheet sheet;
  // The sheet is loaded with a fixed currency, whatever the user's setting.
  sheet.load(*record, QStringLiteral("EUR"));
  QJsonArray rows;
  // Sheet rows are numbered from 1 to kRows inclusive.
  for (int row = 1; row <= DriverSheet::kRows; ++row)
    rows.append(QJsonObject{{"row", row},
                            {"label", sheet.label(row)},
                            {"column", sheet.column(row)},
                            {"mark", sheet.mark(row)},
                            {"value", sheet.value(row)}});
  const QJsonObject driver{{"name", name},
                           {"userId", columnValue(*record, "UserID").toString()},
                           {"state", columnValue(*record, "MEMSICKE").toString()},
                           {"notes", columnValue(*record, "Bemerkung").toString()},
                           {"sheet", rows}};
  print(QJsonDocument(driver).toJson());
  return 0;
}

// Imports the files in the given order; an Access database replaces the
// whole store at its place in the list.
int import(const QString &file, const QStringList &files, bool replace) {
  // The first pass checks every path before the database is opened, so an unknown file or a
  // missing --replace stops the command with nothing imported.
  for (const QString &path : files) {
    // The suffix is compared without case, so "OLD.MDB" also counts as an Access database.
    const bool access = QFileInfo(path).suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0;
    if (!access && !driverFileFormatOf(path))
      return fail(QStringLiteral("driver import: not a driver file (.spk, .sdrv, .wdr, .mdb): ") + path);
    if (access && !replace)
      return fail(QStringLiteral("driver import: %1 replaces every driver of the database; add --replace").arg(path));
  }
  const Settings &settings = appState().settings;
  DriverDatabase database;
  database.setUser({settings.system.userId, {}, false, settings.system.currency});
  // Exits with 2 and prints no message of its own here.
  if (!database.SetDataBaseFile(file, false))
    return 2;
  const DriverImportSettings importSettings = DriverImportSettings::read(loadUserSettings());
  // The driver-file key and the signature word both come from the user's import settings; .spk
  // files are read with them.
  const DriverFileKey key(importSettings);
  const SpkImportKey spk{key, importSettings.signature};
  int exitCode = 0;
  // The header is printed once, before the first result.
  print("file,driver,result\n");
  for (const QString &path : files) {
    // An .mdb path has no driver-file format and falls through to the Access import below.
    if (const std::optional<DriverFileFormat> format = driverFileFormatOf(path)) {
      for (const DriverFileImport &result : importDriverFiles(database, *format, {path}, spk)) {
        print((csvTextField(result.file) + QLatin1Char(',') + csvTextField(result.driver) + QLatin1Char(',') +
               outcomeWord(result.outcome) + QLatin1Char('\n'))
                  .toUtf8());
        // A failed file sets exit code 2, but the remaining files are still imported.
        if (result.outcome != ImportOutcome::Imported && result.outcome != ImportOutcome::AlreadyPresent)
          exitCode = 2;
      }
      continue;
    }
    const std::optional<int> copied = importAccessDriverDatabase(database, path);
    // Prints, for example, "old.mdb,12 drivers,imported", or "old.mdb,,invalid" on failure.
    print((csvTextField(path) +
           (copied ? QStringLiteral(",%1 drivers,imported\n").arg(*copied) : QStringLiteral(",,invalid\n")))
              .toUtf8());
    if (!copied)
      exitCode = 2;
  }
  return exitCode;
}

int runDriver(const QStringList &arguments) {
  // Numbers in the output always carry a decimal point.
  QLocale::setDefault(QLocale::c());
  CommandArguments split;
  // A returned value means the arguments were already handled or refused; it becomes the exit
  // code.
  if (const std::optional<int> done =
          splitArguments(arguments, "driver", kUsage, {QStringLiteral("--json"), QStringLiteral("--replace")},
                         {QStringLiteral("--db")}, split))
    return *done;
  const QStringList &positional = split.words;
  const bool json = split.has(QStringLiteral("--json"));
  const bool replace = split.has(QStringLiteral("--replace"));
  QString file = split.value(QStringLiteral("--db"));
  const QString action = positional.value(0);
  const bool listing = action == QLatin1String("list");
  const bool showing = action == QLatin1String("show");
  const bool importing = action == QLatin1String("import");
  const auto refuse = [&](const QString &problem) {
    return fail(QStringLiteral("driver %1: %2").arg(action, problem) + usageHint(QStringLiteral("driver")));
  };
  if (!listing && !showing && !importing)
    return failSubcommand(QStringLiteral("driver"), action, {"list", "show", "import"});
  // list accepts no words after the action.
  if (listing && positional.size() != 1)
    return refuse(QStringLiteral("unexpected argument '%1'").arg(positional[1]));
  if (showing && positional.size() != 2)
    return refuse(QStringLiteral("give one driver name"));
  if (showing && !json)
    return refuse(QStringLiteral("--json is needed (the sheet is printed as JSON)"));
  if (importing && positional.size() < 2)
    return refuse(QStringLiteral("give one or more driver files"));
  if (importing && json)
    return refuse(QStringLiteral("--json is not available here (the result is printed as CSV)"));
  // Loaded before appState() is read, so the default database path reflects the user's settings.
  loadUserSettings();
  if (file.isEmpty())
    file = appState().settings.database.driverFile;
  // Every action needs an existing file; neither import nor list creates one.
  if (!QFileInfo(file).isFile())
    return fail(QStringLiteral("driver database not found: ") + file +
                QStringLiteral(" (the workbench creates it at its first start; or name one with --db)"));
  // import opens the file through DriverDatabase itself; DriverStore is used only for list and
  // show.
  if (importing)
    return import(file, positional.mid(1), replace);
  DriverStore store;
  if (!store.open(file))
    return fail(QStringLiteral("cannot open the driver database ") + file + QStringLiteral(": ") + store.lastError());
  return listing ? list(store, json) : show(store, positional[1]);
}

// A namespace-scope object that ties the word "driver" and its one-line description to runDriver.
const Registration reg{"driver", "list, show or import the drivers of a driver database", &runDriver};

} // namespace
} // namespace voxtrel::cli
