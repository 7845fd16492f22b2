// voxtrel-cli parts: the article database without the workbench.
//   parts import FILE.art|FILE.mdb [--db FILE] [--replace]
#include "app/AppState.h"
#include "base/CsvText.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/CsvWriter.h"
#include "cli/UserSettings.h"
#include "components/ComponentDatabase.h"

#include <QFileInfo>

#include <cstdio>

namespace voxtrel::cli {
namespace {

const char *kUsage = "Usage: voxtrel-cli parts import FILE [--db FILE] [--replace]\n\n"
                     "Without --db the user's article database (the workbench's setting) is used.\n"
                     "An .art file (article import file) adds its articles; an .mdb file (the earlier\n"
                     "product's Access database) replaces every article and needs --replace.\n"
                     "Prints file,articles,result.\n";

int runParts(const QStringList &arguments) {
  CommandArguments split;
  // A value returned by splitArguments means the command has already finished, and that value is
  // its exit code. --replace is a bare flag; --db takes a value.
  if (const std::optional<int> done =
          splitArguments(arguments, "parts", kUsage, {QStringLiteral("--replace")}, {QStringLiteral("--db")}, split))
    return *done;
  const QStringList &positional = split.words;
  const bool replace = split.has(QStringLiteral("--replace"));
  QString database = split.value(QStringLiteral("--db"));
  // The first word must be the subcommand "import"; anything else is reported with the subcommands
  // that exist.
  if (positional.value(0) != QLatin1String("import"))
    return failSubcommand(QStringLiteral("parts"), positional.value(0), {QStringLiteral("import")});
  // Exactly two words are expected: "import" and one file.
  if (positional.size() != 2)
    return fail(QStringLiteral("parts import: give one article file (.art or .mdb)") +
                usageHint(QStringLiteral("parts")));
  const QString file = positional[1];
  // The suffix is lowercased, so FILE.ART and FILE.Mdb are also accepted.
  const QString suffix = QFileInfo(file).suffix().toLower();
  if (suffix != QLatin1String("art") && suffix != QLatin1String("mdb"))
    return fail(QStringLiteral("parts import: not an article file (.art, .mdb): ") + file);
  // An Access import overwrites every article, so it runs only when the user states --replace.
  if (suffix == QLatin1String("mdb") && !replace)
    return fail(QStringLiteral("parts import: %1 replaces every article of the database; add --replace").arg(file));
  // The settings are loaded first so that the workbench's configured database can stand in when
  // --db is not given.
  loadUserSettings();
  if (database.isEmpty())
    database = appState().settings.database.componentFile;
  if (!QFileInfo(database).isFile())
    return fail(QStringLiteral("article database not found: ") + database);
  ComponentDatabase articles;
  // The own user id; the command works on the local file only.
  articles.setContext({&appState().settings.system}, &appState().makerMode);
  // false means a missing file is not created with examples here; the isFile check above has
  // already refused a missing one.
  if (!articles.SetDataBaseFile(database, false))
    return 2;
  // An Access table may be empty; an article file that adds nothing failed.
  std::optional<int> imported;
  if (suffix == QLatin1String("mdb")) {
    imported = articles.importAccessDatabase(file);
  } else if (const int added = articles.ImportArtikel(file); added > 0) {
    imported = added;
  }
  // Prints one CSV header and one row; the file name is escaped for CSV, and the count is 0 when
  // the import failed.
  std::printf("file,articles,result\n%s,%d,%s\n", qPrintable(csvTextField(file)), imported.value_or(0),
              imported ? "imported" : "invalid");
  // Failure exits with 2, the same code as a database that cannot be opened.
  return imported ? 0 : 2;
}

const Registration reg{"parts", "import articles into an article database", &runParts};

} // namespace
} // namespace voxtrel::cli
