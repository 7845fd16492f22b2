// `voxtrel-cli geh volume|bom|render FILE.geh`: the construction's net volume,
// bill of materials with wood cost, and its views as pictures.
#include "base/CsvText.h"
#include "base/NumberText.h"
#include "base/TextCatalog.h"
#include "cli/CliCommand.h"
#include "cli/CsvWriter.h"
#include "components/ComponentStore.h"
#include "construction/BillOfMaterials.h"
#include "construction/GehExport.h"
#include "construction/GehFile.h"
#include "construction/NetVolume.h"

#include <QHash>

#include <cmath>
#include <cstdio>
#include <optional>

namespace voxtrel::cli {
namespace {

const char *const kUsage = "Usage: voxtrel-cli geh volume FILE.geh\n"
                           "           net volume of every chamber between the volume limiters, top to\n"
                           "           bottom: chamber,top_cm,bottom_cm,litres; chamber 0 is the whole box\n"
                           "       voxtrel-cli geh bom FILE.geh [--parts DATABASE]\n"
                           "           bill of materials and wood cost with the panel materials (type W)\n"
                           "           of the component database (default: the one of a new installation,\n"
                           "           <documents>/Voxtrel/database/bauteil_db.db):\n"
                           "           row,width_cm,height_cm,thickness_cm,quantity,note,material,cost;\n"
                           "           the last line is the total; a cost problem is told on stderr\n"
                           "       voxtrel-cli geh render FILE.geh --view front|side|3d -o OUT.svg|OUT.png\n"
                           "                              [--rear] [--scale PIXELS_PER_CM] [--size WIDTHxHEIGHT]\n"
                           "           draws the front or side panel (at the file's scale unless --scale;\n"
                           "           --rear: the rear panel) or the 3D wire frame (800x600 unless --size)\n";

// Sizes and volumes are single-precision: four decimals say all they hold.
double fourDecimals(float value) { return std::round(double(value) * 1e4) / 1e4; }

void printLine(const QStringList &fields) { std::printf("%s\n", fields.join(QLatin1Char(',')).toUtf8().constData()); }

std::optional<ConstructionModel> load(const QString &path) {
  ConstructionModel model;
  if (GehFileOPen(path, model) != GehReadResult::Read)
    return std::nullopt;
  return model;
}

int runVolume(const QStringList &args) {
  if (args.size() != 1)
    return fail(QStringLiteral("geh volume: usage: geh volume FILE.geh"));
  const std::optional<ConstructionModel> model = load(args[0]);
  if (!model)
    return fail(QStringLiteral("geh volume: cannot read %1").arg(args[0]));
  const std::vector<Chamber> all = chambers(*model);
  if (all.empty())
    return fail(
        QStringLiteral("geh volume: %1: %2").arg(args[0], LookupText(QStringLiteral("Size W,H or D <0!"), 7500)));
  CsvWriter csv;
  csv.header(
      {QStringLiteral("chamber"), QStringLiteral("top_cm"), QStringLiteral("bottom_cm"), QStringLiteral("litres")});
  double total = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    csv.row({double(i + 1), fourDecimals(all[i].top()), fourDecimals(all[i].bottom()), fourDecimals(all[i].litres)});
    total += all[i].litres;
  }
  csv.row({0, fourDecimals(all.front().top()), fourDecimals(all.back().bottom()), fourDecimals(float(total))});
  return 0;
}

std::optional<QList<PanelMaterial>> materialsFrom(const QString &database) {
  ComponentStore store;
  if (!store.open(database))
    return std::nullopt;
  return loadPanelMaterials(store.db());
}

int runBom(const QStringList &args) {
  QString file, database;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--parts") && i + 1 < args.size())
      database = args[++i];
    else if (!args[i].startsWith(QLatin1String("--")) && file.isEmpty())
      file = args[i];
    else
      return fail(QStringLiteral("geh bom: usage: geh bom FILE.geh [--parts DATABASE]"));
  }
  if (file.isEmpty())
    return fail(QStringLiteral("geh bom: usage: geh bom FILE.geh [--parts DATABASE]"));
  const std::optional<ConstructionModel> model = load(file);
  if (!model)
    return fail(QStringLiteral("geh bom: cannot read %1").arg(file));
  if (database.isEmpty())
    database = defaultComponentFile();
  const std::optional<QList<PanelMaterial>> materials = materialsFrom(database);
  if (!materials)
    return fail(QStringLiteral("geh bom: cannot read the component database %1").arg(database));

  const std::vector<BomRow> rows = bomRows(*model);
  printLine({QStringLiteral("row"), QStringLiteral("width_cm"), QStringLiteral("height_cm"),
             QStringLiteral("thickness_cm"), QStringLiteral("quantity"), QStringLiteral("note"),
             QStringLiteral("material"), QStringLiteral("cost")});
  for (size_t i = 0; i < rows.size(); ++i) {
    const BomRow &r = rows[i];
    printLine({QString::number(i + 1), csvNumber(fourDecimals(r.width)), csvNumber(fourDecimals(r.height)),
               csvNumber(fourDecimals(r.thickness)), QString::number(r.quantity), csvTextField(r.note),
               csvTextField(r.material), csvNumber(fourDecimals(bomRowCost(r, *materials).cost))});
  }
  const WoodCost total = CalcHolzkosten(rows, *materials);
  printLine({QStringLiteral("total"), {}, {}, {}, {}, {}, {}, csvNumber(fourDecimals(total.cost))});
  if (total.status != CostStatus::Ok)
    std::fprintf(stderr, "%s\n",
                 LookupText(QStringLiteral("Article database issue: Enclosure material without a price!"), 1498)
                     .toLocal8Bit()
                     .constData());
  return 0;
}

std::optional<QSize> sizeFrom(const QString &text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  bool okWidth = false, okHeight = false;
  const int width = parts.value(0).toInt(&okWidth), height = parts.value(1).toInt(&okHeight);
  if (parts.size() != 2 || !okWidth || !okHeight || width < 50 || height < 50 || width > 8000 || height > 8000)
    return std::nullopt;
  return QSize(width, height);
}

int runRender(const QStringList &args) {
  QString file, view, out;
  GehExportOptions options;
  std::optional<int> scale;
  for (int i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == QLatin1String("--rear")) {
      options.drawing.rear = true;
    } else if (arg == QLatin1String("--view") && hasValue) {
      view = args[++i];
    } else if (arg == QLatin1String("-o") && hasValue) {
      out = args[++i];
    } else if (arg == QLatin1String("--scale") && hasValue) {
      bool ok = false;
      scale = args[++i].toInt(&ok);
      if (!ok || *scale < 1 || *scale > 50)
        return fail(QStringLiteral("geh render: --scale must be a whole number of pixels per cm from 1 to 50"));
    } else if (arg == QLatin1String("--size") && hasValue) {
      const std::optional<QSize> size = sizeFrom(args[++i]);
      if (!size)
        return fail(QStringLiteral("geh render: --size must be WIDTHxHEIGHT in pixels, 50 to 8000 each"));
      options.picture = *size;
    } else if (!arg.startsWith(QLatin1Char('-')) && file.isEmpty()) {
      file = arg;
    } else {
      return fail(QStringLiteral("geh render: unexpected argument '%1' (see geh --help)").arg(arg));
    }
  }
  static const QHash<QString, GehView> views{{QStringLiteral("front"), GehView::Front},
                                             {QStringLiteral("side"), GehView::Side},
                                             {QStringLiteral("3d"), GehView::ThreeD}};
  const auto kind = views.constFind(view);
  if (file.isEmpty() || out.isEmpty() || kind == views.constEnd())
    return fail(QStringLiteral("geh render: usage: geh render FILE.geh --view front|side|3d -o OUT.svg|OUT.png"));
  const std::optional<ConstructionModel> model = load(file);
  if (!model)
    return fail(QStringLiteral("geh render: cannot read %1").arg(file));
  options.drawing.faktor = scale.value_or(model->box.Faktor);
  options.drawing.background = Qt::white;
  if (!exportGehView(*model, *kind, out, options))
    return fail(QStringLiteral("geh render: cannot write %1").arg(out));
  return 0;
}

int runGeh(const QStringList &arguments) {
  const QString sub = arguments.value(0);
  const QStringList rest = arguments.mid(1);
  if (sub == QLatin1String("volume"))
    return runVolume(rest);
  if (sub == QLatin1String("bom"))
    return runBom(rest);
  if (sub == QLatin1String("render"))
    return runRender(rest);
  if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
    std::printf("%s", kUsage);
    return 0;
  }
  return fail(QStringLiteral("geh: expected volume, bom or render (see geh --help)"));
}

const Registration reg{"geh", "enclosure construction: net volume, bill of materials, views", &runGeh};

} // namespace
} // namespace voxtrel::cli
