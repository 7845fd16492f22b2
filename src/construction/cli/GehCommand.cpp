// `voxtrel-cli geh volume|bom|render FILE.geh`: the construction's net volume,
// bill of materials with wood cost, and its views as pictures.
#include "base/CsvText.h"
#include "base/NumberText.h"
#include "base/TextCatalog.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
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

// Printed as it stands by `geh --help`; the column lists given here must stay in step with the
// headers that runVolume and runBom write.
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

// Joins the fields with commas and adds no quoting of its own, so callers pass text fields through
// csvTextField and numbers through csvNumber; the line goes to stdout as UTF-8.
void printLine(const QStringList &fields) { std::printf("%s\n", fields.join(QLatin1Char(',')).toUtf8().constData()); }

// Gives a model only when GehFileOPen reports Read; any other result yields nullopt, which each
// subcommand reports as "cannot read FILE".
std::optional<ConstructionModel> load(const QString &path) {
  ConstructionModel model;
  if (GehFileOPen(path, model) != GehReadResult::Read)
    return std::nullopt;
  return model;
}

// The one construction file of a subcommand with the options in `parser`;
// empty after a message.
QString parseFile(QCommandLineParser &parser, const QString &command, const QStringList &arguments) {
  // An empty result is the callers' signal to exit with status 2.
  if (!parseOptions(parser, command, arguments))
    return {};
  // Exactly one positional argument: no file and two files both fail. A positional argument that
  // is itself an empty string also comes back empty, so callers treat it the same way.
  if (parser.positionalArguments().size() != 1) {
    fail(command + QStringLiteral(": give one construction file (.geh)") + usageHint(command));
    return {};
  }
  return parser.positionalArguments().first();
}

// Prints one CSV row per chamber, numbered from 1, then a row numbered 0 for the whole box.
int runVolume(const QStringList &arguments) {
  QCommandLineParser parser;
  const QString file = parseFile(parser, QStringLiteral("geh volume"), arguments);
  if (file.isEmpty())
    return 2;
  const std::optional<ConstructionModel> model = load(file);
  if (!model)
    return fail(QStringLiteral("geh volume: cannot read %1").arg(file));
  // An empty chamber list is reported with the catalog text for negative sizes (id 7500).
  const std::vector<Chamber> all = chambers(*model);
  if (all.empty())
    return fail(QStringLiteral("geh volume: %1: %2").arg(file, LookupText(QStringLiteral("Size W,H or D <0!"), 7500)));
  CsvWriter csv;
  csv.header(
      {QStringLiteral("chamber"), QStringLiteral("top_cm"), QStringLiteral("bottom_cm"), QStringLiteral("litres")});
  double total = 0;
  // Chambers are numbered i + 1: three chambers give rows 1, 2 and 3, followed by the total row 0.
  for (size_t i = 0; i < all.size(); ++i) {
    csv.row({double(i + 1), fourDecimals(all[i].top()), fourDecimals(all[i].bottom()), fourDecimals(all[i].litres)});
    total += all[i].litres;
  }
  // The total row takes its top from the first chamber and its bottom from the last, since
  // chambers come top to bottom. Its litres are the sum kept in double, for example 12.5 + 7.25 =
  // 19.75, then rounded through float like the other values.
  csv.row({0, fourDecimals(all.front().top()), fourDecimals(all.back().bottom()), fourDecimals(float(total))});
  return 0;
}

// Yields nullopt when the database cannot be opened; otherwise it returns whatever
// loadPanelMaterials gives for the open store.
std::optional<QList<PanelMaterial>> materialsFrom(const QString &database) {
  ComponentStore store;
  if (!store.open(database))
    return std::nullopt;
  return loadPanelMaterials(store.db());
}

int runBom(const QStringList &arguments) {
  QCommandLineParser parser;
  parser.addOption(QCommandLineOption(QStringLiteral("parts"), QString(), QStringLiteral("DATABASE")));
  const QString file = parseFile(parser, QStringLiteral("geh bom"), arguments);
  if (file.isEmpty())
    return 2;
  // The model is read before the database, so a bad construction file is reported before a bad or
  // missing database.
  QString database = parser.value(QStringLiteral("parts"));
  const std::optional<ConstructionModel> model = load(file);
  if (!model)
    return fail(QStringLiteral("geh bom: cannot read %1").arg(file));
  // The default database is used only when --parts is absent or empty.
  if (database.isEmpty())
    database = defaultComponentFile();
  const std::optional<QList<PanelMaterial>> materials = materialsFrom(database);
  if (!materials)
    return fail(QStringLiteral("geh bom: cannot read the component database %1").arg(database));

  // Rows are written with printLine rather than CsvWriter, so that the note and material texts go
  // through csvTextField.
  const std::vector<BomRow> rows = bomRows(*model);
  printLine({QStringLiteral("row"), QStringLiteral("width_cm"), QStringLiteral("height_cm"),
             QStringLiteral("thickness_cm"), QStringLiteral("quantity"), QStringLiteral("note"),
             QStringLiteral("material"), QStringLiteral("cost")});
  for (size_t i = 0; i < rows.size(); ++i) {
    const BomRow &r = rows[i];
    // Each row's cost comes from bomRowCost on its own; the total line below comes from
    // CalcHolzkosten over all rows.
    printLine({QString::number(i + 1), csvNumber(fourDecimals(r.width)), csvNumber(fourDecimals(r.height)),
               csvNumber(fourDecimals(r.thickness)), QString::number(r.quantity), csvTextField(r.note),
               csvTextField(r.material), csvNumber(fourDecimals(bomRowCost(r, *materials).cost))});
  }
  const WoodCost total = CalcHolzkosten(rows, *materials);
  // The total line leaves the six columns between "total" and the cost empty.
  printLine({QStringLiteral("total"), {}, {}, {}, {}, {}, {}, csvNumber(fourDecimals(total.cost))});
  // A cost problem only adds a warning on stderr; the total is still printed and the exit status
  // stays 0.
  if (total.status != CostStatus::Ok)
    std::fprintf(stderr, "%s\n",
                 LookupText(QStringLiteral("Article database issue: Enclosure material without a price!"), 1498)
                     .toLocal8Bit()
                     .constData());
  return 0;
}

// "800x600" splits into "800" and "600" and gives QSize(800, 600). "800x" fails because the second
// toInt fails, and "800x600x2" fails on the part count. Only a lowercase 'x' separates the parts,
// and both sides must lie within 50..8000 inclusive.
std::optional<QSize> sizeFrom(const QString &text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  bool okWidth = false, okHeight = false;
  const int width = parts.value(0).toInt(&okWidth), height = parts.value(1).toInt(&okHeight);
  if (parts.size() != 2 || !okWidth || !okHeight || width < 50 || height < 50 || width > 8000 || height > 8000)
    return std::nullopt;
  return QSize(width, height);
}

// Options are checked in this order: scale, size, view, output. Only after that is the file read,
// so option errors are reported before file errors.
int runRender(const QStringList &arguments) {
  QCommandLineParser parser;
  // --rear is a plain flag; the other four options take a value.
  parser.addOption(QCommandLineOption(QStringLiteral("rear")));
  for (const char *name : {"view", "o", "scale", "size"})
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  const QString file = parseFile(parser, QStringLiteral("geh render"), arguments);
  if (file.isEmpty())
    return 2;
  const QString view = parser.value(QStringLiteral("view")), out = parser.value(QStringLiteral("o"));
  GehExportOptions options;
  options.drawing.rear = parser.isSet(QStringLiteral("rear"));
  std::optional<int> scale;
  if (parser.isSet(QStringLiteral("scale"))) {
    bool ok = false;
    // "abc" sets ok to false, and "0" or "51" fall outside 1..50; both end with the message below.
    scale = parser.value(QStringLiteral("scale")).toInt(&ok);
    if (!ok || *scale < 1 || *scale > 50)
      return fail(QStringLiteral("geh render: --scale must be a whole number of pixels per cm from 1 to 50"));
  }
  if (parser.isSet(QStringLiteral("size"))) {
    const std::optional<QSize> size = sizeFrom(parser.value(QStringLiteral("size")));
    if (!size)
      return fail(QStringLiteral("geh render: --size must be WIDTHxHEIGHT in pixels, 50 to 8000 each"));
    options.picture = *size;
  }
  // Built once; the keys are case-sensitive, so "3D" is rejected.
  static const QHash<QString, GehView> views{{QStringLiteral("front"), GehView::Front},
                                             {QStringLiteral("side"), GehView::Side},
                                             {QStringLiteral("3d"), GehView::ThreeD}};
  const auto kind = views.constFind(view);
  // A missing --view gives an empty string and this message with ''.
  if (kind == views.constEnd())
    return fail(QStringLiteral("geh render: --view must be front, side or 3d, not '%1'").arg(view));
  if (out.isEmpty())
    return fail(QStringLiteral("geh render: -o OUT.svg or -o OUT.png is needed"));
  const std::optional<ConstructionModel> model = load(file);
  if (!model)
    return fail(QStringLiteral("geh render: cannot read %1").arg(file));
  // Without --scale, the scale stored in the file (box.Faktor) is used.
  options.drawing.faktor = scale.value_or(model->box.Faktor);
  // Exports get a white background whatever the editor's settings say.
  options.drawing.background = Qt::white;
  if (!exportGehView(*model, *kind, out, options))
    return fail(QStringLiteral("geh render: cannot write %1").arg(out));
  return 0;
}

// Dispatches on the first argument and hands the rest to the subcommand. A missing subcommand
// becomes an empty string and ends in failSubcommand.
int runGeh(const QStringList &arguments) {
  const QString sub = arguments.value(0);
  const QStringList rest = arguments.mid(1);
  if (sub == QLatin1String("volume"))
    return runVolume(rest);
  if (sub == QLatin1String("bom"))
    return runBom(rest);
  if (sub == QLatin1String("render"))
    return runRender(rest);
  if (sub == QLatin1String("--help")) {
    std::printf("%s", kUsage);
    return 0;
  }
  return failSubcommand(QStringLiteral("geh"), sub, {"volume", "bom", "render"});
}

// This object is built at static initialisation and pairs the command word "geh" and its one-line
// description with runGeh.
const Registration reg{"geh", "enclosure construction: net volume, bill of materials, views", &runGeh};

} // namespace
} // namespace voxtrel::cli
