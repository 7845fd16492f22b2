/*
 * Client side of the DDE conversation with the measurement program. The constructor routes every
 * item change to handleItemText, which sorts the text by its leading keyword into lamp changes,
 * query answers, the version text or a pushed T-S value. DDESTART locates the program and calls
 * SetLink, which checks that the service runs before it opens the topic link and then the item
 * link. DDEReadMesswert pokes a query and polls stxyMesswert_, so the answer has to come in
 * through handleItemText while the poll waits. Pushed T-S values pass an acceptance question
 * before they reach the storeTsValue callback.
 */
#include "measlink/MeasurementDde.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/Shell.h"
#include "base/StringHelpers.h"

#include <QFileInfo>

#include <cmath>
#include <utility>

namespace voxtrel {
namespace {

// Pushed T-S values: code (first three characters) -> driver table field.
QString tsFieldOfCode(const QString &code) {
  // An unknown code gives an empty string (QHash::value's default), which receiveTsValue takes as
  // "not a T-S value". Most codes keep their name, but some differ: "SDD" becomes "SD" and "VOC"
  // becomes "volc".
  static const QHash<QString, QString> fields{
      {QStringLiteral("VAS"), QStringLiteral("VAS")}, {QStringLiteral("QTS"), QStringLiteral("QTS")},
      {QStringLiteral("QES"), QStringLiteral("QES")}, {QStringLiteral("QMS"), QStringLiteral("QMS")},
      {QStringLiteral("CMS"), QStringLiteral("CMS")}, {QStringLiteral("FMS"), QStringLiteral("FMS")},
      {QStringLiteral("SDD"), QStringLiteral("SD")},  {QStringLiteral("MMS"), QStringLiteral("MMS")},
      {QStringLiteral("REE"), QStringLiteral("RE")},  {QStringLiteral("RMS"), QStringLiteral("RMS")},
      {QStringLiteral("SPL"), QStringLiteral("SPL")}, {QStringLiteral("RES"), QStringLiteral("RES")},
      {QStringLiteral("BLL"), QStringLiteral("BL")},  {QStringLiteral("NRE"), QStringLiteral("NREF")},
      {QStringLiteral("EBP"), QStringLiteral("EBP")}, {QStringLiteral("FMC"), QStringLiteral("fmc")},
      {QStringLiteral("QEC"), QStringLiteral("qec")}, {QStringLiteral("QMC"), QStringLiteral("qmc")},
      {QStringLiteral("VOC"), QStringLiteral("volc")}};
  return fields.value(code);
}

// Appears only in the file dialog title.
const QString kProgramShortName = QStringLiteral("harvel.Pw5");

} // namespace

// Only a dot fourth from the end is cut: "C:/x/Vallort.EXE" gives "Vallort", while "prog.sh" keeps
// its name because its dot is third from the end. A bare ".exe" (size 4) is also kept.
QString ddeServiceName(const QString &programPath) {
  QString name = QFileInfo(programPath).fileName();
  if (name.size() > 4 && name.at(name.size() - 4) == QLatin1Char('.'))
    name.chop(4);
  return name;
}

MeasurementDde::MeasurementDde(QObject *parent) : QObject(parent) {
  // The item name is ignored, so the text of every changed item goes to the same handler.
  connect(&conversation_, &DdeClientConversation::itemChanged, this,
          [this](const QString &, const QString &text) { handleItemText(text); });
}

// Each of the three steps shows its own message and returns false on failure. The folder appears
// only in the messages.
bool MeasurementDde::SetLink(const QString &service, const QString &folder, const QString &topic, const QString &item) {
  const bool running = ddeServiceRunning(service);
  WaitMilliseconds(50);
  if (!running) {
    showWarning(QStringLiteral("DDE Datenübertragung nicht möglich: Bitte das Programm <") + service +
                QStringLiteral("> starten"));
    return false;
  }
  if (!conversation_.setLink(service, topic)) {
    ShowErrorBox(QStringLiteral("DDE32 Setlink: DDE-Verbindung konnte nicht aufgebaut werden\r\nPfad <") + folder +
                 QStringLiteral("> Programmname <") + service + QStringLiteral(">"));
    return false;
  }
  WaitMilliseconds(50);
  if (!conversation_.openLink(item)) {
    ShowErrorBox(QStringLiteral("DDE32 Openlink: DDE-Verbindung konnte nicht aufgebaut werden\r\nPfad <") + folder +
                 QStringLiteral(">  Programmname: <") + service + QStringLiteral(">"));
    return false;
  }
  return true;
}

// An empty path leads to the error branch unless the user answers Yes, a chooser is given, and it
// returns an existing file whose case-folded name is VALLORT.EXE. On that error the path is
// cleared and the online lamp turns red.
bool MeasurementDde::DDESTART(QString &programPath, const std::function<QString(const QString &title)> &chooseProgram) {
  if (programPath.isEmpty()) {
    QString chosen;
    if (askQuestion(QStringLiteral("Can not find program harvel.Pw5.\r\nMöchten Sie die Eingabe manuell vornehmen?"),
                    Buttons::YesNo) == Answer::Yes &&
        chooseProgram)
      chosen = chooseProgram(QStringLiteral("Look kfor \"%1\"").arg(kProgramShortName));
    const QFileInfo file(chosen);
    if (chosen.isEmpty() || !file.exists() || FoldUpper(file.fileName()) != QLatin1String("VALLORT.EXE")) {
      ShowErrorBox(QStringLiteral("Programm Vallort.EXE nicht installiert! \r\nDie gewählte Funktion kann nicht "
                                  "ausgeführt werden. Eintrag: ") +
                   chosen);
      programPath.clear();
      setLamp(online_, Lamp::Red);
      return false;
    }
    programPath = chosen;
  }
  const QFileInfo program(programPath);
  if (!SetLink(ddeServiceName(programPath), withTrailingSeparator(program.absolutePath()), kDdeTopic, kDdeItem)) {
    ShowErrorBox(QStringLiteral("DDE Fehler:Start Vallort.EXE"));
    setLamp(online_, Lamp::Red);
    return false;
  }
  setLamp(online_, Lamp::Green);
  return true;
}

// stxyMesswert_ is reset to the no-value text before the poke, so that an earlier answer is not
// taken for this one. For example, mode 1, channel 2 and frequency 1000.4 send
// "XY_GET_VALUE;1;2;1000"; frequency -3 sends "XY_RESULT;2;3". A failed poke skips the polling,
// and no answer within pollTries waits reports a lost connection.
float MeasurementDde::DDEReadMesswert(int mode, int channel, float frequency) {
  if (!std::isfinite(frequency)) {
    ShowErrorBox(QStringLiteral("Error read data from Ostrand"));
    return kNoMeasuredNumber;
  }
  stxyMesswert_ = kNoMeasuredValue;
  QString command;
  if (frequency > 0)
    command = QStringLiteral("XY_GET_VALUE;%1;%2;%3").arg(mode).arg(channel).arg(std::lround(frequency));
  else if (frequency == 0)
    command = QStringLiteral("XY_GET_TOTAL;%1").arg(channel);
  else
    command = QStringLiteral("XY_RESULT;%1;%2").arg(channel).arg(std::lround(-frequency));

  if (conversation_.poke(command))
    for (int i = 0; i < pollTries && stxyMesswert_ == kNoMeasuredValue; ++i)
      WaitMilliseconds(1);
  if (stxyMesswert_ == kNoMeasuredValue) {
    ShowErrorBox(QStringLiteral("Keine DDE Verbindung"));
    return kNoMeasuredNumber;
  }
  const std::optional<float> value = parseNumberText(stxyMesswert_);
  if (!value) {
    ShowErrorBox(QStringLiteral("Error read data from Ostrand"));
    return kNoMeasuredNumber;
  }
  // A reply whose normalized text equals that of "0" is reported as missing data and gives
  // kNoMeasuredNumber instead of 0.
  if (stxyMesswert_ == NormalizeNumberText(QStringLiteral("0"), 2)) {
    ShowErrorBox(QStringLiteral("Keine DDE Messwerte vorhanden! Messkanal und Dateieintrag prüfen."));
    return kNoMeasuredNumber;
  }
  return *value;
}

// Texts of two characters or fewer are ignored. The keyword runs up to the first space or ';', and
// the value is the next field up to the following ';'. For example, "XY_GET_VALUE;12,5;" gives
// keyword "XY_GET_VALUE" and value "12,5". A text with no separator gives an empty value.
void MeasurementDde::handleItemText(const QString &text) {
  if (text.size() <= 2)
    return;
  qsizetype keywordEnd = 0;
  while (keywordEnd < text.size() && text.at(keywordEnd) != QLatin1Char(' ') && text.at(keywordEnd) != QLatin1Char(';'))
    ++keywordEnd;
  const QString keyword = text.left(keywordEnd);
  const QString value = text.mid(keywordEnd + 1).section(QLatin1Char(';'), 0, 0);

  if (keyword == QLatin1String("BUSY") || keyword == QLatin1String("NOBUSY"))
    setLamp(busy_, keyword == QLatin1String("BUSY") ? Lamp::Red : Lamp::Green);
  else if (keyword == QLatin1String("COMMAND_ERROR") || keyword == QLatin1String("COMMAND_OK"))
    setLamp(command_, keyword == QLatin1String("COMMAND_ERROR") ? Lamp::Red : Lamp::Green);
  else if (keyword == QLatin1String("DDEOFFLINE") || keyword == QLatin1String("DDEONLINE"))
    setLamp(online_, keyword == QLatin1String("DDEOFFLINE") ? Lamp::Neutral : Lamp::Green);
  else if (keyword == QLatin1String("XY_GET_VALUE") || keyword == QLatin1String("XY_GET_TOTAL") ||
           keyword == QLatin1String("XY_RESULT")) {
    stxyMesswert_ = NormalizeNumberText(value, 2);
    emit stateChanged();
  } else if (keyword == QLatin1String("GET_VERSION")) {
    stMervoVErsion_ = value;
    emit stateChanged();
  } else if (keyword == QLatin1String("TES"))
    showInformation(QStringLiteral("harvel.Zm3: DDE Verbindung i.O."));
  else
    receiveTsValue(text);
}

// A value is dropped when its code is unknown or no record callback is set. Texts that arrive
// while the question is open are queued and replayed after the answer. After a Yes they are stored
// directly, because acceptAllTs_ is then true; after a No each one asks again, and the declined
// value itself is not stored.
void MeasurementDde::receiveTsValue(const QString &text) {
  const QString field = tsFieldOfCode(text.left(3));
  if (field.isEmpty() || !storeTsValue)
    return;
  if (askingTs_) {
    waitingTs_ << text;
    return;
  }
  if (!acceptAllTs_) {
    const QString question = QStringLiteral("Empfange DDE-Daten für die Lautsprecherdatenbank, DDE Nachricht <") +
                             text +
                             QStringLiteral(">\r\nAlle weiteren Daten für diesen Datensatz ohne Bestätigung "
                                            "akzeptieren ?");
    askingTs_ = true;
    const bool accepted = askQuestion(question, Buttons::YesNo) == Answer::Yes;
    askingTs_ = false;
    acceptAllTs_ = accepted;
    if (accepted)
      storeTs(field, text);
    // The queue is emptied before the replay, so a text queued again during the replay is neither
    // lost nor handled twice.
    const QStringList waiting = std::exchange(waitingTs_, {});
    for (const QString &next : waiting)
      receiveTsValue(next);
    return;
  }
  storeTs(field, text);
}

// Strips the three-character code, the surrounding blanks and one trailing ';': "VAS 12.3;" stores
// "12.3".
void MeasurementDde::storeTs(const QString &field, const QString &text) {
  QString valueText = text.mid(3).trimmed();
  if (valueText.endsWith(QLatin1Char(';')))
    valueText.chop(1);
  storeTsValue(field, valueText);
}

// stateChanged is emitted even when the lamp already had that state.
void MeasurementDde::setLamp(Lamp &lamp, Lamp state) {
  lamp = state;
  emit stateChanged();
}

} // namespace voxtrel
