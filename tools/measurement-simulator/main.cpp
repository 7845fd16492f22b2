// measurement-simulator: answers the measurement program's TCP line commands
// (MEAS, THS, display commands, BUSY?) and its DDE conversation (value
// queries, version, pushed status and T-S texts) from FRD files and a T-S
// set, so that the workbench can be tried and tested without the program.
#include "LineServer.h"
#include "diagram/FrdFile.h"
#include "measlink/DdeLink.h"
#include "measlink/LinkEndpoint.h"
#include "measlink/MeasurementDde.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

using voxtrel::FrdCurve;

// Level at a frequency, linear between points, clamped at both ends.
double levelAt(const FrdCurve &curve, double frequency) {
  // Expects frequencies ascending and as many values as frequencies. Example: frequencies {100,
  // 200}, values {80, 90}: at 150, lower_bound gives index 1, t = 0.5, level 85; at 50 it is 80
  // and at 300 it is 90. An exact hit on a point yields that point's value.
  const std::vector<float> &f = curve.frequency;
  if (f.empty())
    return 0;
  const auto above = std::lower_bound(f.begin(), f.end(), frequency);
  if (above == f.begin())
    return curve.value.front();
  if (above == f.end())
    return curve.value.back();
  const size_t i = size_t(above - f.begin());
  const double t = (frequency - f[i - 1]) / (f[i] - f[i - 1]);
  return curve.value[i - 1] + t * (curve.value[i] - curve.value[i - 1]);
}

// A plain average of the stored values, not weighted by frequency spacing; an empty curve gives 0.
double meanLevel(const FrdCurve &curve) {
  if (curve.value.empty())
    return 0;
  return std::accumulate(curve.value.begin(), curve.value.end(), 0.0) / double(curve.value.size());
}

// Everything the TCP and DDE answers depend on, filled once from the command line before any
// server starts.
struct Behaviour {
  QMap<int, FrdCurve> channels;
  QString ths;
  QString busyReason; // non-empty: every reply is "BUSY;<reason>"
  QString malformed;  // see --malformed
  QString version = QStringLiteral("5.2.0");
};

// Every ordinary reply ends in CR LF and leaves the connection open.
LineAnswer line(const QByteArray &text) { return {text + "\r\n", false}; }

// Fixed two decimals, so 1000 becomes "1000.00" and -3.456 becomes "-3.46".
QByteArray number(double value) { return QByteArray::number(value, 'f', 2); }

// Builds "f;v;f;v;..." with a ';' after every field, including the last; a curve with no points
// gives an empty reply.
QByteArray measReply(const FrdCurve &curve) {
  QByteArray reply;
  for (size_t i = 0; i < curve.frequency.size(); ++i)
    reply += number(curve.frequency[i]) + ';' + number(curve.value[i]) + ';';
  return reply;
}

// An empty or unknown kind returns the honest reply unchanged.
std::optional<LineAnswer> malformedAnswer(const QString &kind, const QByteArray &honest) {
  if (kind == QLatin1String("silent"))
    return std::nullopt;
  if (kind == QLatin1String("empty"))
    return line({});
  if (kind == QLatin1String("text"))
    return line("abc;def;ghi;jkl;");
  if (kind == QLatin1String("truncated"))
    return LineAnswer{honest.left(std::max<qsizetype>(1, honest.size() / 2 + 1)), true};
  if (kind == QLatin1String("huge")) {
    QByteArray flood;
    flood.reserve(4'000'000 * 4);
    // Four million alternating fields, "100;" first, about 14 MB in one line.
    for (int i = 0; i < 4'000'000; ++i)
      flood += i % 2 ? "-1;" : "100;";
    return line(flood);
  }
  if (kind == QLatin1String("longfield")) // one number of 20 million digits
    return line("20;" + QByteArray(20'000'000, '1') + ";");
  if (kind == QLatin1String("descending") || kind == QLatin1String("repeated")) {
    QList<QByteArray> fields = honest.split(';');
    // Splitting "1;2;3;4;" yields a trailing empty field, which is dropped before pairing.
    fields.removeLast(); // after the last ";"
    QByteArray reply;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
      const QByteArray pair = fields[i] + ';' + fields[i + 1] + ';';
      // For "1;2;3;4;", descending gives "3;4;1;2;" and repeated gives "1;2;1;2;3;4;3;4;". A reply
      // without ';', such as "OK", leaves no pairs and becomes an empty line.
      reply = kind == QLatin1String("descending") ? pair + reply : reply + pair + pair;
    }
    return line(reply);
  }
  if (kind == QLatin1String("odd"))
    return line(honest + "99999");
  if (kind == QLatin1String("onepair"))
    return line(honest.left(honest.indexOf(';', honest.indexOf(';') + 1) + 1));
  return line(honest);
}

std::optional<LineAnswer> answerTcp(const Behaviour &behaviour, const QString &command) {
  // A busy reason overrides everything, including --malformed, which is never applied to BUSY
  // replies.
  if (!behaviour.busyReason.isEmpty())
    return line("BUSY;" + behaviour.busyReason.toUtf8());
  QByteArray honest = "OK";
  if (command.startsWith(QLatin1String("MEAS;"))) {
    // The channel comes from the second field; a non-numeric field gives 0, and an unknown channel
    // gives an empty honest reply.
    const int channel = command.section(QLatin1Char(';'), 1, 1).toInt();
    honest = behaviour.channels.contains(channel) ? measReply(behaviour.channels[channel]) : QByteArray();
  } else if (command == QLatin1String("THS;")) {
    honest = behaviour.ths.toUtf8();
  } else if (command == QLatin1String("BUSY?;")) {
    // Any other command is answered "OK".
    honest = "NOBUSY";
  }
  return malformedAnswer(behaviour.malformed, honest);
}

// The answer to a poked value query, as the item's new text.
QString answerDde(const Behaviour &behaviour, const QString &command) {
  const QStringList fields = command.split(QLatin1Char(';'));
  const QString keyword = fields.value(0);
  // A missing channel yields an empty curve, so its level is 0.
  const auto channel = [&](int index) { return behaviour.channels.value(fields.value(index).toInt()); };
  double value = 0;
  if (keyword == QLatin1String("XY_GET_VALUE"))
    value = levelAt(channel(2), fields.value(3).toDouble());
  else if (keyword == QLatin1String("XY_GET_TOTAL"))
    value = meanLevel(channel(1));
  else if (keyword == QLatin1String("XY_RESULT"))
    value = levelAt(channel(1), fields.value(2).toDouble());
  else if (keyword == QLatin1String("GET_VERSION"))
    return QStringLiteral("GET_VERSION;%1;").arg(behaviour.version);
  else
    return QStringLiteral("COMMAND_ERROR;");
  return keyword + QLatin1Char(';') + QString::fromLatin1(number(value)) + QLatin1Char(';');
}

// Exit status 2 marks setup errors; a failed TCP listen exits with 1 instead.
int fail(const QString &message) {
  std::fprintf(stderr, "measurement-simulator: %s\n", qPrintable(message));
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Answers the measurement program's TCP and DDE commands."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("FRD files for channels 1, 2, ..."));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."),
                                QStringLiteral("n"), QString::number(voxtrel::measurementEndpoint().port));
  const QCommandLineOption channel(QStringLiteral("channel"), QStringLiteral("FRD file of channel N."),
                                   QStringLiteral("N=FILE"));
  const QCommandLineOption ths(QStringLiteral("ths"), QStringLiteral("Reply to THS; (fields separated by ';')."),
                               QStringLiteral("fields"));
  const QCommandLineOption busy(QStringLiteral("busy"), QStringLiteral("Answer every command with BUSY;reason."),
                                QStringLiteral("reason"));
  const QCommandLineOption delay(QStringLiteral("delay-ms"), QStringLiteral("Wait before every reply."),
                                 QStringLiteral("ms"), QStringLiteral("0"));
  const QCommandLineOption malformed(
      QStringLiteral("malformed"),
      QStringLiteral("Reply kind: empty, truncated, text, huge, longfield, odd, onepair, "
                     "descending, repeated, silent."),
      QStringLiteral("kind"));
  const QCommandLineOption service(QStringLiteral("dde-service"),
                                   QStringLiteral("DDE service name (default: the program's name)."),
                                   QStringLiteral("name"));
  const QCommandLineOption push(QStringLiteral("dde-push"),
                                QStringLiteral("Item text pushed once a client opens the link (repeatable)."),
                                QStringLiteral("text"));
  const QCommandLineOption version(QStringLiteral("version-text"), QStringLiteral("Answer to GET_VERSION."),
                                   QStringLiteral("text"));
  const QCommandLineOption record(QStringLiteral("record"),
                                  QStringLiteral("File that receives every TCP command and DDE poke."),
                                  QStringLiteral("file"));
  parser.addOptions({port, channel, ths, busy, delay, malformed, service, push, version, record});
  parser.process(app);

  // The file object exists even without --record; note writes only when it was opened, and flushes
  // after each entry so a running test can read it.
  QFile recordFile(parser.value(record));
  if (parser.isSet(record) && !recordFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    return fail(QStringLiteral("cannot write %1").arg(recordFile.fileName()));
  const auto note = [&](const QString &kind, const QString &text) {
    if (recordFile.isOpen()) {
      recordFile.write((kind + QLatin1Char(' ') + text + QLatin1Char('\n')).toUtf8());
      recordFile.flush();
    }
  };

  Behaviour behaviour;
  // The curve is stored even when reading fails; the caller stops on the false result.
  const auto addChannel = [&](int number, const QString &path) {
    const voxtrel::FrdReadResult file = voxtrel::readFrdFile(path);
    if (!file.ok())
      std::fprintf(stderr, "measurement-simulator: %s\n", qPrintable(file.error));
    behaviour.channels[number] = file.curve;
    return file.ok();
  };
  // Positional files become channels 1, 2, ... in order; a later --channel with the same number
  // replaces one.
  int next = 1;
  for (const QString &file : parser.positionalArguments())
    if (!addChannel(next++, file))
      return fail(QStringLiteral("cannot read %1").arg(file));
  for (const QString &spec : parser.values(channel)) {
    bool ok = false;
    // The number is everything before the first '=' and the path everything after it, so a path
    // may itself contain '='.
    const int number = spec.section(QLatin1Char('='), 0, 0).toInt(&ok);
    if (!ok || !addChannel(number, spec.section(QLatin1Char('='), 1)))
      return fail(QStringLiteral("bad --channel %1").arg(spec));
  }
  behaviour.ths = parser.value(ths);
  behaviour.busyReason = parser.value(busy);
  behaviour.malformed = parser.value(malformed);
  // Only an explicit --version-text replaces the default, so an empty text can be set on purpose.
  if (parser.isSet(version))
    behaviour.version = parser.value(version);

  voxtrel::DdeServer dde(voxtrel::kDdeTopic, voxtrel::kDdeItem);
  const QString serviceName =
      parser.isSet(service) ? parser.value(service) : voxtrel::ddeServiceName(QCoreApplication::applicationFilePath());
  if (!dde.listen(serviceName))
    return fail(QStringLiteral("cannot offer DDE service %1").arg(serviceName));
  QObject::connect(&dde, &voxtrel::DdeServer::poked, &dde, [&](const QString &command) {
    note(QStringLiteral("POKE"), command);
    // Each poke replaces the item text with its answer; the recording comes first, so even unknown
    // commands are logged.
    dde.setItemText(answerDde(behaviour, command));
  });
  const QStringList pushes = parser.values(push);
  QObject::connect(&dde, &voxtrel::DdeServer::linkOpened, &dde, [&] {
    // On every link opening, all --dde-push texts are set in the order given.
    for (const QString &text : pushes)
      dde.setItemText(text);
  });
  // Last: printing the port tells a waiting test that everything is up.
  LineServer tcp(
      [&](const QString &command) {
        note(QStringLiteral("TCP"), command);
        return answerTcp(behaviour, command);
      },
      parser.value(delay).toInt());
  // start has already printed the listen error to stderr.
  if (!tcp.start(static_cast<quint16>(parser.value(port).toUInt())))
    return 1;
  return app.exec();
}
