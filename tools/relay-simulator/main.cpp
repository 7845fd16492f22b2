// relay-simulator: stands in for the relay server of the DCX2496. Answers
// the device-check commands with configured values, "0" to everything else,
// and appends every command line it receives, in order, to a record file.
#include "LineServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Answers the DCX2496 relay commands and records them."));
  parser.addHelpOption();
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."),
                                QStringLiteral("n"), QStringLiteral("49199"));
  const QCommandLineOption record(QStringLiteral("record"), QStringLiteral("File that receives every command line."),
                                  QStringLiteral("file"));
  const QCommandLineOption checklan(QStringLiteral("checklan"), QStringLiteral("Reply to CHECKLAN;."),
                                    QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption version(QStringLiteral("client-version"), QStringLiteral("Reply to GETCLIENTSWVERS;."),
                                   QStringLiteral("a.b.c"), QStringLiteral("1.1.1"));
  const QCommandLineOption inSetting(QStringLiteral("insetting"), QStringLiteral("Reply to GETINSETTING."),
                                     QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption outSetting(QStringLiteral("outsetting"), QStringLiteral("Reply to GETOUTSETTING."),
                                      QStringLiteral("n"), QStringLiteral("0"));
  // With n > 0, the first n BUSY?; polls answer "1" and later ones "0"; with -1, every poll
  // answers "1".
  const QCommandLineOption busyPolls(QStringLiteral("busy-polls"),
                                     QStringLiteral("Number of BUSY?; polls answered busy (-1: always)."),
                                     QStringLiteral("n"), QStringLiteral("0"));
  parser.addOptions({port, record, checklan, version, inSetting, outSetting, busyPolls});
  parser.process(app);

  QFile recordFile(parser.value(record));
  if (parser.isSet(record) && !recordFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    std::fprintf(stderr, "relay-simulator: cannot write %s\n", qPrintable(recordFile.fileName()));
    return 2;
  }
  // Shared by all clients and connections for the whole run; -1 never reaches 0, because only
  // positive counts are decremented.
  int busyLeft = parser.value(busyPolls).toInt();

  LineServer server([&](const QString &line) -> std::optional<LineAnswer> {
    // The line is recorded as received, before any leading ';' is removed.
    if (recordFile.isOpen()) {
      recordFile.write(line.toUtf8() + '\n');
      recordFile.flush();
    }
    // One leading ';' is ignored, so ";CHECKLAN;" is answered like "CHECKLAN;".
    const QString command = line.startsWith(QLatin1Char(';')) ? line.mid(1) : line;
    QString reply = QStringLiteral("0");
    // Matches are exact: GETINSETTING and GETOUTSETTING have no trailing ';', and any other line,
    // including BUSY?; once the count is used up, gets "0". Example: --busy-polls 2 answers "1",
    // "1", then "0".
    if (command == QLatin1String("CHECKLAN;"))
      reply = parser.value(checklan);
    else if (command == QLatin1String("GETCLIENTSWVERS;"))
      reply = parser.value(version);
    else if (command == QLatin1String("GETINSETTING"))
      reply = parser.value(inSetting);
    else if (command == QLatin1String("GETOUTSETTING"))
      reply = parser.value(outSetting);
    else if (command == QLatin1String("BUSY?;") && busyLeft != 0) {
      reply = QStringLiteral("1");
      if (busyLeft > 0)
        --busyLeft;
    }
    // Every line gets exactly one reply, and the connection stays open.
    return LineAnswer{reply.toUtf8() + "\r\n", false};
  });
  // Exit status 1 for a failed listen, while 2 is kept for an unwritable record file.
  if (!server.start(static_cast<quint16>(parser.value(port).toUInt())))
    return 1;
  return app.exec();
}
