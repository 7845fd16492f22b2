// voxtrel-cli driver: look into a local driver store without the workbench.
//   driver list --db FILE [--json]     every driver not in the trash
//   driver show NAME --db FILE --json  every entry of the driver's parameter sheet
#include "cli/CliCommand.h"
#include "cli/CsvWriter.h"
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

const char *kUsage = "usage: voxtrel-cli driver list --db FILE [--json]\n"
                     "       voxtrel-cli driver show NAME --db FILE --json\n";

QString csvText(const QString &text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void print(const QByteArray &bytes) { std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout); }

int list(DriverStore &store, bool json) {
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
  QByteArray out = "name,type,manufacturer,vas,qts,price,userid\n";
  for (const DriverListEntry &e : *entries) {
    const QStringList fields{csvText(e.name),
                             csvText(e.type),
                             csvText(e.manufacturer),
                             csvNumber(e.vas.toDouble()),
                             csvNumber(e.qts.toDouble()),
                             csvNumber(e.price.toDouble()),
                             csvText(e.userId)};
    out += fields.join(QLatin1Char(',')).toUtf8() + '\n';
  }
  print(out);
  return 0;
}

int show(DriverStore &store, const QString &name) {
  const auto ids = store.idsWhere(QStringLiteral("BEZ"), name);
  if (!ids)
    return fail(QStringLiteral("cannot read the driver database: ") + store.lastError());
  if (ids->empty())
    return fail(QStringLiteral("driver not found: ") + name);
  const std::optional<DriverColumns> record = store.record(ids->front());
  if (!record)
    return fail(QStringLiteral("cannot read the driver: ") + store.lastError());
  DriverSheet sheet;
  sheet.load(*record, QStringLiteral("EUR"));
  QJsonArray rows;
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

int runDriver(const QStringList &arguments) {
  // Numbers in the output always carry a decimal point.
  QLocale::setDefault(QLocale::c());
  QString file, name;
  bool json = false;
  QStringList positional;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString &argument = arguments[i];
    if (argument == QLatin1String("--help")) {
      std::printf("%s", kUsage);
      return 0;
    }
    if (argument == QLatin1String("--json"))
      json = true;
    else if (argument == QLatin1String("--db") && i + 1 < arguments.size())
      file = arguments[++i];
    else if (argument.startsWith(QLatin1String("--")))
      return fail(QStringLiteral("driver: unknown option ") + argument + QLatin1Char('\n') +
                  QString::fromLatin1(kUsage));
    else
      positional << argument;
  }
  const QString action = positional.value(0);
  if (file.isEmpty() || (action != QLatin1String("list") && action != QLatin1String("show")) ||
      (action == QLatin1String("list") && positional.size() != 1) ||
      (action == QLatin1String("show") && (positional.size() != 2 || !json)))
    return fail(QStringLiteral("driver: bad arguments\n") + QString::fromLatin1(kUsage));
  if (!QFileInfo(file).isFile())
    return fail(QStringLiteral("driver database not found: ") + file);
  DriverStore store;
  if (!store.open(file))
    return fail(QStringLiteral("cannot open the driver database ") + file + QStringLiteral(": ") + store.lastError());
  return action == QLatin1String("list") ? list(store, json) : show(store, positional[1]);
}

const Registration reg{"driver", "list the drivers of a driver database or show one driver", &runDriver};

} // namespace
} // namespace voxtrel::cli
