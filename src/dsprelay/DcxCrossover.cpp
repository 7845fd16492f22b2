/*
 * Builds a DCX2496 crossover report from per-way filter headers and sends those filters to the
 * device. DCXLoadCrossoverProjectFiles resolves up to kDcxWays file names, reads each header
 * through the supplied reader and passes the results to DCXLoadWays. DCXLoadWays checks each way,
 * fills crossoverLines and setupLines, and stores wayCount, which is negative on error.
 * DCXFWSetting then reads that DcxProject and refuses when wayCount is not positive. Otherwise it
 * asks the user, resets the outputs and sends one FW command per usable way, repeated on outputs
 * 4-6 in stereo, so DCXLoadWays must run first.
 */
#include "dsprelay/DcxCrossover.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "crossover/FwdFile.h"

#include <QFileInfo>

#include <cmath>
#include <memory>

namespace voxtrel {
namespace {

// Filterart 2 to 4 are the three TSCH entries of characteristicName's table; DCXLoadWays marks the
// whole load as failed when any way uses one of them.
constexpr int kTschebyscheffFirst = 2;
constexpr int kTschebyscheffLast = 4;

QString characteristicName(int filterart) {
  static const std::array<const char *, 6> names{"Butterworth   ", "Bessel        ", "TSCH 0.1dB (x)",
                                                 "TSCH 0.5dB (x)", "TSCH 1.0dB (x)", "Linkwitz-Riley"};
  if (filterart >= 0 && filterart < int(names.size()))
    return QString::fromLatin1(names[filterart]);
  return LookupText(QStringLiteral("unknown      "), 1191);
}

// Filtertyp 1 and 2 show only f1, 4 shows f1 and f2, and any other type adds nothing to the
// summary line.
QString kindPart(const DCXWayData &way) {
  switch (way.Filtertyp) {
  case 1:
    return LookupText(QStringLiteral("High-Pass, fg="), 1196) + QString::number(way.f1) + QStringLiteral("Hz");
  case 2:
    return LookupText(QStringLiteral("Low-Pass , fg="), 5901) + QString::number(way.f1) + QStringLiteral("Hz");
  case 4:
    return QStringLiteral("Band-Pass, f1=%1 f2=%2Hz").arg(way.f1).arg(way.f2);
  default:
    return {};
  }
}

// Adds the lines of one way; returns its error code or 0.
int checkWay(int n, const DCXWayData &way, QStringList &lines) {
  // Several checks can fail for one way; result keeps the code of the last failing one, so an
  // unknown type or slope (-1) replaces a frequency error (-2 or -3), and f1 of exactly 20 Hz
  // already fails.
  int result = 0;
  if (way.f1 <= 20) {
    lines << QStringLiteral("Way %1, Error message: Cut-off frequency f1<20Hz. Renew the crossover file.").arg(n);
    result = -2;
  }
  if (way.f1 > 20000 || way.f2 > 20000) {
    lines << QStringLiteral("Way %1, Error: Cut-off frequency f1 or f2>20kHz. Renew the crossover file.").arg(n);
    result = -3;
  }
  const QString wayLabel = LookupText(QStringLiteral("Way: "), 1139) + QString::number(n);
  if (way.Filterart < 0 || way.Filterart > 5) {
    lines << wayLabel + LookupText(QStringLiteral(", Error: Filter type unknown. Renew the crossover file."), 1192);
    result = -1;
  }
  QString slope;
  if (way.FilterOrdnungdB < 6) {
    slope = LookupText(QStringLiteral(" Slope= unknown, "), 1194);
    lines << wayLabel + LookupText(QStringLiteral(", Error: Slope (dB) undefined. Renew the crossover file."), 1195);
    result = -1;
  } else {
    slope = LookupText(QStringLiteral(" Slope="), 1193) + QString::number(way.FilterOrdnungdB) + QStringLiteral("dB, ");
  }
  // The summary is added even after error lines, e.g. way 2 with Filterart 0, 24 dB, Filtertyp 2,
  // f1 2000 gives "Way 2 Filter type=Butterworth..., Slope=24dB, Low-Pass , fg=2000Hz, ...";
  // Polung 1 shows 180°, any other value 0°.
  lines << LookupText(QStringLiteral("Way "), 1189) + QString::number(n) +
               LookupText(QStringLiteral(" Filter type="), 1190) + characteristicName(way.Filterart) +
               QStringLiteral(", ") + slope + kindPart(way) + QStringLiteral(", Vu=") + FormatFixed(1, way.db) +
               QStringLiteral("dB ") + (way.Polung == 1 ? QStringLiteral("Phase=180°") : QStringLiteral("Phase=0°"));
  return result;
}

// More than three ways is only possible in mono; for one to three ways the stereo text lists one
// output-pair line per way, so wayCount must stay within the three-entry table.
QStringList setupLinesFor(int wayCount) {
  if (wayCount > 3)
    return {LookupText(QStringLiteral("4- or 5-way only in \"DCX2496 MONO\" setup possible"), 1226),
            LookupText(QStringLiteral("For \"Stereo\" use a 2nd DCX2496 device"), 1227),
            LookupText(QStringLiteral("For both DCX2496: Input A used for Out 1,2,3,4,5"), 1228)};
  QStringList lines{LookupText(QStringLiteral("Stereo setup used"), 1220),
                    LookupText(QStringLiteral("DCX2496 Input A = channel LEFT, used for Out 1,2,3"), 1221),
                    LookupText(QStringLiteral("DCX2496 Input B = channel RIGHT, used for Out 4,5,6"), 1222)};
  const std::array<QString, 3> ways{
      LookupText(QStringLiteral("Way 1: DCX2496 \"Out1\"(LEFT) and \"Out4\"(RIGHT)"), 1223),
      LookupText(QStringLiteral("Way 2: DCX2496 \"Out2\"(LEFT) and \"Out5\"(RIGHT)"), 1224),
      LookupText(QStringLiteral("Way 3: DCX2496 \"Out3\"(LEFT) and \"Out6\"(RIGHT)"), 1225)};
  for (int i = 0; i < wayCount; ++i)
    lines << ways[i];
  return lines;
}

} // namespace

// fo is the upper cut-off and goes to f2, fu the lower and goes to f1, both rounded to whole Hz,
// e.g. fu 79.6 gives f1 80.
DCXWayData dcxWayFromHeader(float fo, float fu, float db, uint8_t polung, int32_t filterart, int32_t filtertyp,
                            int32_t filterOrdnungdB) {
  DCXWayData way;
  way.Filtertyp = filtertyp;
  way.f2 = static_cast<int32_t>(std::lround(fo));
  way.f1 = static_cast<int32_t>(std::lround(fu));
  way.db = db;
  way.Polung = polung;
  way.Filterart = filterart;
  way.FilterOrdnungdB = filterOrdnungdB;
  return way;
}

// Clears the previous report and cut-offs first so nothing from an earlier load survives.
int DCXLoadWays(DcxProject &project, const std::array<DcxWaySource, kDcxWays> &sources) {
  project.crossoverLines.clear();
  project.setupLines.clear();
  project.crossoverError = false;
  project.forgetCutOffs();

  int error = 0;
  bool tschebyscheff = false;
  for (int i = 0; i < kDcxWays; ++i) {
    const DcxWaySource &source = sources[i];
    if (source.filter) {
      project.ways[i] = *source.filter;
      if (const int code = checkWay(i + 1, *source.filter, project.crossoverLines))
        error = code;
      // The Tschebyscheff flag is collected over all ways and reported once at the end.
      tschebyscheff |=
          source.filter->Filterart >= kTschebyscheffFirst && source.filter->Filterart <= kTschebyscheffLast;
    } else if (!source.missingFile.isEmpty()) {
      project.crossoverLines << LookupText(QStringLiteral("X-Over file not found: "), 1197) + source.missingFile;
    }
  }

  // With no error the result is the number of report lines, so each loaded way counts once and a
  // missing-file line counts as well; no lines at all means nothing was given and yields 0 with a
  // hint.
  int result = error;
  if (project.crossoverLines.isEmpty()) {
    project.crossoverLines << LookupText(QStringLiteral("Open first a project file with audio crossover data"), 1198);
    result = 0;
  } else if (error == 0) {
    result = int(project.crossoverLines.size());
  }
  if (tschebyscheff) {
    project.crossoverLines << QStringLiteral("(x): ") +
                                  LookupText(QStringLiteral("DCX2496 can not support Tschebyscheff filter!"), 1199);
    result = -1;
  }
  // crossoverError and a negative wayCount are what DCXFWSetting relies on to refuse sending.
  project.crossoverError = result < 0;
  project.wayCount = result;

  // Setup lines are produced only for a positive result; a zero result gets neither a warning nor
  // setup lines.
  if (result < 0)
    showWarning(LookupText(QStringLiteral("See messages from the textbox \"DCX2496 X-OVER Setup\"."), 1213));
  else if (result > 0)
    project.setupLines = setupLinesFor(result);
  return result;
}

// Returns nullopt when the file cannot be read, which leaves that way without data and without a
// missing-file line.
std::optional<DCXWayData> readDcxWayFromCrossoverFile(const QString &path) {
  auto design = std::make_unique<CrossoverDesign>();
  if (!ReadFwdFile(path, *design))
    return std::nullopt;
  const TFWBasis &basis = design->basis;
  return dcxWayFromHeader(basis.fo, basis.fu, basis.db, basis.Polung, basis.Filterart, basis.Filtertyp,
                          basis.FilterOrdnungdB);
}

int DCXLoadCrossoverProjectFiles(DcxProject &project, const std::array<QString, kDcxWays> &wayFiles,
                                 const QString &crossoverFolder, const CrossoverHeaderReader &read) {
  std::array<DcxWaySource, kDcxWays> sources;
  for (int i = 0; i < kDcxWays; ++i) {
    const QString &name = wayFiles[i];
    // An empty name or "?" marks an unused way and is skipped without a message.
    if (name.isEmpty() || name == QLatin1String("?"))
      continue;
    // A bare name is joined to the crossover folder, a name with a folder is used as given, e.g.
    // "bass.fwd" with folder "/x" becomes "/x/bass.fwd".
    const QString path = QFileInfo(name).fileName() == name ? withTrailingSeparator(crossoverFolder) + name : name;
    if (QFileInfo(path).isFile())
      sources[i].filter = read(path);
    else
      sources[i].missingFile = path;
  }
  return DCXLoadWays(project, sources);
}

// Outputs 1-3 always take source 0; outputs 4-6 take source 1 in stereo and source 0 in mono, with
// a pause after each command.
void DCXFWDefaultSetup(const DcxRelay &relay, bool boMonoMode) {
  relay.Transmit_DCXNetwork(QStringLiteral("SETOUTSETTING;0;0"));
  relay.pause(150);
  relay.Transmit_DCXNetwork(QStringLiteral("SETXOVERLINK;0"));
  relay.pause(150);
  for (int output = 1; output <= 6; ++output) {
    const int source = output <= 3 || boMonoMode ? 0 : 1;
    relay.Transmit_DCXNetwork(QStringLiteral("SETOUTSOURCE;%1;%2").arg(output).arg(source));
    relay.pause(50);
  }
}

// The level falls back to "0.1" when formatDcxNumber yields an empty text; the fields follow in
// the order output, type, characteristic, f1, f2, level, slope, polarity.
QString dcxFilterCommand(int output, const DCXWayData &way) {
  QString level = formatDcxNumber(way.db);
  if (level.isEmpty())
    level = QStringLiteral("0.1");
  return QStringLiteral("FW;%1;%2;%3;%4;%5;%6;%7;%8;")
      .arg(output)
      .arg(way.Filtertyp)
      .arg(way.Filterart)
      .arg(way.f1)
      .arg(way.f2)
      .arg(level)
      .arg(way.FilterOrdnungdB)
      .arg(int(way.Polung));
}

bool DCXFWSetting(const DcxRelay &relay, const DcxProject &project, int firstEqTarget, int secondEqTarget) {
  const DcxHooks &hooks = relay.hooks();
  int progress = 0;
  hooks.setProgress(progress);
  if (project.wayCount <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("No project audio filter data. Please check"), 1669));
    return false;
  }
  const int ways = std::min(project.wayCount, kDcxWays);
  // A way is sent only when f1 is at least 20 Hz; other ways are skipped without a message.
  const auto sendable = [&](int i) { return project.ways[i].f1 > 19; };
  bool any = false;
  for (int i = 0; i < ways; ++i)
    any |= sendable(i);
  if (!any) {
    ShowErrorBox(LookupText(QStringLiteral("No audio crossover data"), 1670));
    return false;
  }
  // All levels are checked before anything is transmitted, so a bad level in way 3 also stops ways
  // 1 and 2.
  for (int i = 0; i < ways; ++i) {
    if (sendable(i) && !dcxNumberSendable(project.ways[i].db)) {
      ShowErrorBox(
          LookupText(QStringLiteral("Way %1: the level %2 dB cannot be sent to the DCX2496. Nothing was sent."), 8505)
              .arg(i + 1)
              .arg(project.ways[i].db));
      return false;
    }
  }
  const DcxDeviceCheck device = relay.checkDevice(firstEqTarget, secondEqTarget);
  // An input link mode of -1 means the device check failed; this returns without its own message.
  if (device.inputLinkMode == -1)
    return false;
  if (askQuestion(
          LookupText(QStringLiteral("Have you turned off the to DCX2496 connected audio power amplifier?"), 1616),
          Buttons::YesNo) != Answer::Yes)
    return false;
  if (device.inputLinkMode >= 1 || device.outputConfiguration >= 1) {
    const QString question =
        LookupText(QStringLiteral("Attention: DCX2496 device setup must be changed."), 1671) + QStringLiteral("\r\n") +
        LookupText(QStringLiteral("Zm3 set \"Out Configuration\" and \"In Stereo-Link\" to OFF (see DCX2496 device "
                                  "setup)."),
                   1672) +
        QStringLiteral("\r\n") + LookupText(QStringLiteral("Proceed?"), 1673);
    if (askQuestion(question, Buttons::YesNo) != Answer::Yes)
      return false;
  }

  hooks.setProgress(++progress);
  // More than three ways selects mono routing, matching setupLinesFor.
  DCXFWDefaultSetup(relay, project.wayCount > 3);
  hooks.setBusy(true);
  const auto sendFilter = [&](int output, const DCXWayData &way) {
    hooks.setProgress(++progress);
    relay.Transmit_DCXNetwork(dcxFilterCommand(output, way));
    relay.pause(150);
    relay.Transmit_DCXNetwork(QStringLiteral("SETDCXFW;"));
    relay.pause(150);
  };
  // In stereo, way i goes to output i and i+3, e.g. way 2 to outputs 2 and 5; in mono each way
  // goes only to output i.
  for (int i = 0; i < ways; ++i) {
    if (!sendable(i))
      continue;
    sendFilter(i + 1, project.ways[i]);
    if (project.wayCount <= 3)
      sendFilter(i + 4, project.ways[i]);
  }
  relay.pause(750, true);
  relay.Transmit_DCXNetwork(QStringLiteral("MUTE;0;0"));
  relay.pause(150);
  // Busy is set only after all checks passed, so the early returns never leave it on.
  hooks.setProgress(0);
  hooks.setBusy(false);
  return true;
}

} // namespace voxtrel
